#pragma once

#include "platform/storage/File.h"

// A new, empty file that takes the place of `path` only when it is committed, whole and with its attributes.
// Until then, and after any failure, whatever is at `path` stays as it was and nothing else is left behind.
//
// A file that is replaced passes on its permissions, a link is followed, and a device or a pipe is not
// replaced but receives the contents.
class BReplacementFile : public BFile {
public:
    explicit BReplacementFile(const std::string& path);
    ~BReplacementFile() override;

    // Called at most once, as the last operation.
    [[nodiscard]] status_t Commit();

private:
    void CreateBesideTarget();
    status_t Rename();
    status_t CopyToTarget();

    std::string fTarget;
    std::string fTemporaryPath;  // empty while the file has no name
    bool fTargetExists = false;
    bool fTargetIsSpecial = false;
};

// Replaces the file at `path` by one that holds `contents`.
[[nodiscard]] status_t ReplaceFile(const std::string& path, ByteSpan contents);
