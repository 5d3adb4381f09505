#include "foundation/net/ZRAddressText.h"

#include "foundation/net/ZRSocketAddress.h"
#include "foundation/text/ZRBoostWrapper.h"
#include "platform/Resolver.h"

#include <array>
#include <charconv>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kIPv4Pattern =
    R"(((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|0[1-9][0-9]|[1-9][0-9]|00[0-9]|0[0-9]|[0-9])\.){3})"
    R"((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|0[1-9][0-9]|[1-9][0-9]|00[0-9]|0[0-9]|[0-9]))";

// The grammar of RFC 3986: each place where "::" may stand, and a tail that may be IPv4.
constexpr ZR_CONST_STR kIPv6Pattern =
    R"((?:(?:(?:[0-9A-Fa-f]{1,4}:){6}|)"
    R"(::(?:[0-9A-Fa-f]{1,4}:){5}|)"
    R"([0-9A-Fa-f]{0,4}::(?:[0-9A-Fa-f]{1,4}:){4}|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,1}[0-9A-Fa-f]{1,4})?::(?:[0-9A-Fa-f]{1,4}:){3}|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,2}[0-9A-Fa-f]{1,4})?::(?:[0-9A-Fa-f]{1,4}:){2}|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,3}[0-9A-Fa-f]{1,4})?::(?:[0-9A-Fa-f]{1,4}:)|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,4}[0-9A-Fa-f]{1,4})?::))"
    R"((?:[0-9A-Fa-f]{1,4}:[0-9A-Fa-f]{1,4}|)"
    R"((?:[0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])\.)"
    R"((?:[0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])\.)"
    R"((?:[0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])\.)"
    R"((?:[0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5]))|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,5}[0-9A-Fa-f]{1,4})?::[0-9A-Fa-f]{1,4}|)"
    R"((?:(?:[0-9A-Fa-f]{1,4}:){0,6}[0-9A-Fa-f]{1,4})?::))";

uint32_t ByteAt(ZRBytesView bytes, size_t index)
{
    return index < bytes.size() ? bytes[index] : 0;
}

CZRString NetworkText(std::string_view address, std::string_view mask)
{
    CZRSocketAddress network(ZRSocketProtocol::Udp, address, 0);
    network.MakeNetworkAddress(mask);
    return network.GetHost();
}

} // namespace

std::string ZRIPv4Text(ZRBytesView bytes)
{
    std::string text;
    for (size_t i = 0; i < platform::kIPv4AddressSize; ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(ByteAt(bytes, i));
    }
    return text;
}

std::string ZRIPv6Text(ZRBytesView bytes)
{
    std::string text;
    for (size_t i = 0; i < platform::kIPv6AddressSize; i += 2) {
        if (i > 0)
            text += ':';
        const uint32_t group = ByteAt(bytes, i) << 8 | ByteAt(bytes, i + 1);
        std::array<char, 4> digits{};
        text.append(digits.data(),
                    std::to_chars(digits.data(), digits.data() + digits.size(), group, 16).ptr);
    }
    return text;
}

bool CZRSocketAddress::IsIPv4Literal(std::string_view text)
{
    return CZRBoostWrapper::RegexMatch(kIPv4Pattern, text);
}

bool CZRSocketAddress::IsIPv6Literal(std::string_view text)
{
    return CZRBoostWrapper::RegexMatch(kIPv6Pattern, text);
}

CZRString CZRSocketAddress::NormalizeIPv4Text(std::string_view text)
{
    if (!IsIPv4Literal(text))
        return kAnyIPv4Host;
    // The resolver is no help here: it takes a leading zero for octal.
    std::array<uint8_t, platform::kIPv4AddressSize> bytes{};
    for (uint8_t& byte : bytes) {
        std::from_chars(text.data(), text.data() + text.size(), byte);
        text.remove_prefix(text.find('.') + 1);
    }
    return ZRIPv4Text(bytes);
}

CZRString CZRSocketAddress::NormalizeIPv6Text(std::string_view text)
{
    const auto endpoint = IsIPv6Literal(text) ? platform::ParseNumericHost(text) : std::nullopt;
    if (!endpoint)
        return kAnyIPv6Host;
    return ZRIPv6Text(endpoint->address);
}

CZRString CZRSocketAddress::GetIPv4NetworkText(std::string_view address, std::string_view mask)
{
    return NetworkText(NormalizeIPv4Text(address), NormalizeIPv4Text(mask));
}

CZRString CZRSocketAddress::GetIPv6NetworkText(std::string_view address, std::string_view mask)
{
    return NetworkText(NormalizeIPv6Text(address), NormalizeIPv6Text(mask));
}

} // namespace zrcm
