#pragma once

#include "platform/support/Types.h"

#include <string>

// Names a file or folder in a message.
struct entry_ref {
    std::string path;
};

// Tells files and folders apart, by whatever path they were reached.
struct node_ref {
    uint64 device = 0;
    uint64 node = 0;

    bool operator==(const node_ref&) const = default;
};

// A name in a folder, and what it stood for when the object was made. It need not exist.
class BEntry {
public:
    // With `traverse`, a symbolic link gives the entry of its final target. A link that leads nowhere stays a
    // link.
    explicit BEntry(std::string path, bool traverse = false);

    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;

    const std::string& Path() const { return fPath; }

    // The last part of the path.
    std::string Name() const { return fPath.substr(fPath.rfind('/') + 1); }

    entry_ref Ref() const { return {fPath}; }
    node_ref NodeRef() const { return fNode; }

private:
    void Examine();

    std::string fPath;
    uint32 fMode = 0;
    node_ref fNode;
};
