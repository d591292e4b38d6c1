/*
 * Pins down the answers of the one shared UPartContainer: a path comes back as a copy the caller
 * owns, null arguments are refused, and partition queries report that no partition is known. The
 * tests reach the object through instance() and leave nothing behind that another test needs.
 * GetCDRomDev is a free function and is tested on a record alone.
 */
#include "UPartContainer.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

TEST(UPartContainerTest, InstanceIsOneObjectForAllThreads)
{
    // The slots exist before a thread starts and each thread writes its own element, so no lock is
    // needed; the joins come before the slots are read.
    std::vector<UPartContainer*> seen(8, nullptr);
    std::vector<std::thread> threads;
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
        // The copy is an array that the caller must free with delete[].
        delete[] out;
    }
}

TEST(UPartContainerTest, NullPathLeavesOutUntouched)
{
    char sentinel[] = "keep";
    char* out = sentinel;
    EXPECT_FALSE(UPartContainer::instance()->TransferPath(nullptr, &out));
    EXPECT_EQ(out, sentinel);
    EXPECT_FALSE(UPartContainer::instance()->TransferPath("/a", nullptr));
}

TEST(UPartContainerTest, TextFormCopiesTheText)
{
    for (const char* text : {"", "/fonts/a.ttf", "x\\y"})
    {
        UString out("old");
        EXPECT_TRUE(UPartContainer::instance()->TransferPath(UString(text), out));
        EXPECT_STREQ(out.CStr(), text);
    }
}

TEST(UPartContainerTest, EveryPartitionQueryAnswersNoPartition)
{
    UPartContainer* c = UPartContainer::instance();
    char mount[] = "/mnt/usb";
    char dev[] = "/dev/sdb1";
    // The answer is a char, which may be signed: the cast makes the byte 0xFF compare as 255, not
    // as -1.
    EXPECT_EQ(static_cast<unsigned char>(c->GetSymbolByMountPoint(mount)), 255);
    EXPECT_EQ(static_cast<unsigned char>(c->GetSymbolByMountPoint(nullptr)), 255);
    EXPECT_EQ(static_cast<unsigned char>(c->GetSymbolByPartDevFileName(dev)), 255);
    EXPECT_EQ(static_cast<unsigned char>(c->SetPartInfo(dev, mount, nullptr, nullptr, true, false)), 255);
    char* a = mount;
    char* b = nullptr;
    // Starts as true so that a write of false by the failing query would show.
    bool removable = true;
    EXPECT_FALSE(c->GetPartInfo('C', &a, &b, &b, &b, &removable, &removable));
    EXPECT_EQ(a, mount);
    EXPECT_TRUE(removable);
    EXPECT_FALSE(c->ClearPartInfo('C'));
    EXPECT_FALSE(c->SetMountPoint('D', mount));
}

TEST(UPartContainerTest, GetCDRomDevCopiesTheFirstPointer)
{
    int value = 0;
    UCDRomDevRecord record{&value, nullptr};
    EXPECT_EQ(GetCDRomDev(&record), &value);
    EXPECT_EQ(record.target, &value);
    EXPECT_EQ(GetCDRomDev(nullptr), nullptr);
}
