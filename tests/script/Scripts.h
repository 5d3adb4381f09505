#pragma once

#include "script/ZRScriptCollection.h"
#include "script/ZRScriptExtendIF.h"
#include "script/ZRScriptParams.h"

#include <string>
#include <string_view>

namespace zrcm::test {

// Compiles the source under the name "t.zrs".
void CompileInto(CZRScriptCollection& scripts, std::string_view source);

// "<type> <text>" for a value, with bytes in hex: "long 5", "binary 01AB", "empty".
std::string Describe(const CZRVariant& value);

// Runs a script and describes its result, or its error as "error <code> at <line>".
std::string Outcome(const CZRScript& script, const CZRScriptCollection* pScripts = nullptr,
                    IZRScriptExtendIF* pHost = nullptr);

// The outcome of the source's function "f".
std::string RunSource(std::string_view source, IZRScriptExtendIF* pHost = nullptr);

// The outcome of a function with that body, which ends by returning a value.
std::string RunBody(std::string_view body, IZRScriptExtendIF* pHost = nullptr);

// A host whose handlers the test registers.
class Host : public IZRScriptExtendIF
{
public:
    using IZRScriptExtendIF::IZRScriptExtendIF;
    using IZRScriptExtendIF::RegisterFunction;
    using IZRScriptExtendIF::RegisterVariable;

    CZRString Dump() const override { return {}; }
};

// Hex digits as bytes; blanks are ignored.
ZRBytes FromHex(std::string_view hex);

} // namespace zrcm::test
