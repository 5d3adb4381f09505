#pragma once

#include "foundation/ZRTypes.h"
#include "framework/definitions/ZRDefineLoader.h"

namespace zrcm {

// The container of the documents, in the order of their names, and then the scripts. What the format cannot
// hold raises EZRInvalidParamException (a name that is empty or over 255 bytes, a value or text over 65535)
// or EZRMemoryAllocException (over 65536 distinct strings in a document).
ZRBytes ZRWriteDefineContainer(const ZRDefineDocuments& documents, const CZRScriptCollection& scripts);

} // namespace zrcm
