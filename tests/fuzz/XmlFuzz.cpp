// Loads any bytes as XML. Whatever tree results, even of a failed load, must copy and save, and what a
// successful load saves must load again.

#include "foundation/error/ZROperation.h"
#include "xml/ZRXmlDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm;
    CZRXmlDocument document;
    const ZRFailure failure = ZRTry("fuzz", [&] { document.LoadText(ZRAsText({data, size})); });
    if (failure && !ZRAs<EZRXmlException>(failure))
        std::abort();

    document.SetFormatOutput(size % 2 == 0);
    CZRXmlDocument copy;
    if (!copy.CopyFrom(document).IsEqualNode(&document) || copy.SaveText() != document.SaveText())
        std::abort();

    CZRXmlDocument reloaded;
    if (!failure && ZRTry("fuzz", [&] { reloaded.LoadText(document.SaveText()); }))
        std::abort();
    return 0;
}
