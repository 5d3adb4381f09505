// Any image is refused, runs to its end, or fails with a script error.

#include "foundation/bytes/ZRByteReader.h"
#include "script/ZRScript.h"
#include "script/ZRScriptException.h"
#include "script/ZRScriptImage.h"
#include "script/ZRScriptParams.h"

#include <cstdlib>

namespace zrcm {
namespace {

// A script has no budget of time or memory, so only those are run that cannot loop, and that are too short
// to double a text very often.
constexpr size_t kMaxRunSize = 600;
constexpr size_t kCodeOffsetField = 22;

// Looks at every byte, since a jump may land inside an instruction.
bool MayJumpBack(ZRBytesView image)
{
    const ZRBytesView code = image.subspan(CZRByteReader(image.subspan(kCodeOffsetField)).ReadU32());
    for (size_t position = 0; position < code.size(); ++position) {
        CZRByteReader instruction(code.subspan(position));
        const auto opcode = static_cast<ZRScriptOpcode>(instruction.ReadU8());
        const bool isJump = opcode == ZRScriptOpcode::Jump || opcode == ZRScriptOpcode::JumpIfFalse;
        if (isJump && instruction.ReadU32() <= position && instruction.IsOk())
            return true;
    }
    return false;
}

void LoadAndRun(ZRBytesView image)
{
    CZRScript script;
    script.Load(image, true);
    if (image.size() > kMaxRunSize || MayJumpBack(image))
        return;
    CZRScriptParams frame;
    frame.AddNew()->SetString("192.168.0.1");
    script.Execute(frame, nullptr, nullptr, nullptr);
}

} // namespace
} // namespace zrcm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm;
    const ZRFailure failure = ZRTry("fuzz", [&] { LoadAndRun({data, size}); });
    if (failure && !ZRAs<EZRScriptException>(failure))
        std::abort();
    return 0;
}
