#pragma once

#include "platform/storage/Node.h"

class BPositionIO;

// The MIME type of a node, which must outlive this object.
class BNodeInfo {
public:
    explicit BNodeInfo(BNode* node) : fNode(node) {}

    // The type that was set; for a file without one, a guess from its first bytes and its name.
    status_t GetType(std::string* type) const;
    status_t SetType(std::string_view type);

private:
    BNode* fNode;
};

// Sets the type of `stream` if it is a file that can keep one.
void SetTypeIfFile(BPositionIO& stream, std::string_view type);
