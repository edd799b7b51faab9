#pragma once

#include "kit/doc/TranslatorPart.h"
#include "platform/interface/Geometry.h"

#include <memory>
#include <optional>
#include <string>

// One sheet of a document: its body, and the header and footer of its pages. A sheet that was
// read may hold parts of any class whatever its kind says, so test a part with dynamic_cast.
class TTranslatorSheet {
public:
    // The kind follows the main part; it is 0 until there is one.
    uint32 SheetKind() const { return fKind; }
    void SetSheetKind(uint32 kind) { fKind = kind; }

    const std::optional<std::string>& SheetName() const { return fName; }
    void SetSheetName(std::optional<std::string> name) { fName = std::move(name); }

    TTranslatorPart* MainPartPtr() const { return fMain.get(); }
    TTranslatorPart* HeaderPartPtr() const { return fHeader.get(); }
    TTranslatorPart* FooterPartPtr() const { return fFooter.get(); }
    void SetMainPart(std::unique_ptr<TTranslatorPart> part);
    void SetHeaderPart(std::unique_ptr<TTranslatorPart> part) { fHeader = std::move(part); }
    void SetFooterPart(std::unique_ptr<TTranslatorPart> part) { fFooter = std::move(part); }

    std::optional<BRect> GetMargins() const { return fMargins; }
    void SetMargins(BRect margins) { fMargins = margins; }

    std::optional<bool> GetShowPaginated() const { return fPaginated; }
    void SetShowPaginated(bool paginated) { fPaginated = paginated; }

    // Writes a '.sht' chunk.
    status_t Write(TBlockStreamWriter& writer) const;

    // Reads the '.sht' chunk that the reader's current block begins; its parts are those of `doc`.
    status_t Read(TBlockStreamReader& reader, TTranslatorDoc& doc);

private:
    uint32 fKind = 0;
    std::optional<std::string> fName;
    std::unique_ptr<TTranslatorPart> fMain;
    std::unique_ptr<TTranslatorPart> fHeader;
    std::unique_ptr<TTranslatorPart> fFooter;
    std::optional<BRect> fMargins;
    std::optional<bool> fPaginated;
};
