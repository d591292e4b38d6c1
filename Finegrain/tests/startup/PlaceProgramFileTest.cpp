// The program's own folder gets the built program as a link where it can, and
// as a copy across devices; real failures are answered, never hidden.

#include "PlaceProgramFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <csignal>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A folder that removes itself, made from a mkdtemp pattern.
class FolderFromPattern {
public:
    explicit FolderFromPattern(std::string pattern)
    {
        if (const char* made = ::mkdtemp(pattern.data()))
            m_Path = made;
    }
    ~FolderFromPattern()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            fs::remove_all(m_Path, ignored);
    }
    FolderFromPattern(const FolderFromPattern&) = delete;
    FolderFromPattern& operator=(const FolderFromPattern&) = delete;
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

struct stat StatOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

std::string ContentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// More than one write's worth, so that a copy cut short is one.
const std::string kProgram = std::string("#!/bin/sh\n") + std::string(1 << 16, 'x');

// A small "program" in the build folder (the built program's device), and a
// folder in memory (/dev/shm) on another device.
class PlaceProgramFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Built.Path().empty());
        ASSERT_FALSE(m_Memory.Path().empty());
        m_Program = m_Built.Path() / "Finegrain";
        std::ofstream(m_Program, std::ios::binary) << kProgram;
        fs::permissions(m_Program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    bool OnAnotherDevice() const { return StatOf(m_Memory.Path()).st_dev != StatOf(m_Program).st_dev; }

    FolderFromPattern m_Built{std::string(TEST_BINARY_DIR) + "/place_program_XXXXXX"};
    FolderFromPattern m_Memory{"/dev/shm/place_program_XXXXXX"};
    fs::path m_Program;
};
} // namespace

TEST_F(PlaceProgramFileTest, OnTheSameDeviceTheProgramIsLinked)
{
    const fs::path to = m_Built.Path() / "program";
    fs::create_directory(to);
    std::error_code error;
    ASSERT_TRUE(PlaceProgramFile(m_Program, to / "Finegrain", error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(StatOf(to / "Finegrain").st_ino, StatOf(m_Program).st_ino);
    EXPECT_EQ(StatOf(m_Program).st_nlink, 2u);
}

TEST_F(PlaceProgramFileTest, OnAnotherDeviceTheProgramIsCopiedWithItsPermissions)
{
    if (!OnAnotherDevice())
        GTEST_SKIP() << "/dev/shm is on the build folder's device here";
    const fs::path to = m_Memory.Path() / "program";
    fs::create_directory(to);
    std::error_code error;
    ASSERT_TRUE(PlaceProgramFile(m_Program, to / "Finegrain", error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(ContentOf(to / "Finegrain"), kProgram);
    EXPECT_EQ(StatOf(to / "Finegrain").st_mode & 07777, StatOf(m_Program).st_mode & 07777);
    EXPECT_EQ(StatOf(m_Program).st_nlink, 1u);
}

// Failures on either device are answered with their cause, and leave nothing
// in place of what was there.
TEST_F(PlaceProgramFileTest, RealFailuresAreAnsweredOnEitherDevice)
{
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "another device" : "the same device");
        if (memory && !OnAnotherDevice())
            continue;
        const fs::path base = memory ? m_Memory.Path() : m_Built.Path();
        std::error_code error;

        // No folder to put it in.
        EXPECT_FALSE(PlaceProgramFile(m_Program, base / "missing" / "Finegrain", error));
        EXPECT_EQ(error, std::errc::no_such_file_or_directory);
        EXPECT_FALSE(fs::exists(base / "missing"));

        // Something already holds the name: it stays as it was.
        const fs::path held = base / "held";
        std::ofstream(held) << "kept";
        EXPECT_FALSE(PlaceProgramFile(m_Program, held, error));
        EXPECT_EQ(error, std::errc::file_exists);
        EXPECT_EQ(ContentOf(held), "kept");

        // No program to place.
        EXPECT_FALSE(PlaceProgramFile(m_Built.Path() / "none", base / "none", error));
        EXPECT_EQ(error, std::errc::no_such_file_or_directory);
        EXPECT_FALSE(fs::exists(base / "none"));
    }
}

// A copy cut short (here by a limit on file sizes) is answered, and no part
// of it is left in the folder.
TEST_F(PlaceProgramFileTest, ACopyCutShortLeavesNothingBehind)
{
    if (!OnAnotherDevice())
        GTEST_SKIP() << "/dev/shm is on the build folder's device here";
    const fs::path to = m_Memory.Path() / "Finegrain";
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Over the limit a write fails with EFBIG instead of ending the process.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::error_code error;
    const bool placed = PlaceProgramFile(m_Program, to, error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(placed);
    EXPECT_TRUE(error);
    EXPECT_FALSE(fs::exists(to));
}
