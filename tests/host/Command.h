#pragma once

#include "tests/support/Program.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

// Runs the built vesk-translate in a directory of its own.
class Command : public testing::Test {
protected:
    // `arguments` is split by the shell, after the commands of `prelude`.
    Finished Run(const std::string& arguments, const std::string& prelude = "")
    {
        return RunProgram({"sh", "-c", "cd \"$1\" || exit 9; " + prelude + "\nexec \"$0\" " + arguments,
                           BuildPath("bin/vesk-translate"), fDirectory.Path()});
    }

    // Expects a silent success, and gives the output, which is named last.
    std::string Converted(const std::string& arguments, const std::string& prelude = "")
    {
        const Finished result = Run(arguments, prelude);
        EXPECT_EQ(result.out + result.err, "") << arguments;
        EXPECT_EQ(result.status, 0) << arguments;
        return result.status == 0 ? Read(arguments.substr(arguments.rfind(' ') + 1)) : "";
    }

    // Expects exit status 1 with `message`, and that the output, which is named last, is spared.
    void ExpectFailure(const std::string& arguments, const std::string& message,
                       const std::string& prelude = "")
    {
        const std::string output = arguments.substr(arguments.rfind(' ') + 1);
        Write(output, "earlier");
        const auto files = CountFiles();
        const Finished result = Run(arguments, prelude);
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_THAT(result.err, testing::HasSubstr(message));
        EXPECT_EQ(Read(output), "earlier");
        EXPECT_EQ(CountFiles(), files);
    }

    std::string Read(const std::string& name) const { return ReadFile(fDirectory / name); }
    void Write(const std::string& name, std::string_view contents) const
    {
        WriteFile(fDirectory / name, contents);
    }
    std::ptrdiff_t CountFiles() const
    {
        return std::distance(std::filesystem::directory_iterator(fDirectory.Path()), {});
    }

    TempDirectory fDirectory;
};
