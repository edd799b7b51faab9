#include "platform/interface/FontAnswerFile.h"

#include "platform/interface/FontConfigurationText.h"
#include "platform/interface/FontModule.h"
#include "platform/support/Bytes.h"
#include "platform/support/Module.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32 kMagic = 0x4E414656;  // "VFAN"
// Changes whenever the layout below does.
constexpr uint32 kLayout = 2;

// What the configuration reads, beside its files: where they are, where the user's are, and the language and
// desktop that its rules may test.
constexpr const char* kVariables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FC_LANG",         "HOME",          "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP",
    "LANGUAGE",        "LC_ALL",          "LC_CTYPE",        "LC_MESSAGES",   "LANG",
};
// Those of them that hold paths, one or a list; a relative one is taken from the working directory.
constexpr const char* kPathVariables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "HOME",          "XDG_CONFIG_HOME", "XDG_DATA_HOME",
    "XDG_CACHE_HOME",  "XDG_CONFIG_DIRS", "XDG_DATA_DIRS",
};

// Far more than the answers of any machine's fonts take. A larger file is not theirs, and is not read.
constexpr int64 kLargestAnswerFile = 4 << 20;

// A file or folder changed while the configuration was read if it changed this soon before.
constexpr int64 kUnsettledSeconds = 1;

// The configuration holds a descriptor for each of its files and folders that it is reading, one inside the
// other, and a few more for a font, a cache and what the libraries open meanwhile.
constexpr int64 kDescriptorsBeyondConfiguration = 8;

constexpr mode_t kPrivateFolder = 0700;

// A hash of the rest of the file, which tells a file that was cut short or spoilt. It takes eight bytes at a
// step, since every run that finds its answers reads the whole file.
uint64 Checksum(ByteSpan bytes)
{
    constexpr uint64 kOffsetBasis = 14695981039346656037ULL;
    constexpr uint64 kPrime = 1099511628211ULL;
    constexpr int kFold = 29;
    uint64 hash = kOffsetBasis ^ bytes.size();
    size_t at = 0;
    for (; at + sizeof(uint64) <= bytes.size(); at += sizeof(uint64)) {
        hash = (hash ^ LoadLE<uint64>(bytes.data() + at)) * kPrime;
        hash ^= hash >> kFold;
    }
    for (; at < bytes.size(); at++)
        hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}

// FNV-1a, of a family name's key.
uint64 KeyHash(std::string_view key)
{
    constexpr uint64 kOffsetBasis = 14695981039346656037ULL;
    constexpr uint64 kPrime = 1099511628211ULL;
    uint64 hash = kOffsetBasis;
    for (const char byte : key)
        hash = (hash ^ uint8(byte)) * kPrime;
    return hash;
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// A variable naming a folder, else the folder below $HOME that stands in for it; empty without either.
std::string XdgFolder(const char* variable, const char* belowHome)
{
    if (const char* value = Variable(variable); value && value[0] == '/')
        return value;
    const char* home = Variable("HOME");
    return home ? std::string(home) + "/" + belowHome : "";
}

bool IsAbsoluteDirectory(const char* path)
{
    struct stat info = {};
    return path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder of the answers, $XDG_CACHE_HOME/vesk or else ~/.cache/vesk; none where the folder that it goes
// in is relative, which would put it in the working directory, or missing, which would make a home that may
// be another user's.
std::string AnswerFolder()
{
    if (const char* cache = Variable("XDG_CACHE_HOME"))
        return IsAbsoluteDirectory(cache) ? std::string(cache) + "/vesk" : "";
    const char* home = Variable("HOME");
    return home && IsAbsoluteDirectory(home) ? std::string(home) + "/.cache/vesk" : "";
}

// One file for each program, since the configuration's rules may tell programs apart by name.
std::string FilePath()
{
    const std::string folder = AnswerFolder();
    return folder.empty() ? "" : folder + "/fonts-" + program_invocation_short_name;
}

// Makes the answer folder and the cache folder above it, for the user alone.
void MakeFolders(const std::string& folder)
{
    const std::string cache = fs::path(folder).parent_path();
    if (!Variable("XDG_CACHE_HOME"))
        mkdir(cache.c_str(), kPrivateFolder);
    mkdir(folder.c_str(), kPrivateFolder);
}

void PutText(ByteWriter& out, std::string_view text)
{
    out.U32(uint32(text.size())).Text(text);
}

std::string_view TakeTextView(ByteCursor& in)
{
    return AsText(in.Bytes(in.U32()));
}

std::string TakeText(ByteCursor& in)
{
    return std::string(TakeTextView(in));
}

// None where the file is missing, is not a regular file, cannot be read or is larger than `most`. It is
// opened without waiting, so that a pipe in its place does not hold the process.
std::optional<std::string> ReadWhole(const std::string& path, int64 most = INT64_MAX)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return std::nullopt;
    std::string contents;
    struct stat info = {};
    bool read = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= most;
    if (read) {
        contents.resize(size_t(info.st_size));
        read = ::read(file, contents.data(), contents.size()) == ssize_t(contents.size());
    }
    close(file);
    return read ? std::optional(std::move(contents)) : std::nullopt;
}

// What tells a change in a file or folder: its identity, size and times, or that it is absent. A folder's
// times change when an entry is added, removed or renamed. Checking the kept answers compares this for every
// file that they came from, so it is made in place, without the heap.
class PathState {
public:
    explicit PathState(const char* path)
    {
        struct stat info = {};
        const bool exists = stat(path, &info) == 0;
        Put(uint8(exists));
        if (!exists)
            return;
        Put(uint64(info.st_dev)).Put(uint64(info.st_ino)).Put(uint32(info.st_mode)).Put(int64(info.st_size));
        Put(int64(info.st_mtim.tv_sec)).Put(int64(info.st_mtim.tv_nsec));
        Put(int64(info.st_ctim.tv_sec)).Put(int64(info.st_ctim.tv_nsec));
    }

    ByteSpan Span() const { return ByteSpan(fBytes).first(fSize); }

private:
    template <typename T>
    PathState& Put(T value)
    {
        StoreLE(fBytes.data() + fSize, value);
        fSize += sizeof(T);
        return *this;
    }

    std::array<uint8, 1 + 2 * sizeof(uint64) + sizeof(uint32) + 5 * sizeof(int64)> fBytes = {};
    size_t fSize = 0;
};

std::string WorkingDirectory()
{
    std::error_code error;
    std::string path = fs::current_path(error);
    return error ? "" : path;
}

// The program (which rules may test), the folder of the module that made the answers, the variables and the
// working directory if the configuration takes paths from it.
void PutSetting(ByteWriter& out, bool usesWorkingDirectory)
{
    out.U32(kLayout);
    PutText(out, program_invocation_short_name);
    PutText(out, PlatformDirectory());
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        out.U8(value != nullptr);
        PutText(out, value ? value : "");
    }
    out.U8(usesWorkingDirectory);
    if (usesWorkingDirectory)
        PutText(out, WorkingDirectory());
}

// The setting, then every path with its state.
std::string SourcesOf(const std::set<std::string>& paths, bool usesWorkingDirectory)
{
    ByteWriter out;
    PutSetting(out, usesWorkingDirectory);
    out.U32(uint32(paths.size()));
    for (const std::string& path : paths) {
        PutText(out, path);
        out.Bytes(PathState(path.c_str()).Span());
    }
    return std::string(AsText(out.Span()));
}

// Whether the sources as they were kept are as they are now, checked a path at a time.
bool SourcesHold(std::string_view kept)
{
    ByteCursor in(AsBytes(kept));
    // The flag of the working directory follows the setting's fixed part.
    ByteWriter setting;
    PutSetting(setting, false);
    const size_t flagAt = setting.Span().size() - 1;
    const ByteSpan keptFlag = in.Bytes(flagAt + 1);
    if (in.Failed() || !std::ranges::equal(keptFlag.first(flagAt), setting.Span().first(flagAt)))
        return false;
    if (keptFlag[flagAt] != 0) {
        const std::string_view folder = TakeTextView(in);
        if (folder.empty() || folder != WorkingDirectory())
            return false;
    }

    std::string path;
    for (uint32 count = in.U32(); count > 0 && !in.Failed(); count--) {
        path = TakeTextView(in);
        const PathState state(path.c_str());
        const ByteSpan keptState = in.Bytes(state.Span().size());
        if (in.Failed() || !std::ranges::equal(keptState, state.Span()))
            return false;
    }
    return !in.Failed() && in.AtEnd();
}

// Whether a variable that holds paths holds a relative one.
bool HasRelativePathVariable()
{
    for (const char* name : kPathVariables) {
        const char* value = Variable(name);
        for (std::string_view rest = value ? value : ""; !rest.empty();) {
            const size_t end = std::min(rest.find(':'), rest.size());
            if (end > 0 && rest[0] != '/')
                return true;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return false;
}

// Where memory is limited, the configuration may have been read only in part: it goes on past a file that it
// has no memory to parse.
bool MemoryIsLimited()
{
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit = {};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY)
            return true;
    }
    return false;
}

bool ChangedSince(const std::set<std::string>& paths, timespec time)
{
    for (const std::string& path : paths) {
        struct stat info = {};
        if (stat(path.c_str(), &info) == 0 && info.st_mtim.tv_sec >= time.tv_sec - kUnsettledSeconds)
            return true;
    }
    return false;
}

// What the answers were made from: the configuration's sources as it lists them, what the text of its files
// says, and every file and folder whose state is kept, the libraries apart, which were in place before the
// process started. `readWhole` is false where a file that the configuration read cannot be read here.
struct Origin {
    FontConfigurationText text;
    ConfigurationSources sources;
    std::set<std::string> paths;
    bool readWhole = false;
};

Origin OriginOfConfiguration()
{
    Origin origin;
    ConfigurationSources& sources = origin.sources;
    Fonts().listSources(sources);
    std::set<std::string> folders = sources.configFolders;
    for (const std::string& file : sources.files)
        folders.insert(fs::path(file).parent_path());
    const char* home = Variable("HOME");
    const std::string dataHome = XdgFolder("XDG_DATA_HOME", ".local/share");
    const std::string configHome = XdgFolder("XDG_CONFIG_HOME", ".config");
    origin.readWhole = true;
    for (const std::string& file : sources.files) {
        struct stat info = {};
        if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        // A file that the configuration read and this cannot, or that neither could read for a limit.
        const std::optional<std::string> text = ReadWhole(file);
        if (!text) {
            origin.readWhole = false;
            continue;
        }
        origin.text.Add(*text, folders, home ? home : "", dataHome, configHome);
    }
    origin.paths = std::move(origin.text.paths);
    origin.paths.merge(folders);
    origin.paths.merge(std::set<std::string>(sources.files));
    origin.paths.merge(std::set<std::string>(sources.folders));
    for (const std::string& path : origin.paths) {
        if (path.empty() || path[0] != '/')
            origin.text.usesWorkingDirectory = true;
    }
    if (HasRelativePathVariable())
        origin.text.usesWorkingDirectory = true;
    return origin;
}

void PutAnswers(ByteWriter& out, std::span<const InstalledFont> fonts, const FontChoices& choices,
                const std::set<std::string, std::less<>>& named)
{
    out.U32(uint32(fonts.size()));
    for (const InstalledFont& font : fonts) {
        PutText(out, font.family);
        PutText(out, font.style);
        PutText(out, font.path);
        out.I32(font.faceIndex).U8(font.coversKana).U8(font.writesALanguage).I32(font.irregularity);
    }
    for (const auto& font : choices.systemFonts) {
        out.U8(font.has_value());
        PutText(out, font ? font->first : "");
        PutText(out, font ? font->second : "");
    }
    const auto putFamily = [&](const std::optional<std::optional<std::string>>& family) {
        out.U8(family ? 1 + family->has_value() : 0);
        PutText(out, family && *family ? **family : "");
    };
    for (const auto& family : choices.genericFamilies)
        putFamily(family);
    putFamily(choices.unnamedFamily);
    const auto isNamed = [&](const auto& answer) { return named.contains(answer.first); };
    out.U32(uint32(std::ranges::count_if(choices.compatibleFamilies, isNamed)));
    for (const auto& answer : choices.compatibleFamilies) {
        if (!isNamed(answer))
            continue;
        PutText(out, answer.first);
        out.U8(answer.second.has_value());
        PutText(out, answer.second ? *answer.second : "");
    }
}

FontAnswers TakeAnswers(ByteCursor& in)
{
    FontAnswers answers;
    for (uint32 count = in.U32(); count > 0 && !in.Failed(); count--) {
        InstalledFont font;
        font.family = TakeText(in);
        font.style = TakeText(in);
        font.path = TakeText(in);
        font.faceIndex = in.I32();
        font.coversKana = in.U8() != 0;
        font.writesALanguage = in.U8() != 0;
        font.irregularity = in.I32();
        answers.fonts.push_back(std::move(font));
    }
    FontChoices& choices = answers.choices;
    for (auto& font : choices.systemFonts) {
        const bool known = in.U8() != 0;
        std::string family = TakeText(in);
        std::string style = TakeText(in);
        if (known)
            font.emplace(std::move(family), std::move(style));
    }
    const auto takeFamily = [&](std::optional<std::optional<std::string>>& family) {
        const uint8 kind = in.U8();
        std::string name = TakeText(in);
        if (kind != 0)
            family.emplace(kind == 2 ? std::optional(std::move(name)) : std::nullopt);
    };
    for (auto& family : choices.genericFamilies)
        takeFamily(family);
    takeFamily(choices.unnamedFamily);
    for (uint32 count = in.U32(); count > 0 && !in.Failed(); count--) {
        std::string name = TakeText(in);
        const bool found = in.U8() != 0;
        std::string family = TakeText(in);
        choices.compatibleFamilies.emplace(std::move(name),
                                           found ? std::optional(std::move(family)) : std::nullopt);
    }
    return answers;
}

// Writes `contents` beside `path` and then puts it in its place, so that a reader sees all of it or none.
void WriteWhole(const std::string& path, ByteSpan contents)
{
    std::string temporary = path + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0)
        return;
    const bool written = write(file, contents.data(), contents.size()) == ssize_t(contents.size());
    if (close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0)
        return;
    unlink(temporary.c_str());
}

}  // namespace

std::optional<FontAnswers> FontAnswerFile::Read()
{
    const std::string path = FilePath();
    // Paths that begin at another root would need that root in front of each.
    if (path.empty() || Variable("FONTCONFIG_SYSROOT"))
        return std::nullopt;
    const std::string contents = ReadWhole(path, kLargestAnswerFile).value_or("");
    ByteCursor in(AsBytes(contents));
    if (in.U32() != kMagic || in.U32() != kLayout)
        return std::nullopt;
    const uint64 checksum = in.U64();
    if (in.Failed() || Checksum(AsBytes(contents).subspan(in.Position())) != checksum)
        return std::nullopt;

    const std::string_view sources = TakeTextView(in);
    if (in.Failed() || !SourcesHold(sources))
        return std::nullopt;
    FontAnswers answers = TakeAnswers(in);
    const bool namesAllAlike = in.U8() != 0;
    const uint32 keys = in.U32();
    const ByteSpan keyBytes = in.Bytes(size_t(keys) * sizeof(uint64));
    if (in.Failed() || !in.AtEnd())
        return std::nullopt;
    fNamedKeys.resize(keys);
    for (uint32 i = 0; i < keys; i++)
        fNamedKeys[i] = LoadLE<uint64>(keyBytes.data() + i * sizeof(uint64));
    fNamesAllAlike = namesAllAlike && std::ranges::is_sorted(fNamedKeys);
    fWasRead = true;
    fReadSources = sources;
    return answers;
}

bool FontAnswerFile::Prepare(std::span<const InstalledFont> fonts)
{
    if (fSources)
        return !fSources->empty() && (!fWasRead || *fSources == fReadSources);
    fSources = "";
    const std::string path = FilePath();
    if (path.empty() || Variable("FONTCONFIG_SYSROOT") || MemoryIsLimited())
        return false;
    // Where memory is short, answers that are not kept only cost time.
    try {
        // Made first, so that making it changes nothing that the answers were made from.
        MakeFolders(fs::path(path).parent_path());
        Origin origin = OriginOfConfiguration();
        const ConfigurationSources& sources = origin.sources;
        // Had the configuration run out of descriptors, it would have gone on without the file.
        const int64 nesting = int64(sources.files.size() + sources.configFolders.size());
        if (!origin.readWhole || sources.freeDescriptors <= nesting + kDescriptorsBeyondConfiguration
            || ChangedSince(origin.paths, sources.loaded))
            return false;
        // A working directory that is gone has no name to tell it by.
        if (origin.text.usesWorkingDirectory && WorkingDirectory().empty())
            return false;
        origin.paths.merge(std::set<std::string>(sources.libraries));
        std::string made = SourcesOf(origin.paths, origin.text.usesWorkingDirectory);

        fNamed = {origin.text.families.begin(), origin.text.families.end()};
        for (const InstalledFont& font : fonts)
            fNamed.insert(font.family);
        std::vector<uint64> keys;
        keys.reserve(fNamed.size());
        for (const std::string& name : fNamed)
            keys.push_back(KeyHash(FamilyKey(name)));
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (!fWasRead) {
            fNamedKeys = std::move(keys);
            fNamesAllAlike = origin.text.namesAllAlike;
        }
        fSources = std::move(made);
    } catch (const std::bad_alloc&) {
        fSources = "";
    }
    return !fSources->empty() && (!fWasRead || *fSources == fReadSources);
}

bool FontAnswerFile::IsUnnamed(std::string_view family) const
{
    return fNamesAllAlike && !std::ranges::binary_search(fNamedKeys, KeyHash(FamilyKey(family)));
}

void FontAnswerFile::Write(std::span<const InstalledFont> fonts, const FontChoices& choices) const
{
    if (!fSources || fSources->empty() || (fWasRead && *fSources != fReadSources))
        return;
    try {
        ByteWriter body;
        PutText(body, *fSources);
        PutAnswers(body, fonts, choices, fNamed);
        body.U8(fNamesAllAlike).U32(uint32(fNamedKeys.size()));
        for (const uint64 key : fNamedKeys)
            body.U64(key);
        ByteWriter file;
        file.U32(kMagic).U32(kLayout).U64(Checksum(body.Span())).Bytes(body.Span());
        WriteWhole(FilePath(), file.Span());
    } catch (const std::bad_alloc&) {
        return;
    }
}
