#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"
#include "foundation/thread/ZRLock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zrcm {

class CZRLocalizeUtility;
class CZRScriptCollection;
class CZRXmlDocument;
class IZRStream;

// Definition documents by name, which is normally the tag of their root.
using ZRDefineDocuments = std::map<CZRString, std::unique_ptr<CZRXmlDocument>, std::less<>>;

// The definitions store: the XML documents and compiled scripts that tell the framework and the modules what
// to do. It is filled once, before other threads use it; a load that fails keeps what it had read. What it
// hands out lasts until Clear.
class CZRDefineLoader
{
public:
    CZRDefineLoader();
    CZRDefineLoader(const CZRDefineLoader&) = delete;
    CZRDefineLoader& operator=(const CZRDefineLoader&) = delete;
    ~CZRDefineLoader();

    // Load a container from a file (an empty path means "zrres200.dat") or from bytes, which are copied.
    // The store takes one container; a second before Clear raises EZRInvalidCallException.
    void Load(std::string_view filePath);
    void LoadBinaryData(ZRBytesView container);

    // Loads the files that a list file names in its <File name="..." type="xml|script"/> elements. All
    // names are resolved by `pathInfo`, not against the folder of the list file.
    void LoadFiles(const CZRLocalizeUtility& pathInfo, std::string_view fileName);

    // Files with the same root tag add up to one document, which has the first root's attributes.
    void LoadXmlFile(std::string_view filePath);
    void CompileScriptFile(std::string_view filePath);

    // Null when the document is missing, unless `create` files an empty one.
    CZRXmlDocument* GetDocument(std::string_view name) const;
    CZRXmlDocument* GetDocument(std::string_view name, bool create);
    CZRScriptCollection& GetScriptCollection() const { return *m_scripts; }

    // Requests rewrite some documents while module threads read them, so every walk or change of a document
    // after start-up holds this lock. It is recursive, and a leaf: take no other lock under it.
    CZRThreadSync& GetDocumentsLock() const { return m_documentsLock; }

    // Forgets everything that was loaded.
    void Clear();

    // Writes all documents, less their comments, and all scripts as a container. A closed stream is opened
    // for writing and closed again.
    void SaveBinary(IZRStream& stream) const;

    // The names of the Module elements in "ModuleMapping", in document order and with duplicates.
    std::vector<CZRString> GetModuleNameList() const;

    // Writes C source that defines g_ZRCMDEF and g_ZRCMDEFLen as the container's bytes and their number.
    // The output is opened if need be, and left open.
    static void WriteDefineSource(IZRStream& output, IZRStream* pContainer);

    // Copies a make-file template, with the modules' libraries in place of "$(ZRCMAPI_LIBLIST)".
    void WriteLibraryList(IZRStream& output, IZRStream& makeTemplate) const;

private:
    void RequireNoContainer() const;

    // Scripts read from the container refer to its bytes.
    std::optional<ZRBytes> m_container;
    ZRDefineDocuments m_documents;
    std::unique_ptr<CZRScriptCollection> m_scripts;
    CZRString m_containerPath;
    mutable CZRThreadSync m_documentsLock;
};

} // namespace zrcm
