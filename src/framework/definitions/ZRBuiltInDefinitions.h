#pragma once

#include "foundation/ZRTypes.h"

namespace zrcm {

// The container that the build packs from definitions/. Link zrcm_definitions to use it.
ZRBytesView ZRGetBuiltInDefinitions();

} // namespace zrcm
