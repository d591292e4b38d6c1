// DCMTK's own tools store into and verify against the DICOM manager, which
// runs on a test main task; what lands is compared with what was sent.

#include "DicomServiceHarness.h"

#include <gtest/gtest.h>

#include <regex>

using namespace dicom_service_test;

namespace
{
// dcmdump of a file, its meta header left out.
std::string DatasetDump(const std::string& path)
{
    PeerProcess dump({"dcmdump", "-q", "+L", "+U8", path}, path + ".dump");
    EXPECT_EQ(dump.Wait(), 0) << path;
    std::istringstream lines(dump.Output());
    std::string line, kept;
    bool inDataset = false;
    while (std::getline(lines, line))
    {
        if (line.rfind("# Dicom-Data-Set", 0) == 0)
            inDataset = true;
        if (inDataset)
            kept += line + "\n";
    }
    return kept;
}

class DicomManagerPeerTest : public DicomManagerHarness
{
};

TEST_F(DicomManagerPeerTest, EchoscuIsAnsweredAndItsConnectionEnded)
{
    manager = std::make_unique<UDicomManager>();
    std::string output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "the echo association is ended");
    EXPECT_GE(requests->count, 1);
    EXPECT_TRUE(received->paths.empty());
}

TEST_F(DicomManagerPeerTest, TwoFilesInOneAssociationLandAsSentAndAreAnnouncedInOrder)
{
    const std::string first = temp / "first.dcm", second = temp / "second.dcm";
    ASSERT_TRUE(MakeDicoms({{"--out", first, "--rows", "32", "--columns", "24", "--sop-uid", "1.2.826.0.1.3680043.2.1.1"},
                            {"--out", second, "--photometric", "RGB", "--frames", "3", "--patient-name", "Roe^Ann",
                             "--sop-uid", "1.2.826.0.1.3680043.2.1.2"}}));
    manager = std::make_unique<UDicomManager>();
    std::string output;
    ASSERT_EQ(RunPeer(Peer("storescu", {}, {first, second}), &output), 0) << output;
    PumpUntil([&] { return received->paths.size() == 2 && manager->GetConnectionCount() == 0; },
              "two files announced and the association ended");

    ASSERT_EQ(received->paths.size(), 2u);
    EXPECT_EQ(FilesIn(landing), received->paths);
    for (const std::string& path : received->paths)
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(landing)) << path;
    EXPECT_NE(received->paths[0].find("_1.2.826.0.1.3680043.2.1.1.dcm"), std::string::npos) << received->paths[0];
    EXPECT_NE(received->paths[1].find("_1.2.826.0.1.3680043.2.1.2.dcm"), std::string::npos) << received->paths[1];
    EXPECT_EQ(DatasetDump(received->paths[0]), DatasetDump(first));
    EXPECT_EQ(DatasetDump(received->paths[1]), DatasetDump(second));

    const std::string log = LogText();
    const size_t one = log.find("UDcmSCPNotify, receive<order:1> dcm img:" + received->paths[0]);
    const size_t two = log.find("UDcmSCPNotify, receive<order:2> dcm img:" + received->paths[1]);
    EXPECT_NE(one, std::string::npos) << log;
    EXPECT_NE(two, std::string::npos) << log;
    EXPECT_LT(one, two);
    EXPECT_NE(log.find("UDcmMng::DelayInit start"), std::string::npos);
    EXPECT_NE(log.find("UDcmMng::AfterTLSInitFinished end"), std::string::npos);
    EXPECT_GE(requests->count, 1);
}
} // namespace
