/*
 * Builds a ledger spreadsheet in memory as a native 'SPRD' stream and times its conversion to
 * 'XLS5', from 'XLS5' back to 'SPRD', and on to 'COMA' text. The input for each run is made while
 * the arguments are evaluated, so neither building the ledger nor the conversion that prepares an
 * 'XLS5' input falls inside the timed loop.
 */
#include "Measure.h"
#include "kit/doc/TranslatorDoc.h"
#include "kit/doc/TranslatorPart_SS.h"
#include "kit/stream/BlockStreamWriter.h"

namespace {

// Rows of three texts, eight numbers and a formula, each with a name for its first number.
std::string Ledger(int64 rows)
{
    constexpr int32 kTexts = 3;
    constexpr int32 kFormulaColumn = 11;

    TTranslatorDoc doc;
    auto part = std::make_unique<TTranslatorPart_SS>(doc);
    for (int32 row = 0; row < rows; row++) {
        // Names and formulas count rows from 1, while SetCellID counts from 0: row 0 gets Entry_1,
        // which refers to =Ledger!D1.
        const std::string number = std::to_string(row + 1);
        TNamedReference name;
        name.SetName("Entry_" + number);
        name.SetDescription("=Ledger!D" + number);
        doc.AddNamedReference(std::move(name));

        for (int32 column = 0; column <= kFormulaColumn; column++) {
            TTranslatorCell_SS cell;
            cell.SetCellID(row, column);
            // Columns 0 to 2 (A to C) hold text, 3 to 10 (D to K) numbers and 11 (L) the formula.
            // Row 0 gets =SUM(E1..K1)*Entry_1, so column D enters the result through the name.
            if (column < kTexts)
                cell.SetValueText("forecast of the café " + number);
            else if (column < kFormulaColumn)
                cell.SetValue(row * column / 100.0);
            else
                cell.SetFormulaText(std::string("=SUM(E")
                                        .append(number)
                                        .append("..K")
                                        .append(number)
                                        .append(")*Entry_")
                                        .append(number));
            part->AddCell(std::move(cell));
        }
    }
    auto sheet = std::make_unique<TTranslatorSheet>();
    sheet->SetSheetName("Ledger");
    sheet->SetMainPart(std::move(part));
    doc.AddSheet(std::move(sheet));

    BMallocIO stream;
    TBlockStreamWriter writer(stream);
    writer.CreateStream(kSuiteGroup, kSpreadsheetKind);
    // A failed write gives an empty string, which the callers pass on as their input.
    return doc.Write(writer) == B_OK ? std::string(AsText(stream.Buffer())) : "";
}

void ExcelImport(benchmark::State& state)
{
    MeasureConversion(state, 'XLS5', Convert(Translate, 'SPRD', Ledger(state.range()), 'XLS5').output,
                      'SPRD');
}

void ExcelExport(benchmark::State& state)
{
    MeasureConversion(state, 'SPRD', Ledger(state.range()), 'XLS5');
}

void ExcelToText(benchmark::State& state)
{
    MeasureExportToText(state, 'XLS5', Convert(Translate, 'SPRD', Ledger(state.range()), 'XLS5').output,
                        'SPRD', 'COMA');
}

}  // namespace

BENCHMARK(ExcelImport)->Apply(GrowingSizes);
BENCHMARK(ExcelExport)->Apply(GrowingSizes);
BENCHMARK(ExcelToText)->Apply(GrowingSizes);
