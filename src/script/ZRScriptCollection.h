#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "script/ZRScript.h"

namespace zrcm {

using CZRScriptIterator = TZRObjectListIterator<CZRScript>;
using CZRScriptConstIterator = TZRObjectListConstIterator<CZRScript>;

// Compiled functions by function name. It is filled before scripts run, and then read without a lock.
class CZRScriptCollection : public TZRStringKeyCollection<CZRScript>
{
public:
    CZRScriptCollection() = default;
    CZRScriptCollection& operator=(const CZRScriptCollection&) = default;
    ~CZRScriptCollection() override;

    const CZRString& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name.Assign(name); }

private:
    CZRScript* NewElement(std::string_view key) override;
    void DeleteElement(CZRScript* pScript) override;

    CZRString m_name;
};

} // namespace zrcm
