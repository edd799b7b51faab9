/*
 * Flattens messages to bytes and reads them back, and checks that a failed find or a refused
 * buffer leaves its target unchanged. Two helpers write the same byte format by hand, so that the
 * tests can give fields wrong sizes, counts and types.
 */
#include "platform/app/Message.h"

#include "platform/app/Messenger.h"
#include "platform/storage/Entry.h"

#include <gtest/gtest.h>

namespace {

BMessage MessageOfEveryType()
{
    BMessage message('TEST');
    message.AddBool("bool", true);
    message.AddInt32("int", -7);
    message.AddFloat("float", 0.25F);
    message.AddPoint("point", {3, -4});
    message.AddString("string", "");
    message.AddRef("refs", {"/first"});
    message.AddRef("refs", {"/second"});
    message.AddMessenger("messenger", BMessenger(MessengerAddress{{1, 2}, 3, 4}));
    // Each specifier is a message of its own in the field "specifiers", so the one for "Window" is
    // found there at index 1.
    message.AddSpecifier("Title");
    message.AddSpecifier("Window", -6);
    return message;
}

ByteWriter Header(uint32 fields)
{
    return ByteWriter().Text("VMS1").U32('TEST').U32(fields);
}

ByteBuffer FlatField(std::string_view name, type_code type, std::string_view value)
{
    // The name's length, the name, the type, the number of values, then the size and bytes of the
    // one value. A bool named "a" takes 4 + 1 + 4 + 4 + 4 + 1 = 18 bytes.
    return ByteWriter().U32(name.size()).Text(name).U32(type).U32(1).U32(value.size()).Text(value).Take();
}

TEST(Message, EveryTypeSurvivesFlatteningExceptPointers)
{
    BMessage sent = MessageOfEveryType();
    void* pointer = nullptr;
    // Only the sent message gets the pointer. Comparing what arrives with a fresh message
    // therefore shows that flattening left the pointer out.
    sent.AddPointer("pointer", &sent);
    ASSERT_EQ(sent.FindPointer("pointer", &pointer), B_OK);
    EXPECT_EQ(pointer, &sent);

    BMessage received;
    ASSERT_EQ(received.Unflatten(sent.Flatten()), B_OK);
    EXPECT_EQ(received, MessageOfEveryType());

    BPoint point;
    entry_ref ref;
    BMessenger messenger;
    BMessage specifier;
    int32 index = 0;
    received.FindPoint("point", &point);
    received.FindRef("refs", 1, &ref);
    received.FindMessenger("messenger", &messenger);
    received.FindMessage("specifiers", 1, &specifier);
    specifier.FindInt32("index", &index);
    EXPECT_EQ(point, BPoint(3, -4));
    EXPECT_EQ(ref.path, "/second");
    EXPECT_EQ(messenger.Address().program.team, 2);
    EXPECT_EQ(messenger.Address().handler, 4U);
    EXPECT_EQ(index, -6);
}

TEST(Message, AFailedFindLeavesTheVariableAlone)
{
    BMessage message;
    // Values of three and five bytes are accepted here although their type is int32; the mismatch
    // comes out only when they are looked up. "text" has the right size but the wrong type.
    ASSERT_EQ(message.Unflatten(Header(3)
                                    .Bytes(FlatField("short", B_INT32_TYPE, "123"))
                                    .Bytes(FlatField("long", B_INT32_TYPE, "12345"))
                                    .Bytes(FlatField("text", B_STRING_TYPE, "1234"))
                                    .Span()),
              B_OK);
    int32 value = 99;
    EXPECT_EQ(message.FindInt32("absent", &value), B_NAME_NOT_FOUND);
    for (const char* name : {"short", "long", "text"})
        EXPECT_EQ(message.FindInt32(name, &value), B_BAD_TYPE) << name;
    EXPECT_EQ(value, 99);

    // A name holds values of one type, so neither adding nor replacing may change the type of
    // "text".
    EXPECT_EQ(message.AddInt32("text", 1), B_BAD_TYPE);
    EXPECT_EQ(message.ReplaceBool("text", true), B_BAD_TYPE);
    EXPECT_EQ(message.ReplaceBool("absent", true), B_NAME_NOT_FOUND);
}

TEST(Message, RefusesMalformedBytesAndStaysAsItWas)
{
    const ByteBuffer field = FlatField("a", B_BOOL_TYPE, "1");
    std::vector<std::pair<std::string, ByteBuffer>> cases = {
        {"another format", ByteWriter().Text("VMS2").U32(0).U32(0).Take()},
        {"bytes after the end", Header(0).U8(0).Take()},
        {"endless fields", Header(UINT32_MAX).Take()},
        {"endless values", Header(1).U32(0).U32(B_BOOL_TYPE).U32(UINT32_MAX).Take()},
        {"no values", Header(1).U32(0).U32(B_BOOL_TYPE).U32(0).Take()},
        {"a name twice", Header(2).Bytes(field).Bytes(field).Take()},
        {"a forged pointer", Header(1).Bytes(FlatField("p", 'PNTR', "12345678")).Take()},
    };
    for (ByteBuffer bytes = MessageOfEveryType().Flatten(); !bytes.empty();) {
        // The byte is dropped before the case is stored, so the cases run from one byte short of
        // the whole message down to no bytes.
        bytes.pop_back();
        cases.emplace_back("cut to " + std::to_string(bytes.size()), bytes);
    }

    for (const auto& [fault, bytes] : cases) {
        // A fresh message for each case shows that fields read before the fault do not stay
        // behind.
        BMessage message('KEEP');
        EXPECT_EQ(message.Unflatten(bytes), B_BAD_VALUE) << fault;
        EXPECT_EQ(message, BMessage('KEEP')) << fault;
    }
}

}  // namespace
