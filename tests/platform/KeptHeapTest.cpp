#include "platform/linux/KeptHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace zob {
namespace {

// A block of a few megabytes, as a start's reference tables or a log's buffers take, comes from the heap
// and stays there once freed: the next one is served from the same pages, not from the system anew.
TEST(KeptHeap, AFreedBlockOfMegabytesStaysInTheHeapForTheNext) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer has an allocator of its own";
#else
    KeepFreedHeap();
    constexpr std::size_t kBlock = 4u << 20;  // 32 times the C library's first mmap threshold
    const struct mallinfo2 before = mallinfo2();
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    const struct mallinfo2 held = mallinfo2();
    EXPECT_EQ(held.hblks, before.hblks) << "the block was mapped from the system, not taken from the heap";
    std::free(block);
    const struct mallinfo2 freed = mallinfo2();
    EXPECT_GE(freed.arena, held.arena) << "the heap gave the freed block back to the system";
    EXPECT_GE(freed.fordblks, kBlock) << "the freed block is not free in the heap";
#endif
}

}  // namespace
}  // namespace zob
