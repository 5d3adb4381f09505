#pragma once

#include <string>

namespace zrcm {

class CZRDeviceInfo;

// The Capability document, from what discovery and identification have left in the device's target. With
// extended information and a location, a MIME document that holds the location follows the XML.
std::string WriteCapability(const CZRDeviceInfo& device, bool extendInfo);

} // namespace zrcm
