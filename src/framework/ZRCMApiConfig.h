#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/system/ZRLocalizeUtility.h"
#include "foundation/text/ZRString.h"
#include "framework/ZRHolders.h"

#include <string_view>

namespace zrcm {

class CZRCMApi;

// The pair of functions that make and delete one kind of data object. `Related` is a property's parent or a
// collection's owner. A null function stands for the default one.
template <class T, class... Related>
struct TZRFactory
{
    using Create = T* (*)(CZRCMApi*, Related...);
    using Delete = void (*)(CZRCMApi*, T*);

    Create create = nullptr;
    Delete destroy = nullptr;
};

using ZRTargetFactory = TZRFactory<CZRTarget>;
using ZRTargetListFactory = TZRFactory<CZRTargetList>;
using ZRPropertyFactory = TZRFactory<CZRProperty, CZRProperty*>;
using ZRPropertyCollectionFactory = TZRFactory<CZRPropertyCollection, CZRProperty*>;

CZRTarget* CZRDefaultCreateTarget(CZRCMApi* pApi);
CZRTargetList* CZRDefaultCreateTargetList(CZRCMApi* pApi);
CZRProperty* CZRDefaultCreateProperty(CZRCMApi* pApi, CZRProperty* pParent);
CZRPropertyCollection* CZRDefaultCreatePropertyCollection(CZRCMApi* pApi, CZRProperty* pOwner);

// Where the definitions come from, and who makes the data objects. Of the three sources the first that is set
// counts: binary data, a container file, a list file.
class CZRCMApiConfig
{
public:
    // The bytes of a container. They are borrowed until the framework has been initialised.
    void SetBinaryData(ZRBytesView data) { m_binaryData = data; }
    ZRBytesView GetBinaryData() const { return m_binaryData; }
    uint32_t GetBinarySize() const { return static_cast<uint32_t>(m_binaryData.size()); }

    void SetFilePath(std::string_view path) { m_filePath = path; }
    const CZRString& GetFilePath() const { return m_filePath; }

    void SetListFileName(std::string_view name) { m_listFileName = name; }
    const CZRString& GetListFileName() const { return m_listFileName; }
    // Finds the list file and the files that it names.
    void SetLocalizeUtility(const CZRLocalizeUtility& utility) { m_localizeUtility = utility; }
    const CZRLocalizeUtility& GetLocalizeUtility() const { return m_localizeUtility; }

    void SetExtraText(std::string_view text) { m_extraText = text; }
    const CZRString& GetExtraText() const { return m_extraText; }

    void SetTargetFunctions(ZRTargetFactory functions) { m_target = functions; }
    auto GetCreateTargetFunction() const { return m_target.create; }
    auto GetDeleteTargetFunction() const { return m_target.destroy; }

    void SetTargetListFunctions(ZRTargetListFactory functions) { m_targetList = functions; }
    auto GetCreateTargetListFunction() const { return m_targetList.create; }
    auto GetDeleteTargetListFunction() const { return m_targetList.destroy; }

    void SetPropertyFunctions(ZRPropertyFactory functions) { m_property = functions; }
    auto GetCreatePropertyFunction() const { return m_property.create; }
    auto GetDeletePropertyFunction() const { return m_property.destroy; }

    void SetPropertyCollectionFunctions(ZRPropertyCollectionFactory functions) { m_collection = functions; }
    auto GetCreatePropertyCollectionFunction() const { return m_collection.create; }
    auto GetDeletePropertyCollectionFunction() const { return m_collection.destroy; }

private:
    ZRBytesView m_binaryData;
    CZRString m_filePath;
    CZRString m_listFileName;
    CZRLocalizeUtility m_localizeUtility;
    CZRString m_extraText;
    ZRTargetFactory m_target;
    ZRTargetListFactory m_targetList;
    ZRPropertyFactory m_property;
    ZRPropertyCollectionFactory m_collection;
};

} // namespace zrcm
