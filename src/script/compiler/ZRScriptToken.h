#pragma once

#include "script/ZRScriptImage.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

enum class ZRTokenClass : uint16_t {
    // Before the first token of an expression.
    None = 1000,
    Keyword = 1001,
    TypeName = 1002,
    Brace = 1003,
    Parenthesis = 1004,
    Separator = 1005,
    PrefixOperator = 1006,
    BinaryOperator = 1007,
    Assignment = 1008,
    Increment = 1009,
    Constant = 1100,
    Name = 1101,
};

// The id of "void" and of a type name is its `ZRVariantType`. Inside an expression an id is also the token's
// precedence, the lower binding tighter. No two operators share one, so `a - b + c` is `a - (b + c)`; stored
// scripts rely on that.
enum class ZRTokenId : uint16_t {
    Void = 0,

    If = 100,
    Else,
    For,
    Break,
    Return,
    Comment,

    OpenBrace = 200,
    CloseBrace,
    OpenParenthesis,

    DecimalLiteral = 300,
    HexLiteral,
    PointLiteral,
    StringLiteral,
    True,
    False,
    Null,
    Name,
    Call,

    PostIncrement = 400,
    PostDecrement,
    PreIncrement,
    PreDecrement,
    UnaryPlus,
    Negate,

    Not = 450,
    Complement,

    Multiply = 500,
    Divide,
    Modulo,
    Add,
    Subtract,

    ShiftLeft = 550,
    ShiftRight,

    Less = 600,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,

    BitAnd = 650,
    BitXor,
    BitOr,
    LogicalAnd,
    LogicalOr,

    Assign = 700,
    CloseParenthesis = 800,
    Comma = 900,
    Semicolon,
    None = 1000,
};

// What a token is, and the instruction that it compiles to.
struct ZRScriptToken
{
    ZRScriptOpcode opcode = ZRScriptOpcode::None;
    ZRTokenId id = ZRTokenId::None;
    ZRTokenClass kind = ZRTokenClass::None;
};

// Classifies the text of a token. Whatever is neither a reserved word, a sign nor a literal is a name.
ZRScriptToken LookupToken(std::string_view text);

} // namespace zrcm
