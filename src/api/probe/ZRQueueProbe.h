#pragma once

#include "api/probe/ZRProbeRun.h"

namespace zrcm {

// A LOCAL or SHARE probe: one thread opens each suitable print queue in turn and reports it.
class CZRQueueProbe final : public CZRProbeRun
{
public:
    using CZRProbeRun::CZRProbeRun;

    void Start() override;

private:
    void LocalProbeThread();
    ZRHandlePtr OpenQueue(std::string_view name);
};

} // namespace zrcm
