#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The image of one compiled function. Images are stored in definition containers, so this is a file format.
// All numbers are big-endian.
//
//   header           magic, u8 version, u32 size, u8 return type, u32 offset of each section, reserved zeros
//   string pool      zero-ended strings, starting with the function's name and its source's name
//   parameter table  {u8 type, u32 name} for each parameter
//   code             {u8 opcode, operands} for each instruction
//   line table       u32 name of the source, then {u32 code offset, u32 line} wherever the line changes
//
// A name is an offset into the pool, a jump target is an offset into the code, and a type is the type code
// of a `CZRVariant`. The pool holds string literals with every bit inverted (`ZRInvertBits`).

namespace zrcm {

inline constexpr std::string_view kScriptMagic = "ZRSCRIPT";
inline constexpr uint8_t kScriptVersion = 1;
inline constexpr size_t kScriptHeaderSize = 58;
inline constexpr size_t kScriptParameterSize = 5;
inline constexpr size_t kScriptLineEntrySize = 8;

enum class ZRScriptOpcode : uint8_t {
    // Stands for "no instruction" in the compiler, and is never written.
    None = 0x00,

    Declare = 0x01,     // name, u8 type
    Jump = 0x02,        // target
    JumpIfFalse = 0x03, // target
    PushFrame = 0x0a,
    AddArgument = 0x0b,
    ReturnValue = 0x0e,
    Return = 0x0f,

    Multiply = 0x10,
    Divide = 0x11,
    Modulo = 0x12,
    Add = 0x13,
    Subtract = 0x14,

    Assign = 0x20,

    Less = 0x30,
    Greater = 0x31,
    LessEqual = 0x32,
    GreaterEqual = 0x33,
    Equal = 0x34,
    NotEqual = 0x35,
    LogicalAnd = 0x36,
    LogicalOr = 0x37,

    BitAnd = 0x40,
    BitXor = 0x41,
    BitOr = 0x42,
    ShiftLeft = 0x43,
    ShiftRight = 0x44,

    UnaryPlus = 0x50,
    Negate = 0x51,
    PostIncrement = 0x52,
    PostDecrement = 0x53,
    PreIncrement = 0x54,
    PreDecrement = 0x55,
    // The operator "!".
    BoolTest = 0x56,
    Complement = 0x57,

    PushLong = 0x60,   // i32
    PushULong = 0x61,  // u32
    PushDouble = 0x62, // IEEE 754 double
    PushString = 0x63, // pool offset of the inverted literal
    PushTrue = 0x64,
    PushFalse = 0x65,
    PushNull = 0x66,
    PushVariable = 0x67, // name
    Call = 0x68,         // name
};

} // namespace zrcm
