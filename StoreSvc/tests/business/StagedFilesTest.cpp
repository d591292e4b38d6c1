#include "FileTestSupport.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ino_t InodeOf(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

// A staged file takes its place only in PutInPlace: before, the target is as
// it was (absent, or its old content) beside one temporary file; after, the
// target holds the staged bytes, owner-only, and no temporary file is left.
TEST(StagedFiles, TargetChangesOnlyWhenPutInPlace)
{
    struct Case
    {
        const char* name;
        bool existing;
        bool copy;
    };
    const Case cases[] = {
        {"new target, content", false, false},
        {"existing target, content", true, false},
        {"new target, linked file", false, true},
        {"existing target, linked file", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        const std::string folder = dir / "exam";
        std::filesystem::create_directories(folder);
        const std::string target = folder + "/0.jpg";
        const std::string source = dir / "received.dcm";
        const std::string bytes = std::string("new\0bytes", 9) + std::string(70000, 'x');
        WriteText(source, bytes);
        if (c.existing)
        {
            WriteText(target, "old");
            ::chmod(target.c_str(), 0644);
        }
        UStagedFiles staged;
        ASSERT_TRUE(c.copy ? staged.AddLinkOrCopy(target, source) : staged.Add(target, bytes));
        EXPECT_FALSE(staged.Empty());
        EXPECT_EQ(NamesIn(folder).size(), c.existing ? 2u : 1u);
        if (c.existing)
            EXPECT_EQ(ReadWholeFile(target), "old");
        else
            EXPECT_FALSE(std::filesystem::exists(target));

        EXPECT_EQ(UStagedFiles::PutInPlace({&staged}), std::vector<bool>{true});
        EXPECT_EQ(ReadWholeFile(target), bytes);
        EXPECT_EQ(ModeOf(target), "0600");
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"0.jpg"});
        EXPECT_TRUE(staged.Empty());
        // A linked file is the source under a second name; content is not.
        if (c.copy)
            EXPECT_EQ(InodeOf(target), InodeOf(source));
        else
            EXPECT_NE(InodeOf(target), InodeOf(source));
        EXPECT_EQ(ReadWholeFile(source), bytes);
    }
}

// What is never put in place leaves nothing: discarded or destroyed, the
// temporary files go and the targets stay as they were.
TEST(StagedFiles, StagedFilesNotPutInPlaceLeaveNothing)
{
    for (bool discard : {false, true})
    {
        SCOPED_TRACE(discard ? "discarded" : "destroyed");
        ScopedTempDir dir;
        const std::string source = dir / "received.dcm";
        WriteText(source, "received");
        WriteText(dir / "kept.txt", "old");
        {
            UStagedFiles staged;
            ASSERT_TRUE(staged.Add(dir / "kept.txt", "new"));
            ASSERT_TRUE(staged.Add(dir / "fresh.xml", "<a/>"));
            ASSERT_TRUE(staged.AddLinkOrCopy(dir / "stored.DCM", source));
            EXPECT_EQ(NamesIn(dir.Path()).size(), 5u);
            if (discard)
            {
                staged.Discard();
                EXPECT_TRUE(staged.Empty());
                EXPECT_EQ(UStagedFiles::PutInPlace({&staged}), std::vector<bool>{true});
            }
        }
        EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"kept.txt", "received.dcm"}));
        EXPECT_EQ(ReadWholeFile(dir / "kept.txt"), "old");
        EXPECT_EQ(ReadWholeFile(source), "received");
    }
}

// Staging fails cleanly: a missing source or folder stages nothing, and
// errno says why.
TEST(StagedFiles, WhatCannotBeStagedLeavesNothing)
{
    ScopedTempDir dir;
    UStagedFiles staged;
    errno = 0;
    EXPECT_FALSE(staged.AddLinkOrCopy(dir / "stored.DCM", dir / "missing.dcm"));
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_FALSE(staged.Add(dir / "no/such/folder/0.jpg", "bytes"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(staged.Empty());
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

// A set whose files cannot be put in place fails alone: the others of the
// batch are in place.
TEST(StagedFiles, FailingSetFailsAloneInItsBatch)
{
    ScopedTempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    std::filesystem::create_directories(dir / "c");
    auto first = std::make_unique<UStagedFiles>();
    auto second = std::make_unique<UStagedFiles>();
    auto third = std::make_unique<UStagedFiles>();
    ASSERT_TRUE(first->Add(dir / "a/0.jpg", "first"));
    ASSERT_TRUE(second->Add(dir / "b/0.jpg", "second"));
    ASSERT_TRUE(second->Add(dir / "b/BasicInfo.txt", "second info"));
    ASSERT_TRUE(third->Add(dir / "c/0.jpg", "third"));
    // The second image's folder goes, with its staged files.
    std::filesystem::remove_all(dir / "b");
    EXPECT_EQ(UStagedFiles::PutInPlace({first.get(), second.get(), third.get()}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ReadWholeFile(dir / "a/0.jpg"), "first");
    EXPECT_EQ(ReadWholeFile(dir / "c/0.jpg"), "third");
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    EXPECT_TRUE(second->Empty());
    EXPECT_EQ(NamesIn(dir / "a"), std::vector<std::string>{"0.jpg"});
}

// A set that PutInPlace cannot place says why, with the system's words, and
// an Undo then takes away all of it (what it renamed into place and its
// temporary files) and nothing else: a set whose data could not be synced
// (a staged file gone), and one with a target it cannot take (a folder of
// that name) after the first of its files went into place.
TEST(StagedFiles, ASetThatIsNotPlacedSaysWhyAndGoesWhole)
{
    enum class Fault
    {
        kStagedFileGone,
        kFolderInTheWay,
    };
    const struct
    {
        const char* name;
        Fault fault;
        const char* did;
        int error;
        std::vector<std::string> left;
    } cases[] = {
        {"a staged file gone before its sync", Fault::kStagedFileGone, " could not be synced: ", ENOENT, {}},
        {"a folder where its second file goes", Fault::kFolderInTheWay, " could not be renamed to ", EISDIR,
         {"b.txt"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        UStagedFiles staged;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            ASSERT_TRUE(staged.Add(dir / name, name));
        if (c.fault == Fault::kStagedFileGone)
        {
            for (const std::string& name : NamesIn(dir.Path()))
                if (UStagedFiles::TargetNameOf(name) == "b.txt")
                    std::filesystem::remove(dir / name);
        }
        else
            std::filesystem::create_directories(dir / "b.txt/inside");
        EXPECT_EQ(UStagedFiles::PutInPlace({&staged}), std::vector<bool>{false});
        const std::string why = staged.WhyNotPlaced();
        EXPECT_NE(why.find(c.did), std::string::npos) << why;
        const std::string words = std::string(": ") + std::strerror(c.error);
        EXPECT_EQ(why.size() > words.size() ? why.substr(why.size() - words.size()) : why, words) << why;
        EXPECT_TRUE(staged.Undo());
        EXPECT_EQ(NamesIn(dir.Path()), c.left);
    }
    // A set placed whole has nothing to say.
    ScopedTempDir dir;
    UStagedFiles staged;
    ASSERT_TRUE(staged.Add(dir / "a.txt", "a"));
    EXPECT_EQ(UStagedFiles::PutInPlace({&staged}), std::vector<bool>{true});
    EXPECT_EQ(staged.WhyNotPlaced(), "");
}

// The temporary names that staging makes are the ones TargetNameOf takes
// back to their targets, linked or written; no other name has a target.
TEST(StagedFiles, TemporaryNamesLeadBackToTheirTargets)
{
    ScopedTempDir dir;
    const std::string source = dir / "received.dcm";
    WriteText(source, "received");
    std::filesystem::create_directories(dir / "exam");
    UStagedFiles staged;
    ASSERT_TRUE(staged.Add(dir / "exam/0.jpg", "jpeg"));
    ASSERT_TRUE(staged.AddLinkOrCopy(dir / "exam/1.2.3.DCM", source));
    std::vector<std::string> targets;
    for (const std::string& name : NamesIn(dir / "exam"))
        targets.push_back(UStagedFiles::TargetNameOf(name));
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"0.jpg", "1.2.3.DCM"}));

    struct Case
    {
        const char* name;
        const char* target;
    };
    const Case cases[] = {
        {"0.jpg~aZ09Qx", "0.jpg"},
        {"a~bcdefg", "a"},
        {"1.2.3.DCM~~abcde", ""},
        {"x~abcdef~abcdef", "x~abcdef"},
        {"~abcdef", ""},
        {"0.jpg", ""},
        {"0.jpg~abcde", ""},
        {"0.jpg~abcdefg", ""},
        {"0.jpg~abc_ef", ""},
        {"0.jpg~abc ef", ""},
        {"0.jpg~abc\xC3\xA9" "f", ""},
        {"0.jpg-abcdef", ""},
        {"0.jpg~abcdef.part", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UStagedFiles::TargetNameOf(c.name), c.target) << c.name;
}
