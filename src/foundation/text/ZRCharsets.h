#pragma once

#include "foundation/text/ZREncoding.h"
#include "platform/Charset.h"

#include <span>

namespace zrcm {

// Every character set that has an id, indexed by that id. The names are libiconv's; the code page is the
// nearest that Windows has.
std::span<const platform::Charset> ZRGetCharsets();

} // namespace zrcm
