/*
 * Runs the converter on office files and checks which format it settles on, what it prints and how
 * it fails, whatever name the input bears. The OfficeFiles fixture first converts a text and a
 * table into office files, then takes out their streams and rebuilds them into compound files that
 * embed one another. Its tests rename, cut or alter these and compare the output or the error
 * text. The last three tests leave that fixture and look at the libraries loaded, a moved
 * installation and the symbols that the add-ons export.
 */
#include "Command.h"
#include "tests/support/CompoundFiles.h"

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class OfficeFiles : public Command {
protected:
    // Writes "letter.doc" and "table.xls", and two files in which each embeds the other.
    void SetUp() override
    {
        Write("letter.txt", "the letter");
        Write("table.csv", "the,table");
        const std::string letter = Converted("letter.txt letter.doc");
        const std::string table = Converted("table.csv table.xls");
        // The prefixes decide which document is the host: with an empty one, streams sit at the
        // root, otherwise in a storage below it. ("", "ObjectPool/_1/") gives a letter with the
        // workbook at ObjectPool/_1/Book; ("MBD0001/", "") turns that round.
        const auto streams = [&](const std::string& letterStorage, const std::string& tableStorage) {
            return std::vector<NamedStream>{
                {letterStorage + "WordDocument", ReadCompoundStream(AsBytes(letter), "WordDocument")},
                {letterStorage + "1Table", ReadCompoundStream(AsBytes(letter), "1Table")},
                {tableStorage + "Book", ReadCompoundStream(AsBytes(table), "Book")},
            };
        };
        Write("outer.doc", AsText(BuildCompoundFile(streams("", "ObjectPool/_1/"))));
        Write("outer.xls", AsText(BuildCompoundFile(streams("MBD0001/", ""))));
    }
};

}  // namespace

TEST_F(OfficeFiles, AreKnownByTheirContentWhateverTheyAreCalled)
{
    Write("letter.rtf", "{\\rtf1 the letter}");
    for (const char* name : {"misnamed.doc", "misnamed.xls", "misnamed.txt", "misnamed.csv", "nameless"}) {
        // Under this setting the text add-on takes anything.
        const std::string input = std::string("--set conversion=11 ") + name;
        for (const char* letter : {"letter.doc", "letter.rtf"}) {
            Write(name, Read(letter));
            EXPECT_THAT(Converted(input + " out.txt"), StartsWith("the letter")) << letter << " as " << name;
        }
        Write(name, Read("table.xls"));
        // The source had a comma, so the tab shows that the cells were read as cells.
        EXPECT_EQ(Converted(input + " out.tsv"), "the\ttable\n") << name;
    }
}

TEST_F(OfficeFiles, AnEmbeddedObjectDoesNotPassForTheFile)
{
    // Either file holds the streams of both kinds, so a search by stream name that ignored the
    // storage would find the embedded object too.
    EXPECT_THAT(Converted("outer.doc out.txt"), StartsWith("the letter"));
    EXPECT_EQ(Converted("outer.xls out.csv"), "the,table\n");
    // A letter converts to .txt as well, so this output gives no hint and the place of the streams
    // has to decide.
    EXPECT_EQ(Converted("outer.xls out.txt"), "the,table\n");
    // The embedded object could satisfy this request and the next, yet both must fail and name the
    // kind of the host.
    ExpectFailure("outer.doc out.xls",
                  "a word-processing document (Microsoft Word) cannot be converted to .xls");
    ExpectFailure("outer.xls out.rtf", "a spreadsheet (Microsoft Excel) cannot be converted to .rtf");

    // Without a type to go by, the output decides.
    Write("nameless", Read("outer.xls"));
    EXPECT_EQ(Converted("nameless out.csv"), "the,table\n");
    Write("nameless", Read("outer.doc"));
    EXPECT_THAT(Converted("nameless out.rtf"), HasSubstr("the letter"));
}

// A workbook's add-on claims every compound file, so a letter that it cannot read is still said to be a
// letter.
TEST_F(OfficeFiles, OneOfTheWrongKindIsNamedByItsContent)
{
    for (const char* name : {"letter.xls", "letter.vss", "letter.txt", "letter"}) {
        Write(name, Read("letter.doc"));
        for (const char* output : {"out.csv", "out.xls", "out.vss"}) {
            // strchr keeps the extension with its dot: "out.csv" ends the message with ".csv".
            ExpectFailure(
                std::string(name) + " " + output,
                name + std::string(": a word-processing document (Microsoft Word) cannot be converted to ")
                    + std::strchr(output, '.'));
        }
        EXPECT_THAT(Converted(std::string(name) + " out.txt"), StartsWith("the letter")) << name;
    }

    // An encrypted letter that embeds a workbook is no workbook: that one is found only inside it.
    const std::string outer = Read("outer.doc");
    ByteBuffer document = ReadCompoundStream(AsBytes(outer), "WordDocument");
    // Sets one bit and keeps the others of its byte. The text itself stays as it was; the mark
    // alone has the letter refused.
    document[11] |= 0x01;
    Write("locked.doc", AsText(BuildCompoundFile({
                            {"WordDocument", document},
                            {"1Table", ReadCompoundStream(AsBytes(outer), "1Table")},
                            {"ObjectPool/_1/Book", ReadCompoundStream(AsBytes(Read("table.xls")), "Book")},
                        })));
    ExpectFailure("locked.doc out.rtf", "locked.doc: not a usable Microsoft Word file");
    // The same letter without the mark was refused a spreadsheet output above. Here it cannot be
    // read, so the workbook inside it is what gets converted.
    EXPECT_EQ(Converted("locked.doc out.csv"), "the,table\n");
}

TEST_F(OfficeFiles, ADamagedOneIsNeverReadAsText)
{
    // A compound file starts with a header of 512 bytes, so 600 keep the signature but lose nearly
    // everything that the header points to. The setting would let the text add-on take these
    // bytes, and the input must fail all the same.
    Write("cut.txt", Read("letter.doc").substr(0, 600));
    ExpectFailure("--set conversion=11 cut.txt out.txt", "cut.txt: not a usable office file");
}

// The traces are those of the reader of the format that the input was taken for, not of every reader that
// tried it.
TEST_F(OfficeFiles, VerboseTracesComeFromTheReaderOfTheFormatFound)
{
    Write("cut.doc", Read("letter.doc").substr(0, 600));
    // Unlike cut.doc, this is a whole compound file with a letter's streams, but the main one is
    // all zeros. The format is therefore found, and the failure comes later with another message.
    Write("bookless.doc", AsText(BuildCompoundFile({
                              {"WordDocument", ByteBuffer(600, 0)},
                              {"1Table", ReadCompoundStream(AsBytes(Read("letter.doc")), "1Table")},
                          })));
    const Finished cut = Run("--verbose cut.doc out.txt");
    EXPECT_EQ(cut.status, 1);
    // Comparing the whole of the error output, not a part of it, makes a single stray trace line
    // fail the test.
    EXPECT_EQ(
        cut.err,
        "vesk-translate: cut.doc: not a usable office file: it is encrypted, damaged or something else\n");
    Write("letter.xls", Read("letter.doc"));
    const Finished misnamed = Run("--verbose letter.xls out.csv");
    EXPECT_EQ(misnamed.err,
              "vesk-translate: letter.xls: a word-processing document (Microsoft Word) cannot be "
              "converted to .csv\n");
    for (const char* output : {"out.txt", "out.csv"}) {
        const Finished result = Run(std::string("--verbose bookless.doc ") + output);
        EXPECT_EQ(result.status, 1) << output;
        EXPECT_THAT(result.err, Not(HasSubstr("Workbook"))) << output;
        EXPECT_THAT(result.err, HasSubstr("bookless.doc: this Microsoft Word file cannot be converted"))
            << output;
    }

    // The other side of the rule: where the workbook's reader is the right one, its traces must
    // come through, both on success and on the failure below.
    EXPECT_THAT(Run("--verbose table.xls out.csv").err, HasSubstr("Record ID"));
    Write("unbegun.xls", AsText(BuildCompoundFile({{"Book", ByteBuffer(64, 0)}})));
    const Finished unbegun = Run("--verbose unbegun.xls out.csv");
    EXPECT_EQ(unbegun.status, 1);
    EXPECT_THAT(unbegun.err, HasSubstr("Couldn't find BOF record"));
}

TEST_F(Command, ConvertsTheExamplesWithoutALibraryForWindows)
{
    // The quotes close before the slash, so a name put after it gives '/some
    // dir/examples'/letter.rtf, a single word to the shell despite the space.
    const std::string examples = "'" + SourcePath("examples").string() + "'/";
    Converted(examples + "letter.rtf letter.doc");
    // Reads the letter.doc that the line above left behind. The trip through .doc must give the
    // same text as the direct conversion.
    EXPECT_EQ(Converted("letter.doc again.txt"), Converted(examples + "letter.rtf letter.txt"));
    Converted(examples + "budget.xls budget.xls");
    EXPECT_EQ(Converted("budget.xls again.csv"), Converted(examples + "budget.xls budget.csv"));

    const std::string loaded = Run(examples + "letter.rtf letter.doc", "export LD_DEBUG=files").err;
    // Shows that the trace was recorded and the add-on loaded; without this the next check would
    // also pass on empty output.
    EXPECT_THAT(loaded, HasSubstr("DocPorter.so"));
    EXPECT_THAT(loaded, Not(testing::ContainsRegex("libxcb|libX11|libcairo")));
}

TEST_F(Command, WorksFromAnyInstallation)
{
    const std::string prefix = fDirectory / "some prefix";
    ASSERT_EQ(RunProgram({"cmake", "--install", BuildPath(""), "--prefix", prefix}).status, 0);
    // Moving the tree once it is installed breaks any absolute path into it that the installation
    // wrote down.
    std::filesystem::rename(prefix, fDirectory / "moved");

    const Finished result = RunProgram({"env", "LD_DEBUG=files", fDirectory / "moved/bin/vesk-translate",
                                        SourcePath("examples/letter.rtf"), fDirectory / "letter.doc"});
    EXPECT_EQ(result.status, 0);
    // The build tree is still in place, so a library path left pointing there would work unnoticed
    // but for this check.
    EXPECT_THAT(result.err, Not(HasSubstr(BuildPath("lib").string())));
}

TEST(AddOns, ExportOnlyTheProtocol)
{
    // Matches one line of nm's output, newline included, and spells out ten names. As the whole
    // output has to match, one further symbol fails the test, while {8,10} lets two of the ten be
    // absent.
    const std::string protocol =
        "(Identify|Translate|MakeConfig|GetConfigMessage|(in|out)putFormats|outputIsImport|"
        "translator(Name|Info|Version))\n";
    for (const std::string name : {"Doc", "Xls", "Rtf", "Txt"}) {
        const Finished symbols = RunProgram({"nm", "--dynamic", "--defined-only", "--just-symbols",
                                             BuildPath("lib/vesk/translators/" + name + "Porter.so")});
        EXPECT_THAT(symbols.out, testing::MatchesRegex("(" + protocol + "){8,10}")) << name;
    }
}
