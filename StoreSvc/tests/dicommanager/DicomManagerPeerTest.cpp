// DCMTK's own tools store into and verify against the DICOM manager, which
// runs on a test main task; what lands is compared with what was sent.

#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "DicomServiceHarness.h"
#include "HostileJpegFrames.h"
#include "JpegLsProgramForTest.h"

#include <gtest/gtest.h>

#include <regex>

using namespace dicom_service_test;

namespace
{
// The bytes after a file's meta header: the data set as it was encoded.
std::string DatasetBytes(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 144 || bytes.compare(128, 4, "DICM") != 0 || bytes.compare(132, 6, std::string("\x02\x00\x00\x00UL", 6)) != 0)
        return "not a DICOM file: " + path;
    uint32_t metaLength = 0;
    for (int i = 3; i >= 0; --i)
        metaLength = metaLength * 256 + static_cast<unsigned char>(bytes[140 + i]);
    const size_t start = 144 + static_cast<size_t>(metaLength);
    return start <= bytes.size() ? bytes.substr(start) : "meta header past the end: " + path;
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
    EXPECT_TRUE(DatasetBytes(received->paths[0]) == DatasetBytes(first));
    EXPECT_TRUE(DatasetBytes(received->paths[1]) == DatasetBytes(second));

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

// The transfer syntax UID a file's meta header names.
std::string TransferSyntaxOf(const std::string& path)
{
    PeerProcess dump({"dcmdump", "-q", "-M", "-Un", "+P", "0002,0010", path}, path + ".ts");
    EXPECT_EQ(dump.Wait(), 0) << path;
    std::smatch match;
    const std::string text = dump.Output();
    return std::regex_search(text, match, std::regex("\\[([0-9.]+)\\]")) ? match[1].str() : std::string();
}

struct EncodedCase
{
    const char* name;
    std::vector<std::string> options;
    const char* transferSyntax;
    // What storescu proposes besides the native encodings, which it
    // converts between.
    std::vector<std::string> proposal;
};

class DicomManagerEncodingTest : public DicomManagerHarness, public ::testing::WithParamInterface<EncodedCase>
{
};

TEST_P(DicomManagerEncodingTest, LandsBitForBitInItsOwnTransferSyntax)
{
    const EncodedCase& c = GetParam();
    const std::string sent = temp / (std::string(c.name) + ".dcm");
    std::vector<std::string> options = {"--out", sent};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ASSERT_TRUE(MakeDicoms({options}));
    ASSERT_EQ(TransferSyntaxOf(sent), c.transferSyntax);
    manager = std::make_unique<UDicomManager>();
    std::string output;
    ASSERT_EQ(RunPeer(Peer("storescu", c.proposal, {sent}), &output), 0) << output;
    PumpUntil([&] { return received->paths.size() == 1; }, "the object announced");
    ASSERT_EQ(received->paths.size(), 1u);
    EXPECT_EQ(TransferSyntaxOf(received->paths[0]), c.transferSyntax);
    EXPECT_EQ(DatasetDump(received->paths[0]), DatasetDump(sent));
    const std::string landed = DatasetBytes(received->paths[0]);
    EXPECT_GT(landed.size(), 100u);
    EXPECT_TRUE(landed == DatasetBytes(sent));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DicomManagerEncodingTest,
    ::testing::Values(
        EncodedCase{"implicit", {"--transfer-syntax", "implicit"}, "1.2.840.10008.1.2", {"-xi"}},
        EncodedCase{"multiframe", {"--frames", "5", "--photometric", "RGB", "--rows", "40", "--columns", "30"},
                    "1.2.840.10008.1.2.1", {}},
        EncodedCase{"rle", {"--frames", "4", "--compress", "rle"}, "1.2.840.10008.1.2.5", {"-xr"}},
        EncodedCase{"jpegbaseline", {"--photometric", "RGB", "--frames", "3", "--compress", "jpeg-baseline"},
                    "1.2.840.10008.1.2.4.50", {"-xy"}},
        EncodedCase{"jpegextended", {"--bits", "16", "--compress", "jpeg-extended"}, "1.2.840.10008.1.2.4.51", {"-xx"}},
        EncodedCase{"jpeglossless", {"--frames", "2", "--compress", "jpeg-lossless"}, "1.2.840.10008.1.2.4.70", {"-xs"}},
        EncodedCase{"jpegls", {"--frames", "2", "--photometric", "RGB", "--compress", "jpeg-ls"},
                    "1.2.840.10008.1.2.4.80", {"-xt"}},
        EncodedCase{"jpeglsnear", {"--compress", "jpeg-ls-near"}, "1.2.840.10008.1.2.4.81", {"-xu"}},
        EncodedCase{"deflated", {"--transfer-syntax", "deflate"}, "1.2.840.10008.1.2.1.99", {"-xd"}},
        EncodedCase{"bigendian", {"--bits", "16", "--transfer-syntax", "big"}, "1.2.840.10008.1.2.2", {"-xb"}}),
    [](const ::testing::TestParamInfo<EncodedCase>& info) { return std::string(info.param.name); });

// A transfer syntax the reader cannot decode is refused at negotiation:
// storescu, left with only the native encodings, cannot convert the object
// and nothing is received.
TEST_F(DicomManagerPeerTest, UndecodableTransferSyntaxIsRefused)
{
    const std::string sent = temp / "jpeg2000.dcm";
    ASSERT_TRUE(MakeDicoms({{"--out", sent, "--frames", "2", "--encapsulate", "1.2.840.10008.1.2.4.90"}}));
    manager = std::make_unique<UDicomManager>();
    std::string output;
    EXPECT_NE(RunPeer(Peer("storescu", {"-xv"}, {sent}), &output), 0) << output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "both associations ended");
    EXPECT_TRUE(received->paths.empty());
}

// Objects the archive could never file are refused before anything lands:
// storescu hears each one's status and error comment, the log says why, and
// a fileable object of the same association lands as usual.
TEST_F(DicomManagerPeerTest, ObjectsThatCannotBeFiledAreRefusedWithTheirStatus)
{
    const std::string shortPixels = temp / "short.dcm", slash = temp / "slash.dcm", dots = temp / "dots.dcm",
                      good = temp / "good.dcm";
    ASSERT_TRUE(MakeDicoms({{"--out", shortPixels, "--rows", "480", "--columns", "640", "--photometric", "RGB",
                             "--pixel-bytes", "300000", "--sop-uid", "1.2.826.0.1.3680043.2.9.1"},
                            {"--out", slash, "--sop-uid", "1.2.826.0.1.3680043.2.9/2"},
                            {"--out", dots, "--sop-uid", "1.2.826.0.1.3680043..2.9.3"},
                            {"--out", good, "--sop-uid", "1.2.826.0.1.3680043.2.9.4"}}));
    manager = std::make_unique<UDicomManager>();
    std::string output;
    // Told not to stop at the first refusal, and to show the responses.
    RunPeer(Peer("storescu", {"-d", "-nh"}, {shortPixels, slash, dots, good}), &output);
    PumpUntil([&] { return received->paths.size() == 1 && manager->GetConnectionCount() == 0; },
              "the fileable object announced and the association ended");

    const std::string does_not_match = "DIMSE Status                  : 0xa900: Error: Data Set does not match SOP Class";
    size_t count = 0;
    for (size_t at = output.find(does_not_match); at != std::string::npos; at = output.find(does_not_match, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << output;
    EXPECT_NE(output.find("(0000,0902) LO [Pixel data does not fit the image attributes]"), std::string::npos)
        << output;
    EXPECT_NE(output.find("(0000,0902) LO [SOP Instance UID is not a valid UID]"), std::string::npos) << output;
    EXPECT_NE(output.find("DIMSE Status                  : 0x0000: Success"), std::string::npos) << output;
    ASSERT_EQ(received->paths.size(), 1u);
    EXPECT_NE(received->paths[0].find("_1.2.826.0.1.3680043.2.9.4.dcm"), std::string::npos) << received->paths[0];
    EXPECT_EQ(FilesIn(landing), received->paths);
    const std::string log = LogText();
    for (const char* line : {"refused 1.2.826.0.1.3680043.2.9.1: 0xA900 Pixel data does not fit the image attributes",
                             "refused 1.2.826.0.1.3680043.2.9/2: 0xA900 SOP Instance UID is not a valid UID",
                             "refused 1.2.826.0.1.3680043..2.9.3: 0xA900 SOP Instance UID is not a valid UID"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// While the JPEG-LS decoder program is missing, JPEG-LS is not accepted at
// negotiation: dcmsend, which offers the object as it is and uncompressed,
// sends it decompressed and it lands as dcmdjpls decodes it; a peer that
// offers JPEG-LS alone (dcmsend told never to decompress) finds no context
// and nothing lands, and storescu, which cannot convert JPEG-LS, sends
// nothing either. Each association is negotiated anew: once the program is
// put where it was looked for, the object lands as it was sent.
TEST_F(DicomManagerPeerTest, WithoutTheJpegLsProgramJpegLsIsRefusedAndAnotherOfferedSyntaxIsTaken)
{
    const std::string sent = temp / "jpegls.dcm";
    ASSERT_TRUE(MakeDicoms({{"--out", sent, "--frames", "2", "--photometric", "RGB", "--pattern", "random",
                             "--compress", "jpeg-ls", "--sop-uid", "1.2.826.0.1.3680043.2.9.20"}}));
    const std::string decoded = temp / "decoded.dcm";
    ASSERT_EQ(PeerProcess({"dcmdjpls", sent, decoded}, decoded + ".out").Wait(), 0);
    const std::string program = DcmJpegLsDecoder::ProgramPath();
    const std::string missing = temp / "bin/dicom-jpegls-decoder";
    const dicom_test::JpegLsProgramForTest putBack(missing);
    manager = std::make_unique<UDicomManager>();

    std::string output;
    RunPeer(Peer("dcmsend", {"-dn"}, {sent}), &output);
    EXPECT_NE(output.find("No Acceptable Presentation Contexts"), std::string::npos) << output;
    EXPECT_NE(RunPeer(Peer("storescu", {"-xt"}, {sent}), &output), 0) << output;
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "both associations ended");
    EXPECT_TRUE(received->paths.empty());
    EXPECT_EQ(FilesIn(landing), std::vector<std::string>{});

    ASSERT_EQ(RunPeer(Peer("dcmsend", {}, {sent}), &output), 0) << output;
    PumpUntil([&] { return received->paths.size() == 1; }, "the decompressed object announced");
    ASSERT_EQ(received->paths.size(), 1u);
    EXPECT_EQ(TransferSyntaxOf(received->paths[0]), "1.2.840.10008.1.2.1");
    EXPECT_EQ(DatasetDump(received->paths[0]), DatasetDump(decoded));
    const std::string log = LogText();
    EXPECT_NE(log.find("takes no JPEG-LS, as the JPEG-LS decoder program " + missing + " is missing"),
              std::string::npos)
        << log;

    std::filesystem::create_directories(temp / "bin");
    std::filesystem::copy_file(program, missing);
    ASSERT_EQ(RunPeer(Peer("dcmsend", {"-dn"}, {sent}), &output), 0) << output;
    PumpUntil([&] { return received->paths.size() == 2; }, "the JPEG-LS object announced");
    ASSERT_EQ(received->paths.size(), 2u);
    EXPECT_EQ(TransferSyntaxOf(received->paths[1]), "1.2.840.10008.1.2.4.80");
    EXPECT_TRUE(DatasetBytes(received->paths[1]) == DatasetBytes(sent));
}

// Objects whose first frame the reader refuses before its decoder, which
// the archive could never give a thumbnail, are refused with 0xC000 and an
// error comment that says why (the reader's reason, cut to what a comment
// holds); nothing of them lands, and the log has the reader's whole line.
// A 12-bit extended object beside them, as the reader decodes it, lands.
TEST_F(DicomManagerPeerTest, ObjectsWhoseFirstFrameTheReaderRefusesAreRefusedSayingWhy)
{
    const std::string sixteen = temp / "sixteen.dcm", colour = temp / "colour.dcm", twelve = temp / "twelve.dcm";
    ASSERT_TRUE(MakeDicoms(
        {{"--out", sixteen, "--rows", "64", "--columns", "64", "--bits", "16", "--bits-stored", "12", "--compress",
          "jpeg-extended", "--jpeg-precision", "16", "--sop-uid", "1.2.826.0.1.3680043.2.9.30"},
         {"--out", colour, "--rows", "64", "--columns", "64", "--photometric", "RGB", "--compress", "jpeg-baseline",
          "--override", "00280100=US:16", "--override", "00280101=US:8", "--override", "00280102=US:7", "--sop-uid",
          "1.2.826.0.1.3680043.2.9.31"},
         {"--out", twelve, "--rows", "64", "--columns", "64", "--bits", "16", "--bits-stored", "12", "--compress",
          "jpeg-extended", "--sop-uid", "1.2.826.0.1.3680043.2.9.32"}}));
    manager = std::make_unique<UDicomManager>();
    ScopedCaptureLog reader;
    std::string output;
    RunPeer(Peer("storescu", {"-d", "-nh", "-xx"}, {sixteen, twelve}), &output);
    std::string more;
    RunPeer(Peer("storescu", {"-d", "-nh", "-xy"}, {colour}), &more);
    output += more;
    PumpUntil([&] { return received->paths.size() == 1 && manager->GetConnectionCount() == 0; },
              "the decodable object announced and both associations ended");

    const std::string cannot = "DIMSE Status                  : 0xc000: Error: Cannot understand";
    size_t count = 0;
    for (size_t at = output.find(cannot); at != std::string::npos; at = output.find(cannot, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << output;
    EXPECT_NE(output.find("(0000,0902) LO [First frame: precision 16 is no lossy JPEG precision (8 or 12)]"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("(0000,0902) LO [First frame: its frame header says rows 64, columns 64, compo...]"),
              std::string::npos)
        << output;
    ASSERT_EQ(received->paths.size(), 1u);
    EXPECT_NE(received->paths[0].find("_1.2.826.0.1.3680043.2.9.32.dcm"), std::string::npos) << received->paths[0];
    EXPECT_EQ(FilesIn(landing), received->paths);
    const std::string log = LogText();
    for (const char* line :
         {"refused 1.2.826.0.1.3680043.2.9.30: 0xC000 First frame: precision 16 is no lossy JPEG precision (8 or 12)",
          "refused 1.2.826.0.1.3680043.2.9.31: 0xC000 First frame: its frame header says rows 64, columns 64, compo..."})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    std::vector<std::string> lines;
    for (const CapturedLine& line : reader.LinesOf("zuvavir.dicom"))
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "DcmtkPixelDataElement, JPEG frame 0 of 1.2.826.0.1.3680043.2.9.30 refused: precision 16 is "
                         "no lossy JPEG precision (8 or 12)",
                         "DcmtkPixelDataElement, JPEG frame 0 of 1.2.826.0.1.3680043.2.9.31 refused: " +
                             hostile_jpeg::FrameHeaderSays(64, 64, 3, 8, 64, 64, 3, 16)}));
}

TEST_F(DicomManagerPeerTest, FindscuContextIsRefusedAndTheServiceCarriesOn)
{
    manager = std::make_unique<UDicomManager>();
    std::string output;
    EXPECT_NE(RunPeer(Peer("findscu", {"-P", "-k", "QueryRetrieveLevel=PATIENT", "-k", "PatientID"}), &output), 0)
        << output;
    EXPECT_NE(output.find("No Acceptable Presentation Contexts"), std::string::npos) << output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "both associations ended");
    EXPECT_TRUE(received->paths.empty());
}

TEST_F(DicomManagerPeerTest, AnotherCalledTitleIsRefused)
{
    manager = std::make_unique<UDicomManager>();
    std::vector<std::string> args = Peer("echoscu");
    args[2] = "SOMEONE";
    std::string output;
    EXPECT_NE(RunPeer(args, &output), 0) << output;
    EXPECT_NE(output.find("Called AE Title Not Recognized"), std::string::npos) << output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
}
} // namespace
