#include "driver/run_memory.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace
{

// Blocks start small, so a small schema takes little memory, and double up to a
// size at which taking a block costs nothing next to filling it, while the unused
// end of the newest block stays small next to the output.
constexpr size_t k_cbFirstBlock = 64 * 1024;
constexpr size_t k_cbLargestBlock = 256 * 1024;

size_t PaddingFor(const char* pch, size_t cbAlign)
{
    return (cbAlign - reinterpret_cast<uintptr_t>(pch) % cbAlign) % cbAlign;
}

} // namespace

RunMemory::~RunMemory()
{
    for (const Block& block : m_vecBlocks)
        platform::FreePages(block.p, block.cb);
}

void* RunMemory::do_allocate(size_t cb, size_t cbAlign)
{
    if (!m_pchFree || PaddingFor(m_pchFree, cbAlign) + cb > m_cbFree)
    {
        // The rest of the current block is left unused. A request larger than a
        // block gets a block of its own size, with room for its alignment.
        const size_t cbUsual = m_vecBlocks.empty()
                                   ? k_cbFirstBlock
                                   : std::min(k_cbLargestBlock, m_vecBlocks.back().cb * 2);
        const size_t cbBlock = std::max(cbUsual, cb + cbAlign);
        void* p = platform::AllocatePages(cbBlock);
        if (!p)
            throw std::bad_alloc();
        m_vecBlocks.push_back(Block{p, cbBlock});
        m_pchFree = static_cast<char*>(p);
        m_cbFree = cbBlock;
    }
    char* pch = m_pchFree + PaddingFor(m_pchFree, cbAlign);
    m_cbFree -= static_cast<size_t>(pch + cb - m_pchFree);
    m_pchFree = pch + cb;
    return pch;
}
