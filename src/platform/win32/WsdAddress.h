#pragma once

#include <string>
#include <string_view>

namespace zrcm::platform {

// Asks a WSD port for its printer's PnP-X id, and Function Discovery for the address of the device with
// that id. Empty on any failure.
std::string FindWsdAddress(std::string_view port);

} // namespace zrcm::platform
