/*
 * Times the import of generated lines and the export of the stream made from them. Each function
 * is registered twice, with the captured type choosing plain or delimited text.
 */
#include "Measure.h"

namespace {

std::string Lines(int64 count)
{
    std::string text;
    // Every line has five comma-separated fields and ends in CR LF. The \xE9 is a single byte, so
    // the text is not valid UTF-8.
    for (int64 i = 0; i < count; i++)
        text += "Quarterly ledger,caf\xE9," + std::to_string(i) + ",12.50,forecast of the margin\r\n";
    return text;
}

void TextImport(benchmark::State& state, uint32 type)
{
    MeasureConversion(state, type, Lines(state.range()), 0);
}

void TextExport(benchmark::State& state, uint32 type)
{
    MeasureConversion(state, 'WORD', Convert(Translate, type, Lines(state.range()), 0).output, type);
}

}  // namespace

BENCHMARK_CAPTURE(TextImport, plain, 'TEXT')->Apply(GrowingSizes);
BENCHMARK_CAPTURE(TextImport, delimited, 'COMA')->Apply(GrowingSizes);
BENCHMARK_CAPTURE(TextExport, plain, 'TEXT')->Apply(GrowingSizes);
BENCHMARK_CAPTURE(TextExport, delimited, 'COMA')->Apply(GrowingSizes);
