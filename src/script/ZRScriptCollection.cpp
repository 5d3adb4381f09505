#include "script/ZRScriptCollection.h"

#include "script/ZRScriptException.h"

namespace zrcm {

CZRScriptCollection::~CZRScriptCollection()
{
    RemoveAll();
}

CZRScript* CZRScriptCollection::NewElement(std::string_view /*key*/)
{
    return ZROperation(kScriptModule, [] { return new CZRScript; });
}

void CZRScriptCollection::DeleteElement(CZRScript* pScript)
{
    delete pScript;
}

} // namespace zrcm
