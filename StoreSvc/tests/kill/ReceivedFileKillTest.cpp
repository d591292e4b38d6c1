// Setting received files aside, killed at random moments: a child moves the
// files of a landing folder one after the other into filing and then into
// "Rejected", and is killed while it works; a second child, as the next
// start does, files again what was left in filing (moves it into filing
// again, then sets it aside) and is killed too; what the start after that
// does (set aside what is left in filing again) then runs. Every file is
// afterwards either still waiting in the landing folder, waiting in filing
// to be filed again, or in "Rejected" beside its whole reason, once, with
// its own bytes: none is lost, doubled or cut.

#include "KilledChild.h"
#include "ReceivedFolderSupport.h"
#include "StoreSvcTestSupport.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
constexpr int kWaitingFiles = 12;
constexpr int kKillRounds = 40;
constexpr const char* kFailureReason = "no room in the archive";
constexpr const char* kInterruptedReason = "Filing did not finish: the launcher or the storage service filing it "
                                           "ended while filing it, and again when it was filed once more at the "
                                           "next start";

std::string LandedNameOf(int n)
{
    return "0000000" + std::to_string(n / 10) + std::to_string(n % 10) + "_1.2." + std::to_string(n) + ".dcm";
}

// Distinct bytes of each file, large enough that a copy takes a while.
std::string LandedBytesOf(int n)
{
    return std::string(20000 + 997 * n, static_cast<char>('a' + n));
}

TEST(ReceivedFileKill, AKilledSetAsideLosesNoFileAndLeavesNoneWithoutItsReason)
{
    for (int round = 0; round < kKillRounds; ++round)
    {
        SCOPED_TRACE(round);
        ScopedMemoryTempDir root;
        // The received folder, whose files are set aside beside its landing
        // folder.
        const std::string landing = received_folder::Made(root / "landing", root / "db");
        const std::string rejected = root / "Rejected";
        // Two files were set aside before, under names the new ones take.
        std::filesystem::create_directories(rejected);
        WriteWholeFile(rejected + "/" + LandedNameOf(0), "older");
        WriteWholeFile(rejected + "/" + LandedNameOf(0) + ".txt", "older reason\n");
        for (int n = 0; n < kWaitingFiles; ++n)
            WriteWholeFile(landing + "/" + LandedNameOf(n), LandedBytesOf(n));

        kill_test::RunAndKill(
            {},
            [&] {
                for (int n = 0; n < kWaitingFiles; ++n)
                {
                    const std::string filing = UReceivedFileKeeper::BeginFiling(landing + "/" + LandedNameOf(n));
                    if (filing.empty() || !UReceivedFileKeeper::Reject(filing, kFailureReason))
                        return false;
                }
                return true;
            },
            1, 20000L * (round % 20) * (round % 20));
        // The next start files again what was left in filing.
        kill_test::RunAndKill(
            {},
            [&] {
                for (const std::string& left : UReceivedFileKeeper::InterruptedOnce(landing))
                {
                    const std::string filing = UReceivedFileKeeper::BeginFiling(left);
                    if (filing.empty() || !UReceivedFileKeeper::Reject(filing, kFailureReason))
                        return false;
                }
                return true;
            },
            1, 20000L * ((round / 3) % 7) * ((round / 3) % 7));

        UReceivedFileKeeper::SetAsideInterrupted(landing);

        EXPECT_FALSE(std::filesystem::exists(landing + "/.filing-again"));
        EXPECT_EQ(ReadWholeFile(rejected + "/" + LandedNameOf(0)), "older");
        EXPECT_EQ(ReadWholeFile(rejected + "/" + LandedNameOf(0) + ".txt"), "older reason\n");
        // Where each file's bytes are now.
        std::map<std::string, std::vector<std::string>> places;
        for (const std::string& name : received_folder::ReceivedFilesBelow(landing))
            places[ReadWholeFile(landing + "/" + name)].push_back("landing/" + name);
        for (const std::string& name : FilesBelow(rejected))
        {
            const std::string path = rejected + "/" + name;
            if (name.find('~') != std::string::npos || name.size() < 4 || name.substr(name.size() - 4) == ".txt")
                continue;
            if (name == LandedNameOf(0))
                continue;
            places[ReadWholeFile(path)].push_back("Rejected/" + name);
            // Its reason, whole: the failure's, or the interrupted filing's.
            const std::string reason = ReadWholeFile(path + ".txt");
            const std::string taken = reason.substr(0, reason.find(':'));
            EXPECT_TRUE(reason == taken + ": " + kFailureReason + "\n" || reason == taken + ": " + kInterruptedReason + "\n")
                << name << ": " << reason;
        }
        for (int n = 0; n < kWaitingFiles; ++n)
        {
            const auto found = places.find(LandedBytesOf(n));
            ASSERT_NE(found, places.end()) << LandedNameOf(n) << " was lost";
            EXPECT_EQ(found->second.size(), 1u) << LandedNameOf(n);
        }
        EXPECT_EQ(places.size(), static_cast<size_t>(kWaitingFiles));
    }
}
} // namespace
