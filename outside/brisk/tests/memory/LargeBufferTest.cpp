#include "ILargeBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
// The counts are process-wide: each test uses its own tags and compares
// against what was live when it began.
TEST(LargeBuffer, CountsFollowTheTagTheBlockWasTakenUnder)
{
    const std::int64_t before = ILargeBuffer::LiveCount();
    void* a = ILargeBuffer::AllocFromPoolGlobal(64, __FILE__, __LINE__, "pool-test::A");
    std::uint32_t* b = static_cast<std::uint32_t*>(ILargeBuffer::AllocFromPoolGlobal(16, __FILE__, __LINE__, "pool-test::A"));
    void* c = ILargeBuffer::AllocFromPoolGlobal(1, __FILE__, __LINE__, "pool-test::C");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    const unsigned char zero[64] = {};
    EXPECT_EQ(std::memcmp(a, zero, sizeof(zero)), 0);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::A"), 2);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::C"), 1);
    EXPECT_EQ(ILargeBuffer::LiveCount(), before + 3);

    // Freed under another tag (as a Reset does): the count of the taking tag drops.
    ILargeBuffer::FreeToPoolGlobal(&b, __FILE__, __LINE__, "pool-test::Reset");
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::A"), 1);
    ILargeBuffer::FreeToPoolGlobal(&b, __FILE__, __LINE__, "pool-test::Reset"); // null: nothing happens
    ILargeBuffer::FreeToPoolGlobal(&a, __FILE__, __LINE__, "pool-test::Reset");
    ILargeBuffer::FreeToPoolGlobal(&c, __FILE__, __LINE__, "pool-test::Reset");
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::A"), 0);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::C"), 0);
    EXPECT_EQ(ILargeBuffer::LiveCount(), before);
}

TEST(LargeBuffer, ZeroSizeAndForeignBlocksAreRefused)
{
    const std::int64_t before = ILargeBuffer::LiveCount();
    EXPECT_EQ(ILargeBuffer::AllocFromPoolGlobal(0, __FILE__, __LINE__, "pool-test::Zero"), nullptr);
    EXPECT_EQ(ILargeBuffer::LiveCount("pool-test::Zero"), 0);
    int local = 5;
    int* foreign = &local;
    ILargeBuffer::FreeToPoolGlobal(&foreign, __FILE__, __LINE__, "pool-test::Foreign");
    EXPECT_EQ(foreign, &local); // not the pool's: kept, not freed
    EXPECT_EQ(ILargeBuffer::LiveCount(), before);
}
} // namespace
