#pragma once

#include "foundation/stream/ZRMemoryStream.h"

#include <cstdint>
#include <list>
#include <string_view>

namespace zrcm {

// The named data streams that travel with a call, such as the files of a web-service transfer, in the order
// of their creation. It has no lock. Range-for yields `CZRMemoryStream&`.
class CZRStreamCollection
{
public:
    // Appends an empty stream, which stays valid as long as the collection. Names may repeat.
    CZRMemoryStream& Create(std::string_view name);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_streams.size()); }
    auto begin() { return m_streams.begin(); }
    auto end() { return m_streams.end(); }

private:
    std::list<CZRMemoryStream> m_streams;
};

} // namespace zrcm
