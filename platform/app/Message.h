#pragma once

#include "platform/interface/Geometry.h"
#include "platform/support/DataIO.h"

#include <string>
#include <string_view>
#include <vector>

class BMessenger;
struct entry_ref;

// A code and any number of named fields, each a list of values of one type.
//
// Add appends a value, and fails with B_BAD_TYPE when the name is taken by another type. Find and Replace
// work on the first value unless they take an index; they fail with B_NAME_NOT_FOUND, B_BAD_TYPE or
// B_BAD_INDEX, and then leave the caller's variable as it was.
class BMessage {
public:
    BMessage() = default;
    explicit BMessage(uint32 code) : what(code) {}

    status_t AddBool(std::string_view name, bool value);
    status_t AddInt32(std::string_view name, int32 value);
    status_t AddFloat(std::string_view name, float value);
    status_t AddPoint(std::string_view name, BPoint value);
    status_t AddString(std::string_view name, std::string_view value);
    status_t AddPointer(std::string_view name, const void* value);
    status_t AddRef(std::string_view name, const entry_ref& value);
    status_t AddMessenger(std::string_view name, const BMessenger& value);
    status_t AddMessage(std::string_view name, const BMessage& value);

    status_t FindBool(std::string_view name, bool* value) const;
    status_t FindInt32(std::string_view name, int32* value) const;
    status_t FindFloat(std::string_view name, float* value) const;
    status_t FindPoint(std::string_view name, BPoint* value) const;
    status_t FindString(std::string_view name, std::string* value) const;
    status_t FindPointer(std::string_view name, void** value) const;
    status_t FindRef(std::string_view name, int32 index, entry_ref* value) const;
    status_t FindMessenger(std::string_view name, BMessenger* value) const;
    status_t FindMessage(std::string_view name, int32 index, BMessage* value) const;

    status_t ReplaceBool(std::string_view name, bool value);
    status_t ReplacePoint(std::string_view name, BPoint value);
    status_t ReplaceString(std::string_view name, std::string_view value);

    void RemoveName(std::string_view name);

    // Name the property that a scripting request is about, innermost first: "Title", then "Window" 2. Each
    // becomes a message in the field "specifiers", with the fields "property" and, for the second form,
    // "index".
    status_t AddSpecifier(std::string_view property);
    status_t AddSpecifier(std::string_view property, int32 index);

    // The form for files and other programs; docs/messages.md describes it. Pointers mean nothing there and
    // are left out.
    ByteBuffer Flatten() const;

    // Takes any bytes. Unless they are exactly one flattened message it fails with B_BAD_VALUE and changes
    // nothing.
    [[nodiscard]] status_t Unflatten(ByteSpan bytes);

    bool operator==(const BMessage&) const = default;

    uint32 what = 0;

private:
    // Every value is kept in its flattened form, so a nested message is parsed only when it is asked for and
    // no input can make the parser recurse.
    struct Field {
        std::string name;
        type_code type = 0;
        std::vector<ByteBuffer> values;

        bool operator==(const Field&) const = default;
    };

    status_t Add(std::string_view name, type_code type, ByteSpan value);
    status_t Find(std::string_view name, type_code type, int32 index, ByteSpan* value) const;
    status_t Replace(std::string_view name, type_code type, ByteSpan value);

    template <typename T, typename Decoder>
    status_t Decode(std::string_view name, type_code type, int32 index, T* value, Decoder decoder) const;

    std::vector<Field> fFields;
};
