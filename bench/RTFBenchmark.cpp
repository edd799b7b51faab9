/*
 * Times the import of generated RTF to the native 'WORD' stream and the export of such a stream to
 * RTF. Both benchmarks prepare their input first and hand it to Measure, whose loop holds the
 * timed conversion.
 */
#include "tests/support/Translation.h"

#include <benchmark/benchmark.h>

namespace {

// Paragraphs of about 250 bytes, each with its own indent, five runs and an accented letter.
std::string MakeRTF(int64 paragraphs)
{
    std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Serif;}})";
    for (int64 i = 0; i < paragraphs; i++) {
        // The indent repeats every five paragraphs and the font size every four, so paragraphs
        // repeat every 20. Paragraph 7 gets \li720 and \fs26.
        rtf +=
            R"(\pard\li)" + std::to_string(i % 5 * 360)
            + R"( The ledger of the quarter balances against the invoices, and the forecast for the margin )"
              R"({\b holds for now} although the audit of the revenue has yet to be signed by all {\i\fs)"
            + std::to_string(20 + i % 4 * 2) + " who met} in the caf\\'e9.\\par\n";
    }
    return rtf + "}";
}

void Measure(benchmark::State& state, uint32 inType, const std::string& input, uint32 outType)
{
    for ([[maybe_unused]] auto iteration : state) {
        if (Convert(&Translate, inType, input, outType).status != B_OK)
            state.SkipWithError("the conversion failed");
    }
    // The throughput counts input bytes, so for the export it is measured in bytes of the native
    // stream.
    state.SetBytesProcessed(state.iterations() * int64(input.size()));
}

void ImportRTF(benchmark::State& state)
{
    Measure(state, 'RTF ', MakeRTF(state.range()), 'WORD');
}

void ExportRTF(benchmark::State& state)
{
    Measure(state, 'WORD', Convert(&Translate, 'RTF ', MakeRTF(state.range()), 'WORD').output, 'RTF ');
}

}  // namespace

BENCHMARK(ImportRTF)->Arg(40)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRTF)->Arg(40)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
