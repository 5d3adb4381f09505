/*
 * Turns the text reply of a page printer into a status structure in two steps. DecodeHexReply
 * checks the frame and turns the hex digits into a block of bytes. ParsePageStatus then reads the
 * values at the offsets of a format, which must be the one that the block's first byte names.
 */
#include "mibproxy/page/ZRPageReply.h"

#include "foundation/text/ZRString.h"
#include "mibproxy/ZRMIBCodeTable.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kPrefix = "@QRL STATUS CODE=";
constexpr size_t kLineEndSize = 2;
constexpr ZRPageFormat::Number kStatusCode = {2, 2};

// One format has text of its own in the middle of the hex digits.
constexpr uint8_t kFormatWithText = 0x51;
constexpr ZRCodeRange kTextBytes = {20, 51};

constexpr uint8_t kUnknownMedia = 0xFF;

uint32_t Read(const ZRPageBlock& block, ZRPageFormat::Number field)
{
    uint32_t value = 0;
    // A width of 0 skips the loop and gives 0, as for a format without a page count. The bytes
    // 0x0F and 0xAA give 4010.
    for (const uint8_t byte : std::span(block).subspan(field.offset, field.width))
        value = value << 8 | byte;
    return value * field.factor;
}

bool Read(const ZRPageBlock& block, ZRPageFormat::Flag field)
{
    // The offset is tested first, since an absent flag has mask and value 0 and would otherwise
    // match whatever the byte holds.
    return field.offset != 0 && (block[field.offset] & field.mask) == field.value;
}

template <class Byte>
Byte ReadOr(const ZRPageBlock& block, ZRPageFormat::Offset offset, Byte otherwise)
{
    // For levels the cast to int8_t turns 0xFF into kLevelAbsent and 0xFE into kLevelUnknown.
    return offset != 0 ? static_cast<Byte>(block[offset]) : otherwise;
}

} // namespace

std::optional<ZRPageBlock> DecodeHexReply(std::string_view reply)
{
    if (!reply.starts_with(kPrefix) || reply.size() < kPrefix.size() + kLineEndSize)
        return std::nullopt;
    const std::string_view digits =
        reply.substr(kPrefix.size(), reply.size() - kPrefix.size() - kLineEndSize);

    ZRPageBlock block{};
    // An odd last digit is dropped, and digits beyond the block's 256 bytes are ignored.
    const size_t count = std::min(digits.size() / 2, block.size());
    for (size_t index = 0; index < count; ++index) {
        // Byte 0 is decoded in the first round, so the format is known before the text begins.
        // Skipped bytes stay 0.
        if (block[0] == kFormatWithText && kTextBytes.Contains(static_cast<int32_t>(index)))
            continue;
        const std::optional<uint8_t> high = ZRHexDigitValue(digits[2 * index]);
        const std::optional<uint8_t> low = ZRHexDigitValue(digits[2 * index + 1]);
        if (!high || !low)
            return std::nullopt;
        block[index] = static_cast<uint8_t>(*high << 4 | *low);
    }
    // The status code lies in bytes 2 and 3, so at least four bytes are needed.
    if (block[0] == 0 || count < kStatusCode.offset + kStatusCode.width)
        return std::nullopt;
    return block;
}

ZRPageStatus ParsePageStatus(const ZRPageBlock& block, const ZRPageFormat& format)
{
    ZRPageStatus status{
        .statusCode = static_cast<uint16_t>(Read(block, kStatusCode)),
        .pageCount = Read(block, format.pageCount),
        .hasDuplexUnit = Read(block, format.duplexUnit),
        .hasExtraBin = Read(block, format.extraBin),
        .faceDownCapacity = ReadOr<int8_t>(block, format.faceDownCapacity, 0),
        .faceUpCapacity = ReadOr<int8_t>(block, format.faceUpCapacity, 0),
    };
    std::ranges::transform(format.levels, status.levels.begin(),
                           [&](ZRPageFormat::Offset offset) { return ReadOr(block, offset, kLevelAbsent); });
    std::ranges::transform(format.trays, status.trays.begin(), [&](const ZRPageFormat::Tray& tray) {
        return ZRPageStatus::Tray{
            .level = ReadOr(block, tray.level, kLevelAbsent),
            .capacity = static_cast<int32_t>(Read(block, tray.capacity)),
            .media = {ReadOr<uint8_t>(block, tray.paperSize, 0), ReadOr<uint8_t>(block, tray.paperType, 0)},
        };
    });

    // For an unknown format ramMegabytes stays empty, which keeps it apart from a printer that
    // reports 0.
    if (IsKnownPageFormat(format)) {
        status.ramMegabytes = static_cast<int32_t>(Read(block, format.ramSize));
    } else {
        // Every printer has at least a tray and black toner.
        status.trays[0] = {kLevelUnknown, kMIBUnknown, {kUnknownMedia, kUnknownMedia}};
        status.levels[kBlackToner] = kLevelUnknown;
    }
    return status;
}

} // namespace zrcm
