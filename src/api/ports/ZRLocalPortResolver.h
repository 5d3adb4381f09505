#pragma once

#include "api/common/ZRStop.h"
#include "foundation/text/ZRString.h"
#include "platform/Spooler.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm {

class CZRThreadGroup;

// How a name leads to a device.
enum class ZRRouteCode : uint32_t {
    None = 0,
    Network = 1,
    LocalPort = 2,
    SharePath = 16,         // A queue of this computer that prints to another computer's share.
    ServerNetworkPort = 17, // A connected queue that prints to a network port of its server.
    ServerLocalPort = 18,   // A connected queue that prints to a local port of its server.
};

struct ZRResolvedName
{
    ZRRouteCode route = ZRRouteCode::None;
    CZRString address; // The device's own or, behind a share, the sharing computer's.
    CZRString queueName;
    CZRString portName;
};

// Turns what a caller knows of a printer into the way to it, by asking the spooler, the port monitors and
// the name servers. All text is UTF-8.
class CZRLocalPortResolver
{
public:
    // Asks the network for the address that goes with a hardware address; empty when nobody answers.
    using AddressSearch = std::function<CZRString(const CZRString& macAddress)>;

    // `stop` cuts short the wait for a WSD port, which is looked up on a thread of `threads`.
    CZRLocalPortResolver(CZRThreadGroup& threads, AddressSearch searchAddress, CZRStopToken stop);

    // Takes the name, share name or port of a queue, or else a host name or address. Blocks.
    ZRResolvedName Resolve(std::string_view name) const;

    // The queues that a LOCAL probe and a SHARE probe try to open.
    static std::vector<std::string> ListLocalQueues();
    static std::vector<std::string> ListSharedQueues(const CZRStopToken& stop);

private:
    // A queue that goes by the name: one of this computer's, or a connection to another's.
    struct Queue
    {
        platform::LocalPrinter printer;
        bool connection = false;
    };

    static std::optional<Queue> ClassifyQueue(std::string_view name);
    static std::optional<platform::LocalPrinter>
    FindPrinter(const std::vector<platform::LocalPrinter>& queues, std::string_view name, bool connections);
    ZRResolvedName ResolveLocalQueue(const platform::LocalPrinter& queue) const;
    std::optional<CZRString> LookupPortAddress(const std::string& port) const;
    std::optional<CZRString> LookupWsdPort(const std::string& port) const;
    std::optional<CZRString> LookupKalvoNetPort(const std::string& port) const;

    CZRThreadGroup& m_threads;
    AddressSearch m_searchAddress;
    CZRStopToken m_stop;
};

} // namespace zrcm
