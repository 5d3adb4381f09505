#pragma once

#include "platform/Endpoint.h"
#include "platform/SystemError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Host texts to addresses and back. None of this needs StartSockets.
namespace zrcm::platform {

// Whether the system has getaddrinfo. Every supported system does; tests switch it off to run the
// IPv4-only classic mode, and do so while no address or socket is in use.
bool IsResolverAvailable();
void SetResolverAvailable(bool available);

// The addresses of a host, best first and with port 0; an empty host gives the any-addresses. A
// numeric host is read on the spot, a name may block for as long as the name servers take. Either
// there is an address or an error, usually kErrorHostNotFound.
Result<std::vector<Endpoint>> Resolve(std::string_view host, AddressFamily family);

// Reads an IPv4 address in plain dotted decimal or an IPv6 address whose zone, if any, is a number.
std::optional<Endpoint> ParseNumericHost(std::string_view host);

// The system's text for an IP address: IPv6 is compressed and carries its zone. Empty on failure.
std::string FormatNumericHost(const Endpoint& endpoint);

} // namespace zrcm::platform
