#pragma once

#include "framework/module/ZRModule.h"
#include "modules/discovery/zrpc/ZRPCPacketFormat.h"
#include "modules/discovery/zrpc/ZRPCPacketList.h"

#include <functional>
#include <map>

namespace zrcm {

// The module "ZRMDZRPC", for the devices' own datagram protocol. It holds what the "ZRPC" document defines,
// which stands still between initialisation and termination and is read without a lock.
class CZRMDZRPC final : public CZRModule
{
public:
    // A version that the map does not know is taken for a newer one than all the others.
    static constexpr int32_t kUnknownVersion = -1;

    CZRMDZRPC() { clearDefinitions(); }

    // Negative, zero or positive, as the first version is older than the second, the same or newer.
    static int32_t CompareVersion(int32_t first, int32_t second);
    // The text is the version byte itself, or if it is longer that byte in hex.
    int32_t GetVersionNumber(const CZRString& text) const;
    int32_t LookupVersionNumber(uint8_t versionByte) const;

    // Null or empty for a name that is not defined.
    const CZRPCPacketList* FindPacketList(std::string_view name) const;
    const CZRPCPacketFormat* FindPacketFormat(std::string_view key) const;
    std::string_view GetKeyPropertyPath(std::string_view name) const;

    int32_t getPacketCount(std::string_view packetListName) const override;

protected:
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    // Resets the version map.
    void clearDefinitions();
    void addPacketList(const CZRXmlElement& element);
    void addPacketFormat(const CZRXmlElement& element);
    void addVersionMap(const CZRXmlElement& element);
    void addKeyProperty(const CZRXmlElement& element);

    std::map<CZRString, CZRPCPacketList, std::less<>> m_packetLists;
    std::map<CZRString, CZRPCPacketFormat, std::less<>> m_packetFormats;
    std::map<uint8_t, int32_t> m_versions;
    std::map<CZRString, CZRString, std::less<>> m_keyProperties;
};

} // namespace zrcm
