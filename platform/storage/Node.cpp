/*
 * Stores each attribute of an open node as a value and, unless it is a string, a type under a
 * second key. Adopt() and Close() manage the one descriptor that all operations share. While no
 * node is open it is -1, so the system calls fail and their errno becomes the status.
 */
#include "platform/storage/Node.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::string ValueKey(const std::string& name)
{
    return "user." + name;
}

std::string TypeKey(const std::string& name)
{
    return "user.vesk.type." + name;
}

}  // namespace

BNode::BNode(const std::string& path)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    Adopt(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), path);
}

BNode::~BNode()
{
    Close(B_NO_INIT);
}

void BNode::Adopt(int descriptor, const std::string& path)
{
    // The status is worked out from errno before Close() can change it by closing an earlier
    // descriptor. This lets Adopt() be called again after a failed or unsuitable open.
    Close(descriptor < 0 ? StatusFromErrno(errno) : B_OK);
    fDescriptor = descriptor;
    fPath = path;
}

void BNode::Close(status_t reason)
{
    if (fDescriptor >= 0)
        close(fDescriptor);
    fDescriptor = -1;
    fInitStatus = reason;
}

status_t BNode::GetAttrInfo(const std::string& name, attr_info* info) const
{
    const ssize_t size = fgetxattr(fDescriptor, ValueKey(name).c_str(), nullptr, 0);
    if (size < 0)
        return StatusFromErrno(errno);
    uint8 type[sizeof(type_code)];
    // A type entry of any other length counts as missing, and the attribute then reads as a
    // string.
    const bool typed = fgetxattr(fDescriptor, TypeKey(name).c_str(), type, sizeof(type)) == sizeof(type);
    *info = {typed ? LoadLE<type_code>(type) : B_STRING_TYPE, size};
    return B_OK;
}

status_t BNode::ReadAttr(const std::string& name, std::string* value) const
{
    const std::string key = ValueKey(name);
    ssize_t size = fgetxattr(fDescriptor, key.c_str(), nullptr, 0);
    // An empty value needs no second call, and a failed size query allocates nothing.
    std::string bytes(std::max<ssize_t>(size, 0), '\0');
    if (size > 0)
        size = fgetxattr(fDescriptor, key.c_str(), bytes.data(), bytes.size());
    if (size < 0)
        return StatusFromErrno(errno);
    // The value may have shrunk between the two calls, so the second size decides.
    bytes.resize(size);
    *value = std::move(bytes);
    return B_OK;
}

status_t BNode::WriteAttr(const std::string& name, type_code type, ByteSpan value)
{
    // A string has no type of its own, so whatever the attribute was before goes first.
    if (!fIsNew || std::ranges::find(fWrittenAttrs, name) != fWrittenAttrs.end())
        RemoveAttr(name);
    else
        fWrittenAttrs.push_back(name);
    uint8 typeBytes[sizeof(type)];
    StoreLE(typeBytes, type);
    if (fsetxattr(fDescriptor, ValueKey(name).c_str(), value.data(), value.size(), 0) == 0
        && (type == B_STRING_TYPE
            || fsetxattr(fDescriptor, TypeKey(name).c_str(), typeBytes, sizeof(type), 0) == 0))
        return B_OK;

    // Saved first, as RemoveAttr() makes calls that may overwrite errno. It also takes away a
    // value whose type could not be stored, which would otherwise read as a string.
    const status_t status = StatusFromErrno(errno);
    RemoveAttr(name);
    return status;
}

status_t BNode::RemoveAttr(const std::string& name)
{
    // The result is ignored because a string has no type entry; removing the value decides the
    // status.
    fremovexattr(fDescriptor, TypeKey(name).c_str());
    return fremovexattr(fDescriptor, ValueKey(name).c_str()) == 0 ? B_OK : StatusFromErrno(errno);
}
