/*
 * Enters the sandbox, then runs the registered benchmarks unless an argument is left unrecognised.
 */
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    EnterSandbox();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
