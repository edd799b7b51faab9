#include "Command.h"

#include <chrono>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The tests' fonts under their own names, except the serif one; a folder of fonts that scanning calls
// "Arial"; and the file of aliases that a folder may later hold.
constexpr const char* kConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
    <dir>@fonts</dir>
    <dir>@/added</dir>
    <cachedir>@/font-cache</cachedir>
    <match target="scan">
        <test name="family"><string>Liberation Serif</string></test>
        <edit name="family" mode="assign_replace"><string>Dutch801 Rm BT</string></edit>
    </match>
    <match target="scan">
        <test name="file" compare="contains"><string>/added/</string></test>
        <edit name="family" mode="assign_replace"><string>Arial</string></edit>
    </match>
    <include ignore_missing="yes">@/later/aliases.conf</include>
    @more
</fontconfig>
)";

constexpr const char* kArialIsLiberationSans = R"(<?xml version="1.0"?>
<fontconfig>
    <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
</fontconfig>
)";

// A roman font that the tests' fonts lack, then a fixed one.
constexpr const char* kDocument = R"({\rtf1{\fonttbl{\f1\froman Arial;}{\f2\fmodern Mono;}}\f1 a\f2 b})";

// The name that the written RTF gives the font of its first run.
std::string FontOfFirstRun(const std::string& rtf)
{
    const size_t run = rtf.find("{\\plain\\f");
    if (run == std::string::npos)
        return "none";
    const std::string number = rtf.substr(run + 9, rtf.find('\\', run + 9) - run - 9);
    const size_t entry = rtf.find("{\\f" + number + "\\");
    const size_t name = rtf.find(' ', rtf.find("\\fcharset", entry)) + 1;
    return rtf.substr(name, rtf.find(';', name) - name);
}

}  // namespace

// The configuration is in a folder of its own, since the conversions change the one that they write in.
class FontAnswers : public Command {
protected:
    void SetUp() override
    {
        for (const char* folder : {"config/added", "config/later", "cache"})
            fs::create_directories(fDirectory / folder);
        Configure();
        Write("doc.rtf", kDocument);
    }

    // Writes the configuration, with `more` of its elements.
    void Configure(const std::string& more = "")
    {
        std::string configuration = kConfiguration;
        configuration.replace(configuration.find("@more"), 5, more);
        for (size_t at; (at = configuration.find("@fonts")) != std::string::npos;)
            configuration.replace(at, 6, BuildPath("tests/support/fonts").string());
        for (size_t at; (at = configuration.find('@')) != std::string::npos;)
            configuration.replace(at, 1, (fDirectory / "config"));
        Write("config/fonts.conf", configuration);
        Settle();
    }

    // Dates the configuration back, as if it had been there long before the conversion: answers are not kept
    // from a configuration that may have changed while it was read. Always to the same time, which leaves the
    // font caches up to date.
    void Settle() const
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fDirectory / "config"))
            fs::last_write_time(entry.path(), fPast);
        fs::last_write_time(fDirectory / "config", fPast);
    }

    // Converts twice, so that the second conversion finds the font caches up to date and keeps its answers.
    std::string FontOfConvertedAndKept()
    {
        FontOfConverted();
        Settle();
        std::string font = FontOfConverted();
        EXPECT_TRUE(fs::exists(fDirectory / "cache/vesk/fonts-vesk-translate"));
        return font;
    }

    std::string FontOfConverted(const std::string& prelude = "")
    {
        return FontOfFirstRun(Converted("doc.rtf out.rtf", kUseConfiguration + prelude));
    }

    // Converts `document` with what is kept in the cache folder, then with that emptied, then keeping
    // nothing, and expects the same; gives the output.
    std::string ConvertedAsWithoutKeeping(const std::string& document)
    {
        Write("many.rtf", document);
        const std::string arguments = fDirectory / "many.rtf" + " " + fDirectory / "many-out.rtf";
        std::string kept = Converted(arguments, kUseConfiguration);
        EXPECT_EQ(
            Converted(arguments, kUseConfiguration + std::string("export XDG_CACHE_HOME=\"$PWD/none\"")),
            kept);
        fs::remove_all(fDirectory / "cache/vesk");
        EXPECT_EQ(Converted(arguments, kUseConfiguration), kept);
        return kept;
    }

    std::uintmax_t KeptSize() const { return fs::file_size(fDirectory / "cache/vesk/fonts-vesk-translate"); }

    const fs::file_time_type fPast = fs::file_time_type::clock::now() - std::chrono::hours(1);
    static constexpr const char* kUseConfiguration =
        "export FONTCONFIG_FILE=\"$PWD/config/fonts.conf\" XDG_CACHE_HOME=\"$PWD/cache\"\n";
};

TEST_F(FontAnswers, KeptAnswersGiveWhatTheConfigurationGives)
{
    EXPECT_EQ(FontOfConvertedAndKept(), "Dutch801 Rm BT Regular");
    const std::string kept = Read("cache/vesk/fonts-vesk-translate");
    const std::pair<const char*, const char*> cases[] = {
        {"kept", ""},
        {"cut short",
         "head -c 300 cache/vesk/fonts-vesk-translate > short && mv short cache/vesk/fonts-vesk-translate"},
        {"spoilt", "sed -i 's/Dutch801/Dutch802/g' cache/vesk/fonts-vesk-translate"},
        {"unreadable or unwritable", "rm -r cache && echo > cache"},
    };
    for (const auto& [state, prelude] : cases) {
        EXPECT_EQ(FontOfConverted(std::string(prelude) + "\n"), "Dutch801 Rm BT Regular") << state;
        std::filesystem::remove_all(fDirectory / "cache");
        fs::create_directories(fDirectory / "cache/vesk");
        Write("cache/vesk/fonts-vesk-translate", kept);
    }
}

// Under a memory limit the configuration may be read only in part, so its answers are used but not kept.
TEST_F(FontAnswers, AreNotKeptUnderAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than a limit allows";
#endif
    FontOfConverted();
    Settle();
    EXPECT_EQ(FontOfConverted("ulimit -v 2000000"), "Dutch801 Rm BT Regular");
    EXPECT_FALSE(fs::exists(fDirectory / "cache/vesk/fonts-vesk-translate"));
}

// A file too large to be the answers is passed over, even where memory could not hold it.
TEST_F(FontAnswers, AFileTooLargeToBeTheirsOnlyCostsTime)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than a limit allows";
#endif
    EXPECT_EQ(FontOfConvertedAndKept(), "Dutch801 Rm BT Regular");
    EXPECT_EQ(FontOfConverted("truncate -s 1G cache/vesk/fonts-vesk-translate\nulimit -v 300000"),
              "Dutch801 Rm BT Regular");
}

// What appears later where the configuration looks, a file that it includes or a font, changes the answers.
TEST_F(FontAnswers, AreMadeAgainWhenWhatTheyCameFromChanges)
{
    EXPECT_EQ(FontOfConvertedAndKept(), "Dutch801 Rm BT Regular");
    Write("config/later/aliases.conf", kArialIsLiberationSans);
    EXPECT_EQ(FontOfConverted(), "Liberation Sans Regular");
    Settle();
    EXPECT_EQ(FontOfConverted(), "Liberation Sans Regular");

    fs::copy_file(BuildPath("tests/support/fonts/LiberationSerif-Regular.ttf"),
                  fDirectory / "config/added/Serif.ttf");
    EXPECT_EQ(FontOfConverted(), "Arial Regular");
    EXPECT_EQ(FontOfConverted("export FONTCONFIG_FILE=" + BuildPath("tests/support/fonts.conf").string()),
              "Dutch801 Rm BT Regular");
    EXPECT_EQ(FontOfConverted(), "Arial Regular");
}

// A limit on descriptors keeps the configuration from reading some of its files, here the one in the folder
// that it includes, which it holds open meanwhile; it goes on without them.
TEST_F(FontAnswers, AreNotKeptFromAConfigurationReadInPart)
{
    fs::create_directories(fDirectory / "config/conf.d");
    Write("config/conf.d/10-arial.conf", kArialIsLiberationSans);
    Configure("<include>@/conf.d</include>");
    FontOfConverted();
    Settle();
    for (const char* limit : {"ulimit -n 5", "ulimit -n 6", "ulimit -n 7", "ulimit -n 8"}) {
        fs::remove_all(fDirectory / "cache/vesk");
        const Finished limited = Run("doc.rtf out.rtf", kUseConfiguration + std::string(limit));
        EXPECT_TRUE(limited.status == 0 || limited.status == 1) << limit << limited.err;
        EXPECT_EQ(FontOfConverted(), "Liberation Sans Regular") << limit;
    }
    EXPECT_EQ(FontOfConvertedAndKept(), "Liberation Sans Regular");
}

// The configuration takes a relative <dir>, or one with the prefix "cwd", from the working directory, so a
// font in the folder "here/myfonts" is installed only where "here" is the working directory.
TEST_F(FontAnswers, AreThoseOfTheWorkingDirectoryWhereTheConfigurationTakesPathsFromIt)
{
    // Within the configuration's folder, so that they settle with it.
    fs::create_directories(fDirectory / "config/here/myfonts");
    fs::create_directories(fDirectory / "config/elsewhere");
    fs::copy_file(BuildPath("tests/support/fonts/LiberationSerif-Regular.ttf"),
                  fDirectory / "config/here/myfonts/Serif.ttf");
    const std::string arguments = fDirectory / "doc.rtf" + " " + fDirectory / "out.rtf";
    // The configuration warns of a relative <dir> when it loads.
    const auto fontFrom = [&](const char* folder) {
        const Finished result = Run(arguments, kUseConfiguration + std::string("cd config/") + folder);
        EXPECT_EQ(result.status, 0) << result.err;
        return FontOfFirstRun(Read("out.rtf"));
    };
    const std::string names = R"(
    <match target="scan">
        <test name="file" compare="contains"><string>/myfonts/</string></test>
        <edit name="family" mode="assign_replace"><string>Arial</string></edit>
    </match>)";
    for (const char* dir : {R"(<dir prefix="cwd">myfonts</dir>)", "<dir>myfonts</dir>"}) {
        Configure(dir + names);
        for (const char* first : {"here", "elsewhere"}) {
            std::filesystem::remove_all(fDirectory / "cache/vesk");
            fontFrom(first);
            Settle();
            fontFrom(first);
            Settle();
            EXPECT_TRUE(fs::exists(fDirectory / "cache/vesk/fonts-vesk-translate")) << dir;
            EXPECT_EQ(fontFrom("here"), "Arial Regular") << dir << " kept in " << first;
            EXPECT_EQ(fontFrom("elsewhere"), "Dutch801 Rm BT Regular") << dir << " kept in " << first;
        }
    }
}

// Only the names that the configuration names are kept one by one, so the file does not grow with what
// documents name, and each name, in any case, gets what the configuration gives it.
TEST_F(FontAnswers, KeepOneAnswerForAllNamesThatTheConfigurationDoesNotName)
{
    Write("config/later/aliases.conf", R"(<?xml version="1.0"?>
<fontconfig>
    <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
    <alias binding="same"><family>Helvetica Neue</family><accept><family>Liberation Mono</family></accept></alias>
</fontconfig>
)");
    Settle();
    const auto document = [](int first, int count) {
        std::ostringstream rtf;
        rtf << R"({\rtf1{\fonttbl{\f1\froman ARIAL;}{\f2\froman helveticaneue;}{\f3\fswiss Unknown;})";
        for (int i = 0; i < count; i++)
            rtf << "{\\f" << i + 4 << "\\fmodern Font " << first + i << ";}";
        rtf << "}";
        for (int i = 0; i < count + 3; i++)
            rtf << "\\f" << i + 1 << " w" << i << "\\par\n";
        return rtf.str() + "}";
    };
    FontOfConvertedAndKept();
    const std::string small = ConvertedAsWithoutKeeping(document(0, 1));
    EXPECT_THAT(small, testing::HasSubstr("\\pard{\\plain\\f8\\fs24\\cf0 w0\\par}"));  // Liberation Sans
    EXPECT_THAT(small, testing::HasSubstr("\\pard{\\plain\\f4\\fs24\\cf0 w1\\par}"));  // Liberation Mono
    ConvertedAsWithoutKeeping(document(0, 1));
    const std::uintmax_t size = KeptSize();
    ConvertedAsWithoutKeeping(document(1, 3000));
    ConvertedAsWithoutKeeping(document(5000, 3000));
    EXPECT_EQ(KeptSize(), size);
}

// A relative home or cache folder would be taken from the working directory, and a missing one would be
// made; and a pipe where the answers are kept would hold every conversion.
TEST_F(FontAnswers, AreKeptOnlyInARegularFileInAFolderThatIsThere)
{
    const std::pair<const char*, const char*> places[] = {
        {"unset XDG_CACHE_HOME; export HOME=relhome", "relhome"},
        {"unset XDG_CACHE_HOME; export HOME=\"$PWD/nohome\"", "nohome"},
        {"export XDG_CACHE_HOME=relcache", "relcache"},
        {"export XDG_CACHE_HOME=\"$PWD/nocache\"", "nocache"},
    };
    for (const auto& [place, made] : places) {
        EXPECT_EQ(FontOfConverted(place), "Dutch801 Rm BT Regular") << place;
        Settle();
        EXPECT_EQ(FontOfConverted(place), "Dutch801 Rm BT Regular") << place;
        EXPECT_FALSE(fs::exists(fDirectory / made)) << place;
    }

    // Ends the conversion if it still runs after a while.
    const std::string watch = "(for i in $(seq 100); do kill -0 $$ || exit; sleep 0.1; done; kill -9 $$) "
                              ">/dev/null 2>&1 &\n";
    for (const char* pipe : {"mkfifo cache/vesk/fonts-vesk-translate",
                             "mkfifo pipe && ln -s \"$PWD/pipe\" cache/vesk/fonts-vesk-translate"}) {
        fs::remove_all(fDirectory / "cache/vesk");
        fs::remove(fDirectory / "pipe");
        fs::create_directories(fDirectory / "cache/vesk");
        EXPECT_EQ(FontOfConverted(std::string(pipe) + "\n" + watch), "Dutch801 Rm BT Regular") << pipe;
    }
}

// Converts with a copy of the programs, of which a module or an add-on may then be missing or spoilt.
class CopiedPrograms : public Command {
protected:
    void SetUp() override
    {
        fs::create_directories(fDirectory / "install/bin");
        fs::copy_file(BuildPath("bin/vesk-translate"), fDirectory / "install/bin/vesk-translate");
        fs::copy(BuildPath("lib"), fDirectory / "install/lib", fs::copy_options::recursive);
        Write("letter.rtf", R"({\rtf1{\fonttbl{\f1\froman Arial;}}\f1 A letter.})");
        Converted("letter.rtf letter.doc", kNothingKept);
    }

    Finished RunCopy(const std::string& arguments, const std::string& prelude) const
    {
        return RunProgram({"sh", "-c",
                           "cd \"$0\" || exit 9; " + std::string(kNothingKept) + "\n" + prelude
                               + "\nexec install/bin/vesk-translate " + arguments,
                           fDirectory.Path()});
    }

    static constexpr const char* kNothingKept = "unset XDG_CACHE_HOME HOME";
};

TEST_F(CopiedPrograms, AFontsModuleThatCannotBeLoadedIsNamed)
{
    const std::string module = fDirectory / "install/lib/vesk/fonts.so";
    for (const std::string& spoil : {"rm -f " + module, "echo > " + module}) {
        for (const char* conversion : {"letter.doc out.txt", "letter.rtf out.doc", "letter.rtf out.txt"}) {
            const Finished result = RunCopy(conversion, spoil);
            EXPECT_EQ(result.status, 1) << conversion;
            EXPECT_THAT(result.err,
                        testing::MatchesRegex(".*: cannot load the fonts module: .*/fonts.so: .*\n"))
                << conversion;
        }
    }
}

// A limit of the process can keep an add-on from loading, and the one that is missing may be the one that the
// conversion needs: that is what the user is told, not that no add-on reads or writes the format. A missing
// add-on is an install without it.
TEST_F(CopiedPrograms, AnAddOnThatCannotBeLoadedIsNamed)
{
    const std::string addOn = fDirectory / "install/lib/vesk/translators/DocPorter.so";
    const Finished spoilt = RunCopy("letter.rtf out.doc", "echo > " + addOn);
    EXPECT_EQ(spoilt.status, 1);
    EXPECT_THAT(spoilt.err, testing::MatchesRegex(".*: cannot load an add-on: .*/DocPorter.so: .*\n"));
    EXPECT_FALSE(fs::exists(fDirectory / "out.doc"));

    const Finished missing = RunCopy("letter.rtf out.doc", "rm " + addOn);
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, testing::HasSubstr("no installed add-on writes this format"));

    // Nothing else needed it.
    EXPECT_EQ(RunCopy("letter.rtf out.txt", "echo > " + addOn).status, 0);
}
