#pragma once

#include "api/request/ZRFunction.h"
#include "framework/ZRCMApi.h"

#include <string>

namespace zrcm::test {

// A translator over the built-in definitions, and one id. There are no modules: between Prepare and
// BuildResponse the test itself puts the device's answers into the target, and notes them as written in
// the exchange, which Start begins.
class Translation
{
public:
    // Begins with id 1 of a network printer that speaks ZRPC and SNMP.
    Translation();

    // Replaces the definition document of the same root.
    void Define(std::string_view document);
    // Replaces the id's device.
    void Open(ZRRoute route, ZRProtocols protocols, const char* pAddress = "192.0.2.1");
    void OpenShare(uint32_t kind, ZRProtocols protocols);

    std::unique_ptr<IZRRequest> Parse(std::string_view request);
    // Parses and prepares a request, which Finish ends. Returns the call, or one named "refused".
    ZRFunctionCall Start(std::string_view request);
    ZRResponse Finish();

    CZRTarget& Target() const { return origin.device->GetDeviceHandle().GetTarget(); }
    CZRVariant Get(std::string_view path) const;
    void Set(std::string_view path, const CZRVariant& value) const;
    void SetBytes(std::string_view path, std::string_view bytes) const;

    CZRCMApi api;
    std::unique_ptr<CZRFunction> translator;
    ZRRequestOrigin origin{.device = nullptr, .id = 1, .settings = {}};

private:
    std::unique_ptr<IZRRequest> m_request;
};

// A request with these groups in its Data element.
std::string GetData(std::string_view groups);
std::string SetData(std::string_view groups);

} // namespace zrcm::test
