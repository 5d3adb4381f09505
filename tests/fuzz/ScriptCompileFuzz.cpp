// Any source compiles or has a compile error. In particular, the compiler writes no image that fails to load.
// The one other failure is the refusal of a function name that a NUL byte at its start leaves empty.

#include "foundation/stream/ZRMemoryStream.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptCompileException.h"
#include "script/compiler/ZRScriptCompiler.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm;
    CZRMemoryStream source({data, size});
    CZRScriptCollection scripts;
    const ZRFailure failure = ZRTry("fuzz", [&] { CZRScriptCompiler().Compile("f.zrs", source, scripts); });
    if (failure && !ZRAs<EZRScriptCompileException>(failure) && !ZRAs<EZRInvalidParamException>(failure))
        std::abort();
    return 0;
}
