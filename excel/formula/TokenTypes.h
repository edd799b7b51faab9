#pragma once

#include "platform/support/Types.h"

#include <string_view>

// The first byte of a formula token, without its class bits.
enum TokenType : int32 {
    kSharedFormulaToken = 0x01,
    kTableToken = 0x02,
    kAddToken = 0x03,
    kSubtractToken = 0x04,
    kMultiplyToken = 0x05,
    kDivideToken = 0x06,
    kPowerToken = 0x07,
    kConcatToken = 0x08,
    kLessToken = 0x09,
    kLessOrEqualToken = 0x0A,
    kEqualToken = 0x0B,
    kGreaterOrEqualToken = 0x0C,
    kGreaterToken = 0x0D,
    kNotEqualToken = 0x0E,
    kIntersectionToken = 0x0F,
    kUnionToken = 0x10,
    kRangeToken = 0x11,
    kUnaryPlusToken = 0x12,
    kUnaryMinusToken = 0x13,
    kPercentToken = 0x14,
    kParenthesisToken = 0x15,
    kMissingArgumentToken = 0x16,
    kStringToken = 0x17,
    kAttributeToken = 0x19,
    kErrorToken = 0x1C,
    kBooleanToken = 0x1D,
    kIntegerToken = 0x1E,
    kNumberToken = 0x1F,
    kArrayToken = 0x20,
    kFunctionToken = 0x21,
    kVariableFunctionToken = 0x22,
    kNameToken = 0x23,
    kCellToken = 0x24,
    kAreaToken = 0x25,
    kMemoryAreaToken = 0x26,
    kMemoryErrorToken = 0x27,
    kNoMemoryToken = 0x28,
    kMemoryFunctionToken = 0x29,
    kCellErrorToken = 0x2A,
    kAreaErrorToken = 0x2B,
    kRelativeCellToken = 0x2C,
    kRelativeAreaToken = 0x2D,
    kRelativeMemoryAreaToken = 0x2E,
    kRelativeNoMemoryToken = 0x2F,
    kExternalNameToken = 0x39,
    k3DCellToken = 0x3A,
    k3DAreaToken = 0x3B,
    k3DCellErrorToken = 0x3C,
    k3DAreaErrorToken = 0x3D,

    // Only the scanner gives these.
    kEndToken = 0x100,
    kCloseParenthesisToken = 0x200,
    kCommaToken = 0x300,
    kCloseBraceToken = 0x400,
};

// The tokens from kArrayToken on come in three classes. The types above are those of the reference
// class; this is the type that stands for the operand's value.
constexpr int32 ValueClass(TokenType type)
{
    return type + 0x20;
}

// The flags of an attribute token.
enum AttributeFlag : uint8 {
    kChooseAttribute = 0x04,
    kSumAttribute = 0x10,
    kSpaceAttribute = 0x40,
};

// The texts of the operators, from kAddToken to kPercentToken.
constexpr std::string_view kOperatorNames[] = {"+",  "-", "*",  "/", "^", "&", "<", "<=", "=",
                                               ">=", ">", "<>", " ", ",", ":", "+", "-",  "%"};
