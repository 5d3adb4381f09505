#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThread.h"

#include <cstdint>

namespace zrcm {

class CZRModuleController;
class CZRModuleInstance;
class CZRModuleParamCollection;
class CZRTarget;

// Drives one protocol of a probe: sends its request, repeats it as often as the settings say, and meanwhile
// reports every reply that the child's "condition" script lets through.
//
// The child sends with its "method". With its "methodRecv" it waits up to the parameter "timeout" for one
// reply, and gives the result true when it has put that into the target, or false when it has passed it over.
// No result means that it had nothing to listen with.
class CZRProbeRecvThread final : public CZRThread
{
public:
    // The parameters are the probe's, which all its threads read and none changes.
    CZRProbeRecvThread(const CZRModuleParamCollection& params, CZRModuleInstance& child);

private:
    struct Settings
    {
        CZRString condition;
        // How often the request is repeated, and after how many milliseconds.
        int32_t retryCount;
        int32_t retryInterval;
        int32_t longestWait;
    };

    void Run(void* pData) override;
    // Both fill `target` anew for each reply; the call's list gets copies.
    void OnThread(CZRTarget& target);
    // False when the run ends: at a stop, or after a failure that it has reported.
    bool receive(CZRTarget& target, int32_t wait, std::string_view condition);

    Settings readSettings() const;
    void callChild(std::string_view method, CZRTarget& target, int32_t timeout);
    void reportReply(CZRTarget& target);
    void reportFailure(ZRFailure failure);

    const CZRModuleParamCollection& m_params;
    CZRModuleInstance& m_child;
    CZRModuleController& m_controller;
};

} // namespace zrcm
