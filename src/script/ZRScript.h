#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"

#include <string_view>

namespace zrcm {

class CZRByteReader;
class CZRScriptCollection;
class CZRScriptParams;
class IZRScriptExtendIF;

// One compiled script function; ZRScriptImage.h describes its image. Running only reads the object, so any
// number of threads may run a loaded script at once.
class CZRScript
{
public:
    CZRScript() = default;
    CZRScript(const CZRScript& source) { Assign(source); }
    CZRScript& operator=(const CZRScript& source);
    ~CZRScript() = default;

    // Checks and binds an image. An external image is borrowed and must outlive the script and its copies;
    // any other is copied. A bad image raises `EZRScriptException` and leaves the script empty.
    void Load(ZRBytesView image, bool external);
    // Shares an external image and copies an owned one.
    CZRScript& Assign(const CZRScript& source);
    // False makes the script take a copy of a borrowed image. True lets copies of the script share the image.
    void SetExternal(bool external);
    void Clear();

    // The function's name, and the name of the source that it was compiled from.
    const CZRString& GetName() const { return m_name; }
    const CZRString& GetScriptName() const { return m_scriptName; }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_sections.image.size()); }
    ZRBytesView GetData() const { return m_sections.image; }

    // Runs the function with the frame's arguments and leaves its result in the frame. Names that the
    // function does not know are looked up in the collection and then the extension; either may be null.
    // `pContext` reaches the extension's function handlers. Failures are `EZRScriptException`s, except for an
    // argument that cannot be read.
    void Execute(CZRScriptParams& frame, const CZRScriptCollection* pCollection,
                 IZRScriptExtendIF* pExtension, void* pContext) const;

    // Runs the built-in function of that name, or returns false. The position locates its errors.
    bool CallBuiltin(std::string_view name, CZRScriptParams& frame, uint32_t position) const;

    // The source line of the instruction at that offset of the code section, or 0.
    uint32_t GetLine(uint32_t position) const;

    // Reads a pool offset and gives the string there, or the empty string for an offset outside the pool.
    std::string_view ReadString(CZRByteReader& reader) const;

private:
    struct Sections
    {
        ZRBytesView image;
        ZRBytesView pool;
        ZRBytesView parameters;
        ZRBytesView code;
        ZRBytesView lines;
    };

    static Sections FindSections(ZRBytesView image);

    ZRBytes m_ownedImage;
    Sections m_sections;
    bool m_external = false;
    CZRString m_name;
    CZRString m_scriptName;
};

} // namespace zrcm
