#pragma once

#include "mibproxy/ZRMIBRows.h"

#include <array>
#include <span>

namespace zrcm {

// The parts of a page printer that wear or fill up, in the order of the supplies table.
enum ZRPagePart : uint8_t {
    kBlackToner,
    kCyanToner,
    kMagentaToner,
    kYellowToner,
    kFuserOil,
    kWasteToner,
    kPhotoconductor,
    kBlackPhotoconductor,
    kCyanPhotoconductor,
    kMagentaPhotoconductor,
    kYellowPhotoconductor,
    kPagePartCount,
};

inline constexpr size_t kMaxPageTrays = 6;

using ZRPagePartNames = std::array<std::string_view, kPagePartCount>;

// Where a generation of page printers puts each value in its reply, and how its parts are listed. The
// reply's first byte names the format, so offset 0 serves for "not in this format".
struct ZRPageFormat
{
    using Offset = uint8_t;

    // A big-endian number.
    struct Number
    {
        Offset offset = 0;
        uint8_t width = 0;
        uint8_t factor = 1;
    };

    // True when the masked byte has the value.
    struct Flag
    {
        Offset offset = 0;
        uint8_t mask = 0;
        uint8_t value = 0;
    };

    struct Tray
    {
        Offset level = 0;
        Number capacity;
        Offset paperSize = 0;
        Offset paperType = 0;
    };

    // Which of the toners that the format has are listed, as supplies and as colorants.
    enum class Toners { All, Present, WithKnownLevel };

    Number ramSize;
    Number pageCount;
    std::array<Tray, kMaxPageTrays> trays;
    std::array<Offset, kPagePartCount> levels{};
    Flag duplexUnit;
    Flag extraBin;

    const ZRPagePartNames* pPartNames = nullptr;
    Toners toners = Toners::All;
    // The one photoconductor counts as a supply of black.
    bool photoconductorIsBlack = false;
    // The input table skips absent trays, where otherwise row k is tray k.
    bool skipsAbsentTrays = false;

    // The output bins are those whose capacity the reply gives, or else the ones named here, or else those
    // of the model's class.
    Offset faceDownCapacity = 0;
    Offset faceUpCapacity = 0;
    std::span<const ZRMIBOutput> bins;
    bool reportsSurplusBin = false;
};

// A format that is not known has no fields at all.
const ZRPageFormat& GetPageFormat(uint8_t code);
bool IsKnownPageFormat(const ZRPageFormat& format);

inline constexpr ZRMIBOutput kFaceDownBin = {"FD Tray", ZROutputFace::Down};
inline constexpr ZRMIBOutput kFaceUpBin = {"FU Tray", ZROutputFace::Up};

inline constexpr int32_t kUnknownPageClass = 17;
std::span<const ZRMIBOutput> GetPageClassBins(int32_t modelClass);

} // namespace zrcm
