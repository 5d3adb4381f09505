/*
 * Hands out node room by moving a pointer through blocks that double from 1024 to 65536 bytes.
 * Destroying a node only marks its room; Empty frees the blocks.
 */
#include "xml/ZRXmlNodeArena.h"

#include "foundation/error/ZROperation.h"
#include "platform/AddressCheck.h"

#include <algorithm>

namespace zrcm {

void CZRXmlNodeArena::Empty()
{
    // Take and Discard leave parts marked unused, so each whole block is marked back before it is
    // freed.
    for (const Block& block : m_blocks)
        platform::MarkInUse(block.bytes.get(), block.size);
    m_blocks.clear();
    m_pFree = nullptr;
    m_freeSize = 0;
}

void CZRXmlNodeArena::Discard(IZRXmlNode* pNode, uint32_t size)
{
    platform::MarkUnused(pNode, size);
}

void* CZRXmlNodeArena::Take(size_t size)
{
    // Rounds up to the alignment: at 16, a size of 40 takes 48.
    const size_t room = (size + kAlignment - 1) / kAlignment * kAlignment;
    // The rest of the old block is given up.
    if (m_freeSize < room)
        AddBlock(
            std::clamp(m_blocks.empty() ? 0 : m_blocks.back().size * 2, kFirstBlockSize, kLastBlockSize));
    std::byte* const pRoom = m_pFree;
    platform::MarkInUse(pRoom, size);
    m_pFree += room;
    m_freeSize -= room;
    return pRoom;
}

void CZRXmlNodeArena::AddBlock(size_t size)
{
    std::unique_ptr<std::byte[]> bytes(new (std::nothrow) std::byte[size]);
    if (!bytes)
        ZRRaise<EZRMemoryAllocException>(kStdModule);
    platform::MarkUnused(bytes.get(), size);
    m_blocks.push_back({std::move(bytes), size});
    m_pFree = m_blocks.back().bytes.get();
    m_freeSize = size;
}

} // namespace zrcm
