#include "FileTestSupport.h"
#include "UAtomicFileReplace.h"
#include "UFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The temporary file has the finished file's mode from the moment it is
// made, before its first byte: a reader that opens it during the save gets
// no more than the finished file would give it. A replaced file keeps its
// mode, a new one gets the umask's, and a file of secrets is the owner's
// alone whatever it was before.
TEST(AtomicFileReplaceTest, TemporaryHasTheFinishedModeFromItsFirstByte)
{
    constexpr int kNew = -1;
    struct Case
    {
        const char* what;
        int existing; // mode of the file replaced, or kNew
        mode_t umask;
        UAtomicFileReplace::Access access;
        unsigned mode; // of the temporary file and of the finished file
    };
    const Case cases[] = {
        {"new file", kNew, 022, UAtomicFileReplace::kUsualAccess, 0644},
        {"new file, strict umask", kNew, 077, UAtomicFileReplace::kUsualAccess, 0600},
        {"new file, open umask", kNew, 002, UAtomicFileReplace::kUsualAccess, 0664},
        {"private file kept private", 0600, 022, UAtomicFileReplace::kUsualAccess, 0600},
        {"group-readable file", 0640, 022, UAtomicFileReplace::kUsualAccess, 0640},
        {"group-writable file beyond the umask", 0664, 022, UAtomicFileReplace::kUsualAccess, 0664},
        {"new file of secrets", kNew, 022, UAtomicFileReplace::kOwnerOnly, 0600},
        {"new file of secrets, open umask", kNew, 0, UAtomicFileReplace::kOwnerOnly, 0600},
        {"readable file of secrets", 0644, 022, UAtomicFileReplace::kOwnerOnly, 0600},
        {"private file of secrets", 0600, 022, UAtomicFileReplace::kOwnerOnly, 0600},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        ScopedUmask mask(c.umask);
        const std::string path = dir / "saved.txt";
        if (c.existing != kNew)
        {
            WriteWholeFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        {
            UAtomicFileReplace replace;
            ASSERT_TRUE(replace.Prepare(path.c_str(), c.access));
            EXPECT_EQ(ModeOf(replace.TempPath()), Octal(c.mode));
            WriteWholeFile(replace.TempPath(), "new");
            EXPECT_EQ(ModeOf(replace.TempPath()), Octal(c.mode));
            ASSERT_TRUE(replace.Commit());
        }
        EXPECT_EQ(ReadWholeFile(path), "new");
        EXPECT_EQ(ModeOf(path), Octal(c.mode));

        // The one-call form gives the same.
        const std::string other = dir / "other.txt";
        if (c.existing != kNew)
        {
            WriteWholeFile(other, "old");
            ASSERT_EQ(::chmod(other.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        ASSERT_TRUE(UAtomicFileReplace::Replace(other.c_str(), "new", c.access));
        EXPECT_EQ(ReadWholeFile(other), "new");
        EXPECT_EQ(ModeOf(other), Octal(c.mode));
        EXPECT_EQ(FileCountIn(dir.Path()), 2);
    }
}

// Callers write the temporary file through the file layer: for every target
// the file layer takes, up to its path limit, whose name is as long as the
// folder's temporary names need ("zuf~" and a digit), the temporary path is
// one the file layer takes too, and it is written through it and put in
// place. Folders of 242 to 244 bytes leave room for a name of 10 to 12
// bytes; one of 249 for a name of 5.
TEST(AtomicFileReplaceTest, TemporaryOfATargetUpToThePathLimitIsOneTheFileLayerTakes)
{
    constexpr unsigned short kCreateForWriting = 0x0301;
    constexpr unsigned short kWriteExisting = 0x0001;
    const std::size_t longest = static_cast<std::size_t>(UFile::kMaxPath) - 1;
    ScopedTempDir dir;
    for (const std::size_t folderLength : {242u, 243u, 244u, 249u})
    {
        const std::string folder = dir / std::string(folderLength - dir.Path().size() - 1, 'f');
        ASSERT_EQ(folder.size(), folderLength);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        for (std::size_t nameLength = 5; nameLength <= longest - 1 - folderLength; ++nameLength)
        {
            const std::string path = folder + "/" + std::string(nameLength - 4, 'r') + ".bin";
            SCOPED_TRACE(path.size());
            UFile probe;
            ASSERT_TRUE(probe.Open(path.c_str(), kCreateForWriting));
            probe.Close();
            for (const char* content : {"first", "second"})
            {
                UAtomicFileReplace replace;
                ASSERT_TRUE(replace.Prepare(path.c_str()));
                EXPECT_LE(std::strlen(replace.TempPath()), longest);
                UFile temporary;
                ASSERT_TRUE(temporary.Open(replace.TempPath(), kWriteExisting)) << replace.TempPath();
                std::string bytes(content);
                const auto size = static_cast<int32_t>(bytes.size());
                ASSERT_EQ(temporary.Write(reinterpret_cast<unsigned char*>(bytes.data()), size), size);
                ASSERT_TRUE(temporary.Close());
                ASSERT_TRUE(replace.Commit());
                EXPECT_EQ(ReadWholeFile(path), content);
            }
            ASSERT_EQ(::unlink(path.c_str()), 0);
            EXPECT_EQ(FileCountIn(folder), 0);
        }
    }
}

// A replacement that fails leaves the target as it was and no temporary
// file, and errno says why as the failing call set it, past the clean-up
// (a full disk: ENOSPC), or 0 for a refusal of its own, whatever errno held
// before.
TEST(AtomicFileReplaceTest, AFailedReplacementLeavesTheTargetAndSaysWhyInErrno)
{
    enum class Target
    {
        kInAMissingFolder,
        kAFolder,
        kReadOnly,
    };
    const struct
    {
        const char* what;
        Target target;
        int error;
    } cases[] = {
        {"in a folder that is missing", Target::kInAMissingFolder, ENOENT},
        {"a folder", Target::kAFolder, 0},
        {"a read-only file", Target::kReadOnly, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        std::string path = dir / "saved.txt";
        if (c.target == Target::kInAMissingFolder)
            path = dir / "missing/saved.txt";
        else if (c.target == Target::kAFolder)
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        else
        {
            WriteWholeFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        }
        errno = EBUSY;
        EXPECT_FALSE(UAtomicFileReplace::Replace(path.c_str(), "new"));
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        // What was there, and nothing beside it.
        EXPECT_EQ(FileCountIn(dir.Path()), c.target == Target::kInAMissingFolder ? 0 : 1);
        if (c.target == Target::kReadOnly)
        {
            EXPECT_EQ(ReadWholeFile(path), "old");
        }
    }

    // A full disk, on a small memory file system of a child of its own.
    ScopedTempDir dir;
    const std::string folder = dir / "small";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("atomicreplace", folder.c_str(), "tmpfs", 0, "size=32k") != 0)
            ::_exit(99);
        const std::string path = folder + "/saved.txt";
        WriteWholeFile(path, "old");
        errno = 0;
        if (UAtomicFileReplace::Replace(path.c_str(), std::string(64 * 1024, 'n')))
            ::_exit(98);
        const int error = errno;
        ::_exit(ReadWholeFile(path) == "old" && FileCountIn(folder) == 1 ? error : 97);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99)
        GTEST_SKIP() << "no memory file system of its own can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), ENOSPC);
}
