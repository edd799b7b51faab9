/*
 * Checks the storage classes against real files in a temporary directory: buffered reading and
 * writing, typed attributes, guessed types and the replacement of whole files. Expected results
 * come from outside the class under test where possible, from an in-memory stream, from ReadFile
 * or from the setfattr and getfattr programs. The replacement tests share a pattern: write,
 * commit, then look at the contents under the name and count the directory's entries, which shows
 * whether a temporary file was left behind.
 */
#include "platform/storage/NodeInfo.h"
#include "platform/storage/ReplacementFile.h"
#include "platform/support/Console.h"
#include "tests/support/Program.h"
#include "tests/support/Sandbox.h"

#include <fstream>
#include <random>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace std::literals;
namespace fs = std::filesystem;

namespace {

// While it lives, no file can grow beyond `size`: as good as a full disk.
class SizeLimit {
public:
    // The signal is dealt with before the limit is in force, because a write beyond the limit
    // raises SIGXFSZ, which by default ends the process. The hard limit stays as it was, so that
    // the destructor can raise the soft one again.
    explicit SizeLimit(rlim_t size)
    {
        ReportFileSizeLimitAsError();
        getrlimit(RLIMIT_FSIZE, &fEarlier);
        const rlimit limit = {size, fEarlier.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &fEarlier); }

private:
    rlimit fEarlier = {};
};

// The default-constructed iterator marks the end. Hidden files count as well; "." and ".." don't.
size_t CountEntries(const TempDirectory& directory)
{
    return size_t(std::distance(fs::directory_iterator(directory.Path()), {}));
}

}  // namespace

TEST(File, BehavesLikeAStreamInMemoryWhateverItBuffers)
{
    const TempDirectory directory;
    BFile file(directory / "file", B_READ_WRITE | B_CREATE_FILE);
    BMallocIO model;
    // The fixed seed gives the same steps in each run, so a failing step number can be reproduced.
    std::mt19937 random(1);
    for (int step = 0; step < 2000; step++) {
        // Every fiftieth step may move up to 99999 bytes, the others at most 299, so that both
        // small buffered pieces and large transfers occur.
        const size_t size = random() % (step % 50 == 0 ? 100000 : 300);
        if (random() % 3 == 0) {
            // Positions up to 149999 often lie beyond the end, which covers reads that find
            // nothing and writes that leave a gap.
            const auto position = int64(random() % 150000);
            ASSERT_EQ(file.Seek(position, SEEK_SET), model.Seek(position, SEEK_SET));
        }
        // Both buffers start out the same. After a short read the whole strings are compared, so
        // the bytes beyond the count must be untouched in both or changed alike.
        std::string mine(size, char(step));
        std::string expected = mine;
        if (random() % 100 == 0)
            ASSERT_EQ(file.SetSize(int64(size)), model.SetSize(int64(size)));
        else if (random() % 2 == 0)
            ASSERT_EQ(file.Write(mine.data(), size), model.Write(mine.data(), size));
        else
            ASSERT_EQ(file.Read(mine.data(), size), model.Read(expected.data(), size));
        ASSERT_TRUE(mine == expected) << step;
        ASSERT_EQ(file.Size(), model.Size()) << step;
    }
    // The file is read by its path next, past anything that the object still buffers.
    ASSERT_EQ(file.Flush(), B_OK);
    EXPECT_TRUE(ReadFile(directory / "file") == AsText(model.Buffer()));
}

// What a read keeps of a small file serves the reads after it, yet a file that grows is read to its end.
TEST(File, ReadsAGrowingFilePastWhatItKeeps)
{
    const TempDirectory directory;
    const std::string path = directory / "file";
    WriteFile(path, "0123456789abcdefghijklmnopqrst");
    BFile file(path, B_READ_ONLY);
    std::string buffer(70000, '-');
    // The buffer is far larger than the file, so the first read sees all 30 bytes and meets the
    // end.
    ASSERT_EQ(file.ReadAt(0, buffer.data(), buffer.size()), 30);
    ASSERT_EQ(file.ReadAt(4, buffer.data(), 6), 6);
    EXPECT_EQ(buffer.substr(0, 6), "456789");

    // The temporary stream closes at the end of the statement, so its 10 bytes are in the file
    // before the next read.
    std::ofstream(path, std::ios::app) << "uvwxyzABCD";
    // Of the 20 bytes from offset 20, the first read has already seen "klmnopqrst"; the rest was
    // appended since. An answer from kept data alone would stop at 10.
    EXPECT_EQ(file.ReadAt(20, buffer.data(), 100), 20);
    EXPECT_EQ(buffer.substr(0, 20), "klmnopqrstuvwxyzABCD");
    EXPECT_EQ(file.ReadAt(0, buffer.data(), buffer.size()), 40);
    EXPECT_EQ(buffer.substr(36, 4), "ABCD");
    // Reading at the end, or nothing at all beyond it, gives 0 and no error. Only the negative
    // position is refused.
    EXPECT_EQ(file.ReadAt(40, buffer.data(), 10), 0);
    EXPECT_EQ(file.ReadAt(50, buffer.data(), 0), 0);
    EXPECT_EQ(file.ReadAt(-1, buffer.data(), 10), B_BAD_VALUE);
}

TEST(File, OpensOnlyRegularFiles)
{
    const TempDirectory directory;
    ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(BFile(directory / "absent", B_READ_ONLY).InitCheck(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(BFile(directory.Path(), B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
    // Nobody opens the pipe for writing, so a plain blocking open would wait here forever. The
    // error shows as a negative size.
    EXPECT_LT(BFile(directory / "pipe", B_READ_ONLY).Size(), 0);
}

TEST(Node, KeepsTypesApartFromValues)
{
    const TempDirectory directory;
    const std::string path = directory / "file";
    WriteFile(path, "");
    BNode node(path);
    ASSERT_EQ(node.WriteAttr("mine", B_RAW_TYPE, AsBytes("raw")), B_OK);
    // An attribute set by another program carries no type; it must read as a string below. The
    // getfattr call checks the other direction: the value holds just the three bytes written, with
    // no type mixed in.
    ASSERT_EQ(RunProgram({"setfattr", "-n", "user.by:hand", "-v", "text", path}).status, 0);
    EXPECT_EQ(RunProgram({"getfattr", "--only-values", "-n", "user.mine", path}).out, "raw");

    attr_info info;
    std::string value;
    EXPECT_TRUE(node.GetAttrInfo("mine", &info) == B_OK && info.type == B_RAW_TYPE && info.size == 3);
    EXPECT_TRUE(node.GetAttrInfo("by:hand", &info) == B_OK && info.type == B_STRING_TYPE);
    EXPECT_TRUE(node.ReadAttr("by:hand", &value) == B_OK && value == "text");

    // No file system has room for this, and the old value must not pass for the new one.
    EXPECT_NE(node.WriteAttr("mine", B_RAW_TYPE, ByteBuffer(100000)), B_OK);
    // After the failed write the attribute can't be read at all, rather than still giving "raw".
    EXPECT_NE(node.ReadAttr("mine", &value), B_OK);
}

TEST(NodeInfo, GuessesATypeUnlessOneIsSet)
{
    const std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // The contents come first and the ending only refines them: the same leading bytes give three
    // types for .DOC, .xls and .txt, and the case of the ending doesn't matter, while a .doc that
    // starts as RTF or plain words is taken for that. The s suffix keeps zero bytes in the string,
    // where a plain literal would end at the first.
    const std::string cases[][3] = {
        {"a.DOC", compound, "application/msword"},
        {"a.xls", compound, "application/vnd.ms-excel"},
        {"a.txt", compound, "application/x-ole-storage"},
        {"a.doc", "{\\rtf1", "text/rtf"},
        {"a.doc", "words", "text/plain"},
        {"a", "\xFF\xFEw\0"s, "text/plain"},
        {"a", "\0\1"s, "application/octet-stream"},
    };
    const TempDirectory directory;
    std::string type;
    for (const auto& [name, contents, guess] : cases) {
        WriteFile(directory / name, contents);
        BNode node(directory / name);
        EXPECT_EQ(BNodeInfo(&node).GetType(&type), B_OK);
        EXPECT_EQ(type, guess) << name;
    }

    BNode node(directory / "a");
    EXPECT_EQ(BNodeInfo(&node).SetType("text/x-mine"), B_OK);
    // A new BNodeInfo reads the type back, so it must come from the node and not from the object
    // that set it.
    EXPECT_TRUE(BNodeInfo(&node).GetType(&type) == B_OK && type == "text/x-mine");
}

TEST(ReplacementFile, ReplacesWhatALinkNamesAndKeepsItsPermissions)
{
    const TempDirectory directory;
    WriteFile(directory / "file", "old");
    // 0640 differs from what a new file usually gets, so the check below notices if the
    // permissions aren't carried over.
    fs::permissions(directory / "file", fs::perms(0640));
    fs::create_symlink("file", directory / "link");

    ASSERT_EQ(ReplaceFile(directory / "link", AsBytes("new")), B_OK);
    EXPECT_EQ(ReadFile(directory / "file"), "new");
    EXPECT_EQ(fs::status(directory / "file").permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(directory / "link"));
    // Just the file and the link remain.
    EXPECT_EQ(CountEntries(directory), 2U);
}

// A new file takes a free name, or replaces whatever has taken it since the output was opened.
TEST(ReplacementFile, GivesANewFileItsNameEvenIfAnotherTookItMeanwhile)
{
    // In the second round another file takes the name between opening and Commit. The outcome has
    // to be the same: the new contents and a single entry.
    for (const bool taken : {false, true}) {
        const TempDirectory directory;
        BReplacementFile file(directory / "file");
        ASSERT_EQ(file.WriteExactly(AsBytes("new")), B_OK);
        if (taken)
            WriteFile(directory / "file", "other");
        ASSERT_EQ(file.Commit(), B_OK) << taken;
        EXPECT_EQ(ReadFile(directory / "file"), "new") << taken;
        EXPECT_EQ(CountEntries(directory), 1U) << taken;
    }
}

TEST(ReplacementFile, ALateWriteErrorFailsTheCommitAndSparesTheOldFile)
{
    const TempDirectory directory;
    WriteFile(directory / "file", "old");
    {
        const SizeLimit limit(100);
        BReplacementFile file(directory / "file");
        // 200 bytes exceed the limit of 100, yet this call succeeds. The caller learns of the
        // error only from Commit, so its result must not be ignored.
        ASSERT_EQ(file.WriteExactly(ByteBuffer(200)), B_OK);
        EXPECT_EQ(file.Commit(), B_FILE_TOO_LARGE);
    }
    EXPECT_EQ(ReadFile(directory / "file"), "old");
    // The count is taken once the object is gone, when nothing of the failed output may remain.
    EXPECT_EQ(CountEntries(directory), 1U);
}

// The new file has none of the old one's attributes, and an attribute written twice has the second type.
TEST(ReplacementFile, HasOnlyTheAttributesWrittenToIt)
{
    const TempDirectory directory;
    const std::string path = directory / "file";
    WriteFile(path, "old");
    ASSERT_EQ(RunProgram({"setfattr", "-n", "user.old", "-v", "text", path}).status, 0);
    {
        BReplacementFile file(path);
        // Each name is written twice. "mine" ends as a string and "other" as four bytes of another
        // type, so neither the first value nor the first type may linger.
        ASSERT_EQ(file.WriteAttr("mine", B_RAW_TYPE, AsBytes("raw")), B_OK);
        ASSERT_EQ(file.WriteAttr("mine", B_STRING_TYPE, AsBytes("text")), B_OK);
        ASSERT_EQ(file.WriteAttr("other", B_RAW_TYPE, AsBytes("a")), B_OK);
        ASSERT_EQ(file.WriteAttr("other", B_INT32_TYPE, AsBytes("bcde")), B_OK);
        ASSERT_EQ(file.WriteExactly(AsBytes("new")), B_OK);
        ASSERT_EQ(file.Commit(), B_OK);
    }
    // A string needs no type entry, so "mine" has none although it was raw at first; "other" has
    // one. The attribute of the old file is absent. The pattern "-" lists the attributes of all
    // namespaces, and --absolute-names keeps the leading slash of the path.
    EXPECT_EQ(RunProgram({"getfattr", "--absolute-names", "-m", "-", path}).out,
              "# file: " + path + "\nuser.mine\nuser.other\nuser.vesk.type.other\n\n");
    const BNode node(path);
    attr_info info;
    std::string value;
    EXPECT_TRUE(node.GetAttrInfo("mine", &info) == B_OK && info.type == B_STRING_TYPE);
    EXPECT_TRUE(node.ReadAttr("mine", &value) == B_OK && value == "text");
    EXPECT_TRUE(node.GetAttrInfo("other", &info) == B_OK && info.type == B_INT32_TYPE && info.size == 4);
}

TEST(ReplacementFile, WritesIntoAPipeInsteadOfReplacingIt)
{
    const TempDirectory directory;
    const std::string path = directory / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The reader must be there first, since opening a pipe for writing waits or fails without one.
    // O_NONBLOCK lets this open return although there is no writer yet.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_EQ(ReplaceFile(path, AsBytes("through")), B_OK);

    char received[16] = {};
    // The pipe holds the 7 bytes after the writer has closed it, because the reader is still open.
    EXPECT_EQ(read(reader, received, sizeof(received)), 7);
    EXPECT_STREQ(received, "through");
    close(reader);
}
