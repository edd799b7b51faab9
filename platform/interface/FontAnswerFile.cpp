#include "platform/interface/FontAnswerFile.h"

#include "platform/interface/FontModule.h"
#include "platform/support/Bytes.h"
#include "platform/support/Module.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32 kMagic = 0x4E414656;  // "VFAN"
// Changes whenever the layout below does.
constexpr uint32 kLayout = 1;

// What the configuration reads, beside its files: where they are, where the user's are, and the language and
// desktop that its rules may test.
constexpr const char* kVariables[] = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FC_LANG",         "HOME",          "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP",
    "LANGUAGE",        "LC_ALL",          "LC_CTYPE",        "LC_MESSAGES",   "LANG",
};

// Far more than the answers of any machine's fonts take. A larger file is not theirs, and is not read.
constexpr int64 kLargestAnswerFile = 16 << 20;

// A file or folder changed while the configuration was read if it changed this soon before.
constexpr int64 kUnsettledSeconds = 1;

// A hash of the rest of the file, which tells a file that was cut short or spoilt.
uint64 Checksum(ByteSpan bytes)
{
    constexpr uint64 kOffsetBasis = 14695981039346656037ULL;
    constexpr uint64 kPrime = 1099511628211ULL;
    uint64 hash = kOffsetBasis;
    for (const uint8 byte : bytes)
        hash = (hash ^ byte) * kPrime;
    return hash;
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// A variable naming a folder, else the folder below $HOME that stands in for it; empty without either.
std::string Folder(const char* variable, const char* belowHome)
{
    if (const char* value = Variable(variable); value && value[0] == '/')
        return value;
    const char* home = Variable("HOME");
    return home ? std::string(home) + "/" + belowHome : "";
}

// One file for each program, since the configuration's rules may tell programs apart by name.
std::string FilePath()
{
    const std::string cache = Folder("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? "" : cache + "/vesk/fonts-" + program_invocation_short_name;
}

void PutText(ByteWriter& out, std::string_view text)
{
    out.U32(uint32(text.size())).Text(text);
}

std::string TakeText(ByteCursor& in)
{
    return std::string(AsText(in.Bytes(in.U32())));
}

// Empty where the file is missing, cannot be read or is larger than `most`.
std::string ReadWhole(const std::string& path, int64 most = INT64_MAX)
{
    std::string contents;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return contents;
    struct stat info = {};
    if (fstat(file, &info) == 0 && info.st_size > 0 && info.st_size <= most) {
        contents.resize(size_t(info.st_size));
        if (read(file, contents.data(), contents.size()) != ssize_t(contents.size()))
            contents.clear();
    }
    close(file);
    return contents;
}

// What tells a change in a file or folder: its identity, size and times, or that it is absent. A folder's
// times change when an entry is added, removed or renamed.
struct PathState {
    bool exists = false;
    struct stat info = {};
};

PathState StateOf(const std::string& path)
{
    PathState state;
    state.exists = stat(path.c_str(), &state.info) == 0;
    return state;
}

constexpr size_t kExistingStateSize = 2 * sizeof(uint64) + sizeof(uint32) + 5 * sizeof(int64);

void PutState(ByteWriter& out, const PathState& state)
{
    out.U8(state.exists);
    if (!state.exists)
        return;
    const struct stat& info = state.info;
    out.U64(info.st_dev).U64(info.st_ino).U32(info.st_mode).I64(info.st_size);
    out.I64(info.st_mtim.tv_sec).I64(info.st_mtim.tv_nsec).I64(info.st_ctim.tv_sec).I64(info.st_ctim.tv_nsec);
}

// The program (which rules may test), the folder of the module that made the answers and the variables, then
// every path with its state.
std::string SourcesOf(const std::set<std::string>& paths)
{
    ByteWriter out;
    out.U32(kLayout);
    PutText(out, program_invocation_short_name);
    PutText(out, PlatformDirectory());
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        out.U8(value != nullptr);
        PutText(out, value ? value : "");
    }
    out.U32(uint32(paths.size()));
    for (const std::string& path : paths) {
        PutText(out, path);
        PutState(out, StateOf(path));
    }
    return std::string(AsText(out.Span()));
}

// The paths of sources as they were kept; empty if they cannot be read.
std::set<std::string> PathsIn(std::string_view sources)
{
    ByteCursor in(AsBytes(sources));
    in.Skip(sizeof(uint32));
    TakeText(in);
    TakeText(in);
    for (size_t i = 0; i < std::size(kVariables); i++) {
        in.U8();
        TakeText(in);
    }
    std::set<std::string> paths;
    for (uint32 count = in.U32(); count > 0 && !in.Failed(); count--) {
        std::string path = TakeText(in);
        if (in.U8() != 0)
            in.Skip(kExistingStateSize);
        paths.insert(std::move(path));
    }
    return in.Failed() ? std::set<std::string>() : paths;
}

// The files and folders that a configuration file's <include> and <dir> elements name, wherever the
// configuration might look for them, so that one that appears later is noticed. A relative name may be taken
// from the folder of any configuration file.
void AddNamedPaths(const std::string& file, const std::set<std::string>& folders,
                   std::set<std::string>& paths)
{
    const std::string text = ReadWhole(file);
    const char* home = Variable("HOME");
    for (const std::string tag : {"include", "dir"}) {
        for (size_t at = text.find("<" + tag); at != std::string::npos; at = text.find("<" + tag, at + 1)) {
            const size_t opened = text.find('>', at);
            const size_t closed = text.find("</" + tag, opened);
            const size_t after = at + 1 + tag.size();
            if (opened == std::string::npos || closed == std::string::npos
                || (text[after] != ' ' && after != opened))
                continue;
            const std::string_view attributes(text.data() + at, opened - at);
            std::string name = text.substr(opened + 1, closed - opened - 1);
            std::erase_if(name, [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; });
            if (name.empty())
                continue;
            if (name[0] == '~')
                paths.insert((home ? home : "") + name.substr(1));
            else if (attributes.find("prefix=\"xdg\"") != std::string_view::npos)
                paths.insert((tag == "include" ? Folder("XDG_CONFIG_HOME", ".config")
                                               : Folder("XDG_DATA_HOME", ".local/share"))
                             + "/" + name);
            else if (name[0] == '/')
                paths.insert(name);
            else
                for (const std::string& folder : folders)
                    paths.insert(std::string(folder).append("/").append(name));
        }
    }
}

// Everything in the configuration that its answers were made from, and when it began to load; and apart, the
// libraries that made them, which were in place before the process started.
std::set<std::string> PathsOfConfiguration(timespec& loaded, std::set<std::string>& libraries)
{
    std::set<std::string> files;
    std::set<std::string> paths;
    Fonts().listSources(files, paths, libraries, loaded);
    std::set<std::string> folders;
    for (const std::string& file : files)
        folders.insert(fs::path(file).parent_path());
    for (const std::string& file : files)
        AddNamedPaths(file, folders, paths);
    paths.merge(folders);
    paths.merge(files);
    return paths;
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
        if (const PathState state = StateOf(path);
            state.exists && state.info.st_mtim.tv_sec >= time.tv_sec - kUnsettledSeconds)
            return true;
    }
    return false;
}

void PutAnswers(ByteWriter& out, std::span<const InstalledFont> fonts, const FontChoices& choices)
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
    for (const auto& family : choices.genericFamilies) {
        out.U8(family ? 1 + family->has_value() : 0);
        PutText(out, family && *family ? **family : "");
    }
    out.U32(uint32(choices.compatibleFamilies.size()));
    for (const auto& [name, family] : choices.compatibleFamilies) {
        PutText(out, name);
        out.U8(family.has_value());
        PutText(out, family ? *family : "");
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
    for (auto& family : choices.genericFamilies) {
        const uint8 kind = in.U8();
        std::string name = TakeText(in);
        if (kind != 0)
            family.emplace(kind == 2 ? std::optional(std::move(name)) : std::nullopt);
    }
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
    const std::string contents = ReadWhole(path, kLargestAnswerFile);
    ByteCursor in(AsBytes(contents));
    if (in.U32() != kMagic)
        return std::nullopt;
    const uint64 checksum = in.U64();
    if (in.Failed() || Checksum(AsBytes(contents).subspan(in.Position())) != checksum)
        return std::nullopt;

    std::string sources(AsText(in.Bytes(in.U32())));
    if (in.Failed() || SourcesOf(PathsIn(sources)) != sources)
        return std::nullopt;
    FontAnswers answers = TakeAnswers(in);
    if (in.Failed() || !in.AtEnd())
        return std::nullopt;
    fWasRead = true;
    fReadSources = std::move(sources);
    return answers;
}

void FontAnswerFile::Write(std::span<const InstalledFont> fonts, const FontChoices& choices)
{
    const std::string path = FilePath();
    if (path.empty() || Variable("FONTCONFIG_SYSROOT") || MemoryIsLimited())
        return;
    // Where memory is short, answers that are not kept only cost time.
    try {
        if (!fSources) {
            // Made first, so that making it changes nothing that the answers were made from.
            std::error_code ignored;
            fs::create_directories(fs::path(path).parent_path(), ignored);
            timespec loaded = {};
            std::set<std::string> libraries;
            std::set<std::string> paths = PathsOfConfiguration(loaded, libraries);
            const bool changed = ChangedSince(paths, loaded);
            paths.merge(libraries);
            fSources = changed ? "" : SourcesOf(paths);
        }
        if (fSources->empty() || (fWasRead && *fSources != fReadSources))
            return;

        ByteWriter body;
        PutText(body, *fSources);
        PutAnswers(body, fonts, choices);
        ByteWriter file;
        file.U32(kMagic).U64(Checksum(body.Span())).Bytes(body.Span());
        WriteWhole(path, file.Span());
    } catch (const std::bad_alloc&) {
        fSources = "";
    }
}
