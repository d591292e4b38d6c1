// The launcher's build of the archive tool: the exam type of a file (a
// photoacoustic import takes photoacoustic files only), its own copy and log
// lines, the deletion of images, and the worker's own queue, which removes a
// received file from its received folder once it is filed.

#include "BoundedChild.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "DescriptorShortChild.h"
#include "DcmJpegLsDecoder.h"
#include "DecoderProgramCopy.h"
#include "JpegLsProgramForTest.h"
#include "LauncherFilingFolders.h"
#include "OversizedFrames.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "StoppedImageHolder.h"
#include "UArchiveToolForDcm.h"
#include "UDescriptorFaults.h"
#include "UExamFilesInfo.h"
#include "UImageFilingLock.h"
#include "UPatientArchiveToolForDcm.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UReceivedFileKeeper.h"
#include "UResourceFaults.h"
#include "URetryClock.h"
#include "UString.h"
#include "UStringArray.h"
#include "UThreadStarts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
// The launcher's settings, with the landing folder and its received folder
// as well.
using LauncherImportConfig = LauncherFilingFolders;

// The retry clock stands still for the scope: what waits is tried when the
// test moves it.
class ScopedStillRetryClock
{
public:
    ScopedStillRetryClock() { URetryClock::FakeForTests(); }
    ~ScopedStillRetryClock() { URetryClock::RealForTests(); }
    ScopedStillRetryClock(const ScopedStillRetryClock&) = delete;
    ScopedStillRetryClock& operator=(const ScopedStillRetryClock&) = delete;
};

// No try at any place fails once the scope ends.
class ScopedResourceFaults
{
public:
    ScopedResourceFaults() = default;
    ~ScopedResourceFaults() { UThreadStarts::ClearForTests(); }
    ScopedResourceFaults(const ScopedResourceFaults&) = delete;
    ScopedResourceFaults& operator=(const ScopedResourceFaults&) = delete;
};

class LauncherArchiveToolTest : public ::testing::Test
{
protected:
    LauncherArchiveToolTest() : m_Archive(m_Config.Db().c_str(), true, nullptr) {}

    std::vector<std::string> LinesOf(const char* logger)
    {
        std::vector<std::string> lines;
        for (const CapturedLine& line : m_Log.LinesOf(logger))
            lines.push_back(line.text);
        return lines;
    }
    int ExamFileRows() { return std::stoi(Sql(m_Config.Db() + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;")); }

    // An image whose import is refused and a sound one imported right after
    // it.
    struct RefusedThenNext
    {
        std::string name;
        std::string refused;
        std::string next;
        UArchiveToolForDcm::FilingOutcome::Reason reason;
        // The reader's line that says why: its start, or with `lineAnywhere`
        // a part of it; empty where the reader is never asked (the import
        // refuses the object for its transfer syntax).
        std::string line;
        bool lineAnywhere = false;
        // The frame stops the JPEG-LS decoder: a line before says that a
        // second decoder was started for it (which stopped too).
        bool decodedTwice = false;
    };

    // Imports each pair in a child of its own, so that one that goes past
    // the bound still leaves the others to tell, both imports under a heap
    // bound of `heapBound`: the first is refused for its reason with the
    // reader's one line, the second is filed. Then the sound images, the
    // SOP Instance UIDs `filedSops`, and only they, are filed, and nothing
    // is left in the temporary folder. The fixtures are made before, not in
    // the child, which never removes them.
    void ExpectEachRefusedAndTheNextFiled(const std::vector<RefusedThenNext>& imports, std::size_t heapBound,
                                          std::vector<std::string> filedSops)
    {
        for (const RefusedThenNext& import : imports)
        {
            const auto importThenNext = [&] {
                // The child's own connection: the test's was opened before the fork.
                UPatientArchives archive(m_Config.Db().c_str(), true, nullptr);
                UArchiveToolForDcm::FilingOutcome refused;
                UArchiveToolForDcm::FilingOutcome next;
                {
                    const heap_limit::Bound bound(heapBound);
                    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(nullptr, import.refused.c_str(), nullptr, &archive,
                                                             UArchiveToolForDcm::kExamTypeAny, &refused));
                    EXPECT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, import.next.c_str(), nullptr, &archive,
                                                            UArchiveToolForDcm::kExamTypeAny, &next));
                }
                EXPECT_EQ(refused.eKind, UArchiveToolForDcm::FilingOutcome::kRefused);
                EXPECT_EQ(refused.eReason, import.reason);
                EXPECT_EQ(next.eKind, UArchiveToolForDcm::FilingOutcome::kStored);
                const std::vector<std::string> lines = LinesOf("zuvavir.dicom");
                if (import.line.empty())
                {
                    EXPECT_EQ(lines, std::vector<std::string>{});
                    return;
                }
                ASSERT_EQ(lines.size(), import.decodedTwice ? 2u : 1u);
                if (import.decodedTwice)
                {
                    EXPECT_TRUE(lines[0].ends_with("; the frame is decoded once more in a new process")) << lines[0];
                }
                if (import.lineAnywhere)
                    EXPECT_NE(lines.back().find(import.line), std::string::npos) << lines.back();
                else
                    EXPECT_EQ(lines.back().substr(0, import.line.size()), import.line);
            };
            EXPECT_TRUE(bounded_child::Returns(importThenNext)) << import.name;
        }
        std::sort(filedSops.begin(), filedSops.end());
        std::string rows;
        for (const std::string& sop : filedSops)
            rows += sop + ".DCM\n";
        EXPECT_EQ(Sql(m_Config.Db() + "/PatientArchive.db", "SELECT TAG_FileName FROM ExamFilesTable ORDER BY 1;"),
                  rows);
        EXPECT_TRUE(FilesBelow(m_Config.Temp()).empty());
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    LauncherImportConfig m_Config;
    UPatientArchives m_Archive;
    ScopedCaptureLog m_Log;
};
} // namespace

TEST_F(LauncherArchiveToolTest, APhotoacousticImportTakesPhotoacousticFilesOnly)
{
    struct ExamTypeCase
    {
        const char* file;
        int examType;
        bool filed;
    };
    const std::vector<ExamTypeCase> cases = {
        {"pa_lower_explicit.dcm", UArchiveToolForDcm::kExamTypePA, true},
        {"pa_mixed_implicit.dcm", UArchiveToolForDcm::kExamTypePA, true},
        {"pa_other_explicit.dcm", UArchiveToolForDcm::kExamTypePA, false},
        {"none_explicit.dcm", UArchiveToolForDcm::kExamTypePA, false},
        {"pa_other_implicit.dcm", UArchiveToolForDcm::kExamTypeAny, true},
        {"none_implicit.dcm", UArchiveToolForDcm::kExamTypeAny, true},
    };
    int rows = 0;
    for (const ExamTypeCase& c : cases)
    {
        RecordingNotify notify;
        UExamFilesInfo record;
        EXPECT_EQ(UArchiveToolForDcm::SaveDcm(&notify, fx::Path(c.file).c_str(), &record, &m_Archive, c.examType),
                  c.filed)
            << c.file;
        rows += c.filed ? 1 : 0;
        EXPECT_EQ(ExamFileRows(), rows) << c.file;
        // A refused file ends at once: copied, then 100.
        EXPECT_EQ(notify.Steps(), c.filed ? kNewFileSteps : std::vector<int>({10, 100})) << c.file;
        EXPECT_TRUE(FilesBelow(m_Config.Temp()).empty()) << c.file;
    }
}

// An import of an image whose frames cannot be decoded here is refused for
// a reason its user can act on, with what it names: JPEG 2000 with its
// transfer syntax, JPEG-LS while the decoder program is missing with the
// path where the program is looked for. Nothing of either is stored. A
// JPEG-LS image imports once the program is there.
TEST_F(LauncherArchiveToolTest, FramesThatCannotBeDecodedHereAreRefusedNamingTheSyntaxOrTheProgram)
{
    const std::string missing = m_Config.Sources() + "/no-decoder";
    const dicom_test::JpegLsProgramForTest putBack(missing);
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    const struct
    {
        const char* file;
        Outcome::Reason reason;
        std::string detail;
    } cases[] = {
        {"j2k.dcm", Outcome::kSyntaxNotRead, "1.2.840.10008.1.2.4.90"},
        {"ls_rgb.dcm", Outcome::kDecoderMissing, missing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        Outcome outcome;
        EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(c.file).c_str(), nullptr, &m_Archive,
                                                 UArchiveToolForDcm::kExamTypeAny, &outcome));
        EXPECT_EQ(outcome.eKind, Outcome::kRefused);
        EXPECT_EQ(outcome.eReason, c.reason);
        EXPECT_EQ(outcome.strDetail, c.detail);
        EXPECT_EQ(outcome.strPatientId, fx::kPatientId);
        EXPECT_TRUE(FilesBelow(m_Config.Temp()).empty());
    }
    EXPECT_EQ(Sql(m_Config.Db() + "/PatientArchive.db",
                  "SELECT (SELECT COUNT(*) FROM PatientTable), (SELECT COUNT(*) FROM ExamFilesTable);"),
              "0|0\n");
    DcmJpegLsDecoder::SetProgramForTests("");
    Outcome outcome;
    EXPECT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("ls_rgb.dcm").c_str(), nullptr, &m_Archive,
                                            UArchiveToolForDcm::kExamTypeAny, &outcome));
    EXPECT_EQ(outcome.eKind, Outcome::kStored);
    EXPECT_EQ(outcome.strDetail, "");
}

// Colour of 16-bit samples, 12 or 10 of them stored, uncompressed, in the
// 12-bit JPEG process and in RLE, is imported with its thumbnail, whose
// samples the service's tests hold to numpy's.
TEST_F(LauncherArchiveToolTest, ColourDeeperThan8BitsIsImportedWithItsThumbnail)
{
    int rows = 0;
    for (const char* file : {"rgb12.dcm", "rgb12_extended.dcm", "rgb10_rle.dcm"})
    {
        SCOPED_TRACE(file);
        UArchiveToolForDcm::FilingOutcome outcome;
        UExamFilesInfo record;
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(file).c_str(), &record, &m_Archive,
                                                UArchiveToolForDcm::kExamTypeAny, &outcome));
        EXPECT_EQ(outcome.eKind, UArchiveToolForDcm::FilingOutcome::kStored);
        EXPECT_EQ(ExamFileRows(), ++rows);
        const std::string thumbnail = m_Config.Db() + "/Patient" + std::to_string(record.m_nPatientIndex) + "/Exam" +
                                      std::to_string(record.m_nSeriesIndex) + "/" + record.m_strFolderName + "/0.jpg";
        EXPECT_EQ(Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                         "print(im.format, im.mode, im.size[0], im.size[1])",
                         {thumbnail}),
                  "JPEG RGB 64 64\n");
    }
    EXPECT_TRUE(FilesBelow(m_Config.Temp()).empty());
}

TEST_F(LauncherArchiveToolTest, LinesCarryNoServicePrefixAndGoToTheLaunchersLoggers)
{
    RecordingNotify notify;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("not_dicom.txt").c_str(), nullptr, &m_Archive,
                                             UArchiveToolForDcm::kExamTypeAny));
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, (m_Config.Sources() + "/missing.dcm").c_str(), nullptr,
                                             &m_Archive, UArchiveToolForDcm::kExamTypeAny));
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rle_hostile.dcm").c_str(), nullptr, &m_Archive,
                                             UArchiveToolForDcm::kExamTypeAny));
    // A copy that fails says why in the system's words.
    const std::string missingCopy = "copy of " + m_Config.Sources() + "/missing.dcm to " + m_Config.Temp() +
                                    "/missing.dcm: " + std::strerror(ENOENT);
    EXPECT_EQ(LinesOf("zuvavir.application"),
              (std::vector<std::string>{
                  "UPatientArchiveToolForDcm::CopyOneFileWin true",
                  "UArchiveToolForDcm::SaveDcm, fail to load " + m_Config.Temp() + "/not_dicom.txt",
                  "UPatientArchiveToolForDcm::CopyOneFileWin false: " + missingCopy,
                  "UArchiveToolForDcm::SaveDcm, fail to load " + m_Config.Temp() + "/missing.dcm: " + missingCopy,
                  "UPatientArchiveToolForDcm::CopyOneFileWin true",
                  "UArchiveToolForDcm::SaveDcm, SaveImg failed,path:" + m_Config.Temp() + "/rle_hostile.dcm",
              }));
    const std::vector<std::string> image = LinesOf("velmora.start");
    ASSERT_EQ(image.size(), 1u);
    EXPECT_EQ(image[0].rfind("UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the ", 0), 0u)
        << image[0];
    EXPECT_TRUE(LinesOf("velmora.StoreSvc").empty());
}

// The launcher's import of a JPEG object whose frame holds a TEM marker
// before its frame header, on which DCMTK's decoder would never return,
// returns with its answer: refused, its image not stored (its thumbnail
// could not be made), with the reader's line that says why. In a child with
// a bound, so an import that never returns fails the test.
TEST_F(LauncherArchiveToolTest, ImportingAJpegFrameTheDecoderCannotGetThroughReturnsItsAnswer)
{
    const std::string path = fx::Path("jpeg_tem_lossless.dcm");
    EXPECT_TRUE(bounded_child::Returns([&] {
        // The child's own connection: the test's was opened before the fork.
        UPatientArchives archive(m_Config.Db().c_str(), true, nullptr);
        RecordingNotify notify;
        UArchiveToolForDcm::FilingOutcome outcome;
        EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, path.c_str(), nullptr, &archive,
                                                 UArchiveToolForDcm::kExamTypeAny, &outcome));
        EXPECT_EQ(outcome.eKind, UArchiveToolForDcm::FilingOutcome::kRefused);
        EXPECT_EQ(outcome.eReason, UArchiveToolForDcm::FilingOutcome::kImageNotStored);
        EXPECT_EQ(outcome.strPatientId, fx::kPatientId);
        EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20, 35, 90, 100}));
        const std::vector<std::string> image = LinesOf("velmora.start");
        ASSERT_EQ(image.size(), 1u);
        EXPECT_EQ(image[0].rfind("UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the ", 0), 0u)
            << image[0];
        EXPECT_EQ(LinesOf("zuvavir.dicom"),
                  std::vector<std::string>{"DcmtkPixelDataElement, JPEG frame 0 of 1.2.826.0.1.3680043.10.543.7.1.1.16 "
                                           "refused: a TEM marker before the frame header, which the decoder's search "
                                           "for the precision never passes (at byte 20)"});
    }));
    EXPECT_EQ(ExamFileRows(), 0);
    EXPECT_TRUE(FilesBelow(m_Config.Temp()).empty());
}

// The launcher's import of JPEG and JPEG-LS images whose frame header
// disagrees with the image (larger and smaller), of images larger than their
// stream and of frames of more scans than an encoder writes: each is refused,
// its image not stored (its thumbnail cannot be made), with the reader's line
// that says why, and the sound image imported right after it is filed. In a
// child under a heap bound of a few times what a sound import takes: an
// import that builds what a hostile frame claims (gigabytes) ends there.
TEST_F(LauncherArchiveToolTest, ImportingJpegFramesThatDisagreeWithTheirImageRefusesThemAndFilesTheNext)
{
    constexpr std::size_t kImportHeapBound = std::size_t{32} << 20;
    const std::vector<fx::HostileJpegCase>& cases = fx::HostileJpegCases();
    std::vector<RefusedThenNext> imports;
    std::vector<std::string> filed;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        imports.push_back({cases[i].name, fx::Path(std::string(cases[i].name) + ".dcm"),
                           fx::Path(std::string(cases[i].name) + "_next.dcm"),
                           UArchiveToolForDcm::FilingOutcome::kImageNotStored,
                           std::string("DcmtkPixelDataElement, ") + cases[i].kind + " frame 0 of " +
                               fx::HostileJpegUid(i, false) + " refused: " + cases[i].reason,
                           false, cases[i].reason == hostile_jpeg::kPresetInsideTheRangesSays});
        filed.push_back(fx::HostileJpegUid(i, true));
    }
    ExpectEachRefusedAndTheNextFiled(imports, kImportHeapBound, filed);
}

// Importing RLE, JPEG-LS, JPEG 2000 and deflated objects of a few kilobytes
// (a deflated one of some 600) whose image claims 268 MB to 2 GB: each is
// refused with the reader's line before the thumbnail's buffer of the claimed
// size is made (the deflated data set that inflates to 629 MB is not even
// parsed, and JPEG 2000, which the reader does not decode, is refused for
// its transfer syntax), and the sound object after it is filed. Each pair runs in a child
// whose heap may grow 128 MB, less than half the smallest claimed frame.
TEST_F(LauncherArchiveToolTest, ImportingFramesThatClaimMoreThanTheyHoldRefusesThemAndFilesTheNext)
{
    constexpr std::size_t kOversizedImportHeapBound = std::size_t{128} << 20;
    const std::vector<oversized_frames::Case>& cases = oversized_frames::Cases();
    const auto uid = [](std::size_t i, bool next) {
        return "1.2.826.0.1.3680043.10.543.7.3." + std::to_string((next ? 50 : 10) + i);
    };
    std::vector<FixtureSpec> specs;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        std::vector<std::string> options = {"--pattern", "random", "--sop-uid", uid(i, false)};
        options.insert(options.end(), cases[i].options.begin(), cases[i].options.end());
        specs.push_back({std::string(cases[i].name) + ".dcm", options});
        specs.push_back({std::string(cases[i].name) + "_next.dcm",
                         {"--rows", "64", "--columns", "64", "--pattern", "random", "--compress", "jpeg-lossless",
                          "--sop-uid", uid(i, true)}});
    }
    const FixtureFolder folder(specs);
    ASSERT_TRUE(folder.Made());
    std::vector<RefusedThenNext> imports;
    std::vector<std::string> filed;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // An object the parser refuses does not load; a JPEG 2000 one is
        // refused for its transfer syntax before its frame is looked at;
        // the others lack a thumbnail.
        const bool jpeg2000 = cases[i].kind != nullptr && std::string(cases[i].kind) == "JPEG 2000";
        imports.push_back({cases[i].name, folder / (std::string(cases[i].name) + ".dcm"),
                           folder / (std::string(cases[i].name) + "_next.dcm"),
                           cases[i].kind == nullptr ? UArchiveToolForDcm::FilingOutcome::kUnreadable
                           : jpeg2000               ? UArchiveToolForDcm::FilingOutcome::kSyntaxNotRead
                                                    : UArchiveToolForDcm::FilingOutcome::kImageNotStored,
                           jpeg2000 ? std::string() : oversized_frames::Refusal(cases[i], uid(i, false)),
                           cases[i].kind == nullptr});
        filed.push_back(uid(i, true));
    }
    ExpectEachRefusedAndTheNextFiled(imports, kOversizedImportHeapBound, filed);
}

TEST_F(LauncherArchiveToolTest, ThePlainCopyReplacesAnOlderOneAndRefusesPathsThatAreNotUtf8)
{
    const std::string source = m_Config.Sources() + "/source.bin";
    const std::string target = m_Config.Temp() + "/copy.bin";
    WriteWholeFile(source, "new bytes");
    WriteWholeFile(target, "an older, longer copy");
    EXPECT_TRUE(UPatientArchiveToolForDcm::CopyOneFileWin(source.c_str(), target.c_str()));
    EXPECT_EQ(ReadWholeFile(target), "new bytes");

    const std::string latin = m_Config.Sources() + "/caf\xe9.dcm";
    WriteWholeFile(latin, ReadWholeFile(fx::Path("rgb.dcm")));
    struct CopyCase
    {
        std::string from;
        std::string to;
    };
    const std::vector<CopyCase> refused = {
        {latin, m_Config.Temp() + "/x.dcm"},
        {source, m_Config.Temp() + "/caf\xe9.dcm"},
        {"", target},
        {source, ""},
    };
    for (const CopyCase& c : refused)
        EXPECT_FALSE(UPatientArchiveToolForDcm::CopyOneFileWin(c.from.c_str(), c.to.c_str())) << c.from << " " << c.to;
    EXPECT_FALSE(std::filesystem::exists(m_Config.Temp() + "/x.dcm"));
    // A file with such a name fails the import rather than the program.
    RecordingNotify notify;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, latin.c_str(), nullptr, &m_Archive,
                                             UArchiveToolForDcm::kExamTypeAny));
    EXPECT_EQ(ExamFileRows(), 0);
}

TEST_F(LauncherArchiveToolTest, DeletingImagesTakesTheirRecordsFilesAndSideFolders)
{
    UExamFilesInfo first;
    UExamFilesInfo second;
    RecordingNotify notify;
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rgb.dcm").c_str(), &first, &m_Archive,
                                            UArchiveToolForDcm::kExamTypeAny));
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rgb_second.dcm").c_str(), &second, &m_Archive,
                                            UArchiveToolForDcm::kExamTypeAny));
    ASSERT_EQ(first.m_nSeriesIndex, second.m_nSeriesIndex);
    char folder[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(first.m_nSeriesIndex, folder, sizeof(folder)));
    const std::string exam = folder;
    ASSERT_TRUE(std::filesystem::is_directory(exam + "/" + first.m_strFolderName));

    UStringArray unknown;
    unknown.insert(UString(first.m_strFileName.c_str()));
    unknown.insert(UString("gone.DCM"));
    EXPECT_FALSE(UArchiveToolForDcm::DeleteExamFile(first.m_nSeriesIndex, unknown, &m_Archive));
    EXPECT_EQ(LinesOf("velmora.start"),
              (std::vector<std::string>{"UArchiveToolForDcm::DeleteExamFile, fail to delete files from DB"}));
    EXPECT_EQ(ExamFileRows(), 2);
    UStringArray wrongSeries;
    wrongSeries.insert(UString(first.m_strFileName.c_str()));
    EXPECT_FALSE(UArchiveToolForDcm::DeleteExamFile(first.m_nSeriesIndex + 7, wrongSeries, &m_Archive));

    UStringArray names;
    names.insert(UString(first.m_strFileName.c_str()));
    ASSERT_TRUE(UArchiveToolForDcm::DeleteExamFile(first.m_nSeriesIndex, names, &m_Archive));
    EXPECT_EQ(ExamFileRows(), 1);
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + first.m_strFileName));
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + first.m_strFolderName));
    EXPECT_TRUE(std::filesystem::exists(exam + "/" + second.m_strFileName));
    EXPECT_TRUE(std::filesystem::is_directory(exam + "/" + second.m_strFolderName));
}

TEST_F(LauncherArchiveToolTest, TheWorkersQueueFilesInOrderAndEmptiesTheReceivedFolder)
{
    const std::vector<std::pair<std::string, std::string>> landed = {
        {"rgb.dcm", m_Config.Received() + "/a.dcm"},
        {"not_dicom.txt", m_Config.Received() + "/b.dcm"},
        {"mono.dcm", m_Config.Sources() + "/c.dcm"},
        {"rgb_second.dcm", m_Config.Received() + "/d.dcm"},
    };
    for (const auto& [fixture, path] : landed)
        WriteWholeFile(path, ReadWholeFile(fx::Path(fixture)));
    std::atomic<int> imported{0};
    std::vector<std::string> files;
    {
        UPatientArchiveToolForDcmThread worker;
        QObject::connect(
            &worker, &UPatientArchiveToolForDcmThread::dcmImported, &worker,
            [&](const UExamFilesInfo& record) {
                files.push_back(record.m_strFileName);
                ++imported;
            },
            Qt::DirectConnection);
        for (const auto& entry : landed)
            worker.AddDcmPath(entry.second);
        worker.start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (imported.load() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(imported.load(), 3);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"1.2.826.0.1.3680043.10.543.7.1.1.1.DCM",
                                               "1.2.826.0.1.3680043.10.543.7.1.1.3.DCM",
                                               "1.2.826.0.1.3680043.10.543.7.1.1.2.DCM"}));
    EXPECT_EQ(ExamFileRows(), 3);
    // Filed files leave the received folder; a failed one is set aside with
    // its reason (never announced again), and a file from elsewhere is never
    // touched.
    EXPECT_FALSE(std::filesystem::exists(landed[0].second));
    EXPECT_FALSE(std::filesystem::exists(landed[1].second));
    const std::string rejected = m_Config.Landing() + "/../Rejected";
    EXPECT_TRUE(std::filesystem::exists(rejected + "/b.dcm"));
    EXPECT_NE(ReadWholeFile(rejected + "/b.dcm.txt").find("UArchiveToolForDcm::SaveDcm, fail to load"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(landed[2].second));
    EXPECT_FALSE(std::filesystem::exists(landed[3].second));
    EXPECT_TRUE(received_folder::ReceivedFilesBelow(m_Config.Received()).empty());
}

// A received file whose thumbnail finds no memory is not set aside: nothing
// is wrong with it, and it waits in ".filing" (to be tried again once the
// retry clock, held still here, has moved on), while the file after it is
// filed; nothing is said to be not filed.
TEST_F(LauncherArchiveToolTest, AReceivedFileWithoutMemoryForItsThumbnailWaitsInFiling)
{
    const ScopedStillRetryClock clock;
    WriteWholeFile(m_Config.Received() + "/a.dcm", ReadWholeFile(fx::Path("rgb.dcm")));
    WriteWholeFile(m_Config.Received() + "/b.dcm", ReadWholeFile(fx::Path("rgb_second.dcm")));
    UResourceFaults::FailNextForTests(UArchiveToolForDcm::kThumbnailMemoryPlace);
    std::atomic<int> imported{0};
    std::atomic<int> notFiled{0};
    {
        UPatientArchiveToolForDcmThread worker;
        QObject::connect(
            &worker, &UPatientArchiveToolForDcmThread::dcmImported, &worker, [&](const UExamFilesInfo&) { ++imported; },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &UPatientArchiveToolForDcmThread::dcmNotFiled, &worker,
            [&](const QString&, const QString&, const QString&, int) { ++notFiled; }, Qt::DirectConnection);
        worker.AddDcmPath(m_Config.Received() + "/a.dcm");
        worker.AddDcmPath(m_Config.Received() + "/b.dcm");
        worker.start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (imported.load() < 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(imported.load(), 1);
    }
    UResourceFaults::ClearForTests();
    EXPECT_EQ(notFiled.load(), 0);
    EXPECT_EQ(ExamFileRows(), 1);
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), std::vector<std::string>{".filing/a.dcm"});
    EXPECT_EQ(ReadWholeFile(m_Config.Received() + "/.filing/a.dcm"), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_FALSE(std::filesystem::exists(m_Config.Landing() + "/../Rejected"));
}

namespace
{
// The launcher's worker as the exam browser makes and feeds it (the paths of
// the files the DICOM manager announces), and what it tells: the records of
// the files filed and the count of those set aside.
class WatchedWorker
{
public:
    WatchedWorker()
    {
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmImported, &m_Worker,
            [this](const UExamFilesInfo& record) {
                std::lock_guard<std::mutex> lock(m_Lock);
                m_Filed.push_back(record);
                m_Told.notify_all();
            },
            Qt::DirectConnection);
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmNotFiled, &m_Worker,
            [this](const QString&, const QString&, const QString&, int) {
                std::lock_guard<std::mutex> lock(m_Lock);
                ++m_nNotFiled;
                m_Told.notify_all();
            },
            Qt::DirectConnection);
    }

    void Receive(const std::string& path) { m_Worker.Receive(path); }
    // What the exam browser's loop does at each of its time ticks.
    void Tick() { m_Worker.StartAgainIfDue(); }

    // Waits until `count` files are filed; false when a minute, far more
    // than any filing here takes, passed first.
    bool AwaitFiled(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        return m_Told.wait_for(lock, std::chrono::seconds(60), [&] { return m_Filed.size() >= count; });
    }

    // The stored names of the files filed, in order.
    std::vector<std::string> Filed()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<std::string> names;
        for (const UExamFilesInfo& record : m_Filed)
            names.push_back(record.m_strFileName);
        return names;
    }

    UExamFilesInfo Record(std::size_t index)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Filed.at(index);
    }

    int NotFiled()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_nNotFiled;
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Told;
    std::vector<UExamFilesInfo> m_Filed;
    int m_nNotFiled = 0;
    // Goes first: no signal comes once it has.
    UPatientArchiveToolForDcmThread m_Worker;
};

// The fixture `<sop>.dcm` received into `landing` as the storage provider
// lands it, and announced to the worker.
void Land(WatchedWorker& worker, const FixtureFolder& files, const std::string& landing, const std::string& sop)
{
    const std::string landed = landing + "/" + sop + ".dcm";
    std::filesystem::copy_file(files / (sop + ".dcm"), landed);
    worker.Receive(landed);
}

// Waits until `holds` is true; false when a minute passed first.
bool Eventually(const std::function<bool()>& holds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!holds())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A 32 x 32 image of its own patient, study and series and the SOP Instance
// UID `sop`, coded as `compress` names a coding (plain when empty).
FixtureSpec ReceivedImage(const std::string& sop, const std::string& patient, const std::string& compress = "")
{
    std::vector<std::string> options = {"--rows",      "32", "--columns",   "32", "--patient-id", patient,
                                        "--study-uid", sop + ".9", "--series-uid", sop + ".9.1", "--sop-uid", sop};
    if (!compress.empty())
        options.insert(options.end(), {"--compress", compress});
    return {sop + ".dcm", options};
}

// The launcher's worker's lines, which contain `text`.
std::size_t LinesWith(ScopedCaptureLog& log, const std::string& text)
{
    std::size_t count = 0;
    for (const CapturedLine& line : log.LinesOf("velmora.start"))
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The first of them; "" when there is none.
std::string FirstLineWith(ScopedCaptureLog& log, const std::string& text)
{
    for (const CapturedLine& line : log.LinesOf("velmora.start"))
        if (line.text.find(text) != std::string::npos)
            return line.text;
    return std::string();
}

constexpr const char* kHeldSop = "1.2.826.0.1.3680043.10.543.288.1";
// The longest the worker waits before it looks at a held image's lock again
// when it has nothing else to do.
constexpr long long kLookAgainMilliseconds = 500;

// What becomes of X's holder once Y, Z and W are filed.
enum class HolderFate
{
    kGoesOn,
    kEnds,
    // The launcher ends while X is held.
    kOutlivesTheWorker,
};

struct HeldImageCase
{
    const char* name;
    HolderFate fate;
};

class LauncherHeldImageTest : public LauncherArchiveToolTest, public ::testing::WithParamInterface<HeldImageCase>
{
};
} // namespace

// Another program's filing of image X (a second launcher's import, the
// storage service on the same archive) is stopped while it holds X's lock:
// the launcher's worker gets X, Y and Z, files Y and Z (and W, which comes
// later) while X waits in ".filing" with one line that says so, and files X
// once its holder goes on or ends. The launcher's end is not held up by the
// hold: X stays in ".filing" for the next start, the holder still stopped.
TEST_P(LauncherHeldImageTest, AHeldImageDelaysOnlyItself)
{
    const HeldImageCase& c = GetParam();
    const std::string y = "1.2.826.0.1.3680043.10.543.288.2";
    const std::string z = "1.2.826.0.1.3680043.10.543.288.3";
    const std::string w = "1.2.826.0.1.3680043.10.543.288.4";
    const FixtureFolder files({ReceivedImage(kHeldSop, "HELD"), ReceivedImage(y, "FREE"), ReceivedImage(z, "FREE"),
                               ReceivedImage(w, "LATER")});
    ASSERT_TRUE(files.Made());
    const ScopedStillRetryClock clock;
    auto worker = std::make_unique<WatchedWorker>();
    // Declared after the worker: a failed test ends it first, and the worker
    // can end.
    StoppedImageHolder holder;
    ASSERT_NO_FATAL_FAILURE(holder.Start([&](UProgressNotity& stops) {
        // The child's own connection: the test's was opened before the fork.
        UPatientArchives archive(m_Config.Db().c_str(), true, nullptr);
        return UArchiveToolForDcm::SaveDcm(&stops, (files / (std::string(kHeldSop) + ".dcm")).c_str(), nullptr,
                                           &archive, UArchiveToolForDcm::kExamTypeAny);
    }));
    ASSERT_TRUE(UImageFilingLock::IsHeld(m_Config.Db(), kHeldSop));

    for (const std::string& sop : {std::string(kHeldSop), y, z})
        Land(*worker, files, m_Config.Received(), sop);
    ASSERT_TRUE(worker->AwaitFiled(2)) << ::testing::PrintToString(received_folder::ReceivedFilesBelow(m_Config.Received()));
    EXPECT_EQ(worker->Filed(), (std::vector<std::string>{y + ".DCM", z + ".DCM"}));
    const std::vector<std::string> waiting = {std::string(UReceivedFileKeeper::kFilingFolder) + "/" + kHeldSop + ".dcm"};
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);
    // X is looked at again and again while W comes and is filed: one line
    // says that it waits.
    for (int look = 0; look < 3; ++look)
        URetryClock::AdvanceForTests(kLookAgainMilliseconds);
    Land(*worker, files, m_Config.Received(), w);
    ASSERT_TRUE(worker->AwaitFiled(3));
    EXPECT_EQ(worker->Filed().back(), w + ".DCM");
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);
    const std::string waits = std::string("waits for another filing of ") + kHeldSop;
    EXPECT_EQ(LinesWith(m_Log, waits), 1u);
    const std::string copy = m_Config.Received() + "/" + waiting.front();

    switch (c.fate)
    {
    case HolderFate::kGoesOn:
        ASSERT_TRUE(holder.GoesOn());
        break;
    case HolderFate::kEnds:
        ASSERT_TRUE(holder.Ends());
        break;
    case HolderFate::kOutlivesTheWorker:
    {
        // The worker ends (as the launcher's exit ends it) while X is held,
        // on a thread of its own, so that an end held up by the hold fails
        // the test rather than stopping it.
        std::future<void> ended = std::async(std::launch::async, [&] { worker.reset(); });
        const bool endedWhileHeld = ended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        EXPECT_TRUE(endedWhileHeld) << "the worker's end waited for the holder";
        EXPECT_TRUE(holder.StillStopped());
        holder.End();
        ended.get();
        EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);
        EXPECT_EQ(LinesWith(m_Log, copy + " still waits as the launcher stops"), 1u);
        EXPECT_EQ(LinesWith(m_Log, waits), 1u);
        EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(m_Config.Received())));
        return;
    }
    }
    // Looked at again once the time to look has come, X is filed, once.
    URetryClock::AdvanceForTests(kLookAgainMilliseconds);
    ASSERT_TRUE(worker->AwaitFiled(4));
    EXPECT_EQ(worker->Filed().back(), std::string(kHeldSop) + ".DCM");
    EXPECT_EQ(Sql(m_Config.Db() + "/PatientArchive.db",
                  "SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + std::string(kHeldSop) + ".DCM';"),
              "1\n");
    const UExamFilesInfo x = worker->Record(3);
    EXPECT_TRUE(std::filesystem::exists(m_Config.Db() + "/Patient" + std::to_string(x.m_nPatientIndex) + "/Exam" +
                                        std::to_string(x.m_nSeriesIndex) + "/" + kHeldSop + "/0.jpg"));
    EXPECT_EQ(worker->NotFiled(), 0);
    // Nothing waits, nothing is set aside, no lock is left.
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(m_Config.Received())));
    EXPECT_EQ(FilesBelow(m_Config.Db() + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
    EXPECT_EQ(LinesWith(m_Log, waits), 1u);
    EXPECT_EQ(LinesWith(m_Log, copy + " is filed after it waited"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Holders, LauncherHeldImageTest,
                         ::testing::Values(HeldImageCase{"goes_on", HolderFate::kGoesOn},
                                           HeldImageCase{"ends", HolderFate::kEnds},
                                           HeldImageCase{"outlives_the_worker", HolderFate::kOutlivesTheWorker}),
                         [](const ::testing::TestParamInfo<HeldImageCase>& info) { return info.param.name; });

namespace
{
struct ShortageCase
{
    const char* name;
    // The place that fails (UResourceFaults).
    const char* place;
    const char* compress;
    // The words of the shortage in the line that says the file waits.
    const char* says;
};

class LauncherShortageTest : public LauncherArchiveToolTest, public ::testing::WithParamInterface<ShortageCase>
{
};
} // namespace

// A received file whose filing lacks memory or a process (the JPEG-LS
// decoder program that cannot be started, the memory its frame is shared in,
// a thumbnail's buffers) waits in ".filing", said once with why, and is tried
// again while the launcher runs: 2 s after, then 4 s after that (on the retry
// clock the test moves), the other files filed meanwhile; once the shortage
// is over it is filed, without a restart, and never set aside.
TEST_P(LauncherShortageTest, AFileShortOfResourcesIsFiledOnceTheShortageIsOverWithoutARestart)
{
    const ShortageCase& c = GetParam();
    const std::string x = "1.2.826.0.1.3680043.10.543.289.1";
    const std::string later = "1.2.826.0.1.3680043.10.543.289.2";
    const std::string last = "1.2.826.0.1.3680043.10.543.289.3";
    const FixtureFolder files(
        {ReceivedImage(x, "SHORT", c.compress), ReceivedImage(later, "SHORT"), ReceivedImage(last, "SHORT")});
    ASSERT_TRUE(files.Made());
    const ScopedStillRetryClock clock;
    const ScopedResourceFaults faults;
    // No decoder process is kept from a decode before: the frame's needs one
    // started.
    DcmJpegLsDecoder::SetProgramForTests("");
    WatchedWorker worker;
    const auto land = [&](const std::string& sop) { Land(worker, files, m_Config.Received(), sop); };
    // Two tries fail: the first one and the first one again.
    UResourceFaults::FailNextForTests(c.place, 2);
    land(x);
    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(Eventually([&] { return LinesWith(m_Log, waits) == 1; }));
    EXPECT_EQ(UResourceFaults::FailingForTests(c.place), 1);
    const std::string said = FirstLineWith(m_Log, waits);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("is tried again in 2 s"), std::string::npos) << said;
    const std::vector<std::string> waiting = {std::string(UReceivedFileKeeper::kFilingFolder) + "/" + x + ".dcm"};
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);

    // Its back-off over, it is tried again, and fails again; the file that
    // comes after is filed once that try is through.
    URetryClock::AdvanceForTests(2000);
    ASSERT_TRUE(Eventually([&] { return UResourceFaults::FailingForTests(c.place) == 0; }));
    land(later);
    ASSERT_TRUE(worker.AwaitFiled(1));
    // Another 2 s are not the 4 its back-off has grown to: the next file is
    // filed, and X is not tried (it would be filed now).
    URetryClock::AdvanceForTests(2000);
    land(last);
    ASSERT_TRUE(worker.AwaitFiled(2));
    EXPECT_EQ(worker.Filed(), (std::vector<std::string>{later + ".DCM", last + ".DCM"}));
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);

    // The shortage is over and its time has come: filed, once.
    URetryClock::AdvanceForTests(2000);
    ASSERT_TRUE(worker.AwaitFiled(3));
    EXPECT_EQ(worker.Filed().back(), x + ".DCM");
    const UExamFilesInfo filed = worker.Record(2);
    EXPECT_TRUE(std::filesystem::exists(m_Config.Db() + "/Patient" + std::to_string(filed.m_nPatientIndex) + "/Exam" +
                                        std::to_string(filed.m_nSeriesIndex) + "/" + x + "/0.jpg"));
    EXPECT_EQ(ExamFileRows(), 3);
    EXPECT_EQ(worker.NotFiled(), 0);
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(m_Config.Received())));
    EXPECT_EQ(LinesWith(m_Log, waits), 1u);
    EXPECT_EQ(LinesWith(m_Log, m_Config.Received() + "/" + waiting.front() + " is filed after it waited"), 1u);
    // A start that failed is no decoder's death, and no frame was refused.
    for (const CapturedLine& line : m_Log.LinesOf("zuvavir.dicom"))
    {
        EXPECT_EQ(line.text.find("decoded once more in a new process"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(" refused"), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, LauncherShortageTest,
    ::testing::Values(ShortageCase{"decoder_program_start", "JPEG-LS decoder program start", "jpeg-ls",
                                   "could not be started: Resource temporarily unavailable"},
                      ShortageCase{"decoder_frame_memory", "JPEG-LS frame memory", "jpeg-ls",
                                   "no memory for the JPEG-LS frame"},
                      ShortageCase{"thumbnail_frame", UArchiveToolForDcm::kThumbnailMemoryPlace, "",
                                   "no memory for its first frame of 1024 bytes"}),
    [](const ::testing::TestParamInfo<ShortageCase>& info) { return info.param.name; });

// Descriptors the launcher runs short of at a filing's open of its file are
// the machine's. An import, which its user started, is refused for now with
// the system's words, to be tried again, never as a file that cannot be
// read, and imports once the limit is lifted. A received file waits in
// ".filing", said once with the system's words, and is filed once the limit
// is lifted, without a restart, never set aside.
TEST_F(LauncherArchiveToolTest, DescriptorsShortAtAFilingsOpenAreATryAgainNeverABrokenFile)
{
    const ScopedTempDir child;
    if (!descriptor_short::InChild(child / "output.txt"))
        return;
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    // The sanitizer's checker sees the filing's objects before the process
    // runs short (DescriptorShortChild.h).
    Outcome outcome;
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &m_Archive,
                                            UArchiveToolForDcm::kExamTypeAny, &outcome));
    for (const int spare : {0, 1})
    {
        SCOPED_TRACE(spare);
        UDescriptorFaults::LowerAtNextOpenForTests(UArchiveToolForDcm::kLoadPlace, spare);
        EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb_second.dcm").c_str(), nullptr, &m_Archive,
                                                 UArchiveToolForDcm::kExamTypeAny, &outcome));
        EXPECT_EQ(outcome.eKind, Outcome::kRefused);
        EXPECT_EQ(outcome.eReason, Outcome::kNotReadNow);
        EXPECT_EQ(outcome.strDetail, "open: Too many open files");
        EXPECT_EQ(ExamFileRows(), 1);
    }
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb_second.dcm").c_str(), nullptr, &m_Archive,
                                            UArchiveToolForDcm::kExamTypeAny, &outcome));
    EXPECT_EQ(outcome.eKind, Outcome::kStored);
    EXPECT_EQ(ExamFileRows(), 2);

    const std::string x = "1.2.826.0.1.3680043.10.543.295.1";
    const FixtureFolder files({ReceivedImage(x, "NOFILE")});
    ASSERT_TRUE(files.Made());
    const ScopedStillRetryClock clock;
    WatchedWorker worker;
    UDescriptorFaults::LowerAtNextOpenForTests(UArchiveToolForDcm::kLoadPlace, 0);
    Land(worker, files, m_Config.Received(), x);
    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(Eventually([&] { return LinesWith(m_Log, waits) == 1; }));
    EXPECT_NE(FirstLineWith(m_Log, waits).find("Too many open files"), std::string::npos)
        << FirstLineWith(m_Log, waits);
    const std::vector<std::string> waiting = {std::string(UReceivedFileKeeper::kFilingFolder) + "/" + x + ".dcm"};
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);
    URetryClock::AdvanceForTests(2000);
    ASSERT_TRUE(worker.AwaitFiled(1));
    EXPECT_EQ(worker.Filed().back(), x + ".DCM");
    EXPECT_EQ(worker.NotFiled(), 0);
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(m_Config.Received())));
    EXPECT_EQ(LinesWith(m_Log, waits), 1u);
}

namespace
{
using dicom_test::ProgramFate;

struct ProgramCase
{
    const char* name;
    ProgramFate fate;
    // The system's words in the line that says the file waits.
    const char* says;
};

class LauncherDecoderProgramTest : public LauncherArchiveToolTest, public ::testing::WithParamInterface<ProgramCase>
{
};
} // namespace

// A received JPEG-LS file whose decoder program cannot be started, whatever
// the reason (not there, not executable, held open for writing as an update
// writes it over), waits in ".filing", said once in the system's words,
// while the next file is filed; once the program is back and the back-off
// over (on the retry clock the test moves), it is filed, never set aside.
TEST_P(LauncherDecoderProgramTest, AFileWhoseDecoderCannotStartIsFiledOnceTheProgramIsBack)
{
    const ProgramCase& c = GetParam();
    const std::string x = "1.2.826.0.1.3680043.10.543.295.1";
    const std::string later = "1.2.826.0.1.3680043.10.543.295.2";
    const FixtureFolder files({ReceivedImage(x, "DECODER", "jpeg-ls"), ReceivedImage(later, "DECODER")});
    ASSERT_TRUE(files.Made());
    dicom_test::DecoderProgramCopy program(m_Config.Sources() + "/decoder/dicom-jpegls-decoder");
    ASSERT_TRUE(program.Made());
    ASSERT_TRUE(program.Break(c.fate));
    const dicom_test::JpegLsProgramForTest decoder(program.Path());
    const ScopedStillRetryClock clock;
    WatchedWorker worker;
    const auto land = [&](const std::string& sop) { Land(worker, files, m_Config.Received(), sop); };
    land(x);
    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(Eventually([&] { return LinesWith(m_Log, waits) == 1; }));
    const std::string said = FirstLineWith(m_Log, waits);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("is tried again in 2 s"), std::string::npos) << said;
    const std::vector<std::string> waiting = {std::string(UReceivedFileKeeper::kFilingFolder) + "/" + x + ".dcm"};
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);
    land(later);
    ASSERT_TRUE(worker.AwaitFiled(1));
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), waiting);

    ASSERT_TRUE(program.Mend());
    URetryClock::AdvanceForTests(2000);
    ASSERT_TRUE(worker.AwaitFiled(2));
    EXPECT_EQ(worker.Filed(), (std::vector<std::string>{later + ".DCM", x + ".DCM"}));
    const UExamFilesInfo filed = worker.Record(1);
    EXPECT_TRUE(std::filesystem::exists(m_Config.Db() + "/Patient" + std::to_string(filed.m_nPatientIndex) + "/Exam" +
                                        std::to_string(filed.m_nSeriesIndex) + "/" + x + "/0.jpg"));
    EXPECT_EQ(worker.NotFiled(), 0);
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Config.Received()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(UReceivedFileKeeper::RejectedFolderOf(m_Config.Received())));
    EXPECT_EQ(LinesWith(m_Log, waits), 1u);
    EXPECT_EQ(LinesWith(m_Log, m_Config.Received() + "/" + waiting.front() + " is filed after it waited"), 1u);
    for (const CapturedLine& line : m_Log.LinesOf("zuvavir.dicom"))
        EXPECT_EQ(line.text.find(" refused"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Fates, LauncherDecoderProgramTest,
    ::testing::Values(ProgramCase{"missing", ProgramFate::kMissing, "is missing: No such file or directory"},
                      ProgramCase{"not_executable", ProgramFate::kNotExecutable,
                                  "is not executable: Permission denied"},
                      ProgramCase{"busy", ProgramFate::kBusy, "could not be started: Text file busy"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// The worker's thread cannot be had when the first received file (one the
// start handed back, say) is announced, nor at the loop's first try: the
// file waits, and the loop's time ticks try the thread again on the
// back-off (2 s, then 4 s, on the retry clock the test moves), without
// another arrival; once the thread is had the file is filed.
TEST_F(LauncherArchiveToolTest, AWorkerWithoutItsThreadIsStartedByTheLoopOnItsBackOff)
{
    const std::string x = "1.2.826.0.1.3680043.10.543.295.5";
    const FixtureFolder files({ReceivedImage(x, "NOTHREAD")});
    ASSERT_TRUE(files.Made());
    const ScopedStillRetryClock clock;
    const ScopedResourceFaults faults;
    WatchedWorker worker;
    UThreadStarts::FailNextForTests(UPatientArchiveToolForDcmThread::kThreadPlace, 2);
    Land(worker, files, m_Config.Received(), x);
    const std::string noThread = "no thread for the filing worker: the received files wait to be filed until one "
                                 "can be started, tried again in ";
    EXPECT_EQ(LinesWith(m_Log, noThread + "2 s"), 1u);
    // Ticks before the time has come try nothing.
    URetryClock::AdvanceForTests(1999);
    worker.Tick();
    EXPECT_EQ(UThreadStarts::FailingForTests(UPatientArchiveToolForDcmThread::kThreadPlace), 1);
    URetryClock::AdvanceForTests(1);
    worker.Tick();
    EXPECT_EQ(LinesWith(m_Log, noThread + "4 s"), 1u);
    URetryClock::AdvanceForTests(2000);
    worker.Tick();
    EXPECT_EQ(UThreadStarts::FailingForTests(UPatientArchiveToolForDcmThread::kThreadPlace), 0);
    EXPECT_TRUE(worker.Filed().empty());
    URetryClock::AdvanceForTests(2000);
    worker.Tick();
    ASSERT_TRUE(worker.AwaitFiled(1));
    EXPECT_EQ(worker.Filed(), std::vector<std::string>{x + ".DCM"});
    EXPECT_EQ(LinesWith(m_Log, "the filing worker started after it waited for a thread"), 1u);
    EXPECT_EQ(LinesWith(m_Log, noThread), 2u);
    EXPECT_TRUE(Eventually([&] { return received_folder::ReceivedFilesBelow(m_Config.Received()).empty(); }));
}
