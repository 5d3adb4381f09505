#include "modules/discovery/ScriptedDevice.h"

#include <cstdlib>
#include <string>

using namespace zrcm;

namespace {

// The result code chooses among the layouts: groups, plain fields, and one that names the device.
constexpr std::string_view kDefinitions = R"(
    <ZRPC>
      <KeyProperty name="MACAddress" propertyPath="MAC"/>
      <KeyProperty name="EncryptionMode" propertyPath="Mode"/>
      <KeyProperty name="DeviceNumber" propertyPath="Number"/>
      <KeyProperty name="EncryptionType" propertyPath="Type"/>
      <PacketList name="List">
        <Function deviceType="01" function="0002" packetType="Q" saveDeviceNumber="true"/>
      </PacketList>
      <PacketFormat deviceType="01" function="0002" propertyPath="Result" forceEncrypts="%">
        <RecvDataFormat>
          <Field name="A" type="ULong" propertyPath="A">
            <Field name="B" type="LengthString" propertyPath="B"/>
            <Field name="C" type="Byte" propertyPath="C"><Field name="D" type="UShort" propertyPath="D"/></Field>
          </Field>
          <Field name="E" terminate="FFFF" propertyPath="E">
            <Field name="F" terminate="FF"><Field name="G" type="NullString" propertyPath="G"/></Field>
          </Field>
        </RecvDataFormat>
        <RecvDataFormat result="0001">
          <Field name="A" type="VarStringBytePrefix" propertyPath="A"/>
          <Field name="B" type="VarByteArray" propertyPath="B"/>
          <Field name="C" type="IPV4Address" propertyPath="C" defaultValue="0.0.0.0"/>
          <Field name="D" type="String" size="4" offset="20" propertyPath="D"/>
        </RecvDataFormat>
        <RecvDataFormat result="0002"><Field name="A" type="MACAddress" propertyPath="A"/></RecvDataFormat>
      </PacketFormat>
    </ZRPC>)";

} // namespace

// The first byte chooses the cipher and the cast type, and the rest is the datagram: bit 2 whether the
// format forces the cipher of the type, bits 0 and 3 the type, bits 4 and 5 the mode, bit 1 a broadcast and
// bit 7 ARC4.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string definitions(kDefinitions);
    definitions.replace(definitions.find('%'), 1, (data[0] & 4) != 0 ? "false" : "true");
    test::ScriptedDevice device(definitions);
    device.Set("MAC", CZRVariant("001122AABBCC"));
    device.Set("Type", CZRVariant((data[0] & 1) | (data[0] & 8) >> 2));
    device.Set("Mode", CZRVariant(data[0] >> 4 & 3));
    device.Set("Number", CZRVariant(data[0] & 0x80));
    device.api.SetConst("unicast", (data[0] & 2) != 0 ? "false" : "true");
    device.fake.QueueReply(ZRBytesView(data, size).subspan(1));

    const std::string failure = device.Call();
    if (!failure.empty() && failure != "EZRTimeoutException" && failure != "EZRErrorResultException" &&
        failure != "EZRInvalidParamException")
        std::abort();
    return 0;
}
