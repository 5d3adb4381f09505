#include "modules/transport/Hex.h"
#include "modules/transport/local/ZRLocalCommandData.h"
#include "modules/transport/local/ZRLocalDataFormat.h"
#include "support/Failures.h"
#include "support/Framework.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {
namespace {

using namespace test;
using Type = ZRVariantType;

std::string Field(const std::string& path, const std::string& type, const std::string& more = "")
{
    return "<Field name='F' propertyPath='" + path + "' type='" + type + "' " + more + "/>";
}

CZRLocalDataFormat Layout(const std::string& fields, const std::string& attributes = "")
{
    CZRXmlDocument document;
    document.LoadText("<Layout " + attributes + ">" + fields + "</Layout>");
    CZRLocalDataFormat layout;
    layout.Analyzes(*document.GetDocumentElement());
    return layout;
}

class LocalFields : public testing::Test
{
protected:
    LocalFields() { framework.Load({"<ModuleMapping/>"}); }

    std::string Encode(const CZRLocalDataFormat& layout)
    {
        return Hex(layout.MakeCommandData(&framework.Target()).Bytes());
    }

    void Decode(const CZRLocalDataFormat& layout, std::string_view reply, uint32_t rowCount = 0)
    {
        framework.Target().GetProperties().RemoveAllChildren();
        layout.ExpandCommandData(CZRLocalCommandData(FromHex(reply)), &framework.Target(), rowCount);
    }

    Type TypeOf(std::string_view path) { return ZRReadProperty(&framework.Target(), path).GetType(); }

    // Bytes in hex, and anything else as text.
    std::string Show(std::string_view path)
    {
        const CZRVariant value = ZRReadProperty(&framework.Target(), path);
        return value.GetType() == Type::Binary ? Hex(value.GetBinary()) : framework.Text(path);
    }

    Framework framework;
};

TEST_F(LocalFields, WriteEachTypeWithoutALengthPrefix)
{
    const struct
    {
        const char* path;
        const char* type;
        const char* more;
        std::string alone;
        // What comes between it and a following field.
        std::string padding;
    } kCases[] = {
        {"Number", "Byte", "", "02", ""},
        {"Number", "ushort", "", "01 02", ""},
        {"Number", "ULong", "", "00 00 01 02", ""},
        {"Number", "UShort", "size='1'", "01", ""},
        {"Number", "UShort", "size='3'", "01 02 00", ""},
        {"Negative", "Integer", "", "FF FF FF FE", ""},
        {"Text", "ByteArray", "size='5'", "61 62 63", " 00 00"},
        {"Text", "OctetString", "size='2'", "61 62", ""},
        {"Text", "NullByteArray", "", "61 62 63 00", ""},
        {"Text", "NullString", "", "61 62 63 00", ""},
        {"Text", "VarByteArray", "", "61 62 63", ""},
        {"Number", "VarString", "", "32 35 38", ""},
        {"Text", "LengthString", "", "61 62 63", ""},
        {"Missing", "VarString", "", "", "00 00"},
    };
    framework.Set("Number", CZRVariant(258));
    framework.Set("Negative", CZRVariant(-2));
    framework.Set("Text", CZRVariant("abc"));
    for (const auto& [path, type, more, alone, padding] : kCases) {
        const std::string field = Field(path, type, more);
        EXPECT_EQ(Encode(Layout(field)), alone) << field;
        EXPECT_EQ(Encode(Layout(field + Field("Negative", "Byte"))), alone + padding + " FE") << field;
    }
    EXPECT_EQ(framework.Text("Missing"), "<missing>");
    EXPECT_EQ(Encode(Layout(Field("Number", "Byte"), "table='true'")), "");
}

TEST_F(LocalFields, ACommandTooLargeToBuildIsNoEmptyCommand)
{
    const std::string huge = Field("A", "ByteArray", "size='2000000000'");
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { Encode(Layout(huge + huge)); }));
}

TEST_F(LocalFields, ReadEachTypeAndGoOnBehindIt)
{
    const struct
    {
        const char* type;
        const char* more;
        std::string bytes;
        Type stored;
        const char* value;
    } kCases[] = {
        {"Byte", "", "85", Type::Byte, "133"},
        {"Byte", "size='2'", "05 06", Type::Byte, "5"},
        {"UShort", "", "01 02", Type::UShort, "258"},
        {"ULong", "", "FF FF FF FE", Type::ULong, "4294967294"},
        {"Integer", "", "FF FF FF FE", Type::Int, "-2"},
        {"ByteArray", "size='3'", "01 00 02", Type::Binary, "01 00 02"},
        {"NullByteArray", "", "01 02 00", Type::Binary, "01 02"},
        {"VarByteArray", "", "00 02 00 01", Type::Binary, "00 01"},
        {"VarByteArray", "", "00 00", Type::Binary, ""},
        {"OctetString", "size='4'", "61 62 00 78", Type::String, "ab"},
        {"NullString", "", "61 00", Type::String, "a"},
        {"VarString", "", "00 02 61 62", Type::String, "ab"},
        {"LengthString", "", "00 04 61 62", Type::String, "ab"},
        {"LengthString", "", "00 01", Type::String, ""},
        {"LengthString", "", "00 00", Type::String, ""},
    };
    for (const auto& [type, more, bytes, stored, value] : kCases) {
        SCOPED_TRACE(type + (" " + bytes));
        Decode(Layout(Field("A.Value", type, more) + Field("Next", "Byte")), bytes + " 07 EE");
        EXPECT_EQ(TypeOf("A.Value"), stored);
        EXPECT_EQ(Show("A.Value"), value);
        EXPECT_EQ(Show("Next"), "7");
    }
}

TEST_F(LocalFields, PastTheEndOfTheReplyTakeTheirDefaults)
{
    Decode(Layout(Field("Bad..Path", "Byte") + Field("Text", "NullString") +
                  Field("Number", "ULong", "defaultValue='10'") +
                  Field("Bytes", "VarByteArray", "defaultValue='0A0B0C'") +
                  Field("Word", "VarString", "defaultValue='none'") + Field("Nothing", "Integer")),
           "FF 61 62");
    EXPECT_EQ(Show("Text"), "ab");
    EXPECT_EQ(TypeOf("Number"), Type::ULong);
    EXPECT_EQ(Show("Number"), "10");
    EXPECT_EQ(Show("Bytes"), "0A 0B 0C");
    EXPECT_EQ(Show("Word"), "none");
    EXPECT_EQ(Show("Nothing"), "");
}

TEST_F(LocalFields, AFieldCutShortFailsAndKeepsThoseBeforeIt)
{
    const std::pair<const char*, std::string> kCases[] = {
        {"ULong", "00 01"},           {"ByteArray", "01 02"},       {"VarString", "00"},
        {"VarByteArray", "FF FF 01"}, {"LengthString", "00 04 61"},
    };
    for (const auto& [type, bytes] : kCases) {
        const CZRLocalDataFormat layout = Layout(Field("First", "Byte") + Field("Second", type, "size='4'"));
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { Decode(layout, "09 " + bytes); })) << type;
        EXPECT_EQ(Show("First"), "9");
    }
}

TEST_F(LocalFields, ATableHasNoMoreRowsThanTheCountOrTheReply)
{
    const CZRLocalDataFormat table = Layout(Field("P", "Byte") + Field("Q", "Byte"), "table='true'");
    const std::pair<uint32_t, std::string> kCases[] = {
        {0, "<missing> <missing> <missing>"}, {1, "2 <missing> <missing>"}, {0x7FFFFFFF, "2 3 <missing>"}};
    for (const auto& [rowCount, expected] : kCases) {
        Decode(table, "01 02 03 04", rowCount);
        EXPECT_EQ(Show("Q.1") + " " + Show("P.2") + " " + Show("P.3"), expected);
    }

    Decode(Layout(Field("P", "Byte", "size='0'"), "table='true'"), "01", 0x7FFFFFFF);
    EXPECT_EQ(Show("P.2"), "<missing>");
}

} // namespace
} // namespace zrcm
