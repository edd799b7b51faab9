#pragma once

#include "kit/doc/TranslatorDoc.h"
#include "rtf/AppliedStyles.h"
#include "rtf/FontTableRTF.h"

#include <map>
#include <optional>

class BBitmap;
class BPositionIO;
class TTextIterator_WP;

constexpr char kRTFMIMEType[] = "text/rtf";

// Writes the body text of a native stream's active sheet as RTF. Headers, footers and tab stops are left out,
// and a special character shows as its text or its placeholder.
class TExportRTF {
public:
    // The caller has opened the reader's stream. Both must outlive the exporter. An output that is a file
    // gets its MIME type at once.
    TExportRTF(TBlockStreamReader& reader, BPositionIO& output);

    // Called once. Writes nothing unless the whole stream can be read.
    [[nodiscard]] status_t DoTranslate();

    // Writes the bitmap to the output as a group that holds a JPEG picture. Fails, writing nothing, if it
    // cannot be encoded. DoTranslate writes no pictures.
    [[nodiscard]] status_t writeBitmap(const BBitmap& bitmap);

private:
    // How a character style is written.
    struct CharProps {
        std::string controlWords;
        int32 charSet = 0;
    };

    void WriteHeader();
    void WriteWord(const TTranslatorPart* part);
    void WriteRun(const TTextIterator_WP& run, std::string_view text);
    // Both write all that a paragraph or a run takes from its styles.
    void WriteParProps(const TTranslatorStyle* style);
    // Opens the run's group, and returns the character set of its font.
    int32 WriteCharProps(const TTranslatorStyle* style, const TTranslatorStyle* paragraph);
    CharProps MakeCharProps(const std::optional<TTranslatorStyle>& style) const;
    void WriteString(std::string_view text) { fBuffer += text; }
    void Flush();

    TBlockStreamReader& fReader;
    BPositionIO& fOutput;
    status_t fStatus = B_OK;
    std::string fBuffer;  // written, but not yet passed to the output

    TTranslatorDoc fDoc;
    TFontTableRTF fFonts;
    std::optional<TAppliedStyles> fApplied;  // once the document is read

    // Many runs share a style, and asking a style takes a search through its properties.
    std::map<const TTranslatorStyle*, std::string> fParProps;
    std::map<std::pair<const TTranslatorStyle*, const TTranslatorStyle*>, CharProps> fCharProps;
};
