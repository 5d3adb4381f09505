#include "script/compiler/ZRScriptExpressionParser.h"

#include "foundation/text/ZRString.h"
#include "script/compiler/ZRScriptTokenizer.h"

#include <utility>

namespace zrcm {
namespace {

using Class = ZRTokenClass;
using Id = ZRTokenId;
using Op = ZRScriptOpcode;

bool IsPrefixOperator(Id id)
{
    return id >= Id::PreIncrement && id <= Id::Complement;
}

// True when a "+" or "-" after this token is a sign.
bool StartsOperand(const ZRScriptToken& token)
{
    switch (token.kind) {
    case Class::None:
    case Class::Separator:
    case Class::PrefixOperator:
    case Class::BinaryOperator:
    case Class::Assignment: return true;
    default: return token.id == Id::OpenParenthesis;
    }
}

bool BelongsToStatement(const ZRScriptToken& token)
{
    return token.kind == Class::Keyword || token.kind == Class::TypeName || token.kind == Class::Brace ||
           token.id == Id::Semicolon;
}

} // namespace

CZRScriptExpressionParser::CZRScriptExpressionParser(CZRScriptTokenizer& tokens, CZRScriptImageBuilder& image)
    : m_tokens(tokens),
      m_image(image)
{}

void CZRScriptExpressionParser::ParseExpression(ZRTokenId terminator)
{
    while (!IsEnd(m_tokens.Require(ZRCompileError::SyntaxError).id, terminator)) {
        ZRScriptToken token = m_tokens.GetToken();
        CheckSuccession(token);

        // Finding the role of a name looks at the next token, so its line and text are taken first.
        const uint32_t line = m_tokens.GetLine();
        ZRBytes operand = EncodeOperand(token.id);
        token = ResolveRole(token);
        Place(token, {token.opcode, line, std::move(operand)});
        m_previous = token;
    }
    Reduce(terminator);
}

bool CZRScriptExpressionParser::IsEnd(ZRTokenId id, ZRTokenId terminator) const
{
    const bool nested = !m_openCalls.empty();
    if (id == Id::CloseParenthesis && !nested) {
        if (id != terminator)
            m_tokens.Fail(ZRCompileError::PerCountError);
        return true;
    }
    if (id == Id::Semicolon && id == terminator) {
        if (nested)
            m_tokens.Fail(ZRCompileError::PerCountError);
        return true;
    }
    return false;
}

// Only "(" and "," care what precedes them. Refusing "(" where an operand is due rules out grouping.
void CZRScriptExpressionParser::CheckSuccession(const ZRScriptToken& token) const
{
    const bool operandIsDue = StartsOperand(m_previous) || IsPrefixOperator(m_previous.id);
    bool refused = BelongsToStatement(token);
    if (token.id == Id::Comma)
        refused = operandIsDue;
    else if (token.id == Id::OpenParenthesis)
        refused = operandIsDue || m_previous.kind == Class::Constant || m_previous.id == Id::CloseParenthesis;
    if (refused)
        m_tokens.Fail(ZRCompileError::SyntaxError);
}

ZRBytes CZRScriptExpressionParser::EncodeOperand(ZRTokenId id)
{
    const std::string& text = m_tokens.GetText();
    CZRByteWriter operand;
    switch (id) {
    case Id::DecimalLiteral: operand.Write(CZRString(text).ToLong()); break;
    case Id::HexLiteral: operand.WriteU32(CZRString(text).HexToUInt32().value_or(0)); break;
    case Id::PointLiteral: operand.Write(CZRString(text).ToDouble()); break;
    case Id::StringLiteral: operand.WriteU32(m_image.AddString(ZRInvertBits(text))); break;
    case Id::Name: operand.WriteU32(m_image.AddString(text)); break;
    default: break;
    }
    return operand.TakeBytes();
}

// Tells calls from variables, signs from sums and postfix from prefix. The token keeps its class.
ZRScriptToken CZRScriptExpressionParser::ResolveRole(ZRScriptToken token)
{
    if (token.id == Id::Name) {
        const bool isCall = m_tokens.Require(ZRCompileError::SyntaxError).id == Id::OpenParenthesis;
        m_tokens.PushBack();
        if (isCall)
            return {Op::Call, Id::Call, token.kind};
    } else if (StartsOperand(m_previous)) {
        if (token.id == Id::Add)
            return {Op::UnaryPlus, Id::UnaryPlus, token.kind};
        if (token.id == Id::Subtract)
            return {Op::Negate, Id::Negate, token.kind};
    } else if (m_previous.kind == Class::Name) {
        if (token.id == Id::PreIncrement)
            return {Op::PostIncrement, Id::PostIncrement, token.kind};
        if (token.id == Id::PreDecrement)
            return {Op::PostDecrement, Id::PostDecrement, token.kind};
    }
    return token;
}

void CZRScriptExpressionParser::Place(const ZRScriptToken& token, ZRScriptInstruction instruction)
{
    // The first of two prefix operators must wait: its operand is still to come.
    const bool continuesPrefix = IsPrefixOperator(token.id) && IsPrefixOperator(m_previous.id);
    const bool emitted = !continuesPrefix && Reduce(token.id);

    switch (token.id) {
    case Id::Comma: m_image.AppendInstruction(instruction); return;
    case Id::CloseParenthesis:
        if (m_openCalls.back() && emitted)
            m_image.AppendInstruction({Op::AddArgument, instruction.line});
        m_openCalls.pop_back();
        m_pending.pop_back();
        return;
    case Id::OpenParenthesis:
        m_openCalls.push_back(m_previous.id == Id::Call);
        if (m_openCalls.back())
            m_image.AppendInstruction({Op::PushFrame, instruction.line});
        break;
    default: break;
    }
    m_pending.push_back({token.id, std::move(instruction)});
}

// Emits what binds at least as tightly as the incoming token, down to the nearest "(". True if there was any.
bool CZRScriptExpressionParser::Reduce(ZRTokenId incoming)
{
    const size_t waiting = m_pending.size();
    while (!m_pending.empty() && m_pending.back().id != Id::OpenParenthesis &&
           m_pending.back().id <= incoming) {
        m_image.AppendInstruction(m_pending.back().instruction);
        m_pending.pop_back();
    }
    return m_pending.size() < waiting;
}

} // namespace zrcm
