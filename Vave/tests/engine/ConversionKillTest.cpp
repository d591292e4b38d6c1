// A conversion killed at any moment leaves a folder that is either complete
// and right or is converted again: chunks appear only whole, the marker only
// after every chunk, and the run after the last kill gives the true frames.

#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UDcm2RgbUtil.h"
#include "UDicomFile.h"
#include "UUDcmFrames2DIBList_WriteThread.h"
#include "VaveRgbFrameGeometry.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kKillFrames = 300;
constexpr size_t kKillFrameBytes = 20 * 14 * 3;

// Converts the loop into the folder; the process's answer is 0 when the
// conversion ran to its end.
int ConvertLoop(const std::string& loop, const std::string& folder)
{
    auto file = std::make_unique<UDicomFile>();
    if (!file->LoadFile(loop.c_str()))
        return 3;
    UDcm2RgbUtil conversion;
    conversion.AddFile(file.release(), folder, 100, "", loop);
    if (conversion.HasJobs() && !conversion.Start(UDcm2RgbUtil::ThreadName, 0))
        return 4;
    conversion.End();
    return 0;
}

// What a folder may hold at any moment: whole chunks, a chunk being written
// under its temporary name, and the source record and marker only once every
// chunk is whole.
void ExpectConsistent(const std::string& folder, int round)
{
    if (!std::filesystem::exists(folder))
        return;
    int whole = 0;
    bool marker = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name == "end.tmp")
        {
            marker = true;
            continue;
        }
        if (name == "source.txt" || (name.size() > 5 && name.substr(name.size() - 5) == ".part"))
            continue;
        const int k = std::stoi(name);
        ASSERT_EQ(name, std::to_string(k) + ".tmp") << round;
        EXPECT_EQ(entry.file_size(), 100 * kKillFrameBytes) << name << " in round " << round;
        ++whole;
    }
    if (marker)
    {
        EXPECT_EQ(whole, 3) << round;
        EXPECT_TRUE(std::filesystem::exists(folder + "/source.txt")) << round;
    }
}
} // namespace

TEST(ConversionKill, KilledAtRandomThenConvertedRight)
{
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools{16 * 1024 * 1024};
    ScopedTempDir dir;
    const std::string loop = dir.Path() + "/kill.dcm";
    ASSERT_TRUE(vave_test::MakeLoops(
        {{loop, {"--rows", "16", "--columns", "32", "--region", "1,1,21,15", "--frames", std::to_string(kKillFrames)}}}));
    const std::string folder = dir.Path() + "/root/kill.dcm_vave_tmp";

    // How long a whole conversion takes, to kill within it.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(ConvertLoop(loop, folder), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::filesystem::remove_all(folder);

    std::mt19937 random(1357);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1000, whole.count() * 5 / 4));
    for (int round = 0; round < 100; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(ConvertLoop(loop, folder));
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        ExpectConsistent(folder, round);
        if (HasFailure())
            break;
        // Now and then the loop changes: its old complete folder must not
        // be taken for it.
        if (round % 25 == 24)
            std::filesystem::last_write_time(loop, std::filesystem::last_write_time(loop) + std::chrono::seconds(1));
    }

    ASSERT_EQ(ConvertLoop(loop, folder), 0);
    const std::string expected = vave_test::ExpectedRgbFrames(loop, dir.Path() + "/expected", {"1,1,21,15"});
    ASSERT_EQ(expected.size(), kKillFrames * kKillFrameBytes);
    std::string actual;
    for (int k = 0; k < 3; ++k)
        actual += ReadWholeFile(RgbChunkFileName(folder, k));
    EXPECT_EQ(dicom_fixture::FirstDifference(actual, expected), "");
    EXPECT_TRUE(FileExists(RgbChunkFileName(folder, -1)));
}
