#pragma once

#include "modules/transport/ZRStreamInstance.h"
#include "modules/transport/qbapi/ZRQBAPIDevice.h"

namespace zrcm {

// A printer on this computer as a stream. The method name that the parameters hold at `Open` is the command,
// such as "QBSendRecv"; each `Write` runs it, and `Read` gives its reply record.
//
// A stop from another thread waits for a running command. The target's lock is never taken under the
// object's.
class CZRQBAPI final : public CZRStreamInstance
{
public:
    // Raises `EZRUnsupportedException`.
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

    CZRString GetClassName() const override { return "CZRQBAPI"; }
    ZR_CONST_STR GetStreamType() const override { return "QBAPI"; }

    // Loads and initialises the library that the printer's driver names, or raises `EZROpenException`.
    void Open(ZR_OPEN_MODE mode) override;
    bool IsOpen() const override;
    void Close() override;

    // Returns the record's length, and copies the record only if all of it fits.
    ZR_SIZE_T Read(std::span<uint8_t> buffer) override;
    void Write(ZRBytesView bytes) override;

private:
    void getParams();
    ZRQBAPITargetInfo getTargetInfo() const;
    void requireOpen() const;
    void runCommand(const CZRQBAPIDevice& device, ZRBytesView data);

    // Under the object's lock.
    bool m_open = false;
    CZRString m_command;
    int32_t m_timeoutMs = 0;
    ZRBytes m_reply;
};

} // namespace zrcm
