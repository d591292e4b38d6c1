// Hostile peers from a Python socket script: the manager and its library
// harm nothing, keep nothing half-written and serve the next peer.

#include "DicomServiceHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <signal.h>
#include <sys/resource.h>

using namespace dicom_service_test;

namespace
{
class DicomManagerHostileTest : public DicomManagerHarness
{
protected:
    // The service still answers, and nothing was stored on the way.
    void ExpectServiceIntactAndNothingStored()
    {
        std::string output;
        EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
        PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "every association ended");
        EXPECT_TRUE(received->paths.empty());
        EXPECT_TRUE(FilesIn(landing).empty());
        EXPECT_TRUE(FilesIn(landing + "/.incoming").empty());
    }

    std::string RunHostile(const std::string& mode, std::vector<std::string> args = {},
                           const std::string& called = "Velmora")
    {
        std::string output;
        EXPECT_EQ(RunPeer(Hostile(mode, args, called), &output), 0) << output;
        return output;
    }
};

TEST_F(DicomManagerHostileTest, SilentConnectionIsClosedAfterTheTimeout)
{
    manager = std::make_unique<UDicomManager>();
    const std::string output = RunHostile("silent", {"20"});
    double seconds = -1;
    ASSERT_EQ(std::sscanf(output.c_str(), "closed %lf", &seconds), 1) << output;
    // Timeout is 2 s in the test settings.
    EXPECT_GE(seconds, 1.0);
    EXPECT_LT(seconds, 15.0);
    ExpectServiceIntactAndNothingStored();
}

// Four peers that connect and send nothing, under a timeout far longer than
// the test: an echo is answered while all four still wait, each on its own
// association.
TEST_F(DicomManagerHostileTest, SilentConnectionsHoldUpNoOtherPeer)
{
    WriteDicomIni({{"Timeout", "600"}});
    Configure();
    manager = std::make_unique<UDicomManager>();
    std::vector<std::unique_ptr<PeerProcess>> silent;
    for (int i = 0; i < 4; ++i)
        silent.push_back(std::make_unique<PeerProcess>(Hostile("silent", {"300"}),
                                                       temp / ("silent" + std::to_string(i) + ".txt")));
    PumpUntil([&] { return manager->GetConnectionCount() == 4; }, "the four connections taken");
    std::string output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
    for (const auto& peer : silent)
        EXPECT_FALSE(peer->Ended()) << "given up before the echo was answered: " << peer->Output();
    silent.clear();
    ExpectServiceIntactAndNothingStored();
}

TEST_F(DicomManagerHostileTest, GarbageAndHugeLengthsAreDropped)
{
    manager = std::make_unique<UDicomManager>();
    for (const char* mode : {"garbage", "huge-request"})
        EXPECT_EQ(RunHostile(mode), "closed\n") << mode;
    const std::string output = RunHostile("huge-data");
    EXPECT_EQ(output, "associate 2\nclosed\n");
    ExpectServiceIntactAndNothingStored();
}

TEST_F(DicomManagerHostileTest, AbortInTheMiddleOfADataSetLeavesNoFileAndAnnouncesNothing)
{
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(RunHostile("abort-mid"), "associate 2\naborted\n");
    PumpUntil([&] { return LogText().find("ended in state 3") != std::string::npos; }, "the association ended");
    ExpectServiceIntactAndNothingStored();
}

TEST_F(DicomManagerHostileTest, APeerStoppingInsideADataSetIsGivenUpAfterTheTimeout)
{
    manager = std::make_unique<UDicomManager>();
    const std::string output = RunHostile("stall-mid", {"20"});
    double seconds = -1;
    ASSERT_EQ(std::sscanf(output.c_str(), "associate 2\nclosed %lf", &seconds), 1) << output;
    // Timeout is 2 s in the test settings.
    EXPECT_GE(seconds, 1.0);
    EXPECT_LT(seconds, 15.0);
    PumpUntil([&] { return LogText().find("ended in state 3") != std::string::npos; }, "the association ended");
    ExpectServiceIntactAndNothingStored();
}

// An instance UID that is no UID is refused before anything lands: it would
// name the archive's folder and file of the object.
TEST_F(DicomManagerHostileTest, InstanceUidWithAPathIsRefusedAndNothingLands)
{
    manager = std::make_unique<UDicomManager>();
    // "../../x" from the landing folder names a path beside the test's own
    // temporary folder, which other programs on the machine may have made:
    // what counts is that this run creates nothing there.
    const std::filesystem::path escaped = std::filesystem::path(landing) / ".." / ".." / "x";
    const bool escaped_existed = std::filesystem::exists(escaped);
    EXPECT_EQ(RunHostile("store", {"../../x"}), "associate 2\nstatus 0xa900\nreleased\n");
    PumpUntil([&] { return LogText().find("ended in state 2") != std::string::npos; }, "the association ended");
    EXPECT_NE(LogText().find("refused ../../x: 0xA900 SOP Instance UID is not a valid UID"), std::string::npos)
        << LogText();
    EXPECT_TRUE(received->paths.empty());
    EXPECT_EQ(FilesIn(landing), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / "x"));
    EXPECT_EQ(std::filesystem::exists(escaped), escaped_existed);
}

TEST_F(DicomManagerHostileTest, APeerThatLeavesBeforeTheAnswerHarmsNothing)
{
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(RunHostile("store-and-leave", {"1.2.3.8"}), "associate 2\nleft\n");
    PumpUntil([&] { return LogText().find("ended in state 3") != std::string::npos; }, "the association ended");
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "the association ended");
    // Whether the object was complete before the reset is the network's
    // business; nothing partial is left, and what landed is announced.
    EXPECT_TRUE(FilesIn(landing + "/.incoming").empty());
    EXPECT_EQ(received->paths, FilesIn(landing));
    std::string output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
}

TEST_F(DicomManagerHostileTest, OneAssociationMoreThanTheLimitIsRefused)
{
    WriteDicomIni({{"MaxAssociations", "2"}});
    Configure();
    manager = std::make_unique<UDicomManager>();
    // Result 2 (transient), source 3 (provider, presentation), reason 2
    // (local limit exceeded).
    EXPECT_EQ(RunHostile("limit", {"2"}), "accepted\naccepted\nrejected 2 3 2\n");
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "the held associations ended");
    ExpectServiceIntactAndNothingStored();
}

TEST_F(DicomManagerHostileTest, AssociationToAnotherTitleIsRefused)
{
    manager = std::make_unique<UDicomManager>();
    // Result 1 (permanent), source 1 (service user), reason 7 (called AE
    // title not recognised).
    EXPECT_EQ(RunHostile("store", {"1.2.3"}, "NOT-US"), "associate 3\n");
    ExpectServiceIntactAndNothingStored();
}
// Files of the process may grow no further than `bytes` while it lives: a
// write past that fails as on a full disk.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_OldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        ::signal(SIGXFSZ, m_OldHandler);
    }

private:
    rlimit m_Saved{};
    sighandler_t m_OldHandler;
};

TEST_F(DicomManagerHostileTest, AFailedWriteAnswersAFailureAndAnnouncesNothing)
{
    manager = std::make_unique<UDicomManager>();
    {
        ScopedFileSizeLimit limit(200 * 1024);
        // 0xA700: refused, out of resources.
        EXPECT_EQ(RunHostile("store", {"1.2.3.9", "600000"}), "associate 2\nstatus 0xa700\nreleased\n");
    }
    ExpectServiceIntactAndNothingStored();
    EXPECT_EQ(RunHostile("store", {"1.2.3.9", "600000"}), "associate 2\nstatus 0x0000\nreleased\n");
    PumpUntil([&] { return received->paths.size() == 1; }, "the object announced once it fits");
}

TEST_F(DicomManagerHostileTest, WithoutAUsableLandingFolderObjectsAreRefused)
{
    std::string tooLong = temp.Path();
    while (tooLong.size() <= 254)
        tooLong += "/" + std::string(60, 'l');
    WriteEnvConfig({{"DICOMStorageSCPPath", tooLong}, {"DICOMLogPath", logFolder}, {"DICOMLogLevel", "2"},
                    {"DcmPatTempDir", patTemp}});
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(RunHostile("store", {"1.2.3.10"}), "associate 2\nstatus 0xa700\nreleased\n");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() + "/" + std::string(60, 'l')));
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "the association ended");
    EXPECT_TRUE(received->paths.empty());
}
} // namespace
