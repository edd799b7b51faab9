/*
 * Stores a message's fields as flattened bytes and turns them back into values on request. The
 * typed Add and Replace methods encode a value and pass it to the private Add and Replace, which
 * copy the bytes. The typed Find methods go through Decode, except FindMessage, which parses the
 * nested message with Unflatten. Flatten and Unflatten carry a whole message to bytes and back.
 * Names are unique and no field is without values, and the private methods rely on both.
 */
#include "platform/app/Message.h"

#include "platform/app/Messenger.h"
#include "platform/storage/Entry.h"

#include <algorithm>
#include <set>

namespace {

constexpr type_code kPointType = 'BPNT';
constexpr type_code kPointerType = 'PNTR';
constexpr type_code kRefType = 'RREF';
constexpr type_code kMessengerType = 'MSNG';
constexpr type_code kMessageType = 'MSGG';

constexpr std::string_view kMagic = "VMS1";

ByteBuffer EncodeBool(bool value)
{
    return {uint8(value)};
}

ByteBuffer EncodePoint(BPoint value)
{
    return ByteWriter().F32(value.x).F32(value.y).Take();
}

std::string DecodeText(ByteCursor& in)
{
    return std::string(AsText(in.Bytes(in.Remaining())));
}

void WriteCounted(ByteWriter& out, ByteSpan bytes)
{
    out.U32(uint32(bytes.size())).Bytes(bytes);
}

ByteSpan ReadCounted(ByteCursor& in)
{
    return in.Bytes(in.U32());
}

// Constness follows `fields`, so const methods get a pointer they can't write through. The pointer
// holds only until the list of fields changes.
auto* FindField(auto& fields, std::string_view name)
{
    const auto found = std::ranges::find_if(fields, [name](const auto& field) { return field.name == name; });
    return found != fields.end() ? &*found : nullptr;
}

}  // namespace

// A value from outside may be of any length; it counts only if `decoder` uses it up exactly.
template <typename T, typename Decoder>
status_t BMessage::Decode(std::string_view name, type_code type, int32 index, T* value, Decoder decoder) const
{
    ByteSpan bytes;
    if (const status_t status = Find(name, type, index, &bytes); status != B_OK)
        return status;
    ByteCursor in(bytes);
    // Decoding into a local leaves the caller's variable alone on failure. A bool field of two
    // bytes decodes one, leaves one over and so ends in B_BAD_TYPE.
    T decoded = decoder(in);
    if (in.Failed() || !in.AtEnd())
        return B_BAD_TYPE;
    *value = std::move(decoded);
    return B_OK;
}

status_t BMessage::AddBool(std::string_view name, bool value)
{
    return Add(name, B_BOOL_TYPE, EncodeBool(value));
}

status_t BMessage::AddInt32(std::string_view name, int32 value)
{
    // The span points into the temporary writer, which lives until the whole statement is done; by
    // then Add has copied the bytes.
    return Add(name, B_INT32_TYPE, ByteWriter().I32(value).Span());
}

status_t BMessage::AddFloat(std::string_view name, float value)
{
    return Add(name, B_FLOAT_TYPE, ByteWriter().F32(value).Span());
}

status_t BMessage::AddPoint(std::string_view name, BPoint value)
{
    return Add(name, kPointType, EncodePoint(value));
}

status_t BMessage::AddString(std::string_view name, std::string_view value)
{
    return Add(name, B_STRING_TYPE, AsBytes(value));
}

status_t BMessage::AddPointer(std::string_view name, const void* value)
{
    return Add(name, kPointerType, ByteWriter().Put(std::bit_cast<uintptr_t>(value)).Span());
}

status_t BMessage::AddRef(std::string_view name, const entry_ref& value)
{
    return Add(name, kRefType, AsBytes(value.path));
}

status_t BMessage::AddMessenger(std::string_view name, const BMessenger& value)
{
    const auto& [program, looper, handler] = value.Address();
    return Add(name, kMessengerType,
               ByteWriter().U64(program.signatureHash).I32(program.team).U64(looper).U64(handler).Span());
}

status_t BMessage::AddMessage(std::string_view name, const BMessage& value)
{
    // Flatten leaves out pointers, so a nested message loses its pointer fields even when it never
    // leaves the program.
    return Add(name, kMessageType, value.Flatten());
}

status_t BMessage::FindBool(std::string_view name, bool* value) const
{
    return Decode(name, B_BOOL_TYPE, 0, value, [](ByteCursor& in) { return in.U8() != 0; });
}

status_t BMessage::FindInt32(std::string_view name, int32* value) const
{
    return Decode(name, B_INT32_TYPE, 0, value, [](ByteCursor& in) { return in.I32(); });
}

status_t BMessage::FindFloat(std::string_view name, float* value) const
{
    return Decode(name, B_FLOAT_TYPE, 0, value, [](ByteCursor& in) { return in.F32(); });
}

status_t BMessage::FindPoint(std::string_view name, BPoint* value) const
{
    // Braces make the two reads run from left to right, so x is read before y; as plain function
    // arguments they could run in any order.
    return Decode(name, kPointType, 0, value, [](ByteCursor& in) { return BPoint{in.F32(), in.F32()}; });
}

status_t BMessage::FindString(std::string_view name, std::string* value) const
{
    return Decode(name, B_STRING_TYPE, 0, value, DecodeText);
}

status_t BMessage::FindPointer(std::string_view name, void** value) const
{
    return Decode(name, kPointerType, 0, value,
                  [](ByteCursor& in) { return std::bit_cast<void*>(in.Get<uintptr_t>()); });
}

status_t BMessage::FindRef(std::string_view name, int32 index, entry_ref* value) const
{
    return Decode(name, kRefType, index, value, [](ByteCursor& in) { return entry_ref{DecodeText(in)}; });
}

status_t BMessage::FindMessenger(std::string_view name, BMessenger* value) const
{
    return Decode(name, kMessengerType, 0, value, [](ByteCursor& in) {
        return BMessenger(MessengerAddress{{in.U64(), in.I32()}, in.U64(), in.U64()});
    });
}

status_t BMessage::FindMessage(std::string_view name, int32 index, BMessage* value) const
{
    ByteSpan bytes;
    const status_t status = Find(name, kMessageType, index, &bytes);
    // A field of the right type can still hold bytes that are no message; the result is then
    // B_BAD_VALUE and `value` stays as it was.
    return status == B_OK ? value->Unflatten(bytes) : status;
}

status_t BMessage::ReplaceBool(std::string_view name, bool value)
{
    return Replace(name, B_BOOL_TYPE, EncodeBool(value));
}

status_t BMessage::ReplacePoint(std::string_view name, BPoint value)
{
    return Replace(name, kPointType, EncodePoint(value));
}

status_t BMessage::ReplaceString(std::string_view name, std::string_view value)
{
    return Replace(name, B_STRING_TYPE, AsBytes(value));
}

void BMessage::RemoveName(std::string_view name)
{
    std::erase_if(fFields, [name](const Field& field) { return field.name == name; });
}

status_t BMessage::AddSpecifier(std::string_view property)
{
    BMessage specifier(B_DIRECT_SPECIFIER);
    specifier.AddString("property", property);
    return AddMessage("specifiers", specifier);
}

status_t BMessage::AddSpecifier(std::string_view property, int32 index)
{
    BMessage specifier(B_INDEX_SPECIFIER);
    specifier.AddString("property", property);
    specifier.AddInt32("index", index);
    return AddMessage("specifiers", specifier);
}

ByteBuffer BMessage::Flatten() const
{
    const auto travels = [](const Field& field) { return field.type != kPointerType; };
    ByteWriter out;
    // The count has to match the fields written below: for an int32, a pointer and a string it is
    // 2. Counting the pointer would make Unflatten look for a third field.
    out.Text(kMagic).U32(what).U32(uint32(std::ranges::count_if(fFields, travels)));
    for (const Field& field : fFields) {
        if (!travels(field))
            continue;
        WriteCounted(out, AsBytes(field.name));
        out.U32(field.type).U32(uint32(field.values.size()));
        for (const ByteBuffer& value : field.values)
            WriteCounted(out, value);
    }
    return out.Take();
}

status_t BMessage::Unflatten(ByteSpan bytes)
{
    ByteCursor in(bytes);
    if (AsText(in.Bytes(kMagic.size())) != kMagic)
        return B_BAD_VALUE;

    BMessage parsed(in.U32());
    // These views point into `bytes`, not into the fields' own strings, which move when the list
    // grows.
    std::set<std::string_view> names;
    // The counts come from the input and may be far too large. Nothing is reserved for them, and
    // both loops end once a read has failed, so a count of 4,000,000,000 in a short message costs
    // little.
    for (uint32 fields = in.U32(); fields > 0; fields--) {
        const std::string_view name = AsText(ReadCounted(in));
        Field field{std::string(name), in.U32()};
        for (uint32 values = in.U32(); values > 0 && !in.Failed(); values--) {
            const ByteSpan value = ReadCounted(in);
            field.values.emplace_back(value.begin(), value.end());
        }
        // A pointer from outside would be taken for one of ours.
        if (in.Failed() || field.values.empty() || field.type == kPointerType || !names.insert(name).second)
            return B_BAD_VALUE;
        parsed.fFields.push_back(std::move(field));
    }
    // The checks in the loop don't see bytes left over after the last field, and with a field
    // count of 0 they don't run at all.
    if (in.Failed() || !in.AtEnd())
        return B_BAD_VALUE;
    *this = std::move(parsed);
    return B_OK;
}

status_t BMessage::Add(std::string_view name, type_code type, ByteSpan value)
{
    Field* field = FindField(fFields, name);
    if (!field)
        field = &fFields.emplace_back(Field{std::string(name), type});
    if (field->type != type)
        return B_BAD_TYPE;
    // A field made just above has the right type already and gets its first value here, so no
    // field stays empty.
    field->values.emplace_back(value.begin(), value.end());
    return B_OK;
}

// The span given back points into the field's stored bytes, so it holds only until this message is
// changed.
status_t BMessage::Find(std::string_view name, type_code type, int32 index, ByteSpan* value) const
{
    const Field* field = FindField(fFields, name);
    if (!field)
        return B_NAME_NOT_FOUND;
    if (field->type != type)
        return B_BAD_TYPE;
    if (index < 0 || size_t(index) >= field->values.size())
        return B_BAD_INDEX;
    *value = field->values[index];
    return B_OK;
}

status_t BMessage::Replace(std::string_view name, type_code type, ByteSpan value)
{
    Field* field = FindField(fFields, name);
    if (!field)
        return B_NAME_NOT_FOUND;
    if (field->type != type)
        return B_BAD_TYPE;
    // The first value exists: Add puts one in each field it makes, and Unflatten refuses a field
    // with none. Later values stay as they are.
    field->values.front().assign(value.begin(), value.end());
    return B_OK;
}
