#include "tests/support/Program.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Whole runs of vesk-translate on a few pages, where most of the time is starting the process and loading the
// add-ons, beside the runs that do only that: --version starts the program, --list also loads every add-on.

namespace {

// Runs the built program with `arguments`, its output thrown away; false if it fails.
bool RunQuietly(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), BuildPath("bin/vesk-translate"));
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const std::vector<std::string>& arguments)
{
    for (auto _ : state) {
        if (!RunQuietly(arguments))
            return state.SkipWithError("vesk-translate failed");
    }
}

// Converts `example` to `extension`, after the first run has kept the font answers.
void Convert(benchmark::State& state, const std::string& example, const std::string& extension)
{
    const TempDirectory directory;
    std::string input = SourcePath("examples/" + example);
    if (example.ends_with(".doc")) {
        input = directory / example;
        if (!RunQuietly({SourcePath("examples/letter.rtf"), input}))
            return state.SkipWithError("cannot write the letter as a Word file");
    }
    const std::string output = directory / ("out." + extension);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(output);
        state.ResumeTiming();
        if (!RunQuietly({input, output}))
            return state.SkipWithError("the conversion failed");
    }
}

}  // namespace

BENCHMARK_CAPTURE(Run, start, std::vector<std::string>{"--version"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Run, load_add_ons, std::vector<std::string>{"--list"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Convert, doc_to_txt, "letter.doc", "txt")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Convert, rtf_to_txt, "letter.rtf", "txt")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Convert, xls_to_csv, "budget.xls", "csv")->UseRealTime()->Unit(benchmark::kMicrosecond);
