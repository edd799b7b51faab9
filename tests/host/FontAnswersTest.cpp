#include "Command.h"

#include <chrono>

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
        std::string configuration = kConfiguration;
        for (size_t at; (at = configuration.find("@fonts")) != std::string::npos;)
            configuration.replace(at, 6, BuildPath("tests/support/fonts").string());
        for (size_t at; (at = configuration.find('@')) != std::string::npos;)
            configuration.replace(at, 1, (fDirectory / "config"));
        for (const char* folder : {"config/added", "config/later"})
            fs::create_directories(fDirectory / folder);
        Write("config/fonts.conf", configuration);
        Write("doc.rtf", kDocument);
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
    Write("config/later/aliases.conf", R"(<?xml version="1.0"?>
<fontconfig>
    <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
</fontconfig>
)");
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
