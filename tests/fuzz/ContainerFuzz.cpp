// Loads any bytes as a definitions container. What can be saved must load again, and then save the same.

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRMemoryStream.h"
#include "framework/definitions/ZRDefineLoader.h"

#include <cstdlib>

namespace zrcm {
namespace {

ZRBytes Resave(ZRBytesView container)
{
    CZRDefineLoader loader;
    loader.LoadBinaryData(container);
    CZRMemoryStream saved;
    loader.SaveBinary(saved);
    return {saved.GetBytes().begin(), saved.GetBytes().end()};
}

} // namespace
} // namespace zrcm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm;
    ZRBytes saved;
    if (ZRTry("fuzz", [&] { saved = Resave({data, size}); }))
        return 0;

    // The first saving drops document names, which can reorder and fold the records.
    const ZRBytes settled = Resave(saved);
    if (Resave(settled) != settled)
        std::abort();
    return 0;
}
