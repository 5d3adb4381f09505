// The exports that work on a list of MIME parts.

#include "api/common/ZRResult.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

#include <zrcm/zrcm.h>

#include <algorithm>
#include <memory>

// The public interface's name for a CZRMIMEUtilHandle.
struct ZRMIMEUtil
{};

namespace {

using namespace zrcm;

struct CZRMIMEUtilHandle : ZRMIMEUtil
{
    CZRMIMEUtility parts;
};

CZRMIMEUtility& PartsOf(ZRMIMEUtil* mime)
{
    return static_cast<CZRMIMEUtilHandle*>(mime)->parts;
}

// A copy for the caller, which is freed here unless it is handed out.
class CZRMIMEBuffer
{
public:
    template <class Bytes>
    CZRMIMEBuffer(const Bytes& content, size_t terminators) : m_size(content.size() + terminators)
    {
        if (m_size > INT32_MAX)
            ZRRaise<EZRMemoryAllocException>(kFrameworkModule);
        // Not cleared first: a large document would be written twice.
        m_bytes = std::make_unique_for_overwrite<char[]>(m_size);
        std::fill(std::ranges::copy(content, m_bytes.get()).out, m_bytes.get() + m_size, '\0');
    }

    template <class Byte>
    int32_t HandOut(Byte** ppBuffer, int32_t* pSize)
    {
        *ppBuffer = reinterpret_cast<Byte*>(m_bytes.release());
        *pSize = static_cast<int32_t>(m_size);
        return ZR_OK;
    }

private:
    size_t m_size;
    std::unique_ptr<char[]> m_bytes;
};

void HandOutNothing(char** ppBuffer, int32_t* pSize)
{
    *ppBuffer = nullptr;
    *pSize = 0;
}

} // namespace

ZRMIMEUtil* ZRCreateMIMEUtil()
{
    ZRMIMEUtil* mime = nullptr;
    ZRIgnoreFailure([&] { mime = new CZRMIMEUtilHandle; });
    return mime;
}

void ZRDeleteMIMEUtil(ZRMIMEUtil* mime)
{
    delete static_cast<CZRMIMEUtilHandle*>(mime);
}

int32_t ZRMIMEAdd(ZRMIMEUtil* mime, const char* name, const void* data, int32_t size)
{
    if (!mime || !name || !data)
        return ZR_ERROR_INVALID_ARGUMENT;
    if (size < 0)
        return ZR_ERROR_FAILED;
    const ZRBytesView bytes(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
    return ZRResultOf([&] { return PartsOf(mime).Add(name, bytes) ? ZR_OK : ZR_ERROR_INVALID_ARGUMENT; });
}

int32_t ZRMIMEGetData(ZRMIMEUtil* mime, const char* name, uint8_t** data, int32_t* size)
{
    if (!mime || !name || !data || !size)
        return ZR_ERROR_INVALID_ARGUMENT;
    return ZRResultOf([&] {
        const std::shared_ptr<const ZRBytes> pPart = PartsOf(mime).GetData(name);
        return pPart ? CZRMIMEBuffer(*pPart, 0).HandOut(data, size) : ZR_ERROR_NO_SUCH_PART;
    });
}

const char* ZRMIMEGetIDName(ZRMIMEUtil* mime, int32_t index)
{
    const char* name = nullptr;
    if (mime)
        ZRIgnoreFailure([&] { name = PartsOf(mime).GetIDName(index); });
    return name;
}

int32_t ZRMIMEGetCount(ZRMIMEUtil* mime)
{
    return mime ? ZRResultOf([&] { return PartsOf(mime).GetCount(); }) : ZR_ERROR_INVALID_ARGUMENT;
}

int32_t ZRMIMEDelete(ZRMIMEUtil* mime, const char* name)
{
    if (!mime || !name)
        return ZR_ERROR_INVALID_ARGUMENT;
    return ZRResultOf([&] { return PartsOf(mime).Delete(name) ? ZR_OK : ZR_ERROR_NO_SUCH_PART; });
}

void ZRMIMEClear(ZRMIMEUtil* mime)
{
    if (mime)
        ZRIgnoreFailure([&] { PartsOf(mime).Clear(); });
}

int32_t ZRMIMEEncode(ZRMIMEUtil* mime, char** document, int32_t* size)
{
    if (!mime || !document || !size)
        return ZR_ERROR_INVALID_ARGUMENT;
    HandOutNothing(document, size);
    return ZRResultOf([&] { return CZRMIMEBuffer(PartsOf(mime).Encode(), 1).HandOut(document, size); });
}

int32_t ZRMIMEDecode(ZRMIMEUtil* mime, const char* document)
{
    if (!mime || !document)
        return ZR_ERROR_INVALID_ARGUMENT;
    return ZRResultOf([&] { return PartsOf(mime).Decode(document) ? ZR_OK : ZR_ERROR_FAILED; });
}

int32_t ZRMIMEJoinData(ZRMIMEUtil* mime, const char* xml, const char* document, char** text, int32_t* size)
{
    if (!mime || !xml || !document || !text || !size)
        return ZR_ERROR_INVALID_ARGUMENT;
    HandOutNothing(text, size);
    return ZRResultOf(
        [&] { return CZRMIMEBuffer(CZRMIMEUtility::JoinData(xml, document), 1).HandOut(text, size); });
}

int32_t ZRMIMESplitData(ZRMIMEUtil* mime, const char* text, char** xml, int32_t* xmlSize, char** document,
                        int32_t* documentSize)
{
    if (!mime || !text || !xml || !xmlSize || !document || !documentSize)
        return ZR_ERROR_INVALID_ARGUMENT;
    HandOutNothing(xml, xmlSize);
    HandOutNothing(document, documentSize);
    return ZRResultOf([&] {
        const CZRMIMEUtility::Halves halves = CZRMIMEUtility::SplitData(text);
        CZRMIMEBuffer first(halves.xml, 1);
        CZRMIMEBuffer second(halves.document, halves.document.empty() ? 1 : 2);
        first.HandOut(xml, xmlSize);
        return second.HandOut(document, documentSize);
    });
}

void ZRMIMEDeleteBuffer(ZRMIMEUtil* mime, void** buffer)
{
    if (!mime || !buffer)
        return;
    delete[] static_cast<char*>(*buffer);
    *buffer = nullptr;
}
