// Putting staged files in place, killed at random moments: a child stages
// the files of several images (some replacing files of an earlier filing)
// and puts them all in place at once, and is killed while it works.
// Afterwards every target holds either its old bytes or its new bytes,
// whole: a target is never cut, emptied or lost, whatever was done.

#include "KilledChild.h"
#include "StoreSvcTestSupport.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
constexpr int kStagedImages = 8;
constexpr int kPlacingKillRounds = 40;
const char* const kSideFiles[] = {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"};

std::string NewBytesOf(int image, int file)
{
    return std::string(30000 + 1009 * image + 17 * file, static_cast<char>('a' + image + file));
}

TEST(StagedFilesKill, AKilledPutInPlaceLeavesEveryTargetOldOrNewAndWhole)
{
    for (int round = 0; round < kPlacingKillRounds; ++round)
    {
        SCOPED_TRACE(round);
        ScopedMemoryTempDir root;
        const std::string received = root / "received.dcm";
        const std::string receivedBytes(200000, 'r');
        WriteWholeFile(received, receivedBytes);
        std::vector<std::string> folders;
        for (int image = 0; image < kStagedImages; ++image)
        {
            folders.push_back(root / ("Exam/" + std::to_string(image)));
            std::filesystem::create_directories(folders.back());
            // Every other image was filed before, interrupted.
            if (image % 2 == 0)
                for (const char* name : kSideFiles)
                    WriteWholeFile(folders.back() + "/" + name, "old");
        }

        kill_test::RunAndKill(
            {},
            [&] {
                std::vector<std::unique_ptr<UStagedFiles>> sets;
                std::vector<UStagedFiles*> pointers;
                for (int image = 0; image < kStagedImages; ++image)
                {
                    sets.push_back(std::make_unique<UStagedFiles>());
                    for (int file = 0; file < 3; ++file)
                        if (!sets.back()->Add(folders[image] + "/" + kSideFiles[file], NewBytesOf(image, file)))
                            return false;
                    if (!sets.back()->AddLinkOrCopy(folders[image] + ".DCM", received))
                        return false;
                    pointers.push_back(sets.back().get());
                }
                for (const bool placed : UStagedFiles::PutInPlace(pointers))
                    if (!placed)
                        return false;
                return true;
            },
            1, 20000L * (round % 20) * (round % 20));

        EXPECT_EQ(ReadWholeFile(received), receivedBytes);
        for (int image = 0; image < kStagedImages; ++image)
        {
            for (int file = 0; file < 3; ++file)
            {
                const std::string target = folders[image] + "/" + kSideFiles[file];
                if (!std::filesystem::exists(target))
                {
                    EXPECT_NE(image % 2, 0) << target << " was lost";
                    continue;
                }
                const std::string bytes = ReadWholeFile(target);
                EXPECT_TRUE(bytes == NewBytesOf(image, file) || (image % 2 == 0 && bytes == "old"))
                    << target << " holds " << bytes.size() << " bytes";
            }
            const std::string stored = folders[image] + ".DCM";
            if (std::filesystem::exists(stored))
            {
                EXPECT_EQ(ReadWholeFile(stored), receivedBytes) << stored;
            }
        }
    }
}
} // namespace
