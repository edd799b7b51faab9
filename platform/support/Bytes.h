#pragma once

#include "platform/support/Types.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

using ByteSpan = std::span<const uint8>;
using ByteBuffer = std::vector<uint8>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The part of `text` before its first NUL.
inline std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// The number that is stored little-endian in the sizeof(T) bytes at `source`.
template <typename T>
T LoadLE(const uint8* source)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    uint8 bytes[sizeof(T)];
    std::memcpy(bytes, source, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    return std::bit_cast<T>(bytes);
}

// Stores `value` little-endian in the sizeof(T) bytes at `target`.
template <typename T>
void StoreLE(uint8* target, T value)
{
    static_assert(std::is_arithmetic_v<T>);
    std::memcpy(target, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(target, target + sizeof(T));
}

// Reads little-endian values from bytes that it does not own and never leaves. A read that the remaining
// bytes cannot satisfy gives 0 or an empty span, moves to the end and marks the cursor as failed, so a parser
// may read a whole structure and test once.
class ByteCursor {
public:
    ByteCursor() = default;
    explicit ByteCursor(ByteSpan bytes) : fBytes(bytes) {}
    ByteCursor(ByteSpan bytes, size_t position) : fBytes(bytes) { Seek(position); }

    uint8 U8() { return Get<uint8>(); }
    uint16 U16() { return Get<uint16>(); }
    uint32 U32() { return Get<uint32>(); }
    uint64 U64() { return Get<uint64>(); }
    int8 I8() { return Get<int8>(); }
    int16 I16() { return Get<int16>(); }
    int32 I32() { return Get<int32>(); }
    int64 I64() { return Get<int64>(); }
    float F32() { return Get<float>(); }
    double F64() { return Get<double>(); }

    template <typename T>
    T Get()
    {
        const ByteSpan bytes = Bytes(sizeof(T));
        return bytes.empty() ? T() : LoadLE<T>(bytes.data());
    }

    // The next `count` bytes, all or none.
    ByteSpan Bytes(size_t count)
    {
        if (count > Remaining()) {
            fPosition = fBytes.size();
            fFailed = true;
            return {};
        }
        fPosition += count;
        return fBytes.subspan(fPosition - count, count);
    }

    // The next `count` bytes, or as many as are left.
    ByteSpan BytesUpTo(size_t count) { return Bytes(std::min(count, Remaining())); }

    void Skip(size_t count) { Bytes(count); }

    void Seek(size_t position)
    {
        fPosition = 0;
        Skip(position);
    }

    size_t Position() const { return fPosition; }
    size_t Remaining() const { return fBytes.size() - fPosition; }
    bool AtEnd() const { return Remaining() == 0; }
    bool Failed() const { return fFailed; }

private:
    ByteSpan fBytes;
    size_t fPosition = 0;
    bool fFailed = false;
};

// Collects little-endian values in a growing buffer. The calls chain.
class ByteWriter {
public:
    ByteWriter& U8(uint8 value) { return Put(value); }
    ByteWriter& U16(uint16 value) { return Put(value); }
    ByteWriter& U32(uint32 value) { return Put(value); }
    ByteWriter& U64(uint64 value) { return Put(value); }
    ByteWriter& I16(int16 value) { return Put(value); }
    ByteWriter& I32(int32 value) { return Put(value); }
    ByteWriter& I64(int64 value) { return Put(value); }
    ByteWriter& F32(float value) { return Put(value); }
    ByteWriter& F64(double value) { return Put(value); }

    // Records are written a field at a time, so a field goes in without a call.
    template <typename T>
    ByteWriter& Put(T value)
    {
        uint8 bytes[sizeof(T)];
        StoreLE(bytes, value);
        for (const uint8 byte : bytes)
            fBytes.push_back(byte);
        return *this;
    }

    ByteWriter& Bytes(ByteSpan bytes)
    {
        fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    ByteWriter& Text(std::string_view text) { return Bytes(AsBytes(text)); }

    ByteWriter& Zeros(size_t count)
    {
        fBytes.insert(fBytes.end(), count, uint8(0));
        return *this;
    }

    // Overwrites a value that was put at `offset` earlier.
    template <typename T>
    void Patch(size_t offset, T value)
    {
        StoreLE(std::span(fBytes).subspan(offset, sizeof(T)).data(), value);
    }

    size_t Size() const { return fBytes.size(); }
    ByteSpan Span() const { return fBytes; }
    void Clear() { fBytes.clear(); }

    // Hands the bytes over and leaves the writer empty.
    ByteBuffer Take()
    {
        ByteBuffer bytes;
        bytes.swap(fBytes);
        return bytes;
    }

private:
    ByteBuffer fBytes;
};
