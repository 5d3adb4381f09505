// Runs any direct request document through the SNMP module, whose agent answers every name it is asked for
// with a value of each kind in turn. Refusing a document is fine; crashing, hanging or leaking is not.

#include "modules/snmp/ZRMDSNMP.h"
#include "snmp/message/Pdu.h"
#include "support/Framework.h"

namespace zrcm {
namespace {

using namespace snmp;

constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Request" module="ZRMDSNMP" method="Request"><Instance name="Socket" module="Fake"/></Instance>
    </ModuleMapping>)";

Asn1 ValueOfKind(size_t kind)
{
    switch (kind % 6) {
    case 0: return Asn1(-5);
    case 1: return Asn1::OctetString(ZRAsBytes("text\0"));
    case 2: return Asn1::Oid("1.3.6.1.4.1");
    case 3: return {ZRAsBytes("\x0A\x00\x00"), TagOfType(kTypeIpAddress), ClassOfType(kTypeIpAddress)};
    case 4: return {uint64_t{1} << 40, TagOfType(kTypeCounter64), ClassOfType(kTypeCounter64)};
    default: return {TagOfType(kTypeNoSuchObject), ClassOfType(kTypeNoSuchObject), false};
    }
}

// Answers in the request's own version and community.
ZRBytes Echo(ZRBytesView datagram)
{
    const BerElement message = BerElement::Parse(datagram);
    const auto [version, community, request] = message.Split<3>();
    const ReceivedPdu pdu(request);
    Asn1 varBinds = Asn1::Sequence();
    CBerReader reader(pdu.varBinds.contents);
    for (BerElement varBind = reader.Next(); varBind.IsPresent(); varBind = reader.Next()) {
        // The next object lies one arc deeper, until the name grows too long to be one.
        Asn1 name(varBind.Split<1>()[0].encoding);
        if (pdu.tag == kPduGetNext)
            name.SetContents(name.GetContents() + Binary(1, 1));
        varBinds.AppendElement(Asn1::Sequence(name, ValueOfKind(varBinds.GetElementCount())));
    }
    const Binary answer = Asn1::Sequence(Asn1(version.encoding), Asn1(community.encoding),
                                         MakePdu(kPduResponse, pdu.requestId, 0, 0, varBinds))
                              .Encode();
    const ZRBytesView bytes = answer;
    return {bytes.begin(), bytes.end()};
}

class DirectAgent
{
public:
    DirectAgent()
    {
        m_framework.Add<CZRMDSNMP>("ZRMDSNMP").Load({"<SNMP/>", kMapping});
        m_framework.Controller().SetConst("snmpVersion", "1");
        m_framework.fake.onWrite = [this](ZRBytesView datagram) {
            m_framework.fake.QueueReply(Echo(datagram));
        };
    }

    void Run(std::string_view document)
    {
        [[maybe_unused]] const ZRFailure failure =
            ZRTry("fuzz", [&] { m_framework.Run("Request", document); });
    }

private:
    test::Framework m_framework;
};

} // namespace
} // namespace zrcm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zrcm::DirectAgent agent;
    agent.Run(zrcm::ZRAsText({data, size}));
    return 0;
}
