#pragma once

#include "word/format/Fib.h"

#include <unordered_map>

class TFontTblWORD;
class TOLEEntryWriter;
class TStyleSheetWORD;
class TTranslatorStyle;

// Collects one kind of the text's runs, in text order, and writes them as Word 97 property pages (FKPs) with
// their bin table. Failures stay with the compound file's writer.
class TExportFKPTbl {
public:
    TExportFKPTbl(TOLEEntryWriter& documentStream, TOLEEntryWriter& tableStream)
        : fDocumentStream(documentStream), fTableStream(tableStream)
    {
    }
    virtual ~TExportFKPTbl() = default;

    // Where the text begins in the "WordDocument" stream; set before the first run.
    void setFirstFC(int32 fc) { fFirstFC = fEndFC = fc; }

    // Lengths are in bytes. A style is told from others by its address, so it must outlive the table.
    void addRun(size_t length, const TTranslatorStyle& style, TFontTblWORD& fonts,
                const TStyleSheetWORD& styles);
    void extendLastRun(size_t length);

    // Writes the pages from the document stream's next page boundary on, and the bin table at the table
    // stream's position. Says where the latter lies.
    FcLcb write();

    int32 numFkps() const { return int32(fPages.size()); }
    int32 firstPN() const { return fPages.empty() ? -1 : fPages.front().number; }

private:
    struct Run {
        uint32 fcEnd;
        const ByteBuffer* record;
    };

    struct Page {
        uint32 fcEnd;
        int32 number;
    };

    virtual size_t EntrySize() const = 0;

    // What a page holds for a run of that style: an even number of bytes, few enough for an empty page.
    virtual ByteBuffer MakeRecord(const TTranslatorStyle& style, TFontTblWORD& fonts,
                                  const TStyleSheetWORD& styles) const = 0;

    size_t RunsThatFit(size_t first) const;
    size_t writeFKP(size_t first);

    TOLEEntryWriter& fDocumentStream;
    TOLEEntryWriter& fTableStream;
    uint32 fFirstFC = 0;
    uint32 fEndFC = 0;
    std::vector<Run> fRuns;
    std::vector<Page> fPages;
    std::unordered_map<const TTranslatorStyle*, ByteBuffer> fRecords;
};

// The character runs.
class TCHPXExportTbl final : public TExportFKPTbl {
public:
    using TExportFKPTbl::TExportFKPTbl;

private:
    size_t EntrySize() const override { return kChpxEntrySize; }
    ByteBuffer MakeRecord(const TTranslatorStyle& style, TFontTblWORD& fonts,
                          const TStyleSheetWORD& styles) const override;
};

// The paragraph runs.
class TPAPXExportTbl final : public TExportFKPTbl {
public:
    using TExportFKPTbl::TExportFKPTbl;

private:
    size_t EntrySize() const override { return kPapxEntrySize; }
    ByteBuffer MakeRecord(const TTranslatorStyle& style, TFontTblWORD& fonts,
                          const TStyleSheetWORD& styles) const override;
};
