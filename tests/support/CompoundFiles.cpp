/*
 * Builds compound files in memory with the project's writer and takes single streams out with its
 * reader. EntryIn() finds or creates each step of a path, so streams that share a storage end up
 * under one entry.
 */
#include "tests/support/CompoundFiles.h"

#include "compound/OLEReader.h"
#include "compound/OLEWriter.h"

#include <stdexcept>

namespace {

// The entry `name` of a storage, added as the last of its siblings if it is new.
int32 EntryIn(TOLEWriter& writer, int32 storage, int8 type, std::string_view name)
{
    int32 index = writer.Entry(storage)->ChildDirEntry();
    if (index == kNoEntry)
        return writer.NewChildEntry(type, name, storage);
    // Siblings form a chain that is searched to its end, which keeps new entries in the order
    // given.
    for (; writer.Entry(index)->Name() != name; index = writer.Entry(index)->NextDirEntry()) {
        if (writer.Entry(index)->NextDirEntry() == kNoEntry)
            return writer.NewNextEntry(type, name, index);
    }
    return index;
}

}  // namespace

ByteBuffer BuildCompoundFile(const std::vector<NamedStream>& streams)
{
    BMallocIO file;
    TOLEWriter writer(&file);
    for (const NamedStream& stream : streams) {
        std::string_view path = stream.path;
        int32 storage = kRootEntryIndex;
        // For "ObjectPool/_1/WordDocument" this enters ObjectPool, then _1, and leaves
        // WordDocument as the stream's name.
        for (size_t slash = 0; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1))
            storage = EntryIn(writer, storage, kStorageEntry, path.substr(0, slash));
        writer.EntryWriter(EntryIn(writer, storage, kStreamEntry, path))->WriteBytes(stream.bytes);
    }
    // The file must be completed before its buffer is copied out.
    if (writer.DocumentComplete() != B_OK)
        throw std::runtime_error("cannot build a compound file");
    return {file.Buffer().begin(), file.Buffer().end()};
}

ByteBuffer ReadCompoundStream(ByteSpan file, std::string_view name)
{
    BMemoryIO input(file);
    TOLEReader reader(&input);
    const auto stream = reader.GetEntryReader(
        reader.FindEntry({name}, TOLEReader::Fallback::kDirectoryOrder).value_or(kNoEntry));
    if (!stream || stream->Error() != B_OK)
        throw std::runtime_error("cannot read the stream " + std::string(name));
    return {stream->Bytes().begin(), stream->Bytes().end()};
}
