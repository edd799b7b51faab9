#pragma once

#include "kit/stream/BlockStreamWriter.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/interface/TextView.h"
#include "text/Preferences.h"

// Imports plain or delimited text. It writes the blocks of one sheet directly, with no document in between.
class TTextToBlockStream {
public:
    // The writer has its header already. The caller keeps the input and the writer alive.
    TTextToBlockStream(BPositionIO& input, TBlockStreamWriter& writer, const Preferences& settings,
                       uint32 inputType);

    [[nodiscard]] status_t DoTranslate();

private:
    struct Cell {
        size_t start = 0;
        size_t end = 0;
        int32 row = 0;
        int32 column = 0;
    };

    status_t GetText();
    void GetStyles();
    void FilterText();
    void CreateStyles();
    void WriteWord();
    void WriteRun(int32 begin, int32 end, const TTranslatorStyle& style);
    void WriteSpreadsheet();
    void WriteCell(const Cell& cell);
    bool GetNextCell(Cell& cell) const;
    const TTranslatorStyle* FindStyle(size_t offset) const;

    BPositionIO& fInput;
    TBlockStreamWriter& fWriter;
    const Preferences fSettings;
    const char fDelimiter;

    std::string fText;
    text_run_array fRuns;
    std::optional<int32> fAlignment;
    TTranslatorStylesTable fStyleSheet;
    const TTranslatorStyle* fParagraphStyle = nullptr;
    std::vector<const TTranslatorStyle*> fCharacterStyles;  // one for each run
};
