#include "modules/discovery/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::FromHex;
using test::ToHex;

constexpr std::string_view kRefused = "EZRInvalidParamException";

std::string List(const std::string& name, const std::string& letter, const std::string& selection)
{
    return "<PacketList name='" + name +
           "'><Function deviceType='01' function='0002' forceSetup='true' packetType='" + letter + "'>" +
           selection + "</Function></PacketList>";
}

// The same fields in a setting's request and in a query's reply.
class Fields : public test::ScriptedDevice
{
public:
    explicit Fields(const std::string& fields, const std::string& selection = {})
        : ScriptedDevice("<ZRPC><KeyProperty name='CipherType' propertyPath='CipherType'/>" +
                         List("Set", "S", selection) + List("List", "Q", selection) +
                         "<PacketFormat deviceType='01' function='0002'><SendDataFormat packetType='S'>" +
                         fields + "</SendDataFormat><RecvDataFormat>" + fields +
                         "</RecvDataFormat></PacketFormat></ZRPC>")
    {}

    // The request's data in hex, or the class of the exception.
    std::string Written()
    {
        const std::string failure = Call("Send", "Set");
        return failure.empty() ? ToHex(ZRBytesView(fake.Writes().back().bytes).subspan(14)) : failure;
    }

    std::string Read(const std::string& data)
    {
        fake.QueueReply(test::ZRPCDatagram("71 01 00 0002 0000 0000" + data));
        return Call();
    }
};

std::string Field(const std::string& name, const std::string& attributes, const std::string& children = {})
{
    return "<Field name='" + name + "' propertyPath='" + name + "' " + attributes + ">" + children +
           "</Field>";
}

// The field under test, and a byte that shows where it ended.
std::string FieldAndNext(const std::string& attributes, const std::string& children = {})
{
    return Field("A", attributes, children) + Field("Next", "type='Byte'");
}

std::string Packed(std::string_view hex)
{
    return ToHex(FromHex(hex));
}

TEST(ZRPCFields, WriteBackWhatTheyRead)
{
    const struct
    {
        std::string attributes, wire, value;
    } cases[] = {
        {"type='byte'", "C8", "byte 200"},
        {"type='Byte' size='3'", "07 0000", "byte 7"},
        {"type='Byte' offset='2'", "0000 07", "byte 7"},
        {"type='UShort'", "1234", "ushort 4660"},
        {"type='LEUShort'", "3412", "ushort 4660"},
        {"type='ULong'", "FFFFFFFE", "ulong 4294967294"},
        {"type='ByteArray' size='3'", "01 00 02", "bytes 010002"},
        {"type='NullByteArray'", "0102 00", "bytes 0102"},
        {"type='VarByteArray'", "0002 0001", "bytes 0001"},
        {"type='VarByteArray'", "0000", "bytes "},
        {"type='VarByteArrayBytePrefix'", "02 0001", "bytes 0001"},
        {"type='CipherKey'", "0001 AB", "bytes AB"},
        {"type='String' size='5'", "616263 0000", "text abc"},
        {"type='NullString'", "616263 00", "text abc"},
        {"type='VarString'", "0003 616263", "text abc"},
        {"type='VarStringBytePrefix'", "03 616263", "text abc"},
        {"type='LengthString'", "0005 616263", "text abc"},
        {"type='IPV4Address'", "0A000102", "address 10.0.1.2"},
        {"type='MACAddress'", "001122AABBCC", "text 001122AABBCC"},
        {"type='Other' size='2'", "0000", "empty"},
    };
    for (const auto& [attributes, wire, value] : cases) {
        SCOPED_TRACE(attributes);
        Fields fields(FieldAndNext(attributes));
        EXPECT_EQ(fields.Read(wire + "2A"), "");
        EXPECT_EQ(fields.Value("A"), value);
        EXPECT_EQ(fields.Value("Next"), "byte 42");
        EXPECT_EQ(fields.Written(), Packed(wire + "2A"));

        Fields unselected(FieldAndNext(attributes), "<FieldName name='Next' propertyPath='Moved'/>");
        EXPECT_EQ(unselected.Read(wire + "2A"), "");
        EXPECT_EQ(unselected.Value("A"), "<missing>");
        EXPECT_EQ(unselected.Value("Moved"), "byte 42");
    }
}

TEST(ZRPCFields, ReadOddAndShortReplies)
{
    const struct
    {
        std::string attributes, wire, value, next;
    } cases[] = {
        {"type='String' size='4'", "61 00 7878 2A", "text a", "byte 42"},
        {"type='LengthString'", "0000 2A", "text ", "byte 42"},
        {"type='LengthString'", "0001 2A", "text ", "byte 42"},
        {"type='NullString'", "6162", "text ab", "empty"},
        {"type='UShort' defaultValue='5'", "", "ushort 5", "empty"},
        {"type='VarByteArray' defaultValue='0A0B'", "", "bytes 0A0B", "empty"},
        {"type='NullString' defaultValue='none'", "", "text none", "empty"},
        {"type='IPV4Address' defaultValue='10.0.0.1'", "", "address 10.0.0.1", "empty"},
        {"type='MACAddress' defaultValue='001122AABBCC'", "", "empty", "empty"},
    };
    for (const auto& [attributes, wire, value, next] : cases) {
        SCOPED_TRACE(attributes);
        Fields fields(FieldAndNext(attributes));
        EXPECT_EQ(fields.Read(wire), "");
        EXPECT_EQ(fields.Value("A"), value);
        EXPECT_EQ(fields.Value("Next"), next);
    }
}

TEST(ZRPCFields, RefuseRepliesThatOverreach)
{
    const std::string cell = Field("Cell", "type='Byte'");
    const std::pair<std::string, std::string> cases[] = {
        {Field("A", "type='ULong'"), "010203"},
        {Field("A", "type='VarString'"), "0003 6162"},
        {Field("A", "type='MACAddress' size='2'"), "0102"},
        {Field("A", "type='IPV4Address'"), "0A00"},
        {Field("A", "type='ULong'", cell), "FFFFFFFF"},
        {Field("A", "type='UShort'", cell), "01F3"},
        {Field("A", "terminate='FF'", cell), "0102"},
        {Field("A", "terminate='FF'", Field("Still", "")), "01"},
    };
    for (const auto& [field, wire] : cases)
        EXPECT_EQ(Fields(field).Read(wire), kRefused) << field;
}

TEST(ZRPCFields, WriteValuesInTheirFormOrNothing)
{
    const struct
    {
        std::string attributes, value, wire;
    } cases[] = {
        {"type='String' size='2'", "abc", "6162"},
        {"type='MACAddress'", "00:11:22:aa:bb:cc", "001122AABBCC"},
        {"type='IPV4Address'", "10.0.0.1", "0A000001"},
        {"type='IPV4Address'", "fd00::1", std::string(kRefused)},
        {"type='VarStringBytePrefix'", std::string(256, 'x'), std::string(kRefused)},
        {"type='VarString'", std::string(497, 'x'), std::string(kRefused)},
        {"type='Byte' offset='2147483647'", "1", std::string(kRefused)},
    };
    for (const auto& [attributes, value, wire] : cases) {
        Fields fields(Field("A", attributes));
        fields.Set("A", CZRVariant(CZRString(value)));
        EXPECT_EQ(fields.Written(), wire) << attributes;
        EXPECT_EQ(fields.fake.Writes().empty(), wire == kRefused) << attributes;
    }

    Fields absent(Field("A", "type='IPV4Address'") + Field("B", "type='LengthString'") +
                  Field("C", "type='WEPKeyInfo'"));
    EXPECT_EQ(absent.Written(), Packed("00000000 0002 00000000"));
}

TEST(ZRPCFields, ReplaceTheRowsOfACountedGroup)
{
    const std::string group =
        FieldAndNext("type='Byte'", Field("Name", "type='NullString'") +
                                        Field("Sizes", "type='LEUShort'", Field("Size", "type='Byte'")));
    const std::string twoRows = "02  6100 0000  6200 0200 05 06  2A";
    Fields fields(group);
    EXPECT_EQ(fields.Read(twoRows), "");
    EXPECT_EQ(fields.Text("A.0.Name"), "a");
    EXPECT_EQ(fields.Text("A.1.Sizes.1.Size"), "6");
    EXPECT_EQ(fields.Written(), Packed(twoRows));

    fields.Set("A", CZRVariant(1));
    EXPECT_EQ(fields.Written(), Packed("01 6100 0000 2A"));
    EXPECT_EQ(fields.Read("00 2A"), "");
    EXPECT_EQ(fields.Value("A.0"), "<missing>");

    Fields unselected(group, "<FieldName name='Next'/>");
    EXPECT_EQ(unselected.Read(twoRows), "");
    EXPECT_EQ(unselected.Text("Next"), "42");
}

TEST(ZRPCFields, EndAGroupAtItsTerminator)
{
    Fields fields(FieldAndNext("terminate='ffff'", Field("Cell", "type='UShort'")));
    EXPECT_EQ(fields.Written(), "FFFF00");
    EXPECT_EQ(fields.Read("FF01 0002 FFFF 2A"), "");
    EXPECT_EQ(fields.Text("A.1.Cell"), "2");
    EXPECT_EQ(fields.Value("A.2"), "<missing>");

    fields.Set("A", CZRVariant(2));
    EXPECT_EQ(fields.Written(), Packed("FF01 0002 FFFF 2A"));
}

// Nothing sets a password, and a target's spare text is none.
TEST(ZRPCFields, EncodeTheEmptyPasswordAsTheDeviceAsks)
{
    const std::pair<int32_t, std::string_view> cases[] = {
        {0, ""}, {1, "\r\n"}, {2, "d41d8cd98f00b204e9800998ecf8427e"}, {3, ""}, {0xFFFF, ""},
    };
    Fields fields(Field("A", "type='Password'"));
    fields.Target().SetExtraText1("abc");
    for (const auto& [cipher, text] : cases) {
        fields.Set("CipherType", CZRVariant(cipher));
        const ZRBytes length = {0, static_cast<uint8_t>(text.size())};
        EXPECT_EQ(fields.Written(), ToHex(length) + ToHex(ZRAsBytes(text))) << cipher;
    }
}

TEST(ZRPCFields, WriteWEPKeysInSlotsOfTheFirstKeysLength)
{
    Fields fields(Field("A", "type='WEPKeyInfo'"));
    fields.Set("A.Empty", CZRVariant(""));
    fields.SetBytes("A.First", "0102");
    fields.SetBytes("A.Numbered.9", "030405");
    fields.SetBytes("A.Numbered.20", "06");
    EXPECT_EQ(fields.Written(), Packed("0201 03 02 0102 0304 0600"));
}

} // namespace
} // namespace zrcm
