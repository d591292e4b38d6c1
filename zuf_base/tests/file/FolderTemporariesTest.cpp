#include "FileTestSupport.h"
#include "UAtomicFileReplace.h"
#include "UFolderTemporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<std::string> Listed(const std::string& folder)
{
    std::vector<std::string> names;
    EXPECT_TRUE(UFolderTemporaries::ForEach(folder, [&](int, const char* name) { names.emplace_back(name); }));
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the folder's modification time an hour back, so that a listing of
// it is kept (its change time becomes now, which a later listing compares).
void AgeFolder(const std::string& folder)
{
    struct timespec now;
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
    const struct timespec times[2] = {{now.tv_sec - 3600, 0}, {now.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}
} // namespace

// The names that may be temporaries ("~" and 8 lower-case hex digits at the
// end, ".tmp", or "zuf~" and 1 to 8 such digits), however often the folder is listed and whatever is made,
// removed or renamed in it between two listings, a kept listing included;
// a folder made anew at the same path is read anew.
TEST(FolderTemporaries, ListingsFollowTheFolder)
{
    ScopedTempDir dir;
    for (const char* name : {"a.xml", "a.xml~0123abcd", "b.tmp", "c~0123ABCD", "d~0123abc", "e~0123abcde", "tmp",
                             "f.tmp.old", "zuf~0a", "zuf~", "zuf~0A", "zuf~0a.xml"})
        WriteWholeFile(dir / name, "x");
    const std::vector<std::string> first = {"a.xml~0123abcd", "b.tmp", "zuf~0a"};
    AgeFolder(dir.Path());
    EXPECT_EQ(Listed(dir.Path()), first);
    EXPECT_EQ(Listed(dir.Path()), first);
    ASSERT_EQ(::unlink((dir / "zuf~0a").c_str()), 0);

    WriteWholeFile(dir / "g.tmp", "x");
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd", "b.tmp", "g.tmp"}));
    AgeFolder(dir.Path());
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd", "b.tmp", "g.tmp"}));
    ASSERT_EQ(::unlink((dir / "b.tmp").c_str()), 0);
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd", "g.tmp"}));
    AgeFolder(dir.Path());
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd", "g.tmp"}));
    ASSERT_EQ(::rename((dir / "g.tmp").c_str(), (dir / "g.xml").c_str()), 0);
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd"}));

    // Another folder at the same path, with the same times.
    AgeFolder(dir.Path());
    EXPECT_EQ(Listed(dir.Path()), (std::vector<std::string>{"a.xml~0123abcd"}));
    const std::string moved = dir.Path() + ".moved";
    ASSERT_EQ(::rename(dir.Path().c_str(), moved.c_str()), 0);
    ASSERT_EQ(::mkdir(dir.Path().c_str(), 0700), 0);
    WriteWholeFile(dir / "h.tmp", "x");
    AgeFolder(dir.Path());
    EXPECT_EQ(Listed(dir.Path()), std::vector<std::string>{"h.tmp"});
    std::error_code ec;
    std::filesystem::remove_all(moved, ec);

    EXPECT_FALSE(UFolderTemporaries::ForEach(dir / "missing", [](int, const char*) { FAIL(); }));
    EXPECT_FALSE(UFolderTemporaries::ForEach(dir / "h.tmp", [](int, const char*) { FAIL(); }));
}

// A save that was live when the folder was last read may die without the
// folder changing: its temporary file goes at the next look all the same.
TEST(FolderTemporaries, ATemporaryHeldAtTheLastLookGoesOnceItsSaveIsGone)
{
    ScopedTempDir dir;
    const std::string target = dir / "kept.txt";
    WriteWholeFile(target, "kept");
    const std::string temporary = target + "~0123abcd";
    WriteWholeFile(temporary, "half");
    const int held = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    AgeFolder(dir.Path());
    UAtomicFileReplace::RemoveLeftovers(target.c_str());
    UAtomicFileReplace::RemoveLeftovers(target.c_str());
    EXPECT_EQ(ReadWholeFile(temporary), "half");

    ::close(held);
    UAtomicFileReplace::RemoveLeftovers(target.c_str());
    EXPECT_NE(::access(temporary.c_str(), F_OK), 0);
    EXPECT_EQ(ReadWholeFile(target), "kept");
}
