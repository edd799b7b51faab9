/*
 * Holds formulas back until the records that complete them have been read. A text formula waits in
 * fAwaitingText for its STRING record, and one whose shared tokens are not there yet waits in
 * fWaiting under its anchor; the others go straight to the output. A SHRFMLA record releases those
 * that wait for it, and Finish has to be called to release the rest.
 */
#include "excel/import/FormulaManager.h"

#include "excel/biff/BiffReader.h"

#include <utility>

TFormulaManager::TFormulaManager(TBiffReader& reader, const TWorkBookGlobals& globals, Output output)
    : fReader(reader), fGlobals(globals), fOutput(std::move(output))
{
}

void TFormulaManager::ReadFormula()
{
    // A text formula whose STRING record did not come goes out now, without text, before its place
    // is taken.
    SubmitLatest();
    TExcelFormula formula(fReader);
    fLatestAnchor = formula.Anchor();
    if (formula.ResultType() == kTextResult)
        fAwaitingText = std::move(formula);
    else
        Submit(std::move(formula));
}

void TFormulaManager::ReadStringResult()
{
    if (fAwaitingText)
        fAwaitingText->SetResultText(fReader.ReadText(uint16(fReader.ReadShort())));
    SubmitLatest();
}

void TFormulaManager::ReadSharedFormula()
{
    // Ranges may overlap, so a shared formula is known by the cell that it follows, not by its range.
    const TSharedFormula shared(fReader);
    // The anchor is used up here, so a second SHRFMLA record with no formula in between falls back
    // to its own first cell.
    const TCellPosition anchor = std::exchange(fLatestAnchor, std::nullopt).value_or(shared.FirstCell());
    if (!shared.Contains(anchor))
        return;
    fShared.insert_or_assign(anchor, shared);

    auto [waiting, end] = fWaiting.equal_range(anchor);
    // When the output refuses a formula, that one is still erased, as it has been handed over;
    // those after it stay for Finish.
    for (status_t status = B_OK; waiting != end && status == B_OK; waiting = fWaiting.erase(waiting)) {
        waiting->second.FixSharedFormula(shared, fGlobals);
        status = fOutput(waiting->second);
    }
}

void TFormulaManager::Finish()
{
    SubmitLatest();
    for (const auto& [anchor, formula] : std::exchange(fWaiting, {}))
        fOutput(formula);
}

bool TFormulaManager::FixFormula(TExcelFormula& formula) const
{
    const std::optional<TCellPosition> anchor = formula.Anchor();
    const auto shared = anchor ? fShared.find(*anchor) : fShared.end();
    return shared != fShared.end() && formula.FixSharedFormula(shared->second, fGlobals);
}

void TFormulaManager::Submit(TExcelFormula formula)
{
    const std::optional<TCellPosition> anchor = formula.Anchor();
    // The shared tokens may have been read before this formula, so they are looked up first. The
    // pointer of an array formula finds none and waits until Finish.
    if (anchor && !FixFormula(formula))
        fWaiting.emplace(*anchor, std::move(formula));
    else
        fOutput(formula);
}

void TFormulaManager::SubmitLatest()
{
    if (std::optional<TExcelFormula> formula = std::exchange(fAwaitingText, std::nullopt))
        Submit(std::move(*formula));
}
