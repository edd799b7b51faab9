/*
 * Runs the built vesk-translate as a process of its own and checks what its user sees: the exit
 * status, the messages and the files left behind. Tests write their inputs into the fixture's
 * directory, then use Converted for a silent success, ExpectFailure for status 1 with the earlier
 * output kept, or Run where neither fits. Status 2 stands for bad usage. Limits set in a prelude
 * bind the converter too, since the shell becomes it by exec.
 */
#include "Command.h"

#include "tests/support/Translation.h"

using testing::HasSubstr;

TEST_F(Command, TextGoesToStreamsAndBack)
{
    // E9 followed by a carriage return is not valid UTF-8, so this text has to be read in a
    // one-byte character set.
    Write("note", "caf\xE9\r\n");
    EXPECT_THAT(DumpStream(Converted("note note.VWP")), HasSubstr(R"(text="café\n")"));
    EXPECT_EQ(Converted("note.VWP note.txt"), "café\n");
    // The name note.mac does not end in txt, so --to gives the format. The é comes out as the
    // single byte 8E, its place in Mac OS Roman.
    EXPECT_EQ(Converted("--set conversion=10 --set use_styles=false --to txt note.VWP note.mac"),
              "caf\x8E\n");
    // The type is kept in an extended attribute of the output file, which its contents cannot
    // show.
    EXPECT_EQ(RunProgram({"getfattr", "--only-values", "-n", "user.mime_type", fDirectory / "note.mac"}).out,
              "text/plain");

    // The last row has no line end here, but the tables written from it do end with one.
    Write("table.csv", "a,b\n1,2");
    Converted("table.csv table.vss");
    EXPECT_EQ(Converted("table.vss table.tsv"), "a\tb\n1\t2\n");
    EXPECT_EQ(Converted("--set line_type=2 table.csv crlf.csv"), "a,b\r\n1,2\r\n");
}

// Text through a character set that cannot hold every character is still written, but the user is told how
// many became '?'; a question mark of the document's own is no loss.
TEST_F(Command, SaysHowManyCharactersTheCharacterSetCouldNotHold)
{
    Write("letter.rtf", "{\\rtf1\\ansi \\u345? or ? and \\u382?\\par \\u8364?}");
    // With conversion=14, ž and € become the bytes 9E and 80 and only ř is lost, so one character
    // is reported although the output shows two question marks. A null `said` expects no message.
    const struct {
        const char* setting;
        std::string_view text;
        const char* said;
    } cases[] = {
        {"conversion=14", "? or ? and \x9E\n\x80", "1 character"},
        {"conversion=0", "? or ? and ?\n?", "3 characters"},
        {"conversion=1", "\xF8 or ? and \xBE\n?", "1 character"},
        {"conversion=13", "? or ? and ?\n?", "3 characters"},
        {"conversion=-2", "ř or ? and ž\n€", nullptr},
        {"conversion=15",
         std::string_view("\xFE\xFF\1\x59\0 \0o\0r\0 \0?\0 \0a\0n\0d\0 \1\x7E\0\n\x20\xAC", 30), nullptr},
    };
    for (const auto& [setting, text, said] : cases) {
        // Converted would not do here: a loss is reported on the error stream while the status
        // stays 0.
        const Finished result = Run("--set " + std::string(setting) + " letter.rtf out.txt");
        EXPECT_EQ(result.status, 0) << setting;
        EXPECT_EQ(Read("out.txt"), text) << setting;
        EXPECT_EQ(result.err, said ? "vesk-translate: out.txt: " + std::string(said)
                                         + " that its character set cannot hold became '?'\n"
                                   : "")
            << setting;
    }
    Write("plain.rtf", "{\\rtf1\\ansi what?}");
    EXPECT_EQ(Converted("--set conversion=14 plain.rtf out.txt"), "what?");
}

TEST_F(Command, FromThenTheNameThenTheOutputDecideHowTextIsRead)
{
    // With both commas and tabs in the text, the output shows which of them divided the cells.
    for (const char* name : {"mixed.csv", "mixed.txt"})
        Write(name, "a,b\tc\td");
    EXPECT_EQ(Converted("--from tsv mixed.csv out.csv"), "\"a,b\",c,d\n");
    EXPECT_EQ(Converted("mixed.csv out.tsv"), "a\t\"b\tc\td\"\n");
    // The name .txt does not settle on a table, but the output is one, and the cells are then
    // divided at the tabs.
    EXPECT_EQ(Converted("mixed.txt out.csv"), "\"a,b\",c,d\n");

    // Even seven fields between commas stay text when the output is a word-processing document.
    Write("wide.txt", "a,b,c,d,e,f,g\n");
    EXPECT_THAT(DumpStream(Converted("wide.txt out.vwp")), HasSubstr("kind=WORD"));
}

TEST_F(Command, TheSettingsFileIsObeyedEvenIfShort)
{
    Write("table.csv", "a");
    // These five bytes are enough to end the line with a carriage return, which shows that the
    // file was read. The option on the command line then wins over it.
    Write("VT_TxtPorter", std::string_view("\xFE\xFF\xFF\xFF\1", 5));
    const std::string useFile = "export XDG_CONFIG_HOME=\"$PWD\"";
    EXPECT_EQ(Converted("table.csv out.csv", useFile), "a\r");
    EXPECT_EQ(Converted("--set line_type=0 table.csv out.csv", useFile), "a\n");
}

TEST_F(Command, AFailureNamesFileAndReasonAndSparesTheOutput)
{
    // Long enough to exceed `ulimit -f 2` below, whether the shell counts in blocks of 512 or 1024
    // bytes.
    Write("note.txt", std::string(5000, 'x'));
    // The length is given because a plain literal would end at its first zero byte.
    Write("picture", std::string_view("\x89PNG\0\0", 6));
    Write("half.vwp", Converted("note.txt note.vwp").substr(0, 200));

    ExpectFailure("absent.txt out.txt", "absent.txt: No such file or directory");
    ExpectFailure("picture out.txt", "picture: not in a format that any add-on reads");
    ExpectFailure("half.vwp out.txt", "half.vwp: damaged or incomplete");
    ExpectFailure("note.vwp out.csv", "note.vwp: a word-processing document");
    ExpectFailure("note.vwp out.vwp", "already");
    // A write past this limit raises SIGXFSZ, which by default kills the process; status 1 with a
    // message shows that the converter outlives it.
    for (const std::string output : {"out.txt", "out.vwp"})
        ExpectFailure("note.txt " + output, output + ": File too large", "ulimit -f 2");

    // ExpectFailure first writes an earlier output, which it could not do in a folder that does
    // not exist.
    const Finished result = Run("note.txt absent/out.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("absent/out.txt: No such file or directory"));
}

TEST_F(Command, BadUsageExitsWith2)
{
    Write("in.txt", "text");
    for (const char* arguments :
         {"", "in.txt", "in.txt a.txt b.txt", "in.txt out.pdf", "--to pdf in.txt out.txt",
          "--from doc in.txt out.txt", "--fast in.txt out.txt", "in.txt out.txt --to",
          "--set line_type in.txt out.txt", "--set colour=1 in.txt out.txt",
          "--set line_type=1x in.txt out.txt", "--set use_styles=maybe in.txt out.txt"}) {
        const Finished result = Run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.err, HasSubstr("--help")) << arguments;
    }
    // Only in.txt is there: a refused command line leaves no output, not even an empty one.
    EXPECT_EQ(CountFiles(), 1);
}

// However it is reached, the input is never its own output: rewritten through the native stream, it would
// lose whatever the writer does not keep.
TEST_F(Command, RefusesToWriteOverItsInput)
{
    const std::string letter = "{\\rtf1 the {\\b bold} letter}";
    Write("letter.rtf", letter);
    std::filesystem::create_hard_link(fDirectory / "letter.rtf", fDirectory / "hard.rtf");
    std::filesystem::create_symlink("letter.rtf", fDirectory / "soft.rtf");
    std::filesystem::create_directory(fDirectory / "sub");
    std::filesystem::create_symlink("../soft.rtf", fDirectory / "sub/chain.rtf");
    // Counted once the links are in place, so that anything a refused run leaves behind shows up.
    const auto files = CountFiles();
    for (const char* arguments :
         {"letter.rtf letter.rtf", "letter.rtf ./letter.rtf", "letter.rtf sub/../letter.rtf",
          "letter.rtf hard.rtf", "letter.rtf soft.rtf", "soft.rtf letter.rtf", "hard.rtf sub/chain.rtf",
          "--to txt letter.rtf soft.rtf", "letter.rtf \"$PWD/letter.rtf\""}) {
        const Finished result = Run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.err, HasSubstr("is the input itself")) << arguments;
        EXPECT_EQ(Read("letter.rtf"), letter) << arguments;
        EXPECT_EQ(CountFiles(), files) << arguments;
    }
    // An output that is yet to be made, or a link that leads nowhere yet, is another file.
    std::filesystem::create_symlink("made.rtf", fDirectory / "dangling.rtf");
    EXPECT_THAT(Converted("soft.rtf dangling.rtf"), HasSubstr("bold"));
    EXPECT_THAT(Converted("letter.rtf new.rtf"), HasSubstr("bold"));
}

// The hint names the command as the user ran it, so that it can be run again as it stands.
TEST_F(Command, AUsageErrorNamesTheCommandAsItWasRun)
{
    const std::string program = BuildPath("bin/vesk-translate");
    const std::pair<std::string, std::string> cases[] = {
        {"exec \"$0\"", program},
        {"exec -a vesk-translate \"$0\"", "vesk-translate"},
        {"VESK_TRANSLATE_COMMAND=./translate exec \"$0\"", "./translate"},
    };
    for (const auto& [command, name] : cases) {
        // bash gives the script the argument after it as $0, so each command runs the built
        // program. It has to be bash because `exec -a`, which changes the name a program is
        // started under, is not in every sh.
        const Finished result = RunProgram({"bash", "-c", command + " --fast", program});
        EXPECT_EQ(result.status, 2) << command;
        EXPECT_EQ(result.err, "vesk-translate: unknown option '--fast'\nTry '" + name + " --help'.\n")
            << command;
        EXPECT_THAT(RunProgram({"bash", "-c", command + " --help", program}).out,
                    testing::StartsWith("Usage: " + name + " [options] INPUT OUTPUT\n"))
            << command;
    }
}

// A number that a setting does not take is the user's mistake, not the document's.
TEST_F(Command, ASettingsValueOutOfItsRangeIsBadUsage)
{
    Write("in.txt", "text");
    // The message repeats the value as it was typed, even 99999999999, which does not fit in 32
    // bits.
    const std::pair<const char*, const char*> cases[] = {
        {"conversion=999", "conversion takes -3, -2 or 0 to 20, not '999'"},
        {"conversion=-1", "conversion takes -3, -2 or 0 to 20, not '-1'"},
        {"conversion=-4", "conversion takes -3, -2 or 0 to 20, not '-4'"},
        {"conversion=99999999999", "conversion takes -3, -2 or 0 to 20, not '99999999999'"},
        {"line_type=3", "line_type takes 0, 1 or 2, not '3'"},
        {"line_type=-1", "line_type takes 0, 1 or 2, not '-1'"},
        {"line_type=1x", "line_type takes 0, 1 or 2, not '1x'"},
    };
    for (const auto& [setting, message] : cases) {
        const Finished result = Run("--set " + std::string(setting) + " in.txt out.txt");
        EXPECT_EQ(result.status, 2) << setting;
        EXPECT_THAT(result.err, HasSubstr(message)) << setting;
    }
    for (const char* setting :
         {"conversion=-3", "conversion=-2", "conversion=0", "conversion=20", "line_type=2"})
        EXPECT_EQ(Converted("--set " + std::string(setting) + " in.txt out.txt"), "text") << setting;
    // These are in.txt and the out.txt that the accepted values wrote again and again.
    EXPECT_EQ(CountFiles(), 2);
}

TEST_F(Command, DescribesItself)
{
    // The fixture starts the program by its full path, so the usage line shows that path.
    const std::pair<std::string, std::string> cases[] = {
        {"--help",
         "Usage: " + BuildPath("bin/vesk-translate").string() + " [options] INPUT OUTPUT\n\nConverts"},
        {"--version", "vesk-translate 2.0"},
        {"--list", "writes  tsv  Tab-delimited text [text/tab-separated-values]"},
    };
    for (const auto& [option, text] : cases) {
        const Finished result = Run(option);
        EXPECT_EQ(result.status, 0);
        EXPECT_THAT(result.out, HasSubstr(text));
    }
}

// Whatever the limits, a conversion ends with 0, or with 1 and its message and the earlier output untouched.
// The process limit binds a user other than root.
TEST_F(Command, LimitsNeverEndAConversionWithASignal)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than these limits allow";
#endif
    Write("letter.rtf", ReadFile(SourcePath("examples/letter.rtf")));
    std::vector<std::string> limits = {"ulimit -p 1"};
    // This makes 19 limits, 10,000 KiB apart, so that memory can run out at different points of
    // the conversion.
    for (int kibibytes = 20000; kibibytes <= 200000; kibibytes += 10000)
        limits.push_back("ulimit -v " + std::to_string(kibibytes));
    for (const std::string& limit : limits) {
        for (const char* output : {"letter.doc", "letter.txt"}) {
            // Written anew each time, since a conversion that succeeded under the previous limit
            // has replaced it.
            Write(output, "earlier");
            const Finished result = Run(std::string("letter.rtf ") + output, limit);
            // Which limits suffice depends on the system, so either ending will do, but not a
            // signal, another status or a failure that touched the output.
            EXPECT_TRUE(result.status == 0 || (result.status == 1 && Read(output) == "earlier"))
                << limit << ": " << result.status;
            EXPECT_THAT(result.err, testing::AnyOf("", testing::StartsWith("vesk-translate: "))) << limit;
        }
    }
}

// A native stream is given room for the whole input at once, but a large file may hold little that is read:
// here what follows the compound file's last sector, as a large embedded object would be.
TEST_F(Command, AnInputLargerThanMemoryAllowsStillConverts)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than this limit allows";
#endif
    Write("table.csv", "a,b\n1,2");
    Write("letter.txt", "the letter");
    Converted("table.csv table.xls");
    Converted("letter.txt letter.doc");
    // The files grow to 314,572,800 bytes, while `ulimit -v 200000` allows 204,800,000 bytes of
    // address space, so neither can be read or mapped whole.
    for (const char* name : {"table.xls", "letter.doc"})
        std::filesystem::resize_file(fDirectory / name, 300 << 20);
    EXPECT_EQ(Converted("table.xls out.csv", "ulimit -v 200000"), "a,b\n1,2\n");
    EXPECT_EQ(Converted("letter.doc out.txt", "ulimit -v 200000"), "the letter");
}

// A font configuration that never comes, since nobody writes to it, holds up only a conversion that needs
// fonts.
TEST_F(Command, OnlyAConversionWithFontsWaitsForThem)
{
    Write("table.csv", "a,b\n1,2");
    const auto run = [&](const std::string& arguments) {
        // Opening a pipe to read it blocks until someone opens it to write. `timeout` turns such a
        // wait into a nonzero status, so a conversion that needlessly asks for fonts fails the
        // test instead of hanging it.
        return RunProgram(
            {"sh", "-c",
             "cd \"$1\" && mkfifo fonts.conf && FONTCONFIG_FILE=\"$PWD/fonts.conf\" exec timeout 20 "
             "\"$0\" "
                 + arguments,
             BuildPath("bin/vesk-translate"), fDirectory.Path()});
    };
    EXPECT_EQ(run("table.csv table.tsv").status, 0);
    EXPECT_EQ(Read("table.tsv"), "a\tb\n1\t2\n");
    // The next run makes the pipe again, and if mkfifo failed on the old one, `&&` would keep the
    // program from starting.
    std::filesystem::remove(fDirectory / "fonts.conf");
    const Finished failed = run("absent.csv table.tsv");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr("absent.csv: No such file or directory"));
}
