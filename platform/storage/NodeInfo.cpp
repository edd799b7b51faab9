/*
 * Determines a node's MIME type, preferring the stored attribute and otherwise matching the file's
 * first bytes and path against an ordered table. Setting a type writes that same attribute, so
 * later queries return it without a guess.
 */
#include "platform/storage/NodeInfo.h"

#include "platform/storage/File.h"

#include <strings.h>
#include <unistd.h>

namespace {

constexpr const char* kTypeAttribute = "mime_type";
constexpr std::string_view kCompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// An empty magic or extension fits every file.
struct TypeRule {
    std::string_view magic;
    std::string_view extension;
    const char* type;
};

// The first match wins, so rules with both a magic and an extension precede the one with that
// magic alone. A file "a.XLS" with the compound magic passes over .doc and .dot and gets the Excel
// type; "a.csv" starting with "%PDF-" is a PDF.
constexpr TypeRule kTypeRules[] = {
    {kCompoundFileMagic, ".doc", "application/msword"},
    {kCompoundFileMagic, ".dot", "application/msword"},
    {kCompoundFileMagic, ".xls", "application/vnd.ms-excel"},
    {kCompoundFileMagic, ".xlt", "application/vnd.ms-excel"},
    {kCompoundFileMagic, "", "application/x-ole-storage"},
    {"{\\rtf", "", "text/rtf"},
    {"%PDF-", "", "application/pdf"},
    {"PK\x03\x04", "", "application/zip"},
    {"", ".csv", "text/csv"},
    {"", ".tsv", "text/tab-separated-values"},
    {"", ".txt", "text/plain"},
    {"\xFE\xFF", "", "text/plain"},
    {"\xFF\xFE", "", "text/plain"},
};

bool HasExtension(std::string_view path, std::string_view extension)
{
    // The length test keeps the pointer from going before the start of the path. An empty
    // extension compares no characters and so matches.
    return path.size() >= extension.size()
           && strncasecmp(path.data() + path.size() - extension.size(), extension.data(), extension.size())
                  == 0;
}

const char* GuessType(std::string_view path, std::string_view start)
{
    for (const TypeRule& rule : kTypeRules) {
        if (start.starts_with(rule.magic) && HasExtension(path, rule.extension))
            return rule.type;
    }
    // A NUL among the bytes read marks binary data; an empty file has none and counts as plain
    // text.
    return start.find('\0') == std::string_view::npos ? "text/plain" : "application/octet-stream";
}

}  // namespace

status_t BNodeInfo::GetType(std::string* type) const
{
    if (fNode->ReadAttr(kTypeAttribute, type) == B_OK) {
        type->resize(UpToNul(*type).size());
        return B_OK;
    }

    char start[1024];
    // pread() leaves the descriptor's offset where it was.
    const ssize_t size = pread(fNode->Descriptor(), start, sizeof(start), 0);
    if (size < 0)
        return StatusFromErrno(errno);
    *type = GuessType(fNode->fPath, {start, size_t(size)});
    return B_OK;
}

status_t BNodeInfo::SetType(std::string_view type)
{
    return fNode->WriteAttr(kTypeAttribute, B_STRING_TYPE, AsBytes(type));
}

void SetTypeIfFile(BPositionIO& stream, std::string_view type)
{
    // A stream that is not a BFile gives null here and is left alone.
    if (auto* file = dynamic_cast<BFile*>(&stream))
        BNodeInfo(file).SetType(type);
}
