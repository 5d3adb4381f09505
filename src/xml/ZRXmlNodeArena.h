#pragma once

#include "xml/ZRXmlNode.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace zrcm {

// Room for the nodes of a tree that is built in one go, as a load builds it. The nodes are cut from large
// blocks in the order they are made, so that making them, walking them and freeing them cost little per
// node. Such a node is destroyed with delete like any other, but its room is not used again: the blocks go
// only when the arena is emptied, which its owner may do only once none of its nodes is left.
//
// One thread at a time may make nodes; destroying them leaves the arena alone.
class CZRXmlNodeArena
{
public:
    CZRXmlNodeArena() = default;
    CZRXmlNodeArena(const CZRXmlNodeArena&) = delete;
    CZRXmlNodeArena& operator=(const CZRXmlNodeArena&) = delete;
    ~CZRXmlNodeArena() { Empty(); }

    // A new node, as its default constructor makes it. Raises EZRMemoryAllocException.
    template <std::derived_from<IZRXmlNode> Node>
    std::unique_ptr<Node> Make()
    {
        static_assert(alignof(Node) <= kAlignment && sizeof(Node) <= kFirstBlockSize);
        std::unique_ptr<Node> node(new (Take(sizeof(Node))) Node);
        node->m_arenaSize = static_cast<uint32_t>(sizeof(Node));
        return node;
    }

    void Empty();

    // What delete does with the room of a node of an arena, once the node is destroyed.
    static void Discard(IZRXmlNode* pNode, uint32_t size);

private:
    static constexpr size_t kAlignment = alignof(std::max_align_t);
    // Blocks grow from the first size to the last, so that a small document takes little.
    static constexpr size_t kFirstBlockSize = 1024;
    static constexpr size_t kLastBlockSize = 65536;

    struct Block
    {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
    };

    void* Take(size_t size);
    void AddBlock(size_t size);

    std::vector<Block> m_blocks;
    std::byte* m_pFree = nullptr;
    size_t m_freeSize = 0;
};

} // namespace zrcm
