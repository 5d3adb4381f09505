#pragma once

#include <string>
#include <string_view>
#include <vector>

// The documents that a caller hands to the library.
namespace zrcm::test {

// `groups` is the XML that goes below DataInfo/Data.
std::string GetData(std::string_view groups);
std::string SetData(std::string_view groups);

// Asks for a whole service, such as "GetStatus".
std::string ServiceRequest(std::string_view service);
// The services of the built-in definitions.
const std::vector<std::string>& BuiltInServices();
// Asks for free fields.
std::string FieldsRequest(const std::vector<std::string>& fields);
// Asks for SNMP objects by direct access.
std::string DirectRequest(const std::vector<std::string>& oids, std::string_view pduType = "GetRequest");

// Milliseconds. By default, long enough for a loaded machine.
struct Timing
{
    int timeOut = 20000;
    int retry = 4;
    int retryInterval = 4000;
};

// The elements TimeOut, Retry and RetryInterval.
std::string TimingElements(const Timing& timing);
// For ZRCreateDeviceHandle, or, with Route and UseProtocol in `elements`, for ZRSetDeviceHandleSetting.
std::string HandleSettings(const Timing& timing, std::string_view elements = {});

// `elements` holds Mode and whatever else is to be set. By default, the requests are repeated often.
std::string ProbeSettings(std::string_view elements = R"(<Mode Type="IP"/>)",
                          const Timing& timing = {.retry = 100, .retryInterval = 300});

// Switches the items on; an interval of 0 switches them off.
std::string WatchSettings(const std::vector<std::string>& items, int intervalMs);

} // namespace zrcm::test
