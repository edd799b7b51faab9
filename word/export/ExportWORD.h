#pragma once

#include "compound/OLEWriter.h"
#include "kit/doc/TranslatorDoc.h"
#include "word/export/ExportFKPTbl.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

class TBlockStreamReader;
class TTranslatorPart_WP;

constexpr const char* kWordMimeType = "application/msword";

// Writes the active sheet of a word-processing stream as a Word 97 document of one section: its text, header
// and footer with their formatting and styles. Special characters other than breaks are written as their
// placeholders.
class TExportWORD {
public:
    // Both stay the caller's; the reader is opened. An output that is a file gets Word's MIME type.
    TExportWORD(TBlockStreamReader& input, BPositionIO& output);

    // Called once. The failure of either stream, or B_ERROR, with nothing written, if the active sheet has no
    // text as its main part.
    [[nodiscard]] status_t DoTranslate();

private:
    // The numbers of the streams in the compound file's directory.
    struct Entries {
        int32 summary;
        int32 documentSummary;
        int32 document;
        int32 table;
        int32 compObj;
    };

    struct Styles {
        const TTranslatorStyle* paragraph;
        const TTranslatorStyle* character;
    };

    static Entries createAllEntries(TOLEWriter& file);
    void initFIB();
    void WriteKnownStreams();
    void WriteTables();

    Styles processPart(const TTranslatorPart_WP& part, int32& characters);
    size_t processText(std::string_view text, int32& characters);
    void convertToUnicodeBuffer(std::string_view text);
    void WriteEmptyParagraph(Styles styles, int32& characters);
    int32 CharactersWritten() const;

    void writeSED(bool hasHeaders);
    void writeHeaders(const TTranslatorPart_WP* header, const TTranslatorPart_WP* footer, Styles lastOfBody);
    void writeLVC();
    void writePieceTable();
    void writeDOP();
    void writeFIB();
    void Append(FibPair pair, ByteSpan structure);

    TBlockStreamReader& fInput;
    TTranslatorDoc fDoc;
    const TTranslatorStyle fDefaultStyle;
    const Styles fDefaultStyles = {&fDefaultStyle, &fDefaultStyle};

    TOLEWriter fFile;
    const Entries fEntries;
    TOLEEntryWriter& fDocumentStream;
    TOLEEntryWriter& fTableStream;

    Fib fFib;
    TFontTblWORD fFonts;
    TStyleSheetWORD fStyleSheet;
    TPAPXExportTbl fParagraphRuns;
    TCHPXExportTbl fCharacterRuns;
    std::string fUnits;  // the last text that was converted, in UTF-16
};
