#include "modules/discovery/ScriptedDevice.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "modules/discovery/slp/ZRMDSLP.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"

#include <map>

namespace zrcm::test {

ZRBytes FromHex(std::string_view hex)
{
    std::string digits(hex);
    std::erase(digits, ' ');
    ZRBytes bytes;
    for (size_t index = 0; index < digits.size(); index += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(index, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(ZRBytesView bytes)
{
    return std::string(ZRHexText(bytes, true));
}

std::string FailureClass(const std::function<void()>& body)
{
    const ZRFailure failure = ZRTry("test", body);
    return failure ? std::string(failure->GetClassName()) : std::string();
}

ZRBytes ZRPCDatagram(std::string_view hex)
{
    return FromHex(ToHex(ZRAsBytes("KALVO")) + std::string(hex));
}

ZRBytes SLPReply(ZRBytesView request, std::string_view attributes)
{
    constexpr size_t kOverhead = 21;
    constexpr size_t kXIDOffset = 10;
    CZRByteWriter reply;
    reply.WriteBytes(FromHex("02 07 00"));
    reply.WriteU16(static_cast<uint16_t>(kOverhead + attributes.size()));
    reply.WriteBytes(FromHex("0000 000000"));
    reply.WriteBytes(request.subspan(kXIDOffset, 2));
    reply.WriteBytes(FromHex("0002 656E 0000"));
    reply.WriteU16(static_cast<uint16_t>(attributes.size()));
    reply.WriteText(attributes);
    reply.WriteU8(0);
    return reply.TakeBytes();
}

ScriptedDevice::ScriptedDevice(std::string_view document, std::string_view scripts)
{
    const std::string module = document.find("<SLP") == std::string_view::npos ? "ZRMDZRPC" : "ZRMDSLP";
    std::string mapping = "<ModuleMapping>";
    for (const std::string method : {"Request", "Send", "Recv", "AttrRqst", "AttrRply"}) {
        mapping += "<Instance name='" + method + "' module='" + module + "' method='" + method + "'>" +
                   "<Instance name='Socket' module='Fake'/></Instance>";
    }
    mapping += "</ModuleMapping>";
    Add<CZRMDZRPC>("ZRMDZRPC").Add<CZRMDSLP>("ZRMDSLP").Load({document, mapping}, scripts);
}

std::string ScriptedDevice::Call(std::string_view method, std::string_view packetList)
{
    return FailureClass([&] { Run(method, packetList); });
}

std::string ScriptedDevice::Value(std::string_view path)
{
    using enum ZRVariantType;
    const std::map<ZRVariantType, std::string> names = {
        {Bool, "bool "},   {Byte, "byte "},   {UShort, "ushort "},         {Long, "long "},
        {ULong, "ulong "}, {String, "text "}, {SocketAddress, "address "},
    };

    const CZRTargetLock lock(Target());
    const CZRProperty* pProperty = lock.GetProperty(path);
    if (!pProperty)
        return "<missing>";
    if (pProperty->GetType() == Binary)
        return "bytes " + ToHex(pProperty->GetBinary());
    return pProperty->GetType() == Empty ? "empty" : names.at(pProperty->GetType()) + Text(path);
}

void ScriptedDevice::SetBytes(std::string_view path, std::string_view hex)
{
    CZRVariant value;
    value.SetBinary(FromHex(hex));
    Set(path, value);
}

} // namespace zrcm::test
