#include "FileTestSupport.h"
#include "UAtomicFileReplace.h"
#include "UFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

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
