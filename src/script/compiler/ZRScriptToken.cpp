/*
 * Turns the text of one token into its class, its id and the opcode it compiles to. The text is
 * first compared with a table of fixed words and signs, then tried as a literal, and whatever is
 * left becomes a variable name, so the lookup has no failure result. No state is kept and no
 * neighbouring token is seen. A sign with several meanings therefore gets one default entry: "-"
 * comes out as Subtract and "++" as PreIncrement, whatever stands before them.
 */
#include "script/compiler/ZRScriptToken.h"

#include "foundation/value/ZRVariantType.h"

#include <algorithm>
#include <optional>

namespace zrcm {
namespace {

using Class = ZRTokenClass;
using Id = ZRTokenId;
using Op = ZRScriptOpcode;

// Only the lower-case prefix counts: "0X1F" fails the hexadecimal test, then the decimal test
// because of its X, and ends up as a name.
constexpr std::string_view kHexPrefix = "0x";
constexpr std::string_view kHexDigits = "1234567890abcdefABCDEF";
constexpr std::string_view kDigitsAndPoint = "1234567890.";

struct FixedToken
{
    std::string_view text;
    ZRScriptToken token;
};

// The id is the number of the variant type, not an enumerator of ZRTokenId, so a type word is
// recognized by its class and its id then says which type it is.
constexpr ZRScriptToken TypeName(ZRVariantType type)
{
    return {Op::Declare, static_cast<Id>(type), Class::TypeName};
}

// Entries are matched against the whole text and with exact case, so their order does not matter:
// "<" cannot hide "<=", and "null" is a name while "NULL" is a constant.
constexpr FixedToken kFixedTokens[] = {
    {"void", {Op::None, Id::Void, Class::Keyword}},
    {"int", TypeName(ZRVariantType::Int)},
    {"uint", TypeName(ZRVariantType::UInt)},
    {"long", TypeName(ZRVariantType::Long)},
    {"ulong", TypeName(ZRVariantType::ULong)},
    {"int64", TypeName(ZRVariantType::Int64)},
    {"uint64", TypeName(ZRVariantType::UInt64)},
    {"short", TypeName(ZRVariantType::Short)},
    {"ushort", TypeName(ZRVariantType::UShort)},
    {"bool", TypeName(ZRVariantType::Bool)},
    {"char", TypeName(ZRVariantType::Char)},
    {"byte", TypeName(ZRVariantType::Byte)},
    {"float", TypeName(ZRVariantType::Float)},
    {"double", TypeName(ZRVariantType::Double)},
    {"string", TypeName(ZRVariantType::String)},
    {"object", TypeName(ZRVariantType::Object)},
    {"binary", TypeName(ZRVariantType::Binary)},
    {"true", {Op::PushTrue, Id::True, Class::Constant}},
    {"false", {Op::PushFalse, Id::False, Class::Constant}},
    {"NULL", {Op::PushNull, Id::Null, Class::Constant}},
    {"if", {Op::None, Id::If, Class::Keyword}},
    {"else", {Op::None, Id::Else, Class::Keyword}},
    {"for", {Op::None, Id::For, Class::Keyword}},
    {"break", {Op::None, Id::Break, Class::Keyword}},
    {"return", {Op::None, Id::Return, Class::Keyword}},
    {"//", {Op::None, Id::Comment, Class::Keyword}},
    {"{", {Op::None, Id::OpenBrace, Class::Brace}},
    {"}", {Op::None, Id::CloseBrace, Class::Brace}},
    {"(", {Op::None, Id::OpenParenthesis, Class::Parenthesis}},
    {")", {Op::None, Id::CloseParenthesis, Class::Parenthesis}},
    {"++", {Op::PreIncrement, Id::PreIncrement, Class::Increment}},
    {"--", {Op::PreDecrement, Id::PreDecrement, Class::Increment}},
    {"!", {Op::BoolTest, Id::Not, Class::PrefixOperator}},
    {"~", {Op::Complement, Id::Complement, Class::PrefixOperator}},
    {"*", {Op::Multiply, Id::Multiply, Class::BinaryOperator}},
    {"/", {Op::Divide, Id::Divide, Class::BinaryOperator}},
    {"%", {Op::Modulo, Id::Modulo, Class::BinaryOperator}},
    {"+", {Op::Add, Id::Add, Class::BinaryOperator}},
    {"-", {Op::Subtract, Id::Subtract, Class::BinaryOperator}},
    {"<<", {Op::ShiftLeft, Id::ShiftLeft, Class::BinaryOperator}},
    {">>", {Op::ShiftRight, Id::ShiftRight, Class::BinaryOperator}},
    {"<", {Op::Less, Id::Less, Class::BinaryOperator}},
    {">", {Op::Greater, Id::Greater, Class::BinaryOperator}},
    {"<=", {Op::LessEqual, Id::LessEqual, Class::BinaryOperator}},
    {">=", {Op::GreaterEqual, Id::GreaterEqual, Class::BinaryOperator}},
    {"==", {Op::Equal, Id::Equal, Class::BinaryOperator}},
    {"!=", {Op::NotEqual, Id::NotEqual, Class::BinaryOperator}},
    {"&", {Op::BitAnd, Id::BitAnd, Class::BinaryOperator}},
    {"^", {Op::BitXor, Id::BitXor, Class::BinaryOperator}},
    {"|", {Op::BitOr, Id::BitOr, Class::BinaryOperator}},
    {"&&", {Op::LogicalAnd, Id::LogicalAnd, Class::BinaryOperator}},
    {"||", {Op::LogicalOr, Id::LogicalOr, Class::BinaryOperator}},
    {"=", {Op::Assign, Id::Assign, Class::Assignment}},
    {";", {Op::None, Id::Semicolon, Class::Separator}},
    {",", {Op::AddArgument, Id::Comma, Class::Separator}},
};

// An empty text is refused, so a bare "0x" with nothing after the prefix is not a hexadecimal
// literal.
bool ConsistsOf(std::string_view text, std::string_view characters)
{
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

std::optional<ZRScriptToken> ClassifyLiteral(std::string_view text)
{
    // Only the opening quote and the length are tested; the tokenizer has already made sure that a
    // closing quote is there. The minimum of two characters also lets it cut off both quotes.
    if (text.size() >= 2 && text.starts_with('"'))
        return ZRScriptToken{Op::PushString, Id::StringLiteral, Class::Constant};
    // Must come before the decimal test, which would reject the x. The two forms push different
    // types: "0x10" selects PushULong, "16" selects PushLong.
    if (text.starts_with(kHexPrefix) && ConsistsOf(text.substr(kHexPrefix.size()), kHexDigits))
        return ZRScriptToken{Op::PushULong, Id::HexLiteral, Class::Constant};
    if (!ConsistsOf(text, kDigitsAndPoint))
        return std::nullopt;

    // The text now holds only digits and points, so the number of points decides: "12" is a long,
    // "1.5" a double, and "1.2.3" no literal at all.
    switch (std::ranges::count(text, '.')) {
    case 0: return ZRScriptToken{Op::PushLong, Id::DecimalLiteral, Class::Constant};
    case 1: return ZRScriptToken{Op::PushDouble, Id::PointLiteral, Class::Constant};
    default: return std::nullopt;
    }
}

} // namespace

ZRScriptToken LookupToken(std::string_view text)
{
    const auto* const fixed = std::ranges::find(kFixedTokens, text, &FixedToken::text);
    if (fixed != std::end(kFixedTokens))
        return fixed->token;
    // Malformed numbers such as "1.2.3" or "0xZZ" also arrive here and become names; they are not
    // rejected at this stage.
    return ClassifyLiteral(text).value_or(ZRScriptToken{Op::PushVariable, Id::Name, Class::Name});
}

} // namespace zrcm
