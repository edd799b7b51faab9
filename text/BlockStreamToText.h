#pragma once

#include "kit/stream/BlockStreamReader.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/interface/TextView.h"
#include "text/Preferences.h"

#include <array>

class BFile;

// Exports the main part of every sheet as plain or delimited text, walking the blocks with no document in
// between. An output that is a file also gets a MIME type and the attributes in which a text editor keeps
// formatting.
class TBlockStreamToText {
public:
    // The reader is open. The caller keeps it and the output alive.
    TBlockStreamToText(TBlockStreamReader& reader, BPositionIO& output, const Preferences& settings,
                       uint32 outputType);

    [[nodiscard]] status_t DoTranslate();

    // The number of characters that the output's character set cannot hold, which became '?'.
    int64 SubstitutedCharacters() const { return fSubstituted; }

private:
    struct MyTextRun {
        int32 start = 0;
        const TTranslatorStyle* style = nullptr;
    };
    using MyTextRunArray = std::vector<MyTextRun>;

    // What gives a run of the output its font and colour.
    enum class RunKind : uint8 {
        kText,      // the style, or the plain font if there is none
        kCell,      // the style, at the size of a cell if it names none
        kUnstyled,  // text that has no runs of its own
    };
    // A run of the output, whose font is worked out only as the styles attribute is written: that may load
    // the installed fonts, and the runs may be given up or find no room.
    struct OutputRun {
        int32 offset = 0;
        const TTranslatorStyle* style = nullptr;
        RunKind kind = RunKind::kText;
    };

    // Each of these reads the chunk that the current block begins. Every failure, the output's too, is kept
    // as the reader's error, which ends them all.
    void HandleSheet();
    void ExportWord();
    void ExportSpreadsheet();
    void HandleDisplayOptions();
    void HandleSpreadsheetData();
    void HandleRowData();
    void HandleCellData();
    // The runs of the chunk, or its first `most` of them.
    MyTextRunArray GetTextRunArray(size_t most = SIZE_MAX);
    std::optional<MyTextRun> GetTextRun();

    const TTranslatorStyle* ReadStyleIndex();
    int32 ReadPosition();
    int64 Advance(int64& position);
    text_run ConvertTextRun(const OutputRun& run);
    text_run_array ConvertOutputRuns();

    bool KeepsRuns(size_t added);
    void AddText(std::string_view text, std::span<const MyTextRun> runs, RunKind kind = RunKind::kText);
    void AddLineBreak(int64 count = 1);
    void AddDelimiter(int64 count);
    void AddSheetSeparator();
    void Write(std::string_view bytes);
    void WriteRepeated(std::string_view bytes, int64 count);
    void WritePending();
    void SetAlignment(int32 paragraphAlignment);
    void WriteStyleInformation();
    bool HasRoomForRuns();

    TBlockStreamReader& fReader;
    BPositionIO& fOutput;
    BFile* const fFile;  // the output, if it is a file
    const Preferences fSettings;
    const char fDelimiter;
    const bool fUseStyles;
    std::array<bool, 256> fNeedsQuotes{};  // the bytes that make a cell's text quoted

    TTranslatorStylesTable fStyleSheet;
    std::unordered_map<const TTranslatorStyle*, text_run> fConvertedStyles;
    std::vector<OutputRun> fOutputRuns;
    bool fRunsDropped = false;  // once the styles attribute would be too large to store
    std::optional<int32> fAlignment;
    // Written bytes not yet handed to the output.
    std::unique_ptr<char[]> fPending;
    size_t fPendingSize = 0;
    // The texts of the current cell, kept so that their storage serves every cell.
    std::string fShown;
    std::string fFormula;
    std::string fQuoted;
    int64 fTotal = 0;
    int64 fSubstituted = 0;

    bool fShowFormulas = false;
    int64 fStartColumn = 0;
    int64 fRow = 0;
    int64 fColumn = 0;
    int64 fSeparatorAllowance;
    const size_t fMostRuns;  // that the styles attribute has room for
};
