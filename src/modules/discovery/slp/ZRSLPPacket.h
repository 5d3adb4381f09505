#pragma once

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/text/ZRString.h"

namespace zrcm {

inline constexpr ZR_CONST_STR kSLPModule = "ZRMDSLP";

// One SLP message, with access to the header of RFC 2608, section 8. Give it its capacity first.
//
// To build one: `InitHeader`, the setters with `SetLanguageTag` last, the body, `UpdateLength`. To read one,
// ask `HasHeader` first: the getters raise `EZRUnexpectedException` for a header that is not there.
class CZRSLPPacket final : public CZRByteArray
{
public:
    static constexpr uint8_t kVersion = 2;
    static constexpr uint8_t kAttrRqst = 6;
    static constexpr uint8_t kAttrRply = 7;

    static constexpr uint8_t kOverflowFlag = 0x80;
    static constexpr uint8_t kFreshFlag = 0x40;
    static constexpr uint8_t kRequestMulticastFlag = 0x20;

    // The header up to the language tag.
    static constexpr int32_t kFixedHeaderSize = 14;

    // A setter does this first if the packet has no header yet.
    void InitHeader();
    void SetFunctionID(uint8_t function);
    void SetFlags(uint8_t flags);
    void SetNextExtOffset(uint32_t offset);
    void SetXID(uint16_t xid);
    void SetLanguageTag(std::string_view tag);
    void AppendUInt16(uint16_t value);
    // The text's length in 16 bits, and then the text.
    void AppendString(std::string_view text);
    void UpdateLength();

    bool HasHeader() const;
    // Whether the reserved flags are clear. It needs the whole header, with the language tag.
    bool IsValidHeader() const;
    uint8_t GetVersion() const;
    uint8_t GetFunctionID() const;
    bool IsOverflow() const { return HasFlag(kOverflowFlag); }
    bool IsFresh() const { return HasFlag(kFreshFlag); }
    bool IsRequestMulticast() const { return HasFlag(kRequestMulticastFlag); }
    uint32_t GetNextExtOffset() const;
    uint16_t GetXID() const;
    uint16_t GetLanguageTagLength() const;
    CZRString GetLanguageTag() const;

    // What the header announces, which need not be what has arrived; `GetSize` is that.
    int32_t GetLength() const;
    int32_t GetHeaderLength() const { return kFixedHeaderSize + GetLanguageTagLength(); }
    int32_t GetBodyLength() const { return GetLength() - GetHeaderLength(); }
    int32_t GetSize() const { return CZRByteArray::GetLength(); }

    // A range of the body; a negative size means up to the end.
    ZRBytesView GetBody(int32_t offset = 0, int32_t size = -1) const;

private:
    // A big-endian number in the fixed header.
    struct Field
    {
        int32_t offset;
        int32_t size;
    };

    static constexpr Field kVersionField{0, 1};
    static constexpr Field kFunctionField{1, 1};
    static constexpr Field kLengthField{2, 3};
    static constexpr Field kFlagsField{5, 1};
    static constexpr Field kReservedField{6, 1};
    static constexpr Field kNextExtField{7, 3};
    static constexpr Field kXIDField{10, 2};
    static constexpr Field kTagLengthField{12, 2};

    uint32_t Get(Field field) const;
    void Set(Field field, uint32_t value);
    bool HasFlag(uint8_t flag) const { return (Get(kFlagsField) & flag) != 0; }
};

} // namespace zrcm
