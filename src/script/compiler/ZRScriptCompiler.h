#pragma once

#include <string_view>

namespace zrcm {

class CZRScriptCollection;
class IZRStream;

// Compiles script source, as docs/script-language.md describes it, into one image for each function.
class CZRScriptCompiler
{
public:
    // Files each function in `output`, replacing one of the same name. `scriptName` goes into the images and
    // into error reports. A closed stream is opened for reading and closed again. The first error raises
    // `EZRScriptCompileException`; the functions before it stay filed.
    void Compile(std::string_view scriptName, IZRStream& source, CZRScriptCollection& output) const;
};

} // namespace zrcm
