#pragma once

#include "platform/support/Bytes.h"
#include "platform/support/Errors.h"

#include <string>
#include <vector>

struct attr_info {
    type_code type = 0;
    int64 size = 0;
};

// An open file or directory, and its attributes.
//
// An attribute is the extended attribute "user.NAME", which holds just its bytes. Its type is kept in a
// second one, and without that it is a string, so one that was set by hand reads as a string.
class BNode {
public:
    // Opens for reading, following links.
    explicit BNode(const std::string& path);
    BNode(const BNode&) = delete;
    BNode& operator=(const BNode&) = delete;
    virtual ~BNode();

    // Why the node did not open. Every other operation then fails.
    status_t InitCheck() const { return fInitStatus; }

    status_t GetAttrInfo(const std::string& name, attr_info* info) const;
    // The whole value.
    status_t ReadAttr(const std::string& name, std::string* value) const;
    // If the file system has no room for the attribute, or no attributes at all, the node is left without it.
    status_t WriteAttr(const std::string& name, type_code type, ByteSpan value);
    status_t RemoveAttr(const std::string& name);

protected:
    BNode() = default;

    // Takes over the result of an open() of `path`, with errno still set if that failed.
    void Adopt(int descriptor, const std::string& path);
    void Close(status_t reason);
    int Descriptor() const { return fDescriptor; }
    // The node was just created, so it has no attribute but those written through this object, and writing
    // one need not first remove what was there.
    void MarkNew() { fIsNew = true; }

private:
    friend class BNodeInfo;

    int fDescriptor = -1;
    status_t fInitStatus = B_NO_INIT;
    std::string fPath;
    bool fIsNew = false;
    std::vector<std::string> fWrittenAttrs;  // kept only while fIsNew
};
