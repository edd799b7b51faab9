#pragma once

#include "platform/storage/Node.h"
#include "platform/support/DataIO.h"

#include <memory>

// The ways to open a file: one of the first two, and any of the others.
constexpr uint32 B_READ_ONLY = 0;
constexpr uint32 B_READ_WRITE = 1 << 0;
constexpr uint32 B_CREATE_FILE = 1 << 1;
constexpr uint32 B_ERASE_FILE = 1 << 2;

// A regular file as a buffered stream. Once a write has failed, every later transfer and Flush() fail the
// same way. The destructor flushes too, but only Flush() can tell how that went.
class BFile : public BNode, public BPositionIO {
public:
    BFile(const std::string& path, uint32 mode);
    ~BFile() override;

    int64 ReadAt(int64 position, void* buffer, size_t size) override;
    int64 WriteAt(int64 position, const void* buffer, size_t size) override;
    int64 Size() const override;
    status_t SetSize(int64 size) override;
    status_t Flush() override;

protected:
    BFile() = default;

private:
    status_t Error() const { return InitCheck() != B_OK ? InitCheck() : fWriteError; }
    status_t WriteBack();
    status_t WriteThrough(int64 position, ByteSpan bytes);
    int64 ReadThrough(int64 position, std::span<uint8> bytes) const;
    std::span<uint8> Window();

    // A window on the file: either bytes that were read ahead or bytes that are still to be written. Its
    // room is had once, and only what was read or written fills it.
    std::unique_ptr<uint8[]> fWindowRoom;
    size_t fWindowSize = 0;
    int64 fWindowStart = 0;
    bool fWindowIsDirty = false;
    status_t fWriteError = B_OK;
};
