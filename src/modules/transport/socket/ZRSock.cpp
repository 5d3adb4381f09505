// Opening and closing. ZRSockTransfer.cpp has the reading and writing.

#include "modules/transport/socket/ZRSock.h"

#include "framework/module/ZRModuleInstance.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "script/ZRScriptParams.h"

#include <utility>

namespace zrcm {
namespace {

// Room for the answers of many devices that come at once.
constexpr int32_t kUdpReceiveBufferSize = 65536;

constexpr uint32_t kRetriesExhaustedError = 65;
constexpr int32_t kIntervalsPerRetry = 5;

} // namespace

void CZRSock::CallMethod(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    ZRRaise<EZRUnsupportedException>(
        kSockModule,
        "void CZRSock::CallMethod( CZRModuleInstance* pInstance, CZRModuleParamCollection* pParams)");
}

bool CZRSock::IsStopRequested() const
{
    return GetInstance().IsStopped();
}

void CZRSock::Open(ZR_OPEN_MODE /*mode*/)
{
    ZROperation(kSockModule, [&] {
        if (IsOpen()) {
            m_settings.getParams(GetInstance());
            return;
        }
        m_settings.getConsts(GetInstance());
        m_settings.getParams(GetInstance());
        m_settings.destination.FreeAddrInfo();

        const std::list<CZRSocketAddress> addresses = getLocalAddresses();
        OpenPass pass = openSockets(addresses);
        for (int32_t passes = 1; pass.wantsRetry && passes < m_settings.call.errorRetryCount; ++passes) {
            pass.sockets.clear();
            waitBeforeRetry();
            pass = openSockets(addresses);
        }

        const CZRThreadLock lock(*this);
        m_sockets = std::move(pass.sockets);
        m_queue.SetInterrupted(false);
        if (pass.wantsRetry)
            ZRRaise<EZROpenException>(kSockModule, GetClassName(), kRetriesExhaustedError);
    });
}

bool CZRSock::IsOpen() const
{
    const CZRThreadLock lock(*this);
    return !m_sockets.empty();
}

void CZRSock::Close()
{
    ZROperation(kSockModule, [&] { closeSockets(); });
}

// A computer that has both IP versions lets the destination decide.
ZRIPFamilies CZRSock::chooseFamily() const
{
    const ZRIPFamilies families = CZRSocketAddress::GetLocalIPFamilies();
    if (families != ZRIPFamilies::Both)
        return families == ZRIPFamilies::None ? ZRIPFamilies::IPv4 : families;

    const ZRAddrInfo* pRecord = m_settings.destination.GetAddrInfo();
    const bool ipv6 = pRecord ? pRecord->endpoint.family == platform::AddressFamily::IPv6
                              : m_settings.destination.GetHost().Find(':') >= 0;
    return ipv6 ? ZRIPFamilies::IPv6 : ZRIPFamilies::IPv4;
}

std::list<CZRSocketAddress> CZRSock::getLocalAddresses() const
{
    std::list<CZRSocketAddress> addresses;
    if (m_settings.mode != ZRSocketMode::Single) {
        CZRSocketAddress::GetLocalAddressList(addresses, chooseFamily(), false);
        for (CZRSocketAddress& address : addresses)
            address.SetProtocol(m_settings.protocol);
    } else if (!m_settings.bindAddress.IsEmpty()) {
        addresses.emplace_back(m_settings.protocol, m_settings.bindAddress,
                               static_cast<uint32_t>(m_settings.localPort));
    } else {
        const bool ipv6 = CZRSocketAddress::IsAddrInfoAvailable() &&
                          m_settings.destination.GetAddressBytes().size() != platform::kIPv4AddressSize;
        addresses.emplace_back(m_settings.protocol, 0U, ipv6);
    }
    return addresses;
}

CZRSock::OpenPass CZRSock::openSockets(const std::list<CZRSocketAddress>& addresses)
{
    OpenPass pass;
    for (const CZRSocketAddress& address : addresses) {
        ZRFailure failure = ZRTry(kSockModule, [&] { pass.sockets.push_back(openSocket(address)); });
        if (const auto* pError = ZRAs<EZRCommunicationException>(failure))
            pass.wantsRetry |= isRetryWanted("IsRetryForOpenError", *pError);
        else if (failure)
            ZRRethrow(std::move(failure));
    }
    return pass;
}

std::shared_ptr<CZRSocket> CZRSock::openSocket(const CZRSocketAddress& address) const
{
    const bool tcp = m_settings.protocol == ZRSocketProtocol::Tcp;
    // In classic mode, opening a socket neither binds nor connects it.
    const bool classic = !CZRSocketAddress::IsAddrInfoAvailable();

    auto socket = std::make_shared<CZRSocket>();
    socket->Open(m_settings.protocol, address, tcp ? &m_settings.destination : nullptr,
                 kUdpReceiveBufferSize);
    if (classic)
        socket->Bind(&address);

    const auto callTtl = static_cast<uint32_t>(m_settings.call.ttl);
    switch (m_settings.castType) {
    case ZRCastType::Unicast: socket->SetTTL(callTtl); break;
    case ZRCastType::Multicast: socket->SetMulticast(callTtl); break;
    // How far a broadcast goes is for the definitions alone to say.
    case ZRCastType::Broadcast:
        socket->SetBroadcast(static_cast<uint32_t>(m_settings.constants.ttl), true);
        break;
    }

    if (classic && tcp)
        socket->Connect(m_settings.destination);
    return socket;
}

// The receive threads never take the object's lock, so they can be joined under it.
void CZRSock::closeSockets()
{
    const CZRThreadLock lock(*this);
    for (const auto& socket : m_sockets)
        socket->Close();
    m_sockets.clear();
    m_queue.SetInterrupted(true);
    m_recvThreads.clear();
}

bool CZRSock::isRetryWanted(std::string_view scriptName, const EZRCommunicationException& error)
{
    CZRScriptParams arguments;
    arguments.AddNew()->SetLong(static_cast<int32_t>(error.GetSystemErrorCode()));
    return GetInstance().EvaluateCondition(scriptName, &arguments);
}

void CZRSock::waitBeforeRetry() const
{
    for (int32_t i = 0; i < kIntervalsPerRetry; ++i)
        GetInstance().SleepUnlessStopped(m_settings.call.errorRetryInterval);
}

} // namespace zrcm
