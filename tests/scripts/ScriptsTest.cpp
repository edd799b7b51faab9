#include "tests/support/Program.h"
#include "tests/support/Sandbox.h"

#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::Not;

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindOnPath(const std::string& name)
{
    const char* variable = std::getenv("PATH");
    const std::string_view path = variable ? variable : "/usr/bin:/bin";
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find(':', start), path.size());
        const fs::path candidate = fs::path(path.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// What the scripts start from the system, and only that, on a path of their own.
constexpr const char* kSystemTools[] = {"bash",    "sh",       "env",   "cat",   "grep",  "mkdir",
                                        "dirname", "readlink", "find",  "touch", "mv",    "rm",
                                        "flock",   "git",      "xargs", "nproc", "chmod", "true"};

// A copy of the project's scripts in a folder of its own, run with a path on which a Debian system's package
// tools, sudo, cmake and the clang tools are doubles that log how they were called, in "log" beside the copy.
class Scripts : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(fProject / "scripts");
        for (const char* script : {"translate", "scripts/packages.sh", "scripts/format", "scripts/lint"})
            fs::copy_file(SourcePath(script), fProject / script);
        fs::create_directory(fTools);
        for (const char* tool : kSystemTools) {
            if (const std::optional<fs::path> found = FindOnPath(tool))
                fs::create_symlink(*found, fTools / tool);
        }
        // Packages named in "installed" are installed; apt-get installs by adding to them, and makes a double
        // of each clang tool that it installs.
        Write("installed", "");
        Tool("dpkg-query", R"(log dpkg-query "$@"
for package; do grep -qxF -e "$package" "$STATE/installed" && echo "installed $package"; done
true)");
        Tool("apt-get", R"(log apt-get "$@"
[ "$1" = install ] || exit 0
for package; do
    case $package in -* | install) continue ;; esac
    echo "$package" >>"$STATE/installed"
    case $package in clang-*)
        printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$package" "$STATE/log" >"$TOOLS/$package"
        chmod +x "$TOOLS/$package" ;;
    esac
done)");
        User(1000);
    }

    // A double of a tool, which may call `log` with what to log.
    void Tool(const std::string& name, const std::string& body)
    {
        const fs::path path = fTools / name;
        WriteFile(path, "#!/bin/sh\nSTATE='" + fDirectory.Path().string() + "'\nTOOLS='" + fTools.string()
                            + "'\nlog() { echo \"$*\" >>\"$STATE/log\"; }\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }
    void User(int id) { Tool("id", "echo " + std::to_string(id)); }

    // Runs `command` in the copy, with no terminal, and gives what it printed and what the doubles logged.
    Finished Run(const std::string& command)
    {
        std::error_code ignored;
        fs::remove(fDirectory / "log", ignored);
        return RunProgram({"setsid", "-w", "env", "-i", "PATH=" + fTools.string(),
                           "HOME=" + fDirectory.Path().string(), "bash", "-c", "cd \"$0\" && " + command,
                           fProject.string()});
    }
    std::string Log() const { return fs::exists(fDirectory / "log") ? ReadFile(fDirectory / "log") : ""; }

    void Write(const std::string& name, std::string_view contents) const
    {
        WriteFile(fDirectory / name, contents);
    }

    TempDirectory fDirectory;
    const fs::path fProject = fDirectory / "project";
    const fs::path fTools = fDirectory / "tools";
};

}  // namespace

// A user without root on a system without sudo, or whose sudo needs a password that nobody can type, is told
// what to do and which packages are missing, and nothing is tried.
TEST_F(Scripts, SayWhatToDoWhereTheyCannotInstall)
{
    const std::string install = "source scripts/packages.sh && install_missing g++ cmake";
    const Finished noSudo = Run(install);
    EXPECT_EQ(noSudo.status, 1);
    EXPECT_THAT(noSudo.err, HasSubstr("These packages are missing: g++ cmake."));
    EXPECT_THAT(noSudo.err, HasSubstr("there is no sudo here. Run this again as root"));
    EXPECT_THAT(noSudo.err, HasSubstr("\n    apt-get install --no-install-recommends g++ cmake\n"));
    EXPECT_THAT(noSudo.err, Not(HasSubstr("not found")));
    EXPECT_THAT(Log(), Not(HasSubstr("apt-get")));

    Tool("sudo", "log sudo \"$@\"\n[ \"$1\" != -n ] || { echo 'sudo: a password is required' >&2; exit 1; }");
    const Finished noTerminal = Run(install);
    EXPECT_EQ(noTerminal.status, 1);
    EXPECT_THAT(noTerminal.err, HasSubstr("needs sudo's password, and there is no terminal"));
    EXPECT_THAT(noTerminal.err, HasSubstr("\n    sudo apt-get install --no-install-recommends g++ cmake\n"));
    EXPECT_THAT(Log(), Not(HasSubstr("apt-get")));
}

TEST_F(Scripts, InstallWhatIsMissingThroughSudoOrAsRoot)
{
    const std::string install = "source scripts/packages.sh && install_missing g++ cmake";
    Write("installed", "g++\n");
    Tool("sudo", "log sudo \"$@\"\n[ \"$1\" != -n ] || shift\nexec \"$@\"");
    Finished result = Run(install);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Installing cmake\n");
    EXPECT_THAT(Log(), HasSubstr("sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "
                                 "--no-install-recommends cmake\n"));

    Write("installed", "");
    fs::remove(fTools / "sudo");
    User(0);
    result = Run(install);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(Log(), HasSubstr("\napt-get install -y -qq --no-install-recommends g++ cmake\n"));

    result = Run(install);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(Log(), Not(HasSubstr("apt-get")));
}

// Once it has built, the wrapper goes straight to the program until something that the build is made from
// changes: it asks no package manager and runs no build for each file of a folder.
TEST_F(Scripts, TranslateBuildsOnlyWhatChanged)
{
    for (const char* source : {"CMakeLists.txt", "host/Main.cpp", "tests/Test.cpp"}) {
        fs::create_directories((fProject / source).parent_path());
        WriteFile(fProject / source, "");
    }
    Write("installed",
          "g++\ncmake\nninja-build\npkgconf\nlibfontconfig-dev\nlibfreetype-dev\nfonts-dejavu-core\n"
          "fonts-liberation\nlibxcb-ewmh-dev\nlibxcb-icccm4-dev\nlibxcb-keysyms1-dev\nlibcairo2-dev\n"
          "libgdk-pixbuf-2.0-dev\n");
    Tool("cmake",
         "log cmake \"$@\"\n[ ! -f \"$STATE/broken\" ] || { echo 'the build broke'; exit 1; }\n"
         "mkdir -p build/bin && touch build/build.ninja\n"
         "printf '#!/bin/sh\\necho \"ran as $VESK_TRANSLATE_COMMAND: $*\"\\n' >build/bin/vesk-translate\n"
         "chmod +x build/bin/vesk-translate");
    fs::create_directory(fDirectory / "elsewhere");
    fs::create_symlink(fProject / "translate", fDirectory / "elsewhere/link");

    Finished result = Run("./translate a.doc b.txt");
    EXPECT_EQ(result.out, "ran as ./translate: a.doc b.txt\n");
    EXPECT_THAT(Log(), HasSubstr("cmake -S"));
    EXPECT_THAT(Log(), HasSubstr("dpkg-query"));

    const auto runsStraight = [&](const std::string& command, const std::string& name) {
        const Finished straight = Run(command);
        EXPECT_EQ(straight.status, 0) << command;
        EXPECT_EQ(straight.out, "ran as " + name + ": a.doc\n") << command;
        EXPECT_EQ(Log(), "") << command;
    };
    runsStraight("./translate a.doc", "./translate");
    runsStraight("cd ../elsewhere && ./link a.doc", "./link");
    WriteFile(fProject / "tests/Test.cpp", "not for the program");
    WriteFile(fProject / "letter.doc", "a converted file");
    runsStraight("bash translate a.doc", "translate");

    const auto builds = [&](const std::string& changed) {
        std::ofstream(fProject / changed, std::ios::app) << "\n";
        const Finished built = Run("./translate a.doc");
        EXPECT_EQ(built.out, "ran as ./translate: a.doc\n") << changed;
        EXPECT_THAT(Log(), HasSubstr("cmake --build")) << changed;
        runsStraight("./translate a.doc", "./translate");
    };
    builds("host/Main.cpp");
    builds("CMakeLists.txt");
    builds("scripts/packages.sh");

    // A build that fails says why, runs nothing, and is tried again.
    Write("broken", "");
    WriteFile(fProject / "host/Main.cpp", "broken");
    for (int run = 0; run < 2; run++) {
        result = Run("./translate a.doc");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "the build broke\n");
    }
    fs::remove(fDirectory / "broken");
    EXPECT_EQ(Run("./translate a.doc").out, "ran as ./translate: a.doc\n");
}

// The formatter and clang-tidy are installed as the build's packages are, and clang-tidy gets the compile
// commands of a configured tree.
TEST_F(Scripts, FormatAndLintInstallWhatTheyRun)
{
    ASSERT_EQ(RunProgram({"git", "init", "-q", fProject.string()}).status, 0);
    WriteFile(fProject / "a.cpp", "int a;\n");
    Tool("cmake", "log cmake \"$@\"\nmkdir -p build && touch build/compile_commands.json");
    User(0);

    Finished result = Run("scripts/format --check");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(Log(), HasSubstr("apt-get install -y -qq --no-install-recommends clang-format\n"));
    EXPECT_THAT(Log(), HasSubstr("clang-format --dry-run --Werror a.cpp"));

    result = Run("scripts/lint");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(Log(), HasSubstr("--no-install-recommends"));
    EXPECT_THAT(Log(), HasSubstr("clang-tidy\n"));
    EXPECT_THAT(Log(), HasSubstr("cmake --preset release"));
    EXPECT_THAT(Log(), HasSubstr("clang-tidy -p build"));
    EXPECT_THAT(Log(), HasSubstr(" a.cpp"));
}
