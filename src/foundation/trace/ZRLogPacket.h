#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/trace/ZRTrace.h"

#include <optional>

namespace zrcm {

class CZRByteReader;
class CZRDateTime;

enum class ZRLogKind : uint16_t { None, Start, Stop, Attach, Notify, Trace, Value, Text, BareText };

// Who wrote a record, when and where. The two texts are cut to 255 bytes.
struct ZRLogOrigin
{
    uint64_t timeStamp = 0; // CZRDateTime::GetRawValue
    uint32_t processId = 0;
    uint32_t threadId = 0;
    std::string_view moduleName;
    std::string_view fileName;
    uint16_t line = 0;
};

// What opens a log. The first two of the caller's texts have 1 to 255 bytes; only the third may be empty.
struct ZRLogStart
{
    std::string_view firstText;
    std::string_view executablePath;
    std::string_view secondText;
    std::string_view thirdText;
};

// One trace call. The block is text, except for a dump.
struct ZRLogTrace
{
    ZRTraceKind kind{};
    uint8_t level = 0;
    std::string_view block;
    std::optional<std::string_view> secondText;
};

// One record of the log, or nothing. Its numbers are little-endian, and each text follows its length:
//
//   kind (2), record length (4), time stamp (8), flags (2), process id (4), thread id (4),
//   module name (1 + n), file name (1 + n), line (2), data (2 + n)
//
// In a raw record, which flag 0 marks, everything after the flags is raw data. What the readers give points
// into the packet, and is zero or empty where the packet has no such field.
class CZRLogPacket
{
public:
    static constexpr uint32_t kRawFlag = 0;

    CZRLogPacket() = default;
    // Stays empty where Create would fail.
    CZRLogPacket(ZRLogKind kind, const ZRLogOrigin& origin, ZRBytesView data = {})
    {
        Create(kind, origin, data);
    }

    // The builders fill an empty packet. They refuse a field that is too long for its length, or empty when
    // it must not be, and then leave the packet as it was.
    bool Create(ZRLogKind kind, const ZRLogOrigin& origin, ZRBytesView data = {});
    bool BuildStartRecord(const ZRLogOrigin& origin, const ZRLogStart& start);
    bool BuildRecord(const ZRLogOrigin& origin, const ZRLogTrace& trace);
    bool BuildBinaryRecord(const ZRLogOrigin& origin, ZRTraceKind kind, uint8_t level, ZRBytesView bytes);
    bool BuildValueRecord(uint16_t value);
    bool BuildTextRecord(const ZRLogOrigin& origin, std::string_view text);
    bool BuildBareTextRecord(std::string_view text);

    // Take a received record if its lengths agree. LoadCopy drops the present record either way. LoadAttach
    // needs an empty packet, and takes the buffer only when it succeeds.
    bool LoadCopy(ZRBytesView record);
    bool LoadAttach(ZRBytes& record);
    ZRBytes Detach();
    void Clear() { m_record.clear(); }

    bool IsFlagSet(uint32_t bit) const;
    // False, and nothing changes, when the record would not be valid afterwards.
    bool SetFlag(uint32_t bit, bool value);
    bool IsRaw() const { return IsFlagSet(kRawFlag); }

    ZRBytesView GetBuffer() const { return m_record; }
    uint32_t GetLength() const { return static_cast<uint32_t>(m_record.size()); }
    ZRBytesView GetRawData() const { return GetFields().rawData; }
    uint32_t GetRawDataLength() const { return static_cast<uint32_t>(GetRawData().size()); }

    ZRLogKind GetKind() const { return GetFields().kind; }
    CZRDateTime GetTimeStamp() const;
    uint32_t GetProcessId() const { return GetFields().origin.processId; }
    uint32_t GetThreadId() const { return GetFields().origin.threadId; }
    std::string_view GetModuleName() const { return GetFields().origin.moduleName; }
    std::string_view GetFileName() const { return GetFields().origin.fileName; }
    uint16_t GetLine() const { return GetFields().origin.line; }
    ZRBytesView GetData() const { return GetFields().data; }
    uint16_t GetDataLength() const { return static_cast<uint16_t>(GetData().size()); }

    // These give nothing for another kind, for an empty data part, and when a length inside it passes its
    // end.
    std::optional<ZRLogStart> ReadStartRecord() const;
    std::optional<uint16_t> ReadValueRecord() const;
    std::optional<std::string_view> ReadTextRecord() const { return ReadText(ZRLogKind::Text); }
    std::optional<std::string_view> ReadBareTextRecord() const { return ReadText(ZRLogKind::BareText); }

    // Ever more of a trace record: kind and level (zero for an empty data part), the block, the second text.
    std::optional<ZRLogTrace> ReadTraceKind() const;
    std::optional<ZRLogTrace> ReadTraceBlock() const;
    std::optional<ZRLogTrace> ReadTraceText() const { return ReadTraceBlock(); }
    std::optional<ZRLogTrace> ReadTraceTexts() const;

private:
    struct Fields
    {
        ZRLogKind kind = ZRLogKind::None;
        uint16_t flags = 0;
        ZRLogOrigin origin;
        ZRBytesView data;
        ZRBytesView rawData;
    };

    static std::optional<Fields> Parse(ZRBytesView record);
    Fields GetFields() const { return Parse(m_record).value_or(Fields()); }
    CZRByteReader ReadData(ZRLogKind kind) const;
    std::optional<std::string_view> ReadText(ZRLogKind kind) const;

    ZRBytes m_record;
};

} // namespace zrcm
