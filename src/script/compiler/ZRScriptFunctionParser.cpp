#include "script/compiler/ZRScriptFunctionParser.h"

#include "script/compiler/ZRScriptExpressionParser.h"
#include "script/compiler/ZRScriptTokenizer.h"

namespace zrcm {
namespace {

using Error = ZRCompileError;
using Id = ZRTokenId;
using Op = ZRScriptOpcode;

// Blocks are parsed by recursion on the host's stack.
constexpr int kMaxBlockDepth = 100;

} // namespace

CZRScriptFunctionParser::CZRScriptFunctionParser(CZRScriptTokenizer& tokens, CZRScriptImageBuilder& image)
    : m_tokens(tokens),
      m_image(image)
{}

void CZRScriptFunctionParser::ParseFunction()
{
    ParseParameters();
    m_tokens.Expect(Id::OpenBrace, Error::NotStartBlockError);
    ParseBlock(nullptr);

    if (m_image.GetReturnType() == ZRVariantType::Empty)
        EmitOp(Op::Return);
    else if (m_image.GetLastOpcode() != Op::ReturnValue)
        m_tokens.Fail(Error::NotReturnError);
}

void CZRScriptFunctionParser::ParseParameters()
{
    m_tokens.Expect(Id::OpenParenthesis, Error::NotStartPerError);
    for (bool first = true; !m_tokens.Accept(Id::CloseParenthesis, Error::NotEndPerError); first = false) {
        if (!first)
            m_tokens.Expect(Id::Comma, Error::NotConmaError);
        ParseParameter();
    }
}

void CZRScriptFunctionParser::ParseParameter()
{
    const ZRScriptToken type = m_tokens.Require(Error::NotEndPerError);
    if (type.kind != ZRTokenClass::TypeName)
        m_tokens.Fail(Error::NotVariableError);
    m_image.AddParameter(static_cast<ZRVariantType>(type.id), DeclareName(Error::NotParamNameError));
}

void CZRScriptFunctionParser::ParseBlock(Jumps* pBreaks)
{
    if (++m_blockDepth > kMaxBlockDepth)
        m_tokens.Fail(Error::SyntaxError);
    while (m_tokens.Require(Error::NotEndBlockError).id != Id::CloseBrace)
        ParseStatement(pBreaks);
    --m_blockDepth;
}

void CZRScriptFunctionParser::ParseStatement(Jumps* pBreaks)
{
    switch (m_tokens.GetToken().id) {
    case Id::If: ParseIf(pBreaks); break;
    case Id::For: ParseFor(); break;
    case Id::Break: ParseBreak(pBreaks); break;
    case Id::Return: ParseReturn(); break;
    case Id::OpenBrace: ParseBlock(pBreaks); break;
    default:
        if (m_tokens.GetToken().kind == ZRTokenClass::TypeName) {
            ParseDeclaration();
        } else {
            m_tokens.PushBack();
            ParseExpression(Id::Semicolon);
        }
    }
}

void CZRScriptFunctionParser::ParseDeclaration()
{
    const auto type = static_cast<ZRVariantType>(m_tokens.GetToken().id);
    EmitNameOp(type, DeclareName(Error::NotVariableNameError));
    m_tokens.Expect(Id::Semicolon, Error::NotSemicolonError);
}

void CZRScriptFunctionParser::ParseIf(Jumps* pBreaks)
{
    Jumps toEnd = {ParseIfPart(pBreaks)};
    bool hasPlainElse = false;
    while (m_tokens.Accept(Id::Else, Error::NotEndBlockError)) {
        const Id next = m_tokens.Require(Error::NotEndBlockError).id;
        if (next != Id::If && next != Id::OpenBrace)
            m_tokens.Fail(Error::SyntaxError);
        if (hasPlainElse)
            m_tokens.Fail(Error::DoubleElseError);

        if (next == Id::If) {
            toEnd.push_back(ParseIfPart(pBreaks));
        } else {
            hasPlainElse = true;
            ParseBlock(pBreaks);
            toEnd.push_back(EmitJump(Op::Jump));
        }
    }
    PatchTargets(toEnd);
}

// Returns the jump that leaves the chain after this part.
uint32_t CZRScriptFunctionParser::ParseIfPart(Jumps* pBreaks)
{
    m_tokens.Expect(Id::OpenParenthesis, Error::NotStartPerError);
    ParseExpression(Id::CloseParenthesis);
    const uint32_t toNextPart = EmitJump(Op::JumpIfFalse);

    m_tokens.Expect(Id::OpenBrace, Error::NotStartBlockError);
    ParseBlock(pBreaks);
    const uint32_t toEnd = EmitJump(Op::Jump);
    m_image.PatchTarget(toNextPart);
    return toEnd;
}

// The code keeps the order of the source, so the condition jumps over the step and the body jumps back to it.
void CZRScriptFunctionParser::ParseFor()
{
    m_tokens.Expect(Id::OpenParenthesis, Error::NotStartPerError);
    ParseExpression(Id::Semicolon);

    Jumps toEnd;
    const uint32_t condition = m_image.GetCodeSize();
    const bool hasCondition = ParseExpression(Id::Semicolon);
    if (hasCondition)
        toEnd.push_back(EmitJump(Op::JumpIfFalse));
    const uint32_t toBody = EmitJump(Op::Jump);

    const uint32_t step = m_image.GetCodeSize();
    ParseExpression(Id::CloseParenthesis);
    if (hasCondition)
        EmitJump(Op::Jump, condition);

    m_tokens.Expect(Id::OpenBrace, Error::NotStartBlockError);
    m_image.PatchTarget(toBody);
    ParseBlock(&toEnd);
    EmitJump(Op::Jump, step);
    PatchTargets(toEnd);
}

void CZRScriptFunctionParser::ParseBreak(Jumps* pBreaks)
{
    if (!pBreaks)
        m_tokens.Fail(Error::BadBreakError);
    m_tokens.Expect(Id::Semicolon, Error::SyntaxError);
    pBreaks->push_back(EmitJump(Op::Jump));
}

void CZRScriptFunctionParser::ParseReturn()
{
    if (m_image.GetReturnType() == ZRVariantType::Empty) {
        m_tokens.Expect(Id::Semicolon, Error::SyntaxError);
        EmitOp(Op::Return);
        return;
    }
    if (!ParseExpression(Id::Semicolon))
        m_tokens.Fail(Error::NotReturnValueError);
    EmitOp(Op::ReturnValue);
}

bool CZRScriptFunctionParser::ParseExpression(ZRTokenId terminator)
{
    const uint32_t start = m_image.GetCodeSize();
    CZRScriptExpressionParser(m_tokens, m_image).ParseExpression(terminator);
    return m_image.GetCodeSize() > start;
}

const std::string& CZRScriptFunctionParser::DeclareName(ZRCompileError errorIfMissing)
{
    m_tokens.Expect(Id::Name, errorIfMissing);
    const auto [name, isNew] = m_declaredNames.insert(m_tokens.GetText());
    if (!isNew)
        m_tokens.Fail(Error::DoubleNameError);
    return *name;
}

void CZRScriptFunctionParser::EmitOp(ZRScriptOpcode opcode)
{
    m_image.AppendInstruction({opcode, m_tokens.GetLine()});
}

void CZRScriptFunctionParser::EmitNameOp(ZRVariantType type, std::string_view name)
{
    CZRByteWriter operand;
    operand.WriteU32(m_image.AddString(name));
    operand.WriteU8(static_cast<uint8_t>(type));
    m_image.AppendInstruction({Op::Declare, m_tokens.GetLine(), operand.TakeBytes()});
}

uint32_t CZRScriptFunctionParser::EmitJump(ZRScriptOpcode opcode, uint32_t target)
{
    const uint32_t jump = m_image.GetCodeSize();
    CZRByteWriter operand;
    operand.WriteU32(target);
    m_image.AppendInstruction({opcode, m_tokens.GetLine(), operand.TakeBytes()});
    return jump;
}

void CZRScriptFunctionParser::PatchTargets(const Jumps& jumps)
{
    for (const uint32_t jump : jumps)
        m_image.PatchTarget(jump);
}

} // namespace zrcm
