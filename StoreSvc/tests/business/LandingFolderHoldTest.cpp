// The hold of a landing folder: one holder at a time, in this process or
// another; let go with its holder's process however that ends; a folder
// made owner-only when missing and nothing in it read or changed; a folder
// removed while held no longer held, and the folder made again in its place
// free.

#include "FileTestSupport.h"
#include "KilledChild.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

using namespace store_test;

namespace
{
using HoldOutcome = ULandingFolderHold::Outcome;

std::string Mode(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? std::to_string(st.st_mode & 07777) : "absent";
}
} // namespace

// A table of the folders a hold is asked for: one there with a received
// file in it, one missing with its parent, and a name a file takes.
TEST(LandingFolderHoldTest, AFolderIsHeldAsItIsOrMadeOwnerOnlyAndAFileIsNoFolder)
{
    ScopedTempDir root;
    struct Case
    {
        const char* name;
        std::string folder;
        HoldOutcome outcome;
        const char* why;
    };
    const std::string there = root.Path() + "/there";
    std::filesystem::create_directories(there);
    WriteWholeFile(there + "/00000001_1.2.3.dcm", "received");
    WriteWholeFile(root.Path() + "/a-file", "not a folder");
    const std::map<std::string, std::string> thereBefore = TreeState(there);
    const Case cases[] = {
        {"a folder with a received file", there, HoldOutcome::kHeld, ""},
        {"a missing folder and its parent", root.Path() + "/made/landing", HoldOutcome::kHeld, ""},
        {"a file's name", root.Path() + "/a-file", HoldOutcome::kFailed, "it cannot be made: "},
        {"no name", "", HoldOutcome::kFailed, "no landing folder is named"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ULandingFolderHold hold;
        EXPECT_EQ(hold.Take(c.folder), c.outcome);
        EXPECT_EQ(hold.Held(), c.outcome == HoldOutcome::kHeld);
        EXPECT_EQ(hold.Why().rfind(c.why, 0), 0u) << hold.Why();
        if (c.outcome == HoldOutcome::kHeld)
        {
            EXPECT_TRUE(hold.Holds(c.folder));
            // Asked again: held by this very object.
            EXPECT_EQ(hold.Take(c.folder), HoldOutcome::kHeld);
        }
    }
    EXPECT_EQ(TreeState(there), thereBefore);
    EXPECT_EQ(Mode(root.Path() + "/made"), "448");
    EXPECT_EQ(Mode(root.Path() + "/made/landing"), "448");
    EXPECT_EQ(ReadWholeFile(root.Path() + "/a-file"), "not a folder");
}

// Another open of the folder, in this process or another, is refused while
// one holds it, under any name of the folder, and takes it once the holder
// let go: by Release, by its end, or by the end of its process, killed.
TEST(LandingFolderHoldTest, OneHolderAtATimeLetGoHoweverItsProcessEnds)
{
    ScopedTempDir root;
    const std::string folder = root.Path() + "/landing";
    const std::string alias = root.Path() + "/alias";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(folder, alias);
    {
        ULandingFolderHold first;
        ULandingFolderHold second;
        ASSERT_EQ(first.Take(folder), HoldOutcome::kHeld);
        EXPECT_EQ(second.Take(folder), HoldOutcome::kHeldElsewhere);
        EXPECT_EQ(second.Why(), "another service or launcher that runs holds it");
        EXPECT_EQ(second.Take(alias), HoldOutcome::kHeldElsewhere);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(first.Holds(alias));
        EXPECT_TRUE(ULandingFolderHold::SameFolder(folder, alias));
        first.Release();
        EXPECT_EQ(second.Take(alias), HoldOutcome::kHeld);
    }
    {
        ULandingFolderHold again;
        EXPECT_EQ(again.Take(folder), HoldOutcome::kHeld) << "let go as its holder went";
    }
    // A child that holds the folder and is killed.
    ULandingFolderHold meanwhile;
    kill_test::RunAndKill(
        {},
        [&] {
            // Held until the child is killed.
            auto* hold = new ULandingFolderHold;
            return hold->Take(folder) == HoldOutcome::kHeld;
        },
        2, 0, [&] { EXPECT_EQ(meanwhile.Take(folder), HoldOutcome::kHeldElsewhere); });
    ULandingFolderHold after;
    EXPECT_EQ(after.Take(folder), HoldOutcome::kHeld);
}

// A held folder that goes (its holder's manager removes it once empty) is
// held no longer, and the folder made again under its name is another, free
// for a new hold.
TEST(LandingFolderHoldTest, AFolderRemovedWhileHeldIsNoLongerHeldAndItsSuccessorIsFree)
{
    ScopedTempDir root;
    const std::string folder = root.Path() + "/landing";
    ULandingFolderHold hold;
    ASSERT_EQ(hold.Take(folder), HoldOutcome::kHeld);
    ASSERT_TRUE(std::filesystem::remove(folder));
    EXPECT_FALSE(hold.Held());
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(hold.Holds(folder));
    ULandingFolderHold successor;
    EXPECT_EQ(successor.Take(folder), HoldOutcome::kHeld);
    // The old hold takes the new folder only as any other would.
    EXPECT_EQ(hold.Take(folder), HoldOutcome::kHeldElsewhere);
}
