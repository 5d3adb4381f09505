#include "modules/transport/socket/ZRSockSettings.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"

#include <algorithm>
#include <limits>

namespace zrcm {
namespace {

template <class Value>
struct Word
{
    std::string_view text;
    Value value;
};

constexpr Word<ZRSocketMode> kModes[] = {
    {"single", ZRSocketMode::Single},
    {"multi", ZRSocketMode::Multi},
    {"multiSelect", ZRSocketMode::MultiSelect},
};

constexpr Word<ZRSocketProtocol> kProtocols[] = {
    {"udp", ZRSocketProtocol::Udp},
    {"tcp", ZRSocketProtocol::Tcp},
    {"ipx", ZRSocketProtocol::Ipx},
};

constexpr Word<ZRCastType> kCastTypes[] = {
    {"unicast", ZRCastType::Unicast},
    {"broadcast", ZRCastType::Broadcast},
    {"multicast", ZRCastType::Multicast},
};

// Overwrites settings with the constants that are there, and leaves the others alone.
class ConstantReader
{
public:
    explicit ConstantReader(const CZRModuleInstance& instance) : m_settings(instance) {}

    void Read(std::string_view name, CZRString& setting) const
    {
        setting = m_settings.GetConstText(name, setting);
    }

    void Read(std::string_view name, int32_t& setting) const
    {
        if (const auto text = m_settings.FindConst(name))
            setting = text->ToInt(0);
    }

    template <class Value, size_t Count>
    void Read(std::string_view name, Value& setting, const Word<Value> (&words)[Count]) const
    {
        const CZRString text = m_settings.GetConstText(name);
        for (const Word<Value>& word : words) {
            if (ZREqualsNoCase(text, word.text))
                setting = word.value;
        }
    }

private:
    CZRModuleSettings m_settings;
};

// Reads a call's value from its parameter or else, where a path is given, from the target.
class CallReader
{
public:
    explicit CallReader(const CZRModuleParamCollection& params)
        : m_params(params),
          m_target(params.GetTarget())
    {}

    int32_t GetInt(std::string_view name, int32_t constant, std::string_view path = {}) const
    {
        if (const CZRModuleParam* pParam = m_params.Find(name))
            return pParam->ToLong(constant);
        const CZRProperty* pProperty = m_target.GetProperty(path);
        return pProperty ? pProperty->ToLong(0) : constant;
    }

    // Read wide, so that a time of 2^31 ms or more is a long wait and not a negative one.
    int32_t GetTime(std::string_view name, int32_t constant) const
    {
        const CZRModuleParam* pParam = m_params.Find(name);
        const int64_t time = pParam ? pParam->ToInt64(constant) : constant;
        return static_cast<int32_t>(std::clamp<int64_t>(time, 0, std::numeric_limits<int32_t>::max()));
    }

    // Here an empty text yields to the next source.
    CZRString GetText(std::string_view name, const CZRString& constant, std::string_view path) const
    {
        const CZRVariant* const sources[] = {m_params.Find(name), m_target.GetProperty(path)};
        for (const CZRVariant* pSource : sources) {
            CZRString text = pSource ? pSource->ToString() : CZRString();
            if (!text.IsEmpty())
                return text;
        }
        return constant;
    }

private:
    const CZRModuleParamCollection& m_params;
    CZRTargetLock m_target;
};

std::string_view TtlName(ZRCastType castType)
{
    return castType == ZRCastType::Multicast ? "TTL_MULTI" : "TTL";
}

} // namespace

void ZRSockSettings::getConsts(const CZRModuleInstance& instance)
{
    constexpr ZRSockCallValues kDefaults;
    constants.ttl = kDefaults.ttl;
    constants.errorRetryCount = kDefaults.errorRetryCount;
    constants.errorRetryInterval = kDefaults.errorRetryInterval;

    const ConstantReader reader(instance);
    reader.Read("socketMode", mode, kModes);
    reader.Read("recvInterval", recvInterval);
    reader.Read("protocol", protocol, kProtocols);
    reader.Read("castType", castType, kCastTypes);
    reader.Read(TtlName(castType), constants.ttl);
    reader.Read("Error_65_RetryCount", constants.errorRetryCount);
    reader.Read("Error_65_RetryInterval", constants.errorRetryInterval);
    reader.Read("bindAddress", bindAddress);
    reader.Read("bindAddressPath", bindAddressPath);
    reader.Read("toAddressPath", toAddressPath);
    reader.Read("toPortPath", toPortPath);
    reader.Read("toAddress", toAddress);
    reader.Read("toPort", constants.toPort);
    reader.Read("fromAddressPath", fromAddressPath);
    reader.Read("fromPortPath", fromPortPath);
    reader.Read("port", localPort);
    reader.Read("timeout", constants.timeout);
    reader.Read("retry", constants.retry);
}

void ZRSockSettings::getParams(const CZRModuleInstance& instance)
{
    const CallReader reader(instance.GetParams());
    call.timeout = reader.GetTime("timeout", constants.timeout);
    call.retry = reader.GetInt("retry", constants.retry);
    call.errorRetryCount = reader.GetInt("Error_65_RetryCount", constants.errorRetryCount);
    call.errorRetryInterval = reader.GetTime("Error_65_RetryInterval", constants.errorRetryInterval);
    call.ttl = reader.GetInt(TtlName(castType), constants.ttl, "TTL");
    call.toPort = reader.GetInt("toPort", constants.toPort, toPortPath);
    bindAddress = reader.GetText("bindAddress", bindAddress, bindAddressPath);

    const CZRSocketAddress named(protocol, reader.GetText("toAddress", toAddress, toAddressPath),
                                 static_cast<uint32_t>(call.toPort));
    if (named.GetHost() != destination.GetHost() || named.GetPort() != destination.GetPort() ||
        named.GetProtocol() != destination.GetProtocol())
        destination = named;
}

} // namespace zrcm
