#include "platform/Resolver.h"

#include "platform/Socket.h"
#include "platform/bsd/NativeAddress.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>

namespace zrcm::platform {
namespace {

using Endpoints = Result<std::vector<Endpoint>>;

constexpr char kZoneSeparator = '%';

std::atomic<bool> g_resolverAvailable = true;

// Keeps Winsock started for one look-up, whoever else starts or stops it meanwhile.
class SocketsInUse
{
public:
    SocketsInUse() : m_error(StartSockets()) {}
    ~SocketsInUse()
    {
        if (!m_error)
            StopSockets();
    }
    SocketsInUse(const SocketsInUse&) = delete;
    SocketsInUse& operator=(const SocketsInUse&) = delete;

    SystemError GetError() const { return m_error; }

private:
    SystemError m_error;
};

Endpoints LookUp(const std::string& host, AddressFamily family)
{
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE;
    hints.ai_family = ToNativeFamily(family);
    hints.ai_socktype = SOCK_DGRAM; // Any one type, or each address would come once for each.
    addrinfo* pFirst = nullptr;
    if (const int error = getaddrinfo(host.empty() ? nullptr : host.c_str(), "0", &hints, &pFirst))
        return {{}, TranslateResolverError(error)};

    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> chain(pFirst, freeaddrinfo);
    Endpoints endpoints;
    for (const addrinfo* pRecord = pFirst; pRecord; pRecord = pRecord->ai_next)
        endpoints.value.push_back(FromNativeAddress(pRecord->ai_addr));
    endpoints.error = pFirst ? kNoError : kErrorHostNotFound;
    return endpoints;
}

Endpoints LookUpClassic(const std::string& host)
{
    uint32_t address = host.empty() ? 0 : inet_addr(host.c_str());
    if (address == INADDR_NONE) {
        // The answer lies in a buffer that all threads share.
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        const hostent* pEntry = gethostbyname(host.c_str()); // NOLINT(concurrency-mt-unsafe)
        if (!pEntry || pEntry->h_addrtype != AF_INET || !pEntry->h_addr_list[0])
            return {{}, kErrorHostNotFound};
        std::memcpy(&address, pEntry->h_addr_list[0], sizeof address);
    }
    Endpoint endpoint{AddressFamily::IPv4};
    std::memcpy(endpoint.address.data(), &address, sizeof address);
    return {{endpoint}};
}

} // namespace

bool IsResolverAvailable()
{
    return g_resolverAvailable;
}

void SetResolverAvailable(bool available)
{
    g_resolverAvailable = available;
}

Result<std::vector<Endpoint>> Resolve(std::string_view host, AddressFamily family)
{
    if (host.find('\0') != std::string_view::npos)
        return {{}, kErrorHostNotFound};
    if (const auto endpoint = ParseNumericHost(host)) {
        if (family != AddressFamily::Unspecified && family != endpoint->family)
            return {{}, kErrorHostNotFound};
        return {{*endpoint}};
    }

    const SocketsInUse sockets;
    if (sockets.GetError())
        return {{}, sockets.GetError()};
    return IsResolverAvailable() ? LookUp(std::string(host), family) : LookUpClassic(std::string(host));
}

std::optional<Endpoint> ParseNumericHost(std::string_view host)
{
    const bool ipv6 = host.find(':') != std::string_view::npos;
    Endpoint endpoint{ipv6 ? AddressFamily::IPv6 : AddressFamily::IPv4};
    if (const size_t zone = host.find(kZoneSeparator); ipv6 && zone != std::string_view::npos) {
        const char* pEnd = host.data() + host.size();
        const auto [pRest, error] = std::from_chars(host.data() + zone + 1, pEnd, endpoint.scopeId);
        if (error != std::errc() || pRest != pEnd)
            return std::nullopt;
        host = host.substr(0, zone);
    }
    if (inet_pton(ToNativeFamily(endpoint.family), std::string(host).c_str(), endpoint.address.data()) != 1)
        return std::nullopt;
    return endpoint;
}

std::string FormatNumericHost(const Endpoint& endpoint)
{
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (!inet_ntop(ToNativeFamily(endpoint.family), endpoint.address.data(), text.data(), text.size()))
        return {};
    std::string host = text.data();
    if (endpoint.scopeId != 0)
        host += kZoneSeparator + std::to_string(endpoint.scopeId);
    return host;
}

} // namespace zrcm::platform
