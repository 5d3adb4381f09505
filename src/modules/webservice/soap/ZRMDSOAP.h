#pragma once

#include "foundation/trace/ZRTrace.h"
#include "framework/module/ZRModule.h"
#include "xml/ZRXmlDocument.h"

#include <map>

namespace zrcm {

inline constexpr ZR_CONST_STR kSOAPModule = "ZRMDSOAP";

// Raises the EZRErrorResultException of a call that failed. The default stands for a reply without a code.
[[noreturn]] void ZRRaiseSOAPError(const ZRLocation& where, int32_t code = -1);

// The module that makes SOAP 1.2 calls, as the "SOAPRPC" document defines them. It works on its own copy of
// that document, so instances read the elements without a lock.
class CZRMDSOAP final : public CZRModule
{
public:
    // Also counts references to calls that are not defined.
    int32_t getPacketCount(std::string_view packetListName) const override;

    // Null for an unknown name. The elements last until the module is terminated.
    const CZRXmlElement* FindPacketList(std::string_view name) const { return find(m_packetLists, name); }
    const CZRXmlElement* FindRPC(std::string_view name) const { return find(m_rpcs, name); }

protected:
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    using Table = std::map<CZRString, const CZRXmlElement*, std::less<>>;

    Table makeTable(std::string_view tagName) const;
    static const CZRXmlElement* find(const Table& table, std::string_view name);

    CZRXmlDocument m_definitions;
    Table m_packetLists;
    Table m_rpcs;
};

} // namespace zrcm
