#pragma once

#include "script/ZRScriptCompileException.h"
#include "script/compiler/ZRScriptImageBuilder.h"
#include "script/compiler/ZRScriptToken.h"

#include <set>
#include <string>
#include <vector>

namespace zrcm {

class CZRScriptTokenizer;

// Compiles the parameters and the statements of one function.
class CZRScriptFunctionParser
{
public:
    CZRScriptFunctionParser(CZRScriptTokenizer& tokens, CZRScriptImageBuilder& image);

    // Consumes everything from the "(" after the function's name to the "}" that ends it.
    void ParseFunction();

private:
    // The code offsets of jumps whose target is not yet known.
    using Jumps = std::vector<uint32_t>;

    void ParseParameters();
    void ParseParameter();
    // `pBreaks` collects the breaks of the innermost loop, and is null outside a loop.
    void ParseBlock(Jumps* pBreaks);
    void ParseStatement(Jumps* pBreaks);
    void ParseDeclaration();
    void ParseIf(Jumps* pBreaks);
    uint32_t ParseIfPart(Jumps* pBreaks);
    void ParseFor();
    void ParseBreak(Jumps* pBreaks);
    void ParseReturn();
    // False for an empty expression.
    bool ParseExpression(ZRTokenId terminator);
    // Reads the name that follows a type.
    const std::string& DeclareName(ZRCompileError errorIfMissing);

    void EmitOp(ZRScriptOpcode opcode);
    void EmitNameOp(ZRVariantType type, std::string_view name);
    // Returns the jump's code offset.
    uint32_t EmitJump(ZRScriptOpcode opcode, uint32_t target = 0);
    void PatchTargets(const Jumps& jumps);

    CZRScriptTokenizer& m_tokens;
    CZRScriptImageBuilder& m_image;
    // Parameters and variables share one scope for the whole function.
    std::set<std::string> m_declaredNames;
    int m_blockDepth = 0;
};

} // namespace zrcm
