// Memory for the records kept for the whole run (tables, keys and indexes): they
// only ever grow, so they are placed one after another in large blocks taken
// from the system, and all freed at the end of the run.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

class RunMemory : public std::pmr::memory_resource
{
public:
    RunMemory() = default;
    ~RunMemory() override;
    RunMemory(const RunMemory&) = delete;
    RunMemory& operator=(const RunMemory&) = delete;

private:
    struct Block
    {
        void* p;
        size_t cb;
    };

    void* do_allocate(size_t cb, size_t cbAlign) override;
    // Memory given back is reused only when the run ends: the records are never
    // freed one by one, and the containers' own bookkeeping is small.
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<Block> m_vecBlocks;
    char* m_pchFree = nullptr; // the unused rest of the newest block
    size_t m_cbFree = 0;
};
