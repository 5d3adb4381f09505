#include "e2e/harness/Documents.h"

#include "e2e/harness/Element.h"

namespace zrcm::test {
namespace {

std::string Tagged(const std::string& tag, std::string_view content)
{
    return "<" + tag + ">" + std::string(content) + "</" + tag + ">";
}

std::string WithId(const std::string& tag, std::string_view id)
{
    return "<" + tag + " id=\"" + Escaped(id) + "\"/>";
}

std::string Request(const std::string& root, std::string_view groups)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>)" +
           Tagged(root, Tagged("DataInfo", Tagged("Data", groups)));
}

} // namespace

std::string GetData(std::string_view groups)
{
    return Request("GetData", groups);
}

std::string SetData(std::string_view groups)
{
    return Request("SetData", groups);
}

std::string ServiceRequest(std::string_view service)
{
    return GetData(WithId("Group", service));
}

const std::vector<std::string>& BuiltInServices()
{
    static const std::vector<std::string> services = {
        "GetStatus",  "GetErrorState", "GetDeviceInfo",   "GetSupplies",   "GetColorants",
        "GetMarkers", "GetInputs",     "GetOutputs",      "GetMediaPaths", "GetInterpreters",
        "GetAlerts",  "GetStorage",    "GetLegacyStatus",
    };
    return services;
}

std::string FieldsRequest(const std::vector<std::string>& fields)
{
    std::string children;
    for (const std::string& field : fields)
        children += "\n" + WithId("d", field);
    return GetData(R"(<Group id="GetData">)" + children + "\n</Group>");
}

std::string DirectRequest(const std::vector<std::string>& oids, std::string_view pduType)
{
    std::string groups;
    for (const std::string& oid : oids)
        groups += WithId("Group", "access=MIB;oid=" + oid + ";rtype=" + std::string(pduType));
    return GetData(groups);
}

std::string TimingElements(const Timing& timing)
{
    return Tagged("TimeOut", std::to_string(timing.timeOut)) + Tagged("Retry", std::to_string(timing.retry)) +
           Tagged("RetryInterval", std::to_string(timing.retryInterval));
}

std::string HandleSettings(const Timing& timing, std::string_view elements)
{
    return Tagged("DeviceHandleSetting", std::string(elements) + TimingElements(timing));
}

std::string ProbeSettings(std::string_view elements, const Timing& timing)
{
    return Tagged("Probe", std::string(elements) + TimingElements(timing));
}

std::string WatchSettings(const std::vector<std::string>& items, int intervalMs)
{
    std::string elements;
    for (const std::string& item : items)
        elements += "<" + item + " Interval=\"" + std::to_string(intervalMs) + "\">ON</" + item + ">";
    return Tagged("DeviceWatchSetting", elements);
}

} // namespace zrcm::test
