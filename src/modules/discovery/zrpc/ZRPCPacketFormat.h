#pragma once

#include "modules/discovery/zrpc/ZRPCField.h"
#include "modules/discovery/zrpc/ZRPCTypes.h"

#include <optional>
#include <vector>

namespace zrcm {

class CZRMDZRPC;

// A "SendDataFormat" or "RecvDataFormat" element: the fields of a datagram's data, and when they apply.
class CZRPCPacketDataFormat : private CZRPCFieldList
{
public:
    void Load(const CZRMDZRPC& module, const CZRXmlElement& element);

    int32_t GetVersion() const { return m_version; }
    // The letters served; empty for all.
    const CZRString& GetPacketTypes() const { return m_packetTypes; }
    // The result served; the text is empty for all.
    const CZRString& GetResultText() const { return m_resultText; }
    ZRPCCode GetResultBytes() const { return m_resultBytes; }
    // Where the first hardware address stands in the data, or -1. Fields of varying length count as empty.
    int32_t GetMACAddressOffset() const { return m_macAddressOffset; }

    // A request has no result.
    bool IsMatch(int32_t deviceVersion, std::optional<ZRPCCode> result, uint8_t packetType) const;

    // Both take the target's lock. The first returns whether any of the properties is marked as modified.
    bool MakePacket(const CZRPC& zrpc, const CZRPCFunction& function, CZRPCPacket& packet,
                    CZRTarget* pTarget) const;
    void ExpandPacket(const CZRPC& zrpc, const CZRPCFunction& function, const CZRPCPacket& packet,
                      CZRTarget* pTarget) const;

private:
    int32_t findMACAddressOffset() const;

    int32_t m_version = 0;
    CZRString m_packetTypes;
    CZRString m_resultText;
    ZRPCCode m_resultBytes{};
    int32_t m_macAddressOffset = -1;
};

// A "PacketFormat" element: the data formats of one device type and function.
class CZRPCPacketFormat
{
public:
    void Load(const CZRMDZRPC& module, const CZRXmlElement& element);

    // The texts are compared as they are written, so a function has to spell them alike.
    CZRString GetKey() const { return GetDeviceType() + GetFunction(); }
    const CZRString& GetDeviceType() const { return m_deviceType; }
    const CZRString& GetFunction() const { return m_function; }
    // The property that receives a reply's result code; empty for none.
    const CZRString& GetPropertyPath() const { return m_propertyPath; }
    // The version from which devices have the function.
    int32_t GetVersion() const { return m_version; }
    bool IsForceEncrypts() const { return m_forceEncrypts; }
    uint32_t GetSendDataFormatCount() const { return static_cast<uint32_t>(m_sendFormats.size()); }

    // Of the formats that match, the last of the highest version; null without one.
    const CZRPCPacketDataFormat* findSendDataFormat(int32_t deviceVersion, uint8_t packetType) const;
    const CZRPCPacketDataFormat* findRecvDataFormat(int32_t deviceVersion, ZRPCCode result,
                                                    uint8_t packetType) const;

private:
    using DataFormats = std::vector<CZRPCPacketDataFormat>;

    void addDataFormat(const CZRMDZRPC& module, const CZRXmlElement& element);
    static const CZRPCPacketDataFormat* findDataFormat(const DataFormats& formats, int32_t deviceVersion,
                                                       std::optional<ZRPCCode> result, uint8_t packetType);

    CZRString m_deviceType;
    CZRString m_function;
    CZRString m_propertyPath;
    int32_t m_version = 0;
    bool m_forceEncrypts = false;
    DataFormats m_sendFormats;
    DataFormats m_recvFormats;
};

} // namespace zrcm
