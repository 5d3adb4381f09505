#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"
#include "framework/definitions/ZRDefineLoader.h"

namespace zrcm {

// Files the documents and scripts of a container, which must outlive the scripts. A bad header raises
// EZRUnsupportedException, a bad record EZRIOException with the path; what was filed before stays.
void ZRReadDefineContainer(ZRBytesView bytes, const CZRString& path, ZRDefineDocuments& documents,
                           CZRScriptCollection& scripts);

} // namespace zrcm
