#include "Measure.h"

namespace {

// Paragraphs of about 250 bytes, each with its own indent, five runs and an accented letter.
std::string MakeRTF(int64 paragraphs)
{
    std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Serif;}})";
    for (int64 i = 0; i < paragraphs; i++) {
        rtf +=
            R"(\pard\li)" + std::to_string(i % 5 * 360)
            + R"( The ledger of the quarter balances against the invoices, and the forecast for the margin )"
              R"({\b holds for now} although the audit of the revenue has yet to be signed by all {\i\fs)"
            + std::to_string(20 + i % 4 * 2) + " who met} in the caf\\'e9.\\par\n";
    }
    return rtf + "}";
}

void RTFImport(benchmark::State& state)
{
    MeasureConversion(state, 'RTF ', MakeRTF(state.range()), 'WORD');
}

void RTFExport(benchmark::State& state)
{
    MeasureConversion(state, 'WORD', Convert(Translate, 'RTF ', MakeRTF(state.range()), 'WORD').output,
                      'RTF ');
}

}  // namespace

BENCHMARK(RTFImport)->Apply(GrowingSizes);
BENCHMARK(RTFExport)->Apply(GrowingSizes);
