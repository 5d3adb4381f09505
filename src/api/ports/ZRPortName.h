#pragma once

#include "foundation/text/ZRString.h"

#include <optional>
#include <string_view>

namespace zrcm {

// The host that a port's name gives away, in upper case.
struct ZRPortHost
{
    CZRString host;
    // Set when the port is the path of a printer that the host shares.
    std::optional<CZRString> share;
};

// Whether the port is a parallel, USB or IEEE 1394 port of the computer it belongs to.
bool IsLocalPortName(std::string_view port);

// Reads LPR and TCP/IP paths, HTTP and IPP addresses, share paths and dotted addresses.
std::optional<ZRPortHost> ParsePortName(std::string_view port);

// The numeric address of a host, which may carry a port number; nothing for an unknown host. May block.
std::optional<CZRString> ResolveHost(std::string_view host);

// Whether the host has an IPv4 address. May block.
bool CanResolveHost(std::string_view host);

// The host in the spooler's name for a server, "\\HOST"; empty when the name has another form.
std::string_view GetServerHost(std::string_view server);

} // namespace zrcm
