#include "modules/transport/socket/ZRMDSock.h"

#include "foundation/net/ZRSocket.h"
#include "modules/transport/socket/ZRSock.h"

#include <utility>

namespace zrcm {

void CZRMDSock::onInitialize(CZRModuleParamCollection& /*params*/)
{
    CZRSocket::StartupWinsock();
    m_startedSockets = true;
}

// A module that was never used is terminated too, and must not take another's start away.
void CZRMDSock::onTerminate(CZRModuleParamCollection& /*params*/)
{
    if (std::exchange(m_startedSockets, false))
        CZRSocket::CleanupWinsock();
}

std::unique_ptr<IZRModInstanceIF> CZRMDSock::onNew()
{
    return std::make_unique<CZRSock>();
}

} // namespace zrcm
