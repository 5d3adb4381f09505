#include "api/ports/ZRPortName.h"

#include "foundation/net/ZRSocketAddress.h"
#include "platform/Resolver.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kLocalPortPrefixes[] = {"LPT", "QBUSB", "USB", "KV1394_", "KVS_LPT", "KV1394D3_"};
constexpr std::string_view kServerPrefix = R"(\\)";
constexpr ptrdiff_t kDotsOfAnAddress = 3;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view Before(std::string_view text, char separator)
{
    return text.substr(0, text.find(separator));
}

std::string_view After(std::string_view text, std::string_view separator)
{
    return text.substr(text.find(separator) + separator.size());
}

std::string_view LastPathElement(std::string_view path)
{
    return path.substr(path.rfind('\\') + 1);
}

// The colons of an IPv6 address do not begin a port number.
std::string_view WithoutPortNumber(std::string_view host)
{
    if (host.starts_with('['))
        return Before(host.substr(1), ']');
    return CZRSocketAddress::IsIPv6Literal(Before(host, '%')) ? host : Before(host, ':');
}

std::optional<CZRString> LookUp(std::string_view host, platform::AddressFamily family)
{
    if (host.empty() || host.starts_with(kServerPrefix))
        return std::nullopt;
    const auto endpoints = platform::Resolve(host, family);
    if (endpoints.error != platform::kNoError)
        return std::nullopt;
    const CZRString address = platform::FormatNumericHost(endpoints.value.front());
    return address.IsEmpty() ? std::nullopt : std::optional(address);
}

} // namespace

bool IsLocalPortName(std::string_view port)
{
    return std::ranges::any_of(kLocalPortPrefixes,
                               [&](std::string_view prefix) { return port.starts_with(prefix); });
}

std::optional<ZRPortHost> ParsePortName(std::string_view port)
{
    const CZRString upperCase = CZRString(port).ToUpper();
    const std::string_view name = upperCase;

    if (Contains(name, R"(\\KALVO_LPR\)") || Contains(name, R"(\\KALVO_TCPIP_PRINTERS\)")) {
        const std::string_view host = LastPathElement(name);
        return ZRPortHost{host.substr(0, host.rfind('(')), std::nullopt};
    }
    if (Contains(name, "HTTP://") || Contains(name, "IPP://"))
        return ZRPortHost{WithoutPortNumber(Before(After(name, "//"), '/')), std::nullopt};
    if (Contains(name, kServerPrefix)) {
        const std::string_view path = After(name, kServerPrefix);
        if (!Contains(path, "\\"))
            return std::nullopt;
        return ZRPortHost{path.substr(0, path.rfind('\\')), LastPathElement(path)};
    }
    if (std::ranges::count(name, '.') >= kDotsOfAnAddress)
        return ZRPortHost{Contains(name, ",") ? Before(name, ',') : WithoutPortNumber(name), std::nullopt};
    return std::nullopt;
}

std::optional<CZRString> ResolveHost(std::string_view host)
{
    using platform::AddressFamily;
    return LookUp(Contains(host, ".") ? WithoutPortNumber(host) : host,
                  CZRSocketAddress::IsAddrInfoAvailable() ? AddressFamily::Unspecified : AddressFamily::IPv4);
}

bool CanResolveHost(std::string_view host)
{
    return LookUp(Before(host, ':'), platform::AddressFamily::IPv4).has_value();
}

std::string_view GetServerHost(std::string_view server)
{
    return server.starts_with(kServerPrefix) ? server.substr(kServerPrefix.size()) : std::string_view();
}

} // namespace zrcm
