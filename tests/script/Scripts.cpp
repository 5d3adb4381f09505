/*
 * Turns script source into short texts that tests can compare. Source is compiled into a
 * collection, the function f is run in a fresh frame, and its return value or error is described.
 * Compile errors keep their full text, while runtime script errors shrink to code and line.
 */
#include "script/Scripts.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "script/ZRScriptException.h"
#include "script/compiler/ZRScriptCompiler.h"
#include "support/Failures.h"

#include <array>

namespace zrcm::test {

void CompileInto(CZRScriptCollection& scripts, std::string_view source)
{
    CZRMemoryStream stream(ZRAsBytes(source));
    CZRScriptCompiler().Compile("t.zrs", stream, scripts);
}

std::string Describe(const CZRVariant& value)
{
    // The order must follow the numeric values of the variant types, since the type is the index:
    // long is entry 8. A value past the end makes at() throw.
    constexpr std::array kTypeNames = {"empty", "bool",   "char",   "byte",   "short", "ushort",
                                       "int",   "uint",   "long",   "ulong",  "int64", "uint64",
                                       "float", "double", "string", "binary", "time",  "address"};
    const std::string type = kTypeNames.at(static_cast<size_t>(value.GetType()));
    const CZRString text =
        value.GetType() == ZRVariantType::Binary ? ZRHexText(value.GetBinary(), true) : value.ToString();
    return text.IsEmpty() ? type : type + " " + text.GetBuffer();
}

std::string Outcome(const CZRScript& script, const CZRScriptCollection* pScripts, IZRScriptExtendIF* pHost)
{
    CZRScriptParams frame;
    const ZRFailure failure = ZRTry("test", [&] { script.Execute(frame, pScripts, pHost, nullptr); });
    // Failures of other classes keep their full text.
    if (const auto* pError = ZRAs<EZRScriptException>(failure)) {
        return "error " + std::to_string(static_cast<int>(pError->GetErrorCode())) + " at " +
               std::to_string(pError->GetScriptLine());
    }
    return failure ? failure->ToString().GetBuffer() : Describe(frame.GetReturnValue());
}

std::string RunSource(std::string_view source, IZRScriptExtendIF* pHost)
{
    CZRScriptCollection scripts;
    const std::string compileError = FailureText([&] { CompileInto(scripts, source); });
    // The source must define f, because the result of Find is dereferenced unchecked. Passing the
    // collection lets f call its neighbours.
    return compileError.empty() ? Outcome(*scripts.Find("f"), &scripts, pHost) : compileError;
}

std::string RunBody(std::string_view body, IZRScriptExtendIF* pHost)
{
    return RunSource("long f() { " + std::string(body) + " }", pHost);
}

ZRBytes FromHex(std::string_view hex)
{
    CZRString digits(hex);
    digits.Replace(" ", "");
    // The buffer sets how many bytes are filled, two digits each, so the digits should come in
    // pairs.
    ZRBytes bytes(digits.View().size() / 2);
    digits.HexToBinary(bytes);
    return bytes;
}

} // namespace zrcm::test
