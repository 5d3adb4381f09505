#pragma once

#include "framework/module/ZRModule.h"
#include "modules/discovery/slp/ZRSLPAttr.h"
#include "modules/discovery/slp/ZRSLPAttrRqst.h"

#include <atomic>
#include <functional>
#include <map>

namespace zrcm {

// The module "ZRMDSLP", which finds devices with the attribute requests of SLP version 2 (RFC 2608). It holds
// what the "SLP" document defines, which stands still between initialisation and termination.
class CZRMDSLP final : public CZRModule
{
public:
    // Null for a name that is not defined.
    const CZRSLPPacketList* FindPacketList(std::string_view name) const;
    const CZRSLPAttrRqst* FindAttrRqst(std::string_view name) const;
    const CZRSLPAttrRply& GetAttrRply() const { return m_reply; }

    // The most bytes of any message, sent or received.
    int32_t GetPacketSize() const { return m_packetSize; }
    // For any thread.
    uint16_t NextXID() { return ++m_xid; }

    int32_t getPacketCount(std::string_view packetListName) const override;

protected:
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    static constexpr int32_t kDefaultPacketSize = 1400;

    void load(const CZRXmlElement& root);
    void addPacketList(const CZRXmlElement& element);
    void addAttrRqst(const CZRXmlElement& element);

    std::map<CZRString, CZRSLPPacketList, std::less<>> m_packetLists;
    std::map<CZRString, CZRSLPAttrRqst, std::less<>> m_requests;
    CZRSLPAttrRply m_reply;
    int32_t m_packetSize = kDefaultPacketSize;
    std::atomic<uint16_t> m_xid = 0;
};

} // namespace zrcm
