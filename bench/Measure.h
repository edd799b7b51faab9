#pragma once

#include "tests/support/Translation.h"

#include <benchmark/benchmark.h>

// Times one conversion by the add-on that is linked into the program.
inline void MeasureConversion(benchmark::State& state, uint32 inType, std::string_view input, uint32 outType)
{
    for (auto _ : state) {
        if (Convert(Translate, inType, input, outType).status != B_OK)
            state.SkipWithError("the conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * int64(input.size()));
    state.SetComplexityN(state.range());
}

// Runs a benchmark on 1,000, 4,000 and 16,000 paragraphs or rows, and reports how well a straight line fits.
inline void GrowingSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(4000)->Arg(16000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
