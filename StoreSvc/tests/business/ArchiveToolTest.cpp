#include "BoundedChild.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "DicomFixture.h"
#include "JpegLsProgramForTest.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmFileModification.h"
#include "UExamFilesInfo.h"
#include "UGlobalCharsetCodec.h"
#include "UPatientArchives.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
constexpr const char* kLogger = "velmora.StoreSvc";

class ArchiveToolTest : public ::testing::Test
{
protected:
    ArchiveToolTest() : m_Archive(m_Folders.Db().c_str(), true, nullptr) {}

    // Files one fixture; the notify keeps what it heard.
    bool File(const std::string& source, RecordingNotify& notify, UExamFilesInfo* record = nullptr)
    {
        return UArchiveToolForDcm::SaveDcm(&notify, source.c_str(), record, &m_Archive);
    }

    std::string Query(const std::string& sql) { return Sql(m_Folders.DbFile(), sql); }

    std::string ExamFolder(int patient, int series) const
    {
        return m_Folders.Db() + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series);
    }

    // The error lines of the tool, in order.
    std::vector<std::string> ToolLines()
    {
        std::vector<std::string> lines;
        for (const CapturedLine& line : m_Log.LinesOf(kLogger))
            lines.push_back(line.text);
        return lines;
    }

    // The tool's lines as one text, to tell why a file failed.
    std::string Why()
    {
        std::string all;
        for (const std::string& line : ToolLines())
            all += line + "\n";
        return all;
    }

    // Nothing of a file stays in the temporary folder.
    void ExpectNoTemporaryCopy()
    {
        EXPECT_TRUE(!std::filesystem::exists(m_Folders.Temp()) || FilesBelow(m_Folders.Temp()).empty());
    }

    ScopedDicomLibrary m_Library;
    // Bitmaps take their pixels from the pools, as in a started program.
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    UPatientArchives m_Archive;
    ScopedCaptureLog m_Log;
};

TEST_F(ArchiveToolTest, NewFileIsFiledWithItsSideFilesAndRecords)
{
    const std::string source = fx::Path("rgb.dcm");
    RecordingNotify notify;
    UExamFilesInfo record;
    ASSERT_TRUE(File(source, notify, &record)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    EXPECT_EQ(record.m_nExamFileIndex, 1);
    EXPECT_EQ(record.m_nPatientIndex, 1);
    EXPECT_EQ(record.m_nStudyIndex, 1);
    EXPECT_EQ(record.m_nSeriesIndex, 1);

    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    EXPECT_EQ(Query("SELECT TAG_PatientID, TAG_Name, TAG_LastName, TAG_FirstName, TAG_MiddleName FROM PatientTable;"),
              fx::kPatientId + "|Roe Anna Maria|Roe|Anna|Maria\n");
    EXPECT_EQ(Query("SELECT TAG_StudyUID, TAG_ReferringPhysician FROM StudyTable;"), fx::kStudyUid + "|Poe Edgar\n");
    EXPECT_EQ(Query("SELECT TAG_SeriesUID, TAG_SeriesID, TAG_Operator FROM SeriesTable;"),
              fx::kSeriesUid + "|" + fx::kSeriesUid + "|Moe Ann\n");
    EXPECT_EQ(Query("SELECT TAG_ExamFileIndex, TAG_SeriesIndex, TAG_FolderName, TAG_FileName, TAG_FileType, "
                    "TAG_InstanceNumber, TAG_Labels FROM ExamFilesTable;"),
              "1|1|" + sop + "|" + sop + ".DCM|17|7|0\n");

    const std::string exam = ExamFolder(1, 1);
    EXPECT_EQ(FilesBelow(exam), (std::vector<std::string>{sop + ".DCM", sop + "/0.jpg", sop + "/BasicInfo.txt",
                                                          sop + "/DcmRegionPara.xml"}));
    EXPECT_EQ(ReadWholeFile(exam + "/" + sop + ".DCM"), ReadWholeFile(source));
    ExpectNoTemporaryCopy();
    EXPECT_TRUE(ToolLines().empty());
}

// Hears of the copy into the temporary folder and notes its mode then.
class CopyModeNotify : public RecordingNotify
{
public:
    explicit CopyModeNotify(std::string copy) : m_strCopy(std::move(copy)) {}
    void OnProgress(int percent) override
    {
        if (percent == 10)
            m_strMode = ModeOf(m_strCopy);
        RecordingNotify::OnProgress(percent);
    }
    std::string m_strCopy;
    std::string m_strMode;
};

TEST_F(ArchiveToolTest, WhatAFilingWritesIsTheOwnersAloneWhateverTheUmask)
{
    ScopedUmask openMask(0);
    // A source open to everyone, as a file from a disc or a share may be.
    const std::string source = m_Folders.Sources() + "/open.dcm";
    WriteWholeFile(source, ReadWholeFile(fx::Path("rgb.dcm")));
    ASSERT_EQ(::chmod(source.c_str(), 0666), 0);
    CopyModeNotify notify(m_Folders.Temp() + "/open.dcm");
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, source.c_str(), nullptr, &m_Archive)) << Why();
    EXPECT_EQ(notify.m_strMode, "0600") << "the temporary copy";
    EXPECT_EQ(ModeOf(m_Folders.Temp()), "0700");

    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string exam = ExamFolder(1, 1);
    for (const std::string& folder : {m_Folders.Db() + "/Patient1", exam, exam + "/" + sop})
        EXPECT_EQ(ModeOf(folder), "0700") << folder;
    const std::vector<std::string> files = FilesBelow(exam);
    ASSERT_EQ(files.size(), 4u);
    for (const std::string& file : files)
        EXPECT_EQ(ModeOf(exam + "/" + file), "0600") << file;
    for (const std::string& file : {m_Folders.DbFile(), m_Folders.DbFile() + "-wal"})
        EXPECT_EQ(ModeOf(file), "0600") << file;
    EXPECT_EQ(ModeOf(source), "0666") << "the source is not the archive's";
}

TEST_F(ArchiveToolTest, FileFiledBeforeIsReportedAgainAndNothingIsWritten)
{
    RecordingNotify first;
    UExamFilesInfo stored;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), first, &stored)) << Why();
    ASSERT_TRUE(File(fx::Path("rgb_second.dcm"), first)) << Why();
    const auto before = TreeState(m_Folders.Db() + "/Patient1");

    RecordingNotify again;
    UExamFilesInfo record;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), again, &record)) << Why();
    EXPECT_EQ(again.Steps(), kKnownFileSteps);
    EXPECT_EQ(record.m_nExamFileIndex, stored.m_nExamFileIndex);
    EXPECT_EQ(record.m_nPatientIndex, stored.m_nPatientIndex);
    EXPECT_EQ(record.m_nStudyIndex, stored.m_nStudyIndex);
    EXPECT_EQ(record.m_nSeriesIndex, stored.m_nSeriesIndex);
    EXPECT_EQ(record.m_strFileName, stored.m_strFileName);
    EXPECT_EQ(TreeState(m_Folders.Db() + "/Patient1"), before);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
    ExpectNoTemporaryCopy();
}

// Files that end after their copy: the one line that says why, nothing
// stored, no copy left.
TEST_F(ArchiveToolTest, FilesThatCannotBeReadFailAfterTheirCopy)
{
    // A copy that failed says why in the system's words; a file that is no
    // DICOM file or names no image says nothing more.
    const std::string missing = m_Folders.Sources() + "/missing.dcm";
    const struct
    {
        std::string source;
        std::string name;
        const char* line;
        std::string why;
    } cases[] = {
        {fx::Path("not_dicom.txt"), "not_dicom.txt", "StoreSvc-UArchiveToolForDcm::SaveDcm, fail to load ", ""},
        {missing, "missing.dcm", "StoreSvc-UArchiveToolForDcm::SaveDcm, fail to load ",
         ": copy of " + missing + " to " + m_Folders.Temp() + "/missing.dcm: " + std::strerror(ENOENT)},
        {fx::Path("no_sop.dcm"), "no_sop.dcm",
         "StoreSvc-UArchiveToolForDcm::SaveDcm, can't read the exam information from ", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = ToolLines().size();
        RecordingNotify notify;
        EXPECT_FALSE(File(c.source, notify));
        EXPECT_EQ(notify.Steps(), (std::vector<int>{10}));
        const std::vector<std::string> lines = ToolLines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), c.line + m_Folders.Temp() + "/" + c.name + c.why);
        ExpectNoTemporaryCopy();
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
}

// Images of samples the archive makes no thumbnail of are refused for what
// they are before anything of them is stored: a segmentation of 1-bit
// samples whose 32,768 bytes fit its 512 x 512 samples, and one whose pixel
// data do not fit, which hears the same true reason; an 8-bit image of the
// same size beside them is filed.
TEST_F(ArchiveToolTest, ImagesOfSamplesWithoutAThumbnailAreRefusedForThemBeforeAnythingIsStored)
{
    const std::string sources = m_Folders.Sources();
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{sources + "/segmentation.dcm", {"--rows", "512", "--columns", "512", "--bits", "1", "--sop-uid", "1.2.3.71"}},
         {sources + "/segmentation_short.dcm",
          {"--rows", "512", "--columns", "512", "--bits", "1", "--pixel-bytes", "1000", "--sop-uid", "1.2.3.72"}},
         {sources + "/grey.dcm", {"--rows", "512", "--columns", "512", "--sop-uid", "1.2.3.73"}}}));
    for (const char* name : {"segmentation.dcm", "segmentation_short.dcm"})
    {
        SCOPED_TRACE(name);
        const std::size_t before = ToolLines().size();
        RecordingNotify notify;
        EXPECT_FALSE(File(sources + "/" + name, notify));
        const std::vector<std::string> lines = ToolLines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "StoreSvc-UArchiveToolForDcm::SaveDcm, " + m_Folders.Temp() + "/" + name +
                                    " is not filed: images of 1 x 1-bit samples are not filed");
        ExpectNoTemporaryCopy();
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
    RecordingNotify notify;
    EXPECT_TRUE(File(sources + "/grey.dcm", notify)) << Why();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "1\n");
}

// The thumbnail of this file cannot be made (its frame does not decode): the
// patient, study and series stay stored, the image is not, the line says
// why in the reader's words, the image's folder made for it is gone with
// it, and the file still reaches its end.
TEST_F(ArchiveToolTest, ImageFailingAfterTheSeriesWasStoredStillEndsTheFile)
{
    RecordingNotify notify;
    UExamFilesInfo record;
    EXPECT_FALSE(File(fx::Path("rle_hostile.dcm"), notify, &record));
    EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20, 35, 90, 100}));
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.6";
    const std::string folder = ExamFolder(1, 1) + "/" + sop;
    EXPECT_EQ(ToolLines(),
              (std::vector<std::string>{
                  "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the " + folder +
                      ": its first frame was refused: its RLE segment 2 starts at byte 2147483632, not after the one "
                      "before it inside its 280 bytes",
                  "StoreSvc-UArchiveToolForDcm::SaveDcm, SaveImg failed,path:" + m_Folders.Temp() + "/rle_hostile.dcm"}));
    EXPECT_EQ(record.m_nSeriesIndex, 1);
    EXPECT_EQ(record.m_nExamFileIndex, 0);
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM PatientTable), (SELECT COUNT(*) FROM SeriesTable), "
                    "(SELECT COUNT(*) FROM ExamFilesTable);"),
              "1|1|0\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::is_directory(ExamFolder(1, 1)));
    ExpectNoTemporaryCopy();
}

// Images whose frames cannot be decoded here, JPEG 2000 and JPEG-LS while
// the JPEG-LS decoder program is missing, are refused before anything of
// them is stored: no patient, no exam folder, no temporary copy, and a line
// that says why (the syntax, or the program and where it was looked for),
// without the reader being asked for a frame. With the program in its place
// the same JPEG-LS image is filed.
TEST_F(ArchiveToolTest, FramesThatCannotBeDecodedHereAreRefusedBeforeAnythingIsStored)
{
    const std::string missing = m_Folders.Root() + "/no-decoder";
    const dicom_test::JpegLsProgramForTest putBack(missing);
    const std::pair<std::string, std::string> cases[] = {
        {"j2k.dcm", "its transfer syntax 1.2.840.10008.1.2.4.90 is not one the reader decodes"},
        {"ls_rgb.dcm", "the JPEG-LS decoder program " + missing + " is missing: No such file or directory"},
    };
    for (const auto& [name, why] : cases)
    {
        SCOPED_TRACE(name);
        const std::size_t before = ToolLines().size();
        RecordingNotify notify;
        EXPECT_FALSE(File(fx::Path(name), notify));
        EXPECT_EQ(notify.Steps(), (std::vector<int>{10}));
        const std::vector<std::string> lines = ToolLines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "StoreSvc-UArchiveToolForDcm::SaveDcm, the frames of " + m_Folders.Temp() + "/" +
                                    name + " cannot be decoded here: " + why);
        ExpectNoTemporaryCopy();
    }
    EXPECT_EQ(m_Log.LinesOf("zuvavir.dicom").size(), 0u);
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM PatientTable), (SELECT COUNT(*) FROM ExamFilesTable);"), "0|0\n");
    EXPECT_FALSE(std::filesystem::exists(m_Folders.Db() + "/Patient1"));

    DcmJpegLsDecoder::SetProgramForTests("");
    RecordingNotify notify;
    EXPECT_TRUE(File(fx::Path("ls_rgb.dcm"), notify)) << Why();
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable;"), "1.2.826.0.1.3680043.10.543.7.1.1.13.DCM\n");
}

// An image that fails after its filing wrote into the exam folder (its side
// files, before its copy could be made; or nothing but its folder, before a
// thumbnail of its refused frame) takes with it what was written for it,
// its folder included; the image filed before it in the same exam keeps
// every file, byte for byte, and its record.
TEST_F(ArchiveToolTest, AnImageThatFailsTakesWhatItsFilingWroteAndLeavesTheRestOfItsExam)
{
    const std::string first = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string second = "1.2.826.0.1.3680043.10.543.7.1.1.2";
    RecordingNotify filed;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), filed)) << Why();
    const std::string exam = ExamFolder(1, 1);
    const std::vector<std::string> firstFiles = {first + ".DCM", first + "/0.jpg", first + "/BasicInfo.txt",
                                                 first + "/DcmRegionPara.xml"};
    ASSERT_EQ(FilesBelow(exam), firstFiles);
    std::vector<std::string> firstBytes;
    for (const std::string& name : firstFiles)
        firstBytes.push_back(ReadWholeFile(exam + "/" + name));

    // A folder where the second image's copy goes: its side files are
    // written, its copy is not, and the line says why.
    ASSERT_TRUE(std::filesystem::create_directory(exam + "/" + second + ".DCM"));
    RecordingNotify blocked;
    EXPECT_FALSE(File(fx::Path("rgb_second.dcm"), blocked));
    EXPECT_EQ(blocked.Steps(), (std::vector<int>{10, 20, 35, 50, 55, 60, 90, 100}));
    EXPECT_EQ(ToolLines().at(ToolLines().size() - 2), "StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: copy "
                                                      "of " + exam + "/" + second + ".DCM: " +
                                                          std::string(std::strerror(EISDIR)));
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + second));
    std::filesystem::remove(exam + "/" + second + ".DCM");

    // A file where its folder goes: nothing is written, the line says why,
    // and the file stays.
    WriteWholeFile(exam + "/" + second, "in the way");
    RecordingNotify noFolder;
    EXPECT_FALSE(File(fx::Path("rgb_second.dcm"), noFolder));
    EXPECT_EQ(ToolLines().at(ToolLines().size() - 2), "StoreSvc-UArchiveToolForDcm::SaveImg, fail to create folder " +
                                                          exam + "/" + second + " for the dcm: " +
                                                          std::strerror(EEXIST));
    EXPECT_EQ(ReadWholeFile(exam + "/" + second), "in the way");
    std::filesystem::remove(exam + "/" + second);

    RecordingNotify refused;
    EXPECT_FALSE(File(fx::Path("rle_hostile.dcm"), refused));
    EXPECT_FALSE(std::filesystem::exists(exam + "/1.2.826.0.1.3680043.10.543.7.1.1.6"));

    EXPECT_EQ(FilesBelow(exam), firstFiles);
    for (std::size_t i = 0; i < firstFiles.size(); ++i)
        EXPECT_TRUE(ReadWholeFile(exam + "/" + firstFiles[i]) == firstBytes[i]) << firstFiles[i];
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable;"), first + ".DCM\n");
    ExpectNoTemporaryCopy();
}

// JPEG frames with a TEM marker before their frame header, in each JPEG
// syntax the reader decodes: DCMTK's decoder would never return from one.
// The reader refuses the frame with a line that says why, so the thumbnail
// cannot be made and the image is not stored, as for every frame that does
// not decode; each file ends at once and a sound file after them is filed.
// The filing runs in a child with a bound, so one that waits for ever fails
// the test instead of hanging it.
TEST_F(ArchiveToolTest, JpegFramesTheDecoderCannotGetThroughFailTheirImageAtOnce)
{
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"jpeg_tem_lossless.dcm", "1.2.826.0.1.3680043.10.543.7.1.1.16"},
        {"jpeg_tem_any.dcm", "1.2.826.0.1.3680043.10.543.7.1.1.17"},
        {"jpeg_tem_baseline.dcm", "1.2.826.0.1.3680043.10.543.7.1.1.18"},
        {"jpeg_tem_extended.dcm", "1.2.826.0.1.3680043.10.543.7.1.1.19"},
    };
    // The fixtures are made here, not once in each child.
    const std::string sound = fx::Path("rgb.dcm");
    EXPECT_TRUE(bounded_child::Returns([&] {
        // The child's own connection: the test's was opened before the fork.
        UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
        for (const auto& [name, sop] : hostile)
        {
            SCOPED_TRACE(name);
            const std::size_t tool = ToolLines().size();
            const std::size_t reader = m_Log.LinesOf("zuvavir.dicom").size();
            RecordingNotify notify;
            UExamFilesInfo record;
            EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path(name).c_str(), &record, &archive));
            EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20, 35, 90, 100}));
            EXPECT_EQ(record.m_nExamFileIndex, 0);
            const std::vector<std::string> lines = ToolLines();
            EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(tool), lines.end()),
                      (std::vector<std::string>{
                          "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the " +
                              ExamFolder(1, 1) + "/" + sop +
                              ": its first frame was refused: a TEM marker before the frame header, which the "
                              "decoder's search for the precision never passes (at byte 20)",
                          "StoreSvc-UArchiveToolForDcm::SaveDcm, SaveImg failed,path:" + m_Folders.Temp() + "/" +
                              name}));
            const std::vector<CapturedLine> refused = m_Log.LinesOf("zuvavir.dicom");
            ASSERT_EQ(refused.size(), reader + 1);
            EXPECT_EQ(refused.back().text, "DcmtkPixelDataElement, JPEG frame 0 of " + sop +
                                               " refused: a TEM marker before the frame header, which the decoder's "
                                               "search for the precision never passes (at byte 20)");
            EXPECT_FALSE(std::filesystem::exists(ExamFolder(1, 1) + "/" + sop));
        }
        RecordingNotify notify;
        EXPECT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, sound.c_str(), nullptr, &archive)) << Why();
    }));
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable;"), "1.2.826.0.1.3680043.10.543.7.1.1.1.DCM\n");
    ExpectNoTemporaryCopy();
}

// Images whose first frame is cut short, in RLE beside the JPEG kinds:
// the reader refuses each frame before a decoder fills the rest of it (an
// RLE decoder with black), so the thumbnail cannot be made and the image is
// not filed; the tool's line says why in the reader's words, nothing of the
// image stays, and a sound image after them is filed.
TEST_F(ArchiveToolTest, ImagesWhoseFirstFrameIsCutShortAreRefusedSayingWhy)
{
    for (const fx::CutFrameCase& c : fx::CutFrameCases())
    {
        SCOPED_TRACE(c.name);
        const std::size_t tool = ToolLines().size();
        const std::size_t reader = m_Log.LinesOf("zuvavir.dicom").size();
        RecordingNotify notify;
        UExamFilesInfo record;
        EXPECT_FALSE(File(fx::Path(std::string(c.name) + ".dcm"), notify, &record));
        EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20, 35, 90, 100}));
        EXPECT_EQ(record.m_nExamFileIndex, 0);
        // The reader's line, and its reason in the tool's.
        const std::vector<CapturedLine> refused = m_Log.LinesOf("zuvavir.dicom");
        ASSERT_GT(refused.size(), reader);
        const std::string start = "DcmtkPixelDataElement, " + std::string(c.kind) + " frame 0 of " + c.sop + " refused: ";
        ASSERT_EQ(refused[reader].text.rfind(start, 0), 0u) << refused[reader].text;
        const std::string reason = refused[reader].text.substr(start.size());
        if (std::string(c.kind) == "RLE")
        {
            EXPECT_EQ(reason.rfind("its RLE segment ", 0), 0u) << reason;
            EXPECT_NE(reason.find(" codes "), std::string::npos) << reason;
        }
        const std::vector<std::string> lines = ToolLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(tool), lines.end()),
                  (std::vector<std::string>{
                      "StoreSvc-UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the " +
                          ExamFolder(1, 1) + "/" + c.sop + ": its first frame was refused: " + reason,
                      "StoreSvc-UArchiveToolForDcm::SaveDcm, SaveImg failed,path:" + m_Folders.Temp() + "/" + c.name +
                          ".dcm"}));
        EXPECT_FALSE(std::filesystem::exists(ExamFolder(1, 1) + "/" + c.sop));
        EXPECT_FALSE(std::filesystem::exists(ExamFolder(1, 1) + "/" + c.sop + ".DCM"));
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");
    RecordingNotify notify;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), notify)) << Why();
    EXPECT_EQ(Query("SELECT TAG_FileName FROM ExamFilesTable;"), "1.2.826.0.1.3680043.10.543.7.1.1.1.DCM\n");
    ExpectNoTemporaryCopy();
}

TEST_F(ArchiveToolTest, StoredPatientKeepsItsNameAndGetsTheNewStudy)
{
    RecordingNotify first;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), first)) << Why();
    RecordingNotify second;
    UExamFilesInfo record;
    ASSERT_TRUE(File(fx::Path("new_study.dcm"), second, &record)) << Why();
    EXPECT_EQ(second.Steps(), kNewFileSteps);
    EXPECT_EQ(record.m_nPatientIndex, 1);
    EXPECT_EQ(record.m_nStudyIndex, 2);
    EXPECT_EQ(record.m_nSeriesIndex, 2);
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_Name FROM PatientTable;"), "1|Roe Anna Maria\n");
    EXPECT_EQ(Query("SELECT TAG_StudyIndex, TAG_PatientIndex, TAG_StudyUID FROM StudyTable ORDER BY 1;"),
              "1|1|" + fx::kStudyUid + "\n2|1|1.2.826.0.1.3680043.10.543.7.2\n");
    EXPECT_TRUE(std::filesystem::exists(ExamFolder(1, 2) + "/1.2.826.0.1.3680043.10.543.7.2.1.1.DCM"));
}

TEST_F(ArchiveToolTest, StructuredReportIsStoredAsSr)
{
    RecordingNotify notify;
    UExamFilesInfo record;
    ASSERT_TRUE(File(fx::Path("report.dcm"), notify, &record)) << Why();
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.7";
    EXPECT_EQ(record.m_strFileName, sop + ".SR");
    EXPECT_EQ(record.m_nFileType, 63);
    EXPECT_EQ(Query("SELECT TAG_FileName, TAG_FolderName, TAG_FileType FROM ExamFilesTable;"),
              sop + ".SR|" + sop + "|63\n");
    EXPECT_EQ(ReadWholeFile(ExamFolder(1, 1) + "/" + sop + ".SR"), ReadWholeFile(fx::Path("report.dcm")));
}

// A report without pixel data is filed by hand like an image, without a
// thumbnail: there is no frame to make one of.
TEST_F(ArchiveToolTest, TextReportWithoutPixelsIsFiledAsSrWithoutThumbnail)
{
    RecordingNotify notify;
    UExamFilesInfo record;
    ASSERT_TRUE(File(fx::Path("text_report.dcm"), notify, &record)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.8";
    EXPECT_EQ(Query("SELECT TAG_FileName, TAG_FolderName, TAG_FileType FROM ExamFilesTable;"),
              sop + ".SR|" + sop + "|63\n");
    const std::string exam = ExamFolder(record.m_nPatientIndex, record.m_nSeriesIndex);
    EXPECT_EQ(FilesBelow(exam),
              (std::vector<std::string>{sop + ".SR", sop + "/BasicInfo.txt", sop + "/DcmRegionPara.xml"}));
    EXPECT_EQ(ReadWholeFile(exam + "/" + sop + ".SR"), ReadWholeFile(fx::Path("text_report.dcm")));
    EXPECT_TRUE(ToolLines().empty());
    ExpectNoTemporaryCopy();
}

// A file handed over from the temporary folder itself is read where it lies
// and stays there.
TEST_F(ArchiveToolTest, FileOfTheTemporaryFolderIsReadWhereItLiesAndKept)
{
    std::filesystem::create_directories(m_Folders.Temp());
    const std::string inTemp = m_Folders.Temp() + "/handed.dcm";
    std::filesystem::copy_file(fx::Path("rgb.dcm"), inTemp);
    const std::string bytes = ReadWholeFile(inTemp);

    RecordingNotify notify;
    ASSERT_TRUE(File(inTemp, notify)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    EXPECT_EQ(ReadWholeFile(inTemp), bytes);
    EXPECT_EQ(ReadWholeFile(ExamFolder(1, 1) + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM"), bytes);

    // Also through another spelling of the same path.
    RecordingNotify again;
    ASSERT_TRUE(File(m_Folders.Temp() + "//./handed.dcm", again)) << Why();
    EXPECT_EQ(again.Steps(), kKnownFileSteps);
    EXPECT_EQ(ReadWholeFile(inTemp), bytes);
}

// A stale file of the same name in the temporary folder goes before the
// copy; the source itself is never touched.
TEST_F(ArchiveToolTest, StaleTemporaryCopyIsReplaced)
{
    std::filesystem::create_directories(m_Folders.Temp());
    WriteWholeFile(m_Folders.Temp() + "/rgb.dcm", "left by a killed import");
    RecordingNotify notify;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), notify)) << Why();
    EXPECT_EQ(ReadWholeFile(ExamFolder(1, 1) + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM"),
              ReadWholeFile(fx::Path("rgb.dcm")));
    ExpectNoTemporaryCopy();
}

// A copy in the exam folder that no record names (an interrupted filing) is
// replaced by the file.
TEST_F(ArchiveToolTest, UnrecordedCopyInTheExamFolderIsReplaced)
{
    RecordingNotify first;
    ASSERT_TRUE(File(fx::Path("rgb_second.dcm"), first)) << Why();
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    WriteWholeFile(ExamFolder(1, 1) + "/" + sop + ".DCM", "half a copy");
    RecordingNotify notify;
    ASSERT_TRUE(File(fx::Path("rgb.dcm"), notify)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    EXPECT_EQ(ReadWholeFile(ExamFolder(1, 1) + "/" + sop + ".DCM"), ReadWholeFile(fx::Path("rgb.dcm")));
}

// Hears of the copy into the temporary folder and notes which file it is.
class CopyIdentityNotify : public RecordingNotify
{
public:
    explicit CopyIdentityNotify(std::string copy) : m_strCopy(std::move(copy)) {}
    void OnProgress(int percent) override
    {
        struct stat st = {};
        if (percent == 10 && ::stat(m_strCopy.c_str(), &st) == 0)
            m_nInode = st.st_ino;
        RecordingNotify::OnProgress(percent);
    }
    std::string m_strCopy;
    ino_t m_nInode = 0;
};

// The temporary copy, written once, becomes the stored file (no second copy
// of its data), also over an unrecorded copy an interrupted filing left;
// the source stays as it was.
TEST_F(ArchiveToolTest, TemporaryCopyBecomesTheStoredFile)
{
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string stored = ExamFolder(1, 1) + "/" + sop + ".DCM";
    // The second image of the series first, so that the first one's copy
    // can be left in its exam folder beforehand.
    for (const char* fixture : {"rgb_second.dcm", "rgb.dcm"})
    {
        SCOPED_TRACE(fixture);
        const bool overLeftover = std::string(fixture) == "rgb.dcm";
        if (overLeftover)
            WriteWholeFile(stored, "half a copy");
        const std::string source = m_Folders.Sources() + "/" + fixture;
        const std::string bytes = ReadWholeFile(fx::Path(fixture));
        WriteWholeFile(source, bytes);
        CopyIdentityNotify notify(m_Folders.Temp() + "/" + fixture);
        UExamFilesInfo record;
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, source.c_str(), &record, &m_Archive)) << Why();
        const std::string path = ExamFolder(1, 1) + "/" + record.m_strFileName;
        EXPECT_EQ(overLeftover, path == stored);
        struct stat st = {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_NE(notify.m_nInode, 0u);
        EXPECT_EQ(st.st_ino, notify.m_nInode) << "the stored file is the temporary copy";
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(ModeOf(path), "0600");
        EXPECT_EQ(ReadWholeFile(path), bytes);
        EXPECT_EQ(ReadWholeFile(source), bytes);
        ExpectNoTemporaryCopy();
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
}

// Without an archive nothing is filed, and that is the machine's want
// (a later try, with an archive, files it), never a verdict on the file.
TEST_F(ArchiveToolTest, WithoutAnArchiveNothingIsFiled)
{
    RecordingNotify notify;
    UArchiveToolLog::Recorder why;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path("rgb.dcm").c_str(), nullptr, nullptr));
    EXPECT_EQ(notify.Steps(), (std::vector<int>{10, 20}));
    EXPECT_EQ(ToolLines(), (std::vector<std::string>{"StoreSvc-UArchiveToolForDcm::SaveDcm, the patient archive is "
                                                     "not open: open the patient archive: there is no archive to "
                                                     "file into"}));
    EXPECT_EQ(why.GetVerdict(), UArchiveToolLog::Verdict::kMachine);
    EXPECT_FALSE(why.SetsAside());
    ExpectNoTemporaryCopy();
}

TEST_F(ArchiveToolTest, WithoutATemporaryFolderNothingIsCopied)
{
    ScopedImportConfig noTemp(m_Folders.Db(), "");
    RecordingNotify notify;
    EXPECT_FALSE(File(fx::Path("rgb.dcm"), notify));
    EXPECT_TRUE(notify.Steps().empty());
    EXPECT_TRUE(ToolLines().empty());
}

TEST_F(ArchiveToolTest, PathsNamingNoFileAreRefusedBeforeAnyCopy)
{
    for (const std::string& path : {std::string(), m_Folders.Sources() + "/", m_Folders.Sources() + "/..",
                                    m_Folders.Sources() + "/."})
    {
        SCOPED_TRACE(path);
        RecordingNotify notify;
        EXPECT_FALSE(File(path, notify));
        EXPECT_TRUE(notify.Steps().empty());
    }
    RecordingNotify none;
    EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(&none, nullptr, nullptr, &m_Archive));
    ExpectNoTemporaryCopy();
    EXPECT_EQ(FileCountIn(m_Folders.Root()), 2);
}

TEST_F(ArchiveToolTest, GreyImageIsFiledWithAColourThumbnail)
{
    RecordingNotify notify;
    ASSERT_TRUE(File(fx::Path("mono.dcm"), notify)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    const std::string thumbnail = ExamFolder(1, 1) + "/1.2.826.0.1.3680043.10.543.7.1.1.3/0.jpg";
    EXPECT_EQ(Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                     "print(im.format, im.mode, im.size[0], im.size[1])",
                     {thumbnail}),
              "JPEG RGB 20 16\n");
}

// SOP Instance UIDs that would leave the exam folder or name no file of
// their own: the file fails where its identity is read, and nothing is
// stored or written.
TEST_F(ArchiveToolTest, SopInstanceUidThatCannotNameAFileFailsTheFile)
{
    for (const char* name : {"sop_empty.dcm", "sop_dot.dcm", "sop_dotdot.dcm", "sop_long.dcm", "sop_slash.dcm",
                             "sop_up.dcm", "sop_control.dcm", "sop_delete.dcm"})
    {
        SCOPED_TRACE(name);
        const std::size_t linesBefore = ToolLines().size();
        RecordingNotify notify;
        EXPECT_FALSE(File(fx::Path(name), notify));
        EXPECT_EQ(notify.Steps(), (std::vector<int>{10}));
        const std::vector<std::string> lines = ToolLines();
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(lines.back(), "StoreSvc-UArchiveToolForDcm::SaveDcm, can't read the exam information from " +
                                    m_Folders.Temp() + "/" + name);
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
    EXPECT_EQ(FilesBelow(m_Folders.Db()), (std::vector<std::string>{"PatientArchive.db", "PatientArchive.db-shm",
                                                                   "PatientArchive.db-wal"}));
    ExpectNoTemporaryCopy();
}

// A UID of the full 64 characters names its folder, and its stored name
// (the UID and ".DCM") is longer than any UID: the file is still filed.
TEST_F(ArchiveToolTest, LongestSopInstanceUidIsFiled)
{
    const std::string sop = "1." + std::string(62, '7');
    RecordingNotify notify;
    ASSERT_TRUE(File(fx::Path("sop_longest.dcm"), notify)) << Why();
    EXPECT_EQ(notify.Steps(), kNewFileSteps);
    EXPECT_EQ(Query("SELECT TAG_FolderName, TAG_FileName FROM ExamFilesTable;"), sop + "|" + sop + ".DCM\n");
    EXPECT_EQ(ReadWholeFile(ExamFolder(1, 1) + "/" + sop + ".DCM"), ReadWholeFile(fx::Path("sop_longest.dcm")));
    EXPECT_TRUE(ToolLines().empty());
}

// A file corrected to the id of a filed patient joins that patient, whatever
// the character set of the file and the process code page: import, correct,
// import again gives one patient, not two.
TEST_F(ArchiveToolTest, CorrectedFileJoinsThePatientItNowNames)
{
    struct Case
    {
        const char* name;
        const char* charset;
        bool utf8CodePage;
        std::string id;  // UTF-8, as the correction gets it
        std::string patientName;
    };
    // "Wang" and "Mueller" with u umlaut, in UTF-8.
    const std::vector<Case> cases = {
        {"gb18030_utf8", "GB18030", true, "\xE7\x8E\x8B-1", "\xE7\x8E\x8B^Xiao"},
        {"gb18030_gbk", "GB18030", false, "\xE7\x8E\x8B-2", "\xE7\x8E\x8B^Xiao"},
        {"latin1_utf8", "ISO_IR 100", true, "M\xC3\x9CLLER-3", "M\xC3\xBCller^J\xC3\xB6rg"},
        {"latin1_gbk", "ISO_IR 100", false, "M\xC3\x9CLLER-4", "M\xC3\xBCller^J\xC3\xB6rg"},
    };
    std::vector<FixtureSpec> specs;
    int n = 0;
    for (const Case& c : cases)
    {
        ++n;
        const std::string root = "1.2.826.0.1.3680043.10.543.8." + std::to_string(n);
        for (const char* role : {"filed", "other"})
        {
            const bool filed = std::string(role) == "filed";
            specs.push_back({std::string(c.name) + "_" + role + ".dcm",
                             {"--charset", c.charset, "--patient-id", filed ? c.id : "OTHER-" + std::to_string(n),
                              "--patient-name", c.patientName, "--study-uid", root + (filed ? ".1" : ".2"),
                              "--series-uid", root + (filed ? ".1.1" : ".2.1"), "--sop-uid",
                              root + (filed ? ".1.1.1" : ".2.1.1")}});
        }
    }
    ASSERT_TRUE(MakeBatch(m_Folders.Sources(), specs));

    n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++n;
        ScopedGbkCodePage codePage;
        if (c.utf8CodePage)
            UGlobalCharsetCodec::Instance()->SetLanguage(0);
        const std::string filed = m_Folders.Sources() + "/" + c.name + "_filed.dcm";
        const std::string other = m_Folders.Sources() + "/" + c.name + "_other.dcm";
        RecordingNotify first;
        UExamFilesInfo filedRecord;
        ASSERT_TRUE(File(filed, first, &filedRecord)) << Why();

        UDcmFileModification modification;
        const std::string study = "1.2.826.0.1.3680043.10.543.8." + std::to_string(n) + ".3";
        ASSERT_TRUE(modification.ModifyPatientInfo(other.c_str(), c.id.c_str(), study.c_str(),
                                                   (study + ".1").c_str(), nullptr));
        // Peers read the id the correction was given, in the file's own set.
        EXPECT_EQ(Python("import sys, pydicom\nd = pydicom.dcmread(sys.argv[1])\n"
                         "print(d.PatientID, d.SpecificCharacterSet)",
                         {other}),
                  c.id + " " + c.charset + "\n");

        RecordingNotify second;
        UExamFilesInfo otherRecord;
        ASSERT_TRUE(File(other, second, &otherRecord)) << Why();
        EXPECT_EQ(second.Steps(), kNewFileSteps);
        EXPECT_EQ(otherRecord.m_nPatientIndex, filedRecord.m_nPatientIndex);
        EXPECT_NE(otherRecord.m_nStudyIndex, filedRecord.m_nStudyIndex);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), std::to_string(n) + "\n");
    }
}

TEST(ArchiveToolNames, OnlyPlainShortNamesMayComeFromAUid)
{
    struct Case
    {
        std::string uid;
        bool usable;
    };
    const Case cases[] = {
        {"1.2.3", true},
        {std::string(64, '1'), true},
        {std::string(65, '1'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"...", true},
        {"1/2", false},
        {"1\\2", false},
        {"1\n2", false},
        {"1\t2", false},
        {std::string("1\0" "2", 3), false},
        {"1\x1F", false},
        {"1\x7F", false},
        {"1 2", true},
        {"\xC3\x9C", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UArchiveToolForDcm::IsUsableAsFileName(c.uid), c.usable) << "\"" << c.uid << "\"";
}
} // namespace

namespace
{
// Every file below the archive folder but the database's own, with its
// bytes.
std::vector<std::pair<std::string, std::string>> ArchiveFiles(const std::string& db)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : FilesBelow(db))
        if (name.rfind("PatientArchive.db", 0) != 0)
            files.emplace_back(name, ReadWholeFile(db + "/" + name));
    return files;
}

// The exam folder of a record in the archive folder `db`.
std::string ExamFolderOf(const std::string& db, const UExamFilesInfo& record)
{
    return db + "/Patient" + std::to_string(record.m_nPatientIndex) + "/Exam" + std::to_string(record.m_nSeriesIndex);
}

const char* const kExamFileColumns = "SELECT TAG_ExamFileIndex, TAG_PatientIndex, TAG_StudyIndex, TAG_SeriesIndex, "
                                     "TAG_FolderName, TAG_FileName, TAG_FileType, TAG_InstanceNumber, TAG_Labels "
                                     "FROM ExamFilesTable ORDER BY TAG_ExamFileIndex;";
} // namespace

// Received files are filed in batches: staged together, put in place with
// one sync, then recorded. On the same files that gives what filing them one
// by one gives: the same records, the same files byte for byte, owner-only,
// and the stored file is the received one under a second name. Nothing is
// recorded before its files are in place, and each image stays locked, its
// lock noting what is staged for it, until its set goes.
TEST_F(ArchiveToolTest, StagedBatchFilesWhatSavingOneByOneFiles)
{
    const std::vector<std::string> fixtures = {"rgb.dcm",        "rgb_second.dcm", "new_study.dcm", "mono.dcm",
                                               "jpeg_loop.dcm",  "ybr_red_rle.dcm", "report.dcm",   "text_report.dcm",
                                               "lossless_mono.dcm"};
    for (const std::string& name : fixtures)
    {
        RecordingNotify notify;
        ASSERT_TRUE(File(fx::Path(name), notify)) << name << ": " << Why();
    }

    ScopedTempDir other;
    const std::string db = other.Path() + "/db";
    const std::string filing = other.Path() + "/filing";
    std::filesystem::create_directories(db);
    std::filesystem::create_directories(filing);
    UPatientArchives staging(db.c_str(), true, nullptr);
    UImageFilingLock::Claimant claimant;
    std::vector<std::unique_ptr<UStagedFiles>> staged;
    std::vector<UExamFilesInfo> records(fixtures.size());
    std::vector<UPatientArchives*> used(fixtures.size(), &staging);
    std::vector<std::string> received;
    for (std::size_t i = 0; i < fixtures.size(); ++i)
    {
        received.push_back(filing + "/" + std::to_string(i) + ".dcm");
        std::filesystem::copy_file(fx::Path(fixtures[i]), received.back());
        staged.push_back(std::make_unique<UStagedFiles>());
        RecordingNotify notify;
        ASSERT_TRUE(UArchiveToolForDcm::StageDcm(&notify, received.back().c_str(), records[i], used[i], *staged[i],
                                                 claimant))
            << fixtures[i] << ": " << Why();
        EXPECT_EQ(used[i], &staging);
    }
    EXPECT_EQ(claimant.Held(), static_cast<int>(fixtures.size()));
    // Staged only: no side file and no stored file under its name, no record;
    // the lock of each image notes its series, folder and stored file.
    std::vector<std::string> locks;
    for (const auto& [name, bytes] : ArchiveFiles(db))
    {
        if (name.rfind(std::string(UImageFilingLock::kFolder) + "/", 0) == 0)
        {
            locks.push_back(name);
            continue;
        }
        EXPECT_NE(name.find('~'), std::string::npos) << name;
    }
    EXPECT_EQ(locks.size(), fixtures.size());
    EXPECT_EQ(ReadWholeFile(db + "/" + UImageFilingLock::kFolder + "/" + records[0].m_strFolderName + ".lock"),
              "1\t" + records[0].m_strFolderName + "\t" + records[0].m_strFileName + "\n");
    EXPECT_EQ(Sql(db + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");

    std::vector<UStagedFiles*> sets;
    for (const auto& one : staged)
        sets.push_back(one.get());
    EXPECT_EQ(UStagedFiles::PutInPlace(sets), std::vector<bool>(fixtures.size(), true));
    EXPECT_EQ(Sql(db + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");
    for (std::size_t i = 0; i < fixtures.size(); ++i)
    {
        RecordingNotify notify;
        ASSERT_TRUE(UArchiveToolForDcm::CommitStaged(&notify, records[i], &staging, *staged[i]))
            << fixtures[i] << ": " << Why();
        EXPECT_EQ(records[i].m_nExamFileIndex, static_cast<int>(i) + 1);
    }
    // The locks go with their sets.
    staged.clear();
    EXPECT_EQ(claimant.Held(), 0);

    EXPECT_EQ(Sql(db + "/PatientArchive.db", kExamFileColumns), Query(kExamFileColumns));
    EXPECT_EQ(ArchiveFiles(db), ArchiveFiles(m_Folders.Db()));
    for (const auto& [name, bytes] : ArchiveFiles(db))
    {
        EXPECT_EQ(ModeOf(db + "/" + name), "0600") << name;
    }
    // The received file itself, under its archive name.
    struct stat stored = {};
    struct stat source = {};
    ASSERT_EQ(::stat((db + "/Patient1/Exam1/" + records[0].m_strFileName).c_str(), &stored), 0);
    ASSERT_EQ(::stat(received[0].c_str(), &source), 0);
    EXPECT_EQ(stored.st_ino, source.st_ino);
}

// The same object twice in one batch: the second is not staged while the
// first holds its image (busy: nothing of it is done, and a claimant that
// holds a lock never waits for one), and once the first is recorded and its
// set gone it is taken over as filed, one record, as a second SaveDcm of the
// file does.
TEST_F(ArchiveToolTest, SameObjectTwiceInABatchIsRecordedOnce)
{
    std::vector<std::string> received;
    auto first = std::make_unique<UStagedFiles>();
    UStagedFiles second;
    UExamFilesInfo records[2];
    UPatientArchives* archive = &m_Archive;
    UImageFilingLock::Claimant claimant;
    for (int i = 0; i < 2; ++i)
    {
        received.push_back(m_Folders.Sources() + "/" + std::to_string(i) + ".dcm");
        std::filesystem::copy_file(fx::Path("rgb.dcm"), received.back());
    }
    RecordingNotify notify;
    bool busy = true;
    ASSERT_TRUE(UArchiveToolForDcm::StageDcm(&notify, received[0].c_str(), records[0], archive, *first, claimant,
                                             &busy));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(UArchiveToolForDcm::StageDcm(&notify, received[1].c_str(), records[1], archive, second, claimant,
                                              &busy));
    EXPECT_TRUE(busy);
    EXPECT_TRUE(second.Empty());
    EXPECT_EQ(records[1].m_nSeriesIndex, 0);
    EXPECT_TRUE(ToolLines().empty()) << Why();

    EXPECT_EQ(UStagedFiles::PutInPlace({first.get()}), std::vector<bool>{true});
    EXPECT_TRUE(UArchiveToolForDcm::CommitStaged(&notify, records[0], &m_Archive, *first));
    first.reset();
    ASSERT_TRUE(UArchiveToolForDcm::StageDcm(&notify, received[1].c_str(), records[1], archive, second, claimant,
                                             &busy));
    EXPECT_FALSE(busy);
    EXPECT_TRUE(second.Empty());
    EXPECT_EQ(UStagedFiles::PutInPlace({&second}), std::vector<bool>{true});
    EXPECT_TRUE(UArchiveToolForDcm::CommitStaged(&notify, records[1], &m_Archive, second));
    for (const UExamFilesInfo& record : records)
        EXPECT_EQ(record.m_nExamFileIndex, 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "1\n");
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    EXPECT_EQ(FilesBelow(ExamFolder(1, 1)), (std::vector<std::string>{sop + ".DCM", sop + "/0.jpg", sop + "/BasicInfo.txt",
                                                                      sop + "/DcmRegionPara.xml"}));
    EXPECT_EQ(FilesBelow(m_Folders.Db() + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
}

// A peer that reuses UIDs sends a structured report carrying an image's SOP
// Instance UID, or an image carrying a report's: both name one folder of
// side files in their exam, and the later object's would take the place of
// the earlier's (the image's BasicInfo.txt then told of a 0 x 0 image of one
// frame), which an undo of the later one would then remove. The later object
// is refused with a line naming the UID and the file recorded under it,
// nothing of it written, imported or staged as a received file; the earlier
// keeps its record and every file byte for byte. Its neighbours still file:
// a report of its own UID beside the image, and a report of the image's UID
// in another series, whose exam folder is its own.
TEST_F(ArchiveToolTest, AnObjectOfAUidRecordedUnderAnotherNameIsRefusedAndTheRecordedOneKeepsItsFiles)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool refused;
    };
    const Case cases[] = {
        {"rgb.dcm", "report_of_rgb_uid.dcm", true},
        {"text_report.dcm", "image_of_report_uid.dcm", true},
        {"rgb.dcm", "text_report.dcm", false},
        {"rgb.dcm", "report_of_rgb_uid_elsewhere.dcm", false},
    };
    for (const Case& c : cases)
        for (const bool staged : {false, true})
        {
            SCOPED_TRACE(std::string(c.first) + " then " + c.second + (staged ? ", staged" : ", imported"));
            ScopedTempDir dir;
            const std::string db = dir.Path() + "/db";
            std::filesystem::create_directories(db);
            UPatientArchives archive(db.c_str(), true, nullptr);
            RecordingNotify notify;
            UExamFilesInfo first;
            ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(&notify, fx::Path(c.first).c_str(), &first, &archive)) << Why();
            const auto filesBefore = ArchiveFiles(db);
            const std::string rowsBefore = Sql(db + "/PatientArchive.db", kExamFileColumns);
            const std::size_t linesBefore = ToolLines().size();

            UExamFilesInfo second;
            bool filed = false;
            if (staged)
            {
                const std::string received = dir.Path() + "/received.dcm";
                std::filesystem::copy_file(fx::Path(c.second), received);
                // The set holds the image's lock of the claimant: it goes first.
                UImageFilingLock::Claimant claimant;
                UStagedFiles set;
                UPatientArchives* used = &archive;
                bool busy = true;
                filed = UArchiveToolForDcm::StageDcm(&notify, received.c_str(), second, used, set, claimant, &busy);
                EXPECT_FALSE(busy);
                EXPECT_EQ(set.Empty(), !filed);
                filed = filed && UStagedFiles::PutInPlace({&set}) == std::vector<bool>{true} &&
                        UArchiveToolForDcm::CommitStaged(&notify, second, &archive, set);
            }
            else
                filed = UArchiveToolForDcm::SaveDcm(&notify, fx::Path(c.second).c_str(), &second, &archive);
            EXPECT_EQ(filed, !c.refused) << Why();

            const auto filesAfter = ArchiveFiles(db);
            const std::string rowsAfter = Sql(db + "/PatientArchive.db", kExamFileColumns);
            std::vector<std::string> lines = ToolLines();
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(linesBefore));
            if (c.refused)
            {
                EXPECT_EQ(filesAfter, filesBefore);
                EXPECT_EQ(rowsAfter, rowsBefore);
                const std::string taken = "the SOP Instance UID " + first.m_strFolderName + " is taken by " +
                                          first.m_strFileName + " of its exam";
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                    return line.find(taken) != std::string::npos;
                })) << Why();
                continue;
            }
            // Every file of the first is still there as it was, and the
            // second has its record and its stored file.
            for (const auto& file : filesBefore)
                EXPECT_NE(std::find(filesAfter.begin(), filesAfter.end(), file), filesAfter.end()) << file.first;
            EXPECT_NE(rowsAfter.find("|" + second.m_strFileName + "|"), std::string::npos) << rowsAfter;
            EXPECT_EQ(ReadWholeFile(ExamFolderOf(db, second) + "/" + second.m_strFileName),
                      ReadWholeFile(fx::Path(c.second)));
            EXPECT_TRUE(lines.empty()) << Why();
        }
}

// What a killed filing staged and never put in place goes, with one line
// each: the stored file and the side files of an image, under their
// temporary names, in the exam folders below the database folder. Every
// other name stays: another ending, another name in front, another folder
// (outside the exam folders, or outside the database folder), a folder, or
// a link (neither removed nor followed).
TEST_F(ArchiveToolTest, StagingLeftoversGoAndLookAlikesStay)
{
    enum Kind
    {
        kFile,
        kFolder,
        kLinkToFile,
        kLinkToFolder
    };
    struct Case
    {
        const char* path;
        Kind kind;
        bool removed;
    };
    const Case cases[] = {
        {"Patient1/Exam1/1.2.3.DCM~aB3xY9", kFile, true},
        {"Patient1/Exam1/1.2.3.SR~000000", kFile, true},
        {"Patient1/Exam1/1.2.3/0.jpg~Zz9aaa", kFile, true},
        {"Patient1/Exam1/1.2.3/BasicInfo.txt~abcdef", kFile, true},
        {"Patient1/Exam1/1.2.3/DcmRegionPara.xml~QWERTY", kFile, true},
        {"Patient12/Exam345/9.DCM~x1Y2z3", kFile, true},
        // Targets in place stay as they are.
        {"Patient1/Exam1/1.2.3.DCM", kFile, false},
        {"Patient1/Exam1/1.2.3/0.jpg", kFile, false},
        // Another ending.
        {"Patient1/Exam1/1.2.3.DCM~abcde", kFile, false},
        {"Patient1/Exam1/1.2.3.DCM~abcdefg", kFile, false},
        {"Patient1/Exam1/1.2.3.DCM~abc-ef", kFile, false},
        {"Patient1/Exam1/1.2.3.DCM~abc.ef", kFile, false},
        {"Patient1/Exam1/1.2.3.DCM~abcdef.bak", kFile, false},
        {"Patient1/Exam1/1.2.3.DCMXabcdef", kFile, false},
        // Another name in front.
        {"Patient1/Exam1/1.2.3.dcm~abcdef", kFile, false},
        {"Patient1/Exam1/.DCM~abcdef", kFile, false},
        {"Patient1/Exam1/notes.txt~abcdef", kFile, false},
        {"Patient1/Exam1/0.jpg~abcdef", kFile, false},
        {"Patient1/Exam1/1.2.3/1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/Exam1/1.2.3/0.png~abcdef", kFile, false},
        // Another folder.
        {"1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/0.jpg~abcdef", kFile, false},
        {"PatientA/Exam1/1.2.3.DCM~abcdef", kFile, false},
        {"Patient/Exam1/1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/Exam1x/1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/Series1/1.2.3.DCM~abcdef", kFile, false},
        {"Other/Exam1/1.2.3.DCM~abcdef", kFile, false},
        {"Patient1/Exam1/1.2.3/deeper/0.jpg~abcdef", kFile, false},
        // Not a regular file.
        {"Patient1/Exam1/1.2.4.DCM~abcdef", kFolder, false},
        {"Patient1/Exam1/1.2.5.DCM~abcdef", kLinkToFile, false},
        {"Patient1/Exam1/1.2.3/0.jpg~linked", kLinkToFile, false},
        // Links to folders of the same shape are not followed.
        {"Patient2", kLinkToFolder, false},
        {"Patient1/Exam2", kLinkToFolder, false},
        {"Patient1/Exam1/1.2.6", kLinkToFolder, false},
    };
    const std::string db = m_Folders.Db();
    // Outside the database folder: a tree of the same shape, what the links
    // point to.
    const std::string outside = m_Folders.Root() + "/outside";
    const std::vector<std::string> outsideFiles = {"Patient1/Exam1/1.2.3.DCM~abcdef", "Exam1/1.2.3.DCM~abcdef",
                                                   "1.2.3.DCM~abcdef", "0.jpg~abcdef", "target.dcm"};
    for (const std::string& file : outsideFiles)
    {
        const std::filesystem::path path = outside + "/" + file;
        std::filesystem::create_directories(path.parent_path());
        WriteWholeFile(path.string(), "outside " + file);
    }
    for (const Case& c : cases)
    {
        const std::filesystem::path path = db + "/" + c.path;
        std::filesystem::create_directories(path.parent_path());
        switch (c.kind)
        {
        case kFile:
            WriteWholeFile(path.string(), c.path);
            break;
        case kFolder:
            std::filesystem::create_directory(path);
            break;
        case kLinkToFile:
            std::filesystem::create_symlink(outside + "/target.dcm", path);
            break;
        case kLinkToFolder:
            std::filesystem::create_directory_symlink(outside + (std::string(c.path) == "Patient2" ? "" : "/Exam1"),
                                                      path);
            break;
        }
    }

    int expectedRemoved = 0;
    std::vector<std::string> expectedLines;
    for (const Case& c : cases)
        if (c.removed)
        {
            ++expectedRemoved;
            expectedLines.push_back(
                "StoreSvc-UArchiveToolForDcm::RemoveStagingLeftovers, removed " + db + "/" + c.path +
                ", left by a filing that did not finish");
        }
    EXPECT_EQ(UArchiveToolForDcm::RemoveStagingLeftovers(db), expectedRemoved);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const std::filesystem::path path = db + "/" + c.path;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path);
        if (c.removed)
        {
            EXPECT_FALSE(std::filesystem::exists(status));
            continue;
        }
        switch (c.kind)
        {
        case kFile:
            EXPECT_EQ(ReadWholeFile(path.string()), c.path);
            break;
        case kFolder:
            EXPECT_TRUE(std::filesystem::is_directory(status));
            break;
        case kLinkToFile:
        case kLinkToFolder:
            EXPECT_TRUE(std::filesystem::is_symlink(status));
            break;
        }
    }
    for (const std::string& file : outsideFiles)
        EXPECT_EQ(ReadWholeFile(outside + "/" + file), "outside " + file) << file;

    std::vector<std::string> lines;
    for (const CapturedLine& line : m_Log.LinesOf(kLogger))
        lines.push_back(line.level + " " + line.text);
    std::sort(lines.begin(), lines.end());
    for (std::string& line : expectedLines)
        line = "Info " + line;
    std::sort(expectedLines.begin(), expectedLines.end());
    EXPECT_EQ(lines, expectedLines);

    // Nothing is left to remove the second time.
    EXPECT_EQ(UArchiveToolForDcm::RemoveStagingLeftovers(db), 0);
    EXPECT_EQ(m_Log.LinesOf(kLogger).size(), expectedLines.size());
}

// A missing or unreadable database folder has nothing to remove.
TEST_F(ArchiveToolTest, StagingLeftoversOfNoFolderAreNone)
{
    EXPECT_EQ(UArchiveToolForDcm::RemoveStagingLeftovers(m_Folders.Root() + "/missing"), 0);
    EXPECT_EQ(UArchiveToolForDcm::RemoveStagingLeftovers(""), 0);
    const std::string file = m_Folders.Root() + "/plain";
    WriteWholeFile(file, "x");
    EXPECT_EQ(UArchiveToolForDcm::RemoveStagingLeftovers(file), 0);
    EXPECT_EQ(ReadWholeFile(file), "x");
    EXPECT_TRUE(m_Log.LinesOf(kLogger).empty());
}
