#include "script/compiler/ZRScriptCompiler.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptException.h"
#include "script/compiler/ZRScriptFunctionParser.h"
#include "script/compiler/ZRScriptTokenizer.h"
#include "script/debug/ZRScrDbgFileInfo.h"
#include "script/debug/ZRScriptDebugger.h"

namespace zrcm {
namespace {

// Compiles the function whose return type is the current token.
void CompileFunction(CZRScriptTokenizer& tokens, CZRScriptCollection& output)
{
    const ZRScriptToken returnType = tokens.GetToken();
    if (returnType.kind != ZRTokenClass::TypeName && returnType.id != ZRTokenId::Void)
        tokens.Fail(ZRCompileError::NotVariableError);
    tokens.Expect(ZRTokenId::Name, ZRCompileError::NotFunctionNameError);
    const CZRString name(tokens.GetText());
    // A name is zero-ended text. One that a zero byte empties would be filed under a number, which names no
    // function.
    if (name.IsEmpty())
        ZRRaise<EZRInvalidParamException>(kScriptModule);

    CZRScriptImageBuilder image(name, tokens.GetScriptName(), static_cast<ZRVariantType>(returnType.id));
    CZRScriptFunctionParser(tokens, image).ParseFunction();

    CZRScript* pScript = output.Find(name);
    if (!pScript)
        pScript = output.Create(name);
    pScript->Load(image.WriteBinary(), false);
}

} // namespace

void CZRScriptCompiler::Compile(std::string_view scriptName, IZRStream& source,
                                CZRScriptCollection& output) const
{
    CZRScrDbgFileInfo* pFileInfo = ScriptDebugRegisterSource(scriptName, source);
    ZRFailure failure = ZRTry(kScriptModule, [&] {
        const CZRStreamOpener opener(source, ZR_OPEN_READ);
        CZRScriptTokenizer tokens(scriptName, source);
        while (tokens.NextSignificantToken())
            CompileFunction(tokens, output);
    });
    if (!failure)
        return;
    if (pFileInfo && ZRAs<EZRScriptCompileException>(failure))
        pFileInfo->SetLastError(*failure);
    ZRRethrow(std::move(failure));
}

} // namespace zrcm
