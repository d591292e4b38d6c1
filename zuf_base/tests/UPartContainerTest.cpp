/*
 * Checks that threads asking for the container at once get the same object, and that TransferPath
 * hands back a new copy which the caller frees with delete[].
 */
#include "UPartContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

TEST(UPartContainerTest, InstanceIsOneObjectForAllThreads)
{
    std::vector<UPartContainer*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The vector already has its eight slots and each thread writes only its own, so no lock is
    // needed; the joins come before any reading.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = UPartContainer::instance(); });
    for (auto& t : threads)
        t.join();
    for (UPartContainer* p : seen)
        EXPECT_EQ(p, UPartContainer::instance());
    EXPECT_NE(UPartContainer::instance(), nullptr);
}

TEST(UPartContainerTest, TransferPathGivesAnUnchangedCopy)
{
    const char* paths[] = {"/data/a.ini", "", "C:\\x\\y.csv", "relative/\xC4\xE3.txt"};
    for (const char* path : paths)
    {
        char* out = nullptr;
        ASSERT_TRUE(UPartContainer::instance()->TransferPath(path, &out)) << path;
        ASSERT_NE(out, nullptr);
        EXPECT_NE(out, path);
        EXPECT_STREQ(out, path);
        delete[] out;
    }
}

TEST(UPartContainerTest, NullPathLeavesOutUntouched)
{
    char sentinel[] = "keep";
    // Points at a known string, so that a refused call which still wrote to it would show.
    char* out = sentinel;
    EXPECT_FALSE(UPartContainer::instance()->TransferPath(nullptr, &out));
    EXPECT_EQ(out, sentinel);
    EXPECT_FALSE(UPartContainer::instance()->TransferPath("/a", nullptr));
}
