#pragma once

#include "foundation/stream/ZRStream.h"
#include "foundation/thread/ZRLock.h"
#include "framework/module/ZRModInstanceIF.h"

namespace zrcm {

// An instance object that its parent uses as one stream for both directions. It has no children, no content
// to seek in or clear, and belongs to its module, so `Destroy` does nothing.
class CZRStreamInstance : public IZRModInstanceIF, public IZRStream, public CZRLockableObject
{
public:
    void CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& /*params*/) override
    {
        m_instance = &instance;
    }
    void Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override { Close(); }
    void DestroyInstance(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override
    {
        Close();
    }
    IZRStream& GetSendStream() override { return *this; }
    IZRStream& GetRecvStream() override { return *this; }

    void Flush() override {}
    void Seek(ZR_SIZE_T /*position*/) override {}
    ZR_SIZE_T GetSize() override { return 0; }
    void Clear() override {}
    void Destroy() override {}

protected:
    CZRModuleInstance& GetInstance() const { return *m_instance; }

private:
    CZRModuleInstance* m_instance = nullptr;
};

} // namespace zrcm
