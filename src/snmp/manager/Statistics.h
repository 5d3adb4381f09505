#pragma once

#include <array>
#include <cstdint>

namespace zrcm::snmp {

// Groups and numbers count from 1.
struct Counter
{
    int32_t group = 0;
    int32_t number = 0;
};

// Group 1 follows the snmp group of MIB-II, then the usmStats of RFC 3414 and the counters of RFC 3412.
constexpr Counter kInPkts{1, 1};
constexpr Counter kOutPkts{1, 2};
constexpr Counter kInBadVersions{1, 3};
constexpr Counter kInBadCommunityNames{1, 4};
constexpr Counter kInASNParseErrs{1, 6};
constexpr Counter kInTooBigs{1, 8};
constexpr Counter kInNoSuchNames{1, 9};
constexpr Counter kInBadValues{1, 10};
constexpr Counter kInReadOnlys{1, 11};
constexpr Counter kInGenErrs{1, 12};
constexpr Counter kInGetRequests{1, 15};
constexpr Counter kInGetNexts{1, 16};
constexpr Counter kInSetRequests{1, 17};
constexpr Counter kInGetResponses{1, 18};
constexpr Counter kInTraps{1, 19};
constexpr Counter kOutGetRequests{1, 25};
constexpr Counter kOutGetNexts{1, 26};
constexpr Counter kOutSetRequests{1, 27};
constexpr Counter kOutGetResponses{1, 28};
constexpr Counter kInOutOfWindows{1, 34};
constexpr Counter kInWrongDigests{1, 37};
constexpr Counter kInDecryptionErrors{1, 38};
constexpr Counter kInUnknownSecurityModels{1, 39};
constexpr Counter kInInvalidMsgs{1, 40};
constexpr Counter kInUnknownPduHandlers{1, 41};

// Group 2 counts time-outs and the reasons for sending again.
constexpr Counter kReceiveTimeouts{2, 1};
constexpr Counter kResendsAfterTimeout{2, 2};
constexpr Counter kResendsAfterTooBig{2, 4};
constexpr Counter kResendsAfterTimeReport{2, 5};
constexpr Counter kResendsAfterOutOfWindow{2, 6};

// The counters of one manager. One that does not exist reads as 0 and cannot be changed.
class TarnSnmpStatistics
{
public:
    static constexpr int32_t kGroupCount = 2;
    static constexpr int32_t kGroupSize = 42;

    // Here, and only here, groups count from 0.
    static constexpr int32_t GetGroupSize(int32_t index)
    {
        return index >= 0 && index < kGroupCount ? kGroupSize : 0;
    }

    uint32_t Get(Counter counter) const { return Exists(counter) ? m_counters[IndexOf(counter)] : 0; }

    void Count(Counter counter)
    {
        if (Exists(counter))
            ++m_counters[IndexOf(counter)];
    }

    // Counting never stops; being enabled only allows single counters to be reset.
    void Enable(bool enabled) { m_enabled = enabled; }

    void Reset(Counter counter)
    {
        if (m_enabled && Exists(counter))
            m_counters[IndexOf(counter)] = 0;
    }

    void ResetAll() { m_counters = {}; }

private:
    static constexpr bool Exists(Counter counter)
    {
        return counter.group >= 1 && counter.number >= 1 && counter.number <= GetGroupSize(counter.group - 1);
    }

    static constexpr int32_t IndexOf(Counter counter)
    {
        return (counter.group - 1) * kGroupSize + counter.number - 1;
    }

    std::array<uint32_t, size_t{kGroupCount} * kGroupSize> m_counters{};
    bool m_enabled = false;
};

} // namespace zrcm::snmp
