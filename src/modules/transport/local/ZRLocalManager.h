#pragma once

#include "foundation/text/ZRString.h"
#include "framework/module/ZRModInstanceIF.h"
#include "modules/transport/local/ZRLocalCommandData.h"

#include <cstdint>

namespace zrcm {

class CZRLocalCommandFormat;
class CZRLocalCommandList;
class CZRMDLocalManager;
class CZRProperty;
class CZRTarget;

// Runs the command of a command list: builds it from the target's properties, has its first child carry it to
// the printer, and stores the reply. The printer's result only chooses the reply's layout; judging it is left
// to the caller.
class CZRLocalManager final : public IZRModInstanceIF
{
public:
    explicit CZRLocalManager(const CZRMDLocalManager& module) : m_module(module) {}

    // The method "Operation" does the work and "Request" nothing. An unknown list is no error, because every
    // child of a function is given the same name.
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

    // The settings of the last call. The time-out is the child's to apply.
    int32_t GetRetry() const { return m_retry; }
    int32_t GetTimeout() const { return m_timeout; }
    const CZRString& GetDeviceName() const { return m_deviceName; }
    // Printers on a cable have no device number.
    static int32_t GetNumber() { return -1; }

    // The property that a `KeyProperty` names, or null. The caller holds the target's lock.
    CZRProperty* getKeyProperty(CZRTarget* pTarget, std::string_view keyName, bool create) const;

private:
    static constexpr int32_t kDefaultRetry = 1;
    static constexpr int32_t kDefaultTimeout = 10000;

    void getConsts(const CZRModuleInstance& instance);
    void getParams(const CZRModuleParamCollection& params);

    void Operation(CZRModuleInstance& instance, const CZRLocalCommandList& list) const;
    void execCommand(CZRModuleInstance& instance, const CZRLocalCommandFormat& format) const;
    CZRLocalCommandData transferWithRetry(CZRModuleInstance& instance, std::string_view function,
                                          ZRBytesView command) const;
    CZRLocalCommandData transferWithData(CZRModuleInstance& child, std::string_view function,
                                         ZRBytesView command) const;

    const CZRMDLocalManager& m_module;
    CZRString m_deviceName;
    CZRString m_listName;
    int32_t m_retry = kDefaultRetry;
    int32_t m_timeout = kDefaultTimeout;
    bool m_share = false;
};

} // namespace zrcm
