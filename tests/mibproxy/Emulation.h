/*
 * Builds status replies in the page printer, text and binary forms, and turns the tables that
 * result into short strings that tests can compare whole. Emulation takes its first reply in the
 * constructor and further ones through Update. Its table methods go through operator->, so they
 * need a reply that has parsed, while Condition works without one.
 */
#pragma once

#include "mibproxy/ZRMIBProxyStatus.h"

#include "foundation/text/ZRString.h"

#include <gmock/gmock.h>

#include <map>

namespace zrcm::test {

// A page printer's reply: 112 bytes, which are `fill` except for those given.
inline std::string PageReply(uint8_t format, uint16_t statusCode, const std::map<size_t, uint8_t>& bytes = {},
                             uint8_t fill = 0xFF)
{
    ZRBytes block(112, fill);
    block[0] = format;
    block[2] = static_cast<uint8_t>(statusCode >> 8);
    block[3] = static_cast<uint8_t>(statusCode);
    // These come last, so they can also replace the format and the status code. The code is stored
    // high byte first: 1500 is 0x05DC, so byte 2 is 05 and byte 3 is DC.
    for (const auto& [offset, value] : bytes)
        block.at(offset) = value;
    return std::string("@QRL STATUS CODE=").append(ZRHexText(block, true)).append("\r\n");
}

inline std::string TextReply(std::string_view fields)
{
    return std::string("@BDC ST\r\n").append(fields).append("\f");
}

// Each record is its type and then its data.
inline std::string BinaryReply(const std::vector<ZRBytes>& records)
{
    std::string body;
    for (const ZRBytes& record : records) {
        // The length leaves out the type byte, so the record {1, 4} becomes 1, 1, 4. A record
        // needs at least its type.
        body += {static_cast<char>(record[0]), static_cast<char>(record.size() - 1)};
        body += ZRAsText(record).substr(1);
    }
    // The total is sent low byte first with a high byte of zero, so the body must stay within 255
    // bytes.
    return "@BDC ST2\r\n" + std::string{static_cast<char>(body.size()), '\0'} + body;
}

// A printer that has sent a first reply, with its tables as short texts.
class Emulation : public CZRMIBProxyStatus
{
public:
    using Texts = std::vector<std::string>;

    explicit Emulation(std::string_view reply, const ZRMIBProxyModels& models = {})
        : CZRMIBProxyStatus({"MFG:Example;MDL:Model 1;", "00000"}, models)
    {
        // The result is dropped, so that a test can also start from a reply that doesn't parse.
        Update(reply);
    }

    const CZRMIBProxyEmulator* operator->() const
    {
        if (!GetEmulator())
            throw std::runtime_error("no reply has parsed");
        return GetEmulator();
    }

    Texts Inputs() const
    {
        return Describe((*this)->GetPrtInput(), [](auto& row) {
            return row.name + " " + Text(row.level) + "/" + Text(row.capacity);
        });
    }

    Texts Outputs() const
    {
        return Describe((*this)->GetPrtOutput(),
                        [](auto& row) { return Text(row.name) + " " + Text(row.capacity); });
    }

    Texts Supplies() const
    {
        return Describe((*this)->GetPrtMarkerSupplies(), [](auto& row) {
            return Text(row.description) + " " + Text(row.level) + " of " + Text(row.colorant);
        });
    }

    Texts Colorants() const
    {
        return Describe((*this)->GetPrtMarkerColorant(),
                        [](auto& row) { return Text(row.name) + " " + Text(row.tonality); });
    }

    Texts Inks() const
    {
        return Describe((*this)->GetPrtMarkerColor(), [](auto& row) {
            return Text(row.name) + " in " + Text(row.suppliesIndex) + " of " + Text(row.colorant);
        });
    }

    Texts Alerts() const
    {
        Texts texts;
        // Index 0 both starts the walk and ends it.
        for (int32_t index = 0; (index = (*this)->GetNextAlertIndex(index)) != 0;)
            texts.push_back(Text(index) + " " + Text((*this)->GetPrtAlert(index)->text));
        return texts;
    }

    // hrDeviceStatus, hrPrinterStatus and the error state.
    std::array<int32_t, 3> Condition() const
    {
        const ZRMIBCondition now = GetHrPrinter();
        return {static_cast<int32_t>(now.deviceStatus), static_cast<int32_t>(now.printerStatus),
                now.errorState};
    }

private:
    template <class Value>
    static std::string Text(const Value& value)
    {
        // An optional is a class too, so it must be tested for first. Enumerations fall through to
        // the last branch and show as their numbers.
        if constexpr (requires { value.has_value(); })
            return value ? Text(*value) : "none";
        else if constexpr (std::is_class_v<Value>)
            return std::string(value);
        else
            return std::to_string(static_cast<int32_t>(value));
    }

    static Texts Describe(const auto& rows, auto describe)
    {
        Texts texts(rows.size());
        std::ranges::transform(rows, texts.begin(), describe);
        return texts;
    }
};

} // namespace zrcm::test
