#pragma once

#include "support/Framework.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm::test {

// Blanks are skipped.
ZRBytes FromHex(std::string_view hex);
std::string ToHex(ZRBytesView bytes);

// The class of the exception that the body raises; empty when it raises none.
std::string FailureClass(const std::function<void()>& body);

// A ZRPC datagram from all that follows its magic, in hex.
ZRBytes ZRPCDatagram(std::string_view hex);
// An SLP attribute reply to the request, in English and without an error.
ZRBytes SLPReply(ZRBytesView request, std::string_view attributes);

// ZRPC or SLP above the fake socket. There is a function for each method, of the method's name.
class ScriptedDevice : public Framework
{
public:
    // The document's root element says which protocol it is.
    explicit ScriptedDevice(std::string_view document, std::string_view scripts = {});

    // Runs a packet list, and returns the class of the exception, if any.
    std::string Call(std::string_view method = "Request", std::string_view packetList = "List");

    // A property's type and text, with bytes in hex: "ushort 5". It may also be "empty" or "<missing>".
    std::string Value(std::string_view path);
    void SetBytes(std::string_view path, std::string_view hex);
};

} // namespace zrcm::test
