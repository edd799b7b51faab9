#pragma once

#include "tests/support/Translation.h"

#include <benchmark/benchmark.h>

// Times one conversion by `translator`: the add-on that is linked into the program, or a built one.
template <typename Translator>
void MeasureConversion(benchmark::State& state, const Translator& translator, uint32 inType,
                       std::string_view input, uint32 outType)
{
    for (auto _ : state) {
        if (Convert(translator, inType, input, outType).status != B_OK)
            state.SkipWithError("the conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * int64(input.size()));
    state.SetComplexityN(state.range());
}

inline void MeasureConversion(benchmark::State& state, uint32 inType, std::string_view input, uint32 outType)
{
    MeasureConversion(state, Translate, inType, input, outType);
}

// Times the export to text of the native stream that the linked add-on imports from `input`: the other half
// of a conversion to text, done by the text add-on as it is built.
inline void MeasureExportToText(benchmark::State& state, uint32 inType, std::string_view input,
                                uint32 streamType, uint32 textType)
{
    const Translated stream = Convert(Translate, inType, input, streamType);
    if (stream.status != B_OK)
        return state.SkipWithError("the import failed");
    MeasureConversion(state, AddOn("TxtPorter"), streamType, stream.output, textType);
}

// Runs a benchmark on 1,000, 4,000 and 16,000 paragraphs or rows, and reports how well a straight line fits.
inline void GrowingSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(4000)->Arg(16000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
