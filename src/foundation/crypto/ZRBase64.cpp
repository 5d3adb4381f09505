#include "foundation/crypto/ZRBase64.h"

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"

#include <algorithm>
#include <array>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kCodecModule = "ZRMIME";

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupCharacters = 4;
constexpr size_t kLineBytes = 57;

constexpr uint8_t kNotBase64 = 0xFF;
constexpr auto kValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(kNotBase64);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    values[kPad] = 0;
    return values;
}();

void EncodeGroup(ZRBytesView group, std::string& text)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < kGroupBytes; ++i)
        bits = bits << 8 | (i < group.size() ? group[i] : 0U);
    for (size_t i = 0; i < kGroupCharacters; ++i)
        text += i <= group.size() ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : kPad;
}

// Appends the bytes that the characters give in full, and tells whether the text may go on. A pad
// among the first two characters counts as zero.
bool DecodeGroup(std::string_view group, ZRBytes& bytes)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < kGroupCharacters; ++i)
        bits = bits << 6 | (i < group.size() ? kValues[static_cast<uint8_t>(group[i])] : 0U);
    const size_t length = std::min(group.find(kPad, 2), group.size());
    for (size_t i = 0; i + 1 < length; ++i)
        bytes.push_back(static_cast<uint8_t>(bits >> (16 - 8 * i)));
    return length == kGroupCharacters;
}

CZRByteArray ReadWhole(IZRStream& input)
{
    CZRByteArray content;
    content.ReadStream(input);
    return content;
}

void WriteWhole(IZRStream& output, ZRBytesView bytes)
{
    CZRStreamOpener opener(output, ZR_OPEN_WRITE);
    output.Write(bytes);
    opener.Close();
}

} // namespace

std::string CZRBase64::Encode(ZRBytesView bytes)
{
    std::string text;
    text.reserve(GetEncodedSize(bytes.size()));
    Encode(bytes, text);
    return text;
}

size_t CZRBase64::GetEncodedSize(size_t byteCount)
{
    const size_t groups = (byteCount + kGroupBytes - 1) / kGroupBytes;
    return groups * kGroupCharacters + (byteCount / kLineBytes + 1) * kLineEnd.size();
}

void CZRBase64::Encode(ZRBytesView bytes, std::string& text)
{
    for (size_t done = 0; done < bytes.size();) {
        const ZRBytesView group = bytes.subspan(done, std::min(kGroupBytes, bytes.size() - done));
        EncodeGroup(group, text);
        done += group.size();
        if (done % kLineBytes == 0)
            text += kLineEnd;
    }
    text += kLineEnd;
}

std::optional<ZRBytes> CZRBase64::Decode(std::string_view text)
{
    ZRBytes bytes;
    bytes.reserve(text.size() / kGroupCharacters * kGroupBytes);
    std::string group;
    for (const char character : text) {
        if (character == '\r' || character == '\n')
            continue;
        if (kValues[static_cast<uint8_t>(character)] == kNotBase64)
            return std::nullopt;
        group += character;
        if (group.size() < kGroupCharacters)
            continue;
        if (!DecodeGroup(group, bytes))
            return bytes;
        group.clear();
    }
    DecodeGroup(group, bytes);
    return bytes;
}

void CZRBase64::Encode(IZRStream* pInput, IZRStream* pOutput)
{
    ZROperation(kCodecModule, [&] {
        if (!pInput || !pOutput)
            ZRRaise<EZRInvalidParamException>(kCodecModule);
        WriteWhole(*pOutput, ZRAsBytes(Encode(ReadWhole(*pInput).Bytes())));
    });
}

bool CZRBase64::Decode(IZRStream* pInput, IZRStream* pOutput)
{
    return ZROperation(kCodecModule, [&] {
        if (!pInput)
            ZRRaise<EZRInvalidParamException>(kCodecModule);
        const auto bytes = Decode(ZRAsText(ReadWhole(*pInput).Bytes()));
        if (bytes && pOutput)
            WriteWhole(*pOutput, *bytes);
        return bytes.has_value();
    });
}

} // namespace zrcm
