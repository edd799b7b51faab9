#pragma once

#include "excel/import/ExcelFormula.h"
#include "platform/support/Errors.h"

#include <functional>
#include <map>

// Completes the formulas of one sheet from the records that follow them: the SHRFMLA record with their
// tokens, and the STRING record with their result. Every formula goes to the output exactly once.
class TFormulaManager {
public:
    // The output answers B_OK as long as it takes more.
    using Output = std::function<status_t(const TExcelFormula&)>;

    TFormulaManager(TBiffReader& reader, const TWorkBookGlobals& globals, Output output);

    // Each reads the reader's current record.
    void ReadFormula();
    void ReadSharedFormula();
    void ReadStringResult();

    // At the end of the sheet: outputs the formulas whose tokens never came, as they are.
    void Finish();

private:
    bool FixFormula(TExcelFormula& formula) const;
    void Submit(TExcelFormula formula);
    void SubmitLatest();

    TBiffReader& fReader;
    const TWorkBookGlobals& fGlobals;
    Output fOutput;

    std::optional<TExcelFormula> fAwaitingText;
    std::optional<TCellPosition> fLatestAnchor;  // of the last formula that was read

    // Both by anchor cell.
    std::map<TCellPosition, TSharedFormula> fShared;
    std::multimap<TCellPosition, TExcelFormula> fWaiting;
};
