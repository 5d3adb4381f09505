#include "modules/discovery/ScriptedDevice.h"

#include <algorithm>
#include <cstdlib>

using namespace zrcm;

namespace {

constexpr size_t kXIDOffset = 10;
constexpr size_t kXIDSize = 2;

constexpr std::string_view kDefinitions = R"(
    <SLP>
      <PacketList name="List"><AttrRqst name="Request"/></PacketList>
      <AttrRqst name="Request" serviceURL="service:x"/>
      <AttrRply>
        <Attr name="b" type="Boolean" propertyPath="B"/>
        <Attr name="i" type="Integer" propertyPath="I"/>
        <Attr name="s" type="String" propertyPath="S"/>
        <Attr name="o" type="Opaque" propertyPath="O"/>
        <Attr name="h" type="HexUInt32BE" propertyPath="H"/>
      </AttrRply>
    </SLP>)";

} // namespace

// The input arrives as a datagram with the right XID, and then as the attribute list of a sound reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::ScriptedDevice device(kDefinitions);
    device.fake.onWrite = [&](ZRBytesView request) {
        ZRBytes datagram(data, data + size);
        if (size >= kXIDOffset + kXIDSize)
            std::ranges::copy(request.subspan(kXIDOffset, kXIDSize), datagram.begin() + kXIDOffset);
        device.fake.QueueReply(datagram);
        device.fake.QueueReply(test::SLPReply(request, ZRAsText({data, size})));
    };

    // No datagram may raise, or anyone could end a search.
    const std::string failure = device.Call();
    if (!failure.empty() && failure != "EZRTimeoutException")
        std::abort();
    return 0;
}
