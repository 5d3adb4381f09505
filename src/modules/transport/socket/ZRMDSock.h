#pragma once

#include "framework/module/ZRModule.h"

namespace zrcm {

inline constexpr ZR_CONST_STR kSockModule = "ZRMDSock";

// The socket module, the transport of every datagram protocol. It has no definitions of its own, and keeps
// the system's sockets started for as long as it is initialised.
class CZRMDSock final : public CZRModule
{
protected:
    void onInitialize(CZRModuleParamCollection& params) override;
    void onTerminate(CZRModuleParamCollection& params) override;
    std::unique_ptr<IZRModInstanceIF> onNew() override;

private:
    bool m_startedSockets = false;
};

} // namespace zrcm
