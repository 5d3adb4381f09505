#pragma once

#include "snmp/ber/Asn1.h"
#include "snmp/records/TarnOid.h"

#include <optional>

namespace zrcm::snmp {

// The error status of a varbind: the error-status of the response (RFC 3416) or one of the library's own.
constexpr int32_t kStatusUnset = -1; // no response yet, or it stands behind the varbind that failed
constexpr int32_t kStatusNoError = 0;
constexpr int32_t kStatusTooBig = 1;
constexpr int32_t kStatusNoSuchName = 2;
constexpr int32_t kStatusBadValue = 3;
constexpr int32_t kStatusReadOnly = 4;
constexpr int32_t kStatusGenErr = 5;
constexpr int32_t kStatusCommitFailed = 14;
constexpr int32_t kStatusUndoFailed = 15;
constexpr int32_t kStatusNoSuchObject = kTypeNoSuchObject; // these three come with the value INTEGER 0
constexpr int32_t kStatusNoSuchInstance = kTypeNoSuchInstance;
constexpr int32_t kStatusEndOfMibView = kTypeEndOfMibView;
constexpr int32_t kStatusNotSet = 200;         // another varbind of the Set failed
constexpr int32_t kStatusNoValue = 201;        // a later varbind failed
constexpr int32_t kStatusIllegalMessage = 202; // only messages that had to be refused have come

// A variable binding: a name, a value, and what the response said about them.
class CTarnMibObj
{
public:
    CTarnMibObj() = default;
    explicit CTarnMibObj(CTarnOid name, Asn1 value = Asn1::Null())
        : m_name(std::move(name)),
          m_value(std::move(value))
    {}

    void CopyFrom(const CTarnMibObj& other) { *this = other; }

    const CTarnOid& GetOid() const { return m_name; }
    void SetOid(const CTarnOid& name) { m_name = name; }
    void SetOid(std::string_view name) { m_name.Assign(name); }

    const Asn1& GetValue() const { return m_value; }
    uint32_t GetType() const { return m_value.GetType(); }
    uint32_t GetValueLength() const { return static_cast<uint32_t>(m_value.GetContents().GetSize()); }

    // The length octets of the value read as one number, 200 giving 0x81C8: as the agent sent them, which may
    // be more than were needed, or the shortest for a value that was set here or whose length took more than
    // four octets.
    uint32_t GetLengthField() const;
    void SetReceivedLengthField(uint32_t field) { m_receivedLengthField = field; }

    // A setter answers kBadParameter for a type that it does not take, and then changes nothing.
    void SetNull()
    {
        m_value = Asn1::Null();
        m_receivedLengthField.reset();
        m_unreadable = false;
    }
    Result SetIntegerValue(uint32_t type, int32_t value);
    // INTEGER, Counter32, Gauge32 or TimeTicks.
    Result SetUnsignedValue(uint32_t type, uint32_t value);
    // OCTET STRING, IpAddress or Opaque; only the first may be empty.
    Result SetOctetValue(uint32_t type, ZRBytesView value);
    Result SetOidValue(uint32_t type, const CTarnOid& value);
    Result SetCounter64Value(uint32_t type, uint64_t value);

    // A getter answers kWrongType for a value of another type, and then leaves its argument alone.
    Result GetIntegerValue(int32_t& value) const;
    // Counter32, Gauge32 or TimeTicks, but not INTEGER.
    Result GetUnsignedValue(uint32_t& value) const;
    Result GetOctetValue(CTarnOctetString& value) const;
    Result GetOidValue(CTarnOid& value) const;
    Result GetCounter64Value(uint64_t& value) const;

    // The agent sent a value that cannot be read as its type, a number too wide for it, say. The varbind
    // stands as noSuchInstance of its name, and its name is the agent's.
    bool IsUnreadable() const { return m_unreadable; }
    void SetUnreadable() { m_unreadable = true; }

    int32_t GetErrorStatus() const { return m_errorStatus; }
    void SetErrorStatus(int32_t status) { m_errorStatus = status; }
    // The error-index as the agent sent it, which counts the varbinds of its own message from 1, and whether
    // it named this varbind in an error answer. An agent names so the one object of a message that it
    // lacks; an index of 0, or one beyond the message, names none of them, though it may lie within a
    // request that was sent in several messages.
    int32_t GetErrorIndex() const { return m_errorIndex; }
    bool IsNamedByErrorIndex() const { return m_namedByErrorIndex; }
    void SetErrorIndex(int32_t index, bool namesThis)
    {
        m_errorIndex = index;
        m_namedByErrorIndex = namesThis;
    }

private:
    // A value that is stored anew was not received.
    Result AfterStore(Result result);

    CTarnOid m_name;
    Asn1 m_value = Asn1::Null();
    std::optional<uint32_t> m_receivedLengthField;
    bool m_unreadable = false;
    int32_t m_errorStatus = kStatusUnset;
    int32_t m_errorIndex = 0;
    bool m_namedByErrorIndex = false;
};

} // namespace zrcm::snmp
