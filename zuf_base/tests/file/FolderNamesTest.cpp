// The one folder listing, the reads and copies of a file's bytes and the
// tree utility's copy carry why they failed: the call, its path and the
// system's errno; a listing that fails is never an empty folder.

#include "FileBytes.h"
#include "FileTestSupport.h"
#include "UCallFailure.h"
#include "UFileUtil.h"
#include "UFileUtilInquire.h"
#include "UFolderNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Lowers the soft limit of descriptors so that no more can be opened, for
// the scope.
class NoDescriptorLeft
{
public:
    NoDescriptorLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_Before);
        // The lowest descriptor free now is one past those open: none more.
        const int probe = ::open("/", O_RDONLY | O_CLOEXEC);
        rlimit lowered = m_Before;
        lowered.rlim_cur = static_cast<rlim_t>(probe);
        ::close(probe);
        m_bLowered = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoDescriptorLeft() { ::setrlimit(RLIMIT_NOFILE, &m_Before); }
    bool Lowered() const { return m_bLowered; }

private:
    rlimit m_Before = {};
    bool m_bLowered = false;
};

TEST(FolderNames, ListsAFolderByItsPathOrItsDescriptorAndSaysWhyOneCannotBeListed)
{
    ScopedTempDir root;
    WriteWholeFile(root / "a", "1");
    std::filesystem::create_directory(root / "b");
    std::vector<std::string> names{"stale"};
    UCallFailure why;
    ASSERT_TRUE(UFolderNames::Read(root.Path(), names, &why));
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(why.Failed());
    const int fd = ::open(root.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(UFolderNames::Read(fd, names, &why, root.Path()));
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"a", "b"}));
    ::close(fd);

    // Each refusal with the call, the folder and the system's words; none
    // answers as an empty folder.
    const struct
    {
        std::string path;
        UFolderNames::Missing missing;
        int error;
    } refused[] = {
        {root / "missing", UFolderNames::Missing::kFails, ENOENT},
        {root / "a", UFolderNames::Missing::kIsEmpty, ENOTDIR},
        {root / "a/below", UFolderNames::Missing::kIsEmpty, ENOTDIR},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.path);
        names = {"stale"};
        EXPECT_FALSE(UFolderNames::Read(c.path, names, &why, c.missing));
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(why.call, "open");
        EXPECT_EQ(why.path, c.path);
        EXPECT_EQ(why.error, c.error);
        EXPECT_EQ(why.Text(), "open of " + c.path + ": " + std::strerror(c.error));
    }
    // A folder made only when it holds something counts as empty where
    // the caller says so.
    EXPECT_TRUE(UFolderNames::Read(root / "missing", names, &why, UFolderNames::Missing::kIsEmpty));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(why.Failed());
    EXPECT_FALSE(UFolderNames::Read(-1, names, &why, "nowhere"));
    EXPECT_EQ(why.error, EBADF);
    EXPECT_EQ(why.path, "nowhere");
}

TEST(FolderNames, AListingWithoutADescriptorSaysSoAndIsNoEmptyFolder)
{
    ScopedTempDir root;
    WriteWholeFile(root / "a", "1");
    const int fd = ::open(root.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> byPath{"stale"};
    std::vector<std::string> byDescriptor{"stale"};
    UCallFailure pathWhy;
    UCallFailure descriptorWhy;
    bool listedByPath = true;
    bool listedByDescriptor = true;
    {
        const NoDescriptorLeft limit;
        ASSERT_TRUE(limit.Lowered());
        listedByPath = UFolderNames::Read(root.Path(), byPath, &pathWhy);
        listedByDescriptor = UFolderNames::Read(fd, byDescriptor, &descriptorWhy, root.Path());
    }
    ::close(fd);
    EXPECT_FALSE(listedByPath);
    EXPECT_FALSE(listedByDescriptor);
    EXPECT_TRUE(byPath.empty());
    EXPECT_TRUE(byDescriptor.empty());
    EXPECT_EQ(pathWhy.Text(), "open of " + root.Path() + ": " + std::strerror(EMFILE));
    EXPECT_EQ(descriptorWhy.Text(), "open of " + root.Path() + ": " + std::strerror(EMFILE));
}

TEST(FileBytes, ReadsAndCopiesSayWhichCallFailedOnWhichFile)
{
    ScopedTempDir root;
    WriteWholeFile(root / "a", "bytes of a");
    std::string bytes;
    UCallFailure why;
    ASSERT_TRUE(ReadFileBytes((root / "a").c_str(), bytes, &why));
    EXPECT_EQ(bytes, "bytes of a");
    EXPECT_TRUE(ReadFileThrough((root / "a").c_str(), &why));
    EXPECT_FALSE(why.Failed());

    EXPECT_FALSE(ReadFileBytes((root / "missing").c_str(), bytes, &why));
    EXPECT_EQ(why.Text(), "open of " + root.Path() + "/missing: " + std::strerror(ENOENT));
    // A folder opens, and its read is refused: a read that fails is no
    // file's end.
    EXPECT_FALSE(ReadFileBytes(root.Path().c_str(), bytes, &why));
    EXPECT_EQ(why.Text(), "read of " + root.Path() + ": " + std::strerror(EISDIR));
    EXPECT_FALSE(ReadFileThrough(root.Path().c_str(), &why));
    EXPECT_EQ(why.Text(), "read of " + root.Path() + ": " + std::strerror(EISDIR));

    // A copy into a file open for reading only: its write is refused.
    const int in = ::open((root / "a").c_str(), O_RDONLY | O_CLOEXEC);
    WriteWholeFile(root / "b", "");
    const int out = ::open((root / "b").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(CopyDescriptorBytes(in, out, &why, root / "a", root / "b"));
    EXPECT_EQ(why.path, root / "b");
    EXPECT_EQ(why.error, EBADF);
    ::close(out);
    ::close(in);
}

TEST(FileUtilCopy, AFailedCopySaysTheSystemsErrno)
{
    ScopedTempDir root;
    WriteWholeFile(root / "a", "bytes of a");
    std::filesystem::create_directory(root / "folder");
    UFileUtilInquire replace(true, false);
    UFileUtil copier;
    const struct
    {
        std::string from;
        std::string to;
        int error;
    } cases[] = {
        {root / "missing", root / "b", ENOENT},
        {root / "a", root / "folder", EISDIR},
        {root / "a", root / "c", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from + " to " + c.to);
        EXPECT_EQ(copier.CopyOneFile(c.to.c_str(), c.from.c_str(), nullptr, &replace), c.error == 0);
        EXPECT_EQ(copier.GetSystemError(), c.error);
    }
    EXPECT_EQ(ReadWholeFile(root / "c"), "bytes of a");
    EXPECT_EQ(UFileUtil::ErrnoOfCode(22), ENOSPC);
}
} // namespace
