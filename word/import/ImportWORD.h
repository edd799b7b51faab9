#pragma once

#include "compound/OLEReader.h"
#include "kit/doc/TranslatorDoc.h"
#include "word/import/StoryConverter.h"

class TBlockStreamWriter;

// The status of an import that has told the user in an alert why it stops.
constexpr status_t kImportCanceled = '_CNC';

// The number of the directory entry `name`: that of the root storage, else the one nearest to the root.
std::optional<int32> getOleEntry(const TOLEReader& file, std::string_view name);

// Converts a Word 6, Word 95 or Word 97 document into a word-processing stream.
class TImportWORD {
public:
    // All three stay the caller's. The writer has its header written; the message may be null.
    TImportWORD(BPositionIO& input, TBlockStreamWriter& output, const BMessage* ioExtension);

    // Called once. kUnusableInput for a file that is damaged, encrypted or no Word document; kImportCanceled;
    // or the failure of either stream. Nothing is written unless the whole document could be read.
    [[nodiscard]] status_t DoTranslate();

private:
    status_t OpenStream(std::string_view name, std::unique_ptr<TOLEEntryReader>& stream);
    status_t OpenDocumentStream();
    status_t OpenTableStream();
    status_t loadFIB();
    status_t loadDocProperties();
    status_t loadPieceTable();
    status_t loadAllNoteCPs();
    status_t loadFileShapes();
    status_t BuildDocument();
    status_t processHeaders(const StorySource& source, TTranslatorSheet& sheet) const;
    uint8 Word6SeparatorStories() const;
    uint8 Word6FirstSectionStories() const;

    // Before Word 97 the tables lie in the document's own stream.
    ByteSpan TableBytes() const { return (fTableStream ? fTableStream : fDocumentStream)->Bytes(); }

    TOLEReader fFile;
    TBlockStreamWriter& fOutput;
    std::unique_ptr<TOLEEntryReader> fDocumentStream;
    std::unique_ptr<TOLEEntryReader> fTableStream;
    Fib fFib;
    TPieceTable fPieces;
    NoteMap fNotes;
    TTranslatorDoc fDoc;
};
