#include "snmp/message/UsmMessage.h"

namespace zrcm::snmp {
namespace {

UsmParameters ReadParameters(const BerElement& wrapped)
{
    const auto [engineId, boots, time, userName, auth, priv] = BerElement::Parse(wrapped.contents).Split<6>();
    return {engineId.contents, boots.ToUInt32(), time.ToUInt32(),
            userName.contents, auth.contents,    priv.contents};
}

} // namespace

Asn1 UsmParameters::ToElement() const
{
    const Asn1 fields = Asn1::Sequence(Asn1::OctetString(engineId), Asn1(static_cast<int32_t>(boots)),
                                       Asn1(static_cast<int32_t>(time)), Asn1::OctetString(userName),
                                       Asn1::OctetString(authParams), Asn1::OctetString(privParams));
    return Asn1::OctetString(fields.Encode());
}

UsmMessage::UsmMessage(const BerElement& message) : encoding(message.encoding)
{
    const auto [msgVersion, globalData, securityParameters, msgData] = message.Split<4>();
    const auto [id, maxSize, msgFlags, model] = globalData.Split<4>();
    version = msgVersion.ToUInt32();
    msgId = id.ToInt32();
    flags = msgFlags.contents;
    securityModel = model.ToUInt32();
    security = ReadParameters(securityParameters);
    data = msgData;
}

} // namespace zrcm::snmp
