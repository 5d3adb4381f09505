// The replies of inkjet and dot-matrix printers: "@BDC ST" with text fields, "@BDC ST2" with binary records.

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zrcm {

// What one reply says. Levels are percentages, or negative when they are not known.
struct ZRInkjetStatus
{
    // A cartridge of a text reply, with one bit for each ink that it holds.
    struct Cartridge
    {
        uint8_t code = 0;
        uint8_t colorant = 0;
        uint8_t inks = 0;
    };

    // An ink of a binary reply.
    struct InkItem
    {
        bool HasCartridgeToItself() const;

        uint8_t cartridgeCode = 0;
        uint8_t colorCode = 0;
        int8_t level = 0;
        uint8_t cartridgeNumber = 0; // from 1
    };

    struct Tray
    {
        uint8_t code = 0;
        int8_t millimeters = 0;
        int8_t levelCode = 0;
    };

    // The most items that a list may have.
    static constexpr size_t kMaxWarnings = 8;
    static constexpr size_t kMaxInkLevels = 7;
    static constexpr size_t kMaxSupplyLevels = 4;
    static constexpr size_t kMaxCartridges = 7;
    static constexpr size_t kMaxInkItems = 16;
    static constexpr size_t kMaxTrays = 6;

    bool isBinary = false;
    std::optional<uint8_t> status;
    std::optional<uint8_t> error;
    std::vector<uint8_t> warnings;
    std::vector<int8_t> inkLevels;
    std::vector<int8_t> supplyLevels;
    uint32_t pageCount = 0;
    std::optional<int8_t> levelA;
    std::optional<int8_t> levelB;
    uint8_t ramMegabytes = 0;
    std::vector<Cartridge> cartridges;
    std::vector<InkItem> inkItems;
    std::vector<Tray> trays;
    std::optional<uint8_t> markerTechnology;
};

inline constexpr std::string_view kTextReplyPrefix = "@BDC ST\r\n";
inline constexpr std::string_view kBinaryReplyPrefix = "@BDC ST2\r\n";

// Both take what follows the prefix, and give nothing when it is cut short. What they do not know they skip.
std::optional<ZRInkjetStatus> ParseTextStatus(std::string_view fields);
std::optional<ZRInkjetStatus> ParseBinaryStatus(std::string_view body);

// Whether a whole reply tells of ink; nothing when it is of neither form.
std::optional<bool> ReportsInk(std::string_view reply);

} // namespace zrcm
