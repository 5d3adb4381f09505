#include "framework/module/ZRStreamCollection.h"

namespace zrcm {

CZRMemoryStream& CZRStreamCollection::Create(std::string_view name)
{
    CZRMemoryStream& stream = m_streams.emplace_back();
    stream.SetName(name);
    return stream;
}

} // namespace zrcm
