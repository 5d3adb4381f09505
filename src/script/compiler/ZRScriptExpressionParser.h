#pragma once

#include "script/compiler/ZRScriptImageBuilder.h"
#include "script/compiler/ZRScriptToken.h"

#include <vector>

namespace zrcm {

class CZRScriptTokenizer;

// Compiles one expression. Operands and operators alike wait on a stack until a token that binds no tighter
// arrives, which leaves them in the code in postfix order.
class CZRScriptExpressionParser
{
public:
    CZRScriptExpressionParser(CZRScriptTokenizer& tokens, CZRScriptImageBuilder& image);

    // Consumes the expression, which may be empty, and its terminator: ";" or ")".
    void ParseExpression(ZRTokenId terminator);

private:
    struct Pending
    {
        ZRTokenId id;
        ZRScriptInstruction instruction;
    };

    bool IsEnd(ZRTokenId id, ZRTokenId terminator) const;
    void CheckSuccession(const ZRScriptToken& token) const;
    ZRBytes EncodeOperand(ZRTokenId id);
    ZRScriptToken ResolveRole(ZRScriptToken token);
    void Place(const ZRScriptToken& token, ZRScriptInstruction instruction);
    bool Reduce(ZRTokenId incoming);

    CZRScriptTokenizer& m_tokens;
    CZRScriptImageBuilder& m_image;
    std::vector<Pending> m_pending;
    // For each open parenthesis, whether it holds the arguments of a call.
    std::vector<bool> m_openCalls;
    ZRScriptToken m_previous;
};

} // namespace zrcm
