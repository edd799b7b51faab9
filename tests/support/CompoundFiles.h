#pragma once

#include "platform/support/Bytes.h"

#include <string>
#include <string_view>
#include <vector>

// A stream of a compound file. The path names the storages above it, as in "ObjectPool/_1/WordDocument".
struct NamedStream {
    std::string path;
    ByteBuffer bytes;
};

// A compound file whose directory lists the streams, and the storages they need, in the order given.
ByteBuffer BuildCompoundFile(const std::vector<NamedStream>& streams);

// The bytes of the stream `name`, one of the root storage if there is one. Throws if it cannot be read.
ByteBuffer ReadCompoundStream(ByteSpan file, std::string_view name);
