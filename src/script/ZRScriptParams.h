#pragma once

#include "foundation/container/ZRObjectList.h"
#include "foundation/value/ZRVariant.h"

#include <memory>
#include <vector>

namespace zrcm {

using CZRScriptParamIterator = TZRObjectListIterator<CZRVariant>;
using CZRScriptParamConstIterator = TZRObjectListConstIterator<CZRVariant>;

// The frame of one call of a script, built-in or host function: its arguments in call order and its result.
// An argument that names a script variable is a reference to it, good only until the call returns.
class CZRScriptParams : public TZRObjectList<CZRVariant>
{
public:
    ~CZRScriptParams() override;

    // Copies the arguments and the return value, but not the context.
    CZRScriptParams& Assign(const CZRScriptParams& source);

    void ClearReturnValue() { m_returnValue.SetNull(); }
    void SetReturnValue(const CZRVariant& value) { m_returnValue.Assign(value); }
    CZRVariant& GetReturnValue() { return m_returnValue; }
    const CZRVariant& GetReturnValue() const { return m_returnValue; }

    // For a host function, the extension that forwarded the call along a chain; otherwise null.
    void SetContext(void* pContext) { m_context = pContext; }
    void* GetContext() const { return m_context; }

private:
    CZRVariant* CreateItem() override;
    void DeleteItem(CZRVariant* pItem) override;

    CZRVariant m_returnValue;
    void* m_context = nullptr;
};

// The frames of the calls that one run is preparing. There are several when an argument is itself a call.
class CZRScriptParamsStack
{
public:
    CZRScriptParams& Push();
    // The newest frame, or null.
    CZRScriptParams* Top() const;
    // Does nothing on an empty stack.
    void Pop();

private:
    std::vector<std::unique_ptr<CZRScriptParams>> m_frames;
};

} // namespace zrcm
