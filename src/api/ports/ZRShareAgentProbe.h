#pragma once

#include "api/common/ZRStop.h"
#include "foundation/text/ZRString.h"

#include <optional>
#include <string>

namespace zrcm {

class CZRCMApi;
class CZRTarget;

// Whether an SLP answer comes from the service by which a computer shares its printers.
bool IsShareAgent(CZRTarget& answer);

// Finds a printer's address by its hardware address, or the reverse, with a discovery of its own.
class CZRShareAgentProbe
{
public:
    struct Printer
    {
        CZRString address{};
        CZRString macAddress{};
        // That of the last sharing agent to answer before the printer did, if any.
        CZRString agentPort{};
    };

    explicit CZRShareAgentProbe(CZRCMApi& api, std::string function = "ProbeShareAgent")
        : m_api(api),
          m_function(std::move(function))
    {}

    // Looks for the printer with that address or, if none is given, with that hardware address; both are
    // compared as exact text. Blocks for up to 30 seconds, or until `stop` is requested.
    std::optional<Printer> Run(const Printer& wanted, const CZRStopToken& stop) const;

private:
    CZRCMApi& m_api;
    std::string m_function;
};

} // namespace zrcm
