#pragma once

#include "kit/doc/TranslatorDoc.h"
#include "rtf/CodePages.h"
#include "rtf/PartBuilderRTF.h"
#include "rtf/ScannerRTF.h"
#include "rtf/SymbolTable.h"

#include <optional>
#include <utility>

class BPositionIO;

// What the reader makes of the bytes that come next.
enum class InternalState : uint8 { Normal, HexBytePending };

// The outermost group that starts with \rtf holds the document, and nothing after it is read.
enum class DocumentGroup : uint8 { NotOpened, Open, Closed };

// Everything that an opening brace saves and the closing one restores.
struct TSaveProp {
    TFormatRTF format;
    sect_prop section;
    DestState destination = DestState::Normal;
    DestState fieldDestination = DestState::NoField;
    InternalState internal = InternalState::Normal;
    TPartBuilderRTF* part = nullptr;
};

// Reads an RTF file into a document of one sheet, and writes that to a native stream.
class TImportRTF {
public:
    // The caller has created the writer's stream. Both must outlive the importer.
    TImportRTF(BPositionIO& input, TBlockStreamWriter& writer);

    // Called once. Unmatched braces bring up an alert but do not fail; see StatusRTF.h for what does.
    [[nodiscard]] status_t DoTranslate();

private:
    status_t parseNext();
    status_t WriteDocument();

    // Groups.
    void pushState();
    status_t popState();
    void endGroupAction(DestState closing);
    void changeDest(DestState destination);
    void EnterPagePart(std::optional<TPartBuilderRTF>& part, DestState destination);

    // Control words.
    status_t parseKeyword();
    status_t translateKeyword(const TControlWord& word);
    status_t parseSpecialKeyword(SpecialAction action, bool hasParameter, int32 value);
    void applyPropChange(int32 row, int32 value);
    void parseSpecialProperty(PropertyReset reset);
    void applyFaceChange(int32 bits, bool on);
    status_t applyFontTableChange(FontEntry entry, int32 value);
    void applyColorTableChange(ColorEntry entry, int32 value);
    void applyPictData(PictureEntry entry, int32 value);
    void applyTabData(TabEntry entry, int32 value);
    void setCharPropToDefaults();
    void setParaPropToDefaults();
    void setSectionPropToDefaults();

    // Text and data. They pass through fText.
    status_t loadAndHandleBuffer();
    status_t loadHexBuffer(bool isEscape);
    status_t InsertCharacter(char16_t character);
    status_t AddSpecialCharacter(SpecialAction point);
    status_t InsertUnicode(char16_t unit);
    status_t parseBuffer(bool isUnicode = false);
    void parseFieldInst();
    int32 CurrentConversion();
    void convertToBitmap();

    bool IsSkipping() const { return fState.destination == DestState::Skip; }

    BPositionIO& fInput;
    TBlockStreamWriter& fWriter;
    TScannerRTF fScanner;
    std::string fText;

    TTranslatorDoc fDoc;
    TFontTableRTF fFonts;
    TColorTable fColors;
    TStyleMakerRTF fStyles;
    TPartBuilderRTF fMain;
    std::optional<TPartBuilderRTF> fHeader;
    std::optional<TPartBuilderRTF> fFooter;

    TSaveProp fState;
    std::vector<TSaveProp> fGroups;
    int32 fUnsavedGroups = 0;  // those nested too deep for fGroups
    bool fStrayClosingBrace = false;
    DocumentGroup fDocumentGroup = DocumentGroup::NotOpened;

    doc_prop fDocument;
    int32 fCharSet = kCharSetANSI;
    int32 fCodePage = 0;
    int32 fTabKind = kTabKindLeft;
    int32 fTabLeader = kNoLeader;
    bool fSkipIfUnknown = false;
    bool fInPageField = false;

    // What the conversion of 8-bit text depends on. Most runs of text are converted as the run before them.
    struct ConversionInputs {
        int32 font;
        int32 language;
        int32 charSet;
        int32 codePage;

        bool operator==(const ConversionInputs&) const = default;
    };
    std::optional<std::pair<ConversionInputs, int32>> fLastConversion;

    struct {
        int32 type = kNoPictureType;
        int32 width = 0;
        int32 height = 0;
    } fPicture;
    bool fInShape = false;
    bool fShapePictureDone = false;
    int32 fPicturesTried = 0;
};
