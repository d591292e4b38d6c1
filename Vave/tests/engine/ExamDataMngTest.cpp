// The exam data manager: which files make the exam, the timeline with its
// gaps, the frame table and the frames readers serve, the refused layouts,
// the temporary folders, result records, excluded frames and progress.

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UDcm2RgbUtil.h"
#include "UThreadStarts.h"
#include "UVaveRgbFrameReader.h"
#include "VaveRgbFrameGeometry.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> LoopOptions(int frames, const char* date, const char* time,
                                     std::vector<std::string> more = {})
{
    std::vector<std::string> options = {"--rows", "16", "--columns", "40", "--region", "1,1,16,15", "--region",
                                        "20,2,35,16", "--frame-rate", "10", "--frames", std::to_string(frames),
                                        "--creation-date", date, "--creation-time", time};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// One segment as (gap, first, last).
struct Segment
{
    bool gap;
    int first;
    int last;
    bool operator==(const Segment& o) const { return gap == o.gap && first == o.first && last == o.last; }
};

std::vector<Segment> Segments(const std::vector<UVaveFrameSegment>& timeline)
{
    std::vector<Segment> segments;
    for (const UVaveFrameSegment& s : timeline)
        segments.push_back({s.m_bGap, s.m_nFirstFrame, s.m_nLastFrame});
    return segments;
}

std::ostream& operator<<(std::ostream& out, const Segment& s)
{
    return out << (s.gap ? "gap " : "file ") << s.first << "-" << s.last;
}

class ExamDataMng : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        s_bMade = vave_test::MakeLoops({
            {Loop("a"), LoopOptions(20, "20240131", "100000")},
            // 2 s after a: exactly a's 20 frames, no gap.
            {Loop("b_adjacent"), LoopOptions(7, "20240131", "100002")},
            // 5 s after a: 50 frames later, 30 of them a gap.
            {Loop("c_gap"), LoopOptions(9, "20240131", "100005")},
            // A day after a: a gap of at most 10000 frames.
            {Loop("d_next_day"), LoopOptions(3, "20240201", "100000")},
            {Loop("e_other_rate"), LoopOptions(4, "20240131", "100001", {"--frame-rate", "25"})},
            {Loop("f_other_size"),
             {"--rows", "16", "--columns", "40", "--region", "1,1,12,15", "--region", "20,2,35,16", "--frame-rate",
              "10", "--frames", "4"}},
            {Loop("g_long"), LoopOptions(250, "20240131", "090000")},
            // Two days whose 32-bit times run backwards.
            {Loop("h_before_wrap"), LoopOptions(5, "20240218", "100000")},
            {Loop("i_after_wrap"), LoopOptions(7, "20240219", "100000")},
            {Loop("j_same_time"), LoopOptions(6, "20240131", "100000")},
            {Loop("k_overlapping"),
             {"--rows", "16", "--columns", "40", "--region", "1,1,16,15", "--region", "10,2,35,16", "--frames", "3"}},
            {Loop("l_beyond"),
             {"--rows", "16", "--columns", "40", "--region", "1,1,16,15", "--region", "20,2,41,16", "--frames", "3"}},
            {Loop("m_no_height"),
             {"--rows", "16", "--columns", "40", "--region", "1,5,16,5", "--frames", "3"}},
        });
        // Its bytes make no DICOM file, whatever the machine does.
        WriteWholeFile(Loop("not_dicom"), "neither a preamble nor a data set");
        if (s_bMade)
        {
            // A grey loop: 1 byte per pixel.
            s_bMade = dicom_fixture::Make(Loop("n_grey"), {"--rows", "16", "--columns", "40", "--region",
                                                           "1,1,16,15", "--frames", "3"});
        }
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_bMade); }

    static std::string Loop(const std::string& name) { return s_pFolder->Path() + "/" + name + ".dcm"; }
    std::string Root() const { return m_Temp.Path() + "/root"; }

    // Lets the conversion of the loaded exam end.
    static void WaitForConversion(ScopedVaveExam& exam)
    {
        std::future<int> ended = std::async(std::launch::async, [&exam] { return exam->GetConversion()->End(); });
        synctest::Finish(ended, "conversion");
    }

    ScopedTempDir m_Temp;
    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};
ScopedTempDir* ExamDataMng::s_pFolder = nullptr;
bool ExamDataMng::s_bMade = false;

struct TimelineCase
{
    const char* name;
    std::vector<const char*> loops;
    // The accepted files in the given order.
    std::vector<const char*> accepted;
    std::vector<Segment> timeline;
};

const std::vector<TimelineCase> kTimelineCases = {
    {"single file", {"a"}, {"a"}, {{false, 0, 19}}},
    {"adjacent files have no gap", {"a", "b_adjacent"}, {"a", "b_adjacent"}, {{false, 0, 19}, {false, 20, 26}}},
    {"a gap between files", {"a", "c_gap"}, {"a", "c_gap"}, {{false, 0, 19}, {true, 20, 49}, {false, 50, 58}}},
    // The list keeps the given order, the timeline goes by time.
    {"a later file given first", {"c_gap", "a"}, {"c_gap", "a"}, {{false, 0, 19}, {true, 20, 49}, {false, 50, 58}}},
    {"a gap cut to 10000 frames", {"a", "d_next_day"}, {"a", "d_next_day"},
     {{false, 0, 19}, {true, 20, 10019}, {false, 10020, 10022}}},
    {"another frame rate is dropped", {"a", "e_other_rate", "b_adjacent"}, {"a", "b_adjacent"},
     {{false, 0, 19}, {false, 20, 26}}},
    {"another frame size is dropped", {"a", "f_other_size"}, {"a"}, {{false, 0, 19}}},
    {"a file that is no DICOM file is skipped", {"not_dicom", "a"}, {"a"}, {{false, 0, 19}}},
    // Sorting by the low 32 bits would put the second day first.
    {"times past the 32-bit wrap", {"h_before_wrap", "i_after_wrap"}, {"h_before_wrap", "i_after_wrap"},
     {{false, 0, 4}, {true, 5, 10004}, {false, 10005, 10011}}},
    {"equal times keep the given order", {"j_same_time", "a"}, {"j_same_time", "a"}, {{false, 0, 5}, {false, 6, 25}}},
    {"equal times keep the given order (reversed)", {"a", "j_same_time"}, {"a", "j_same_time"},
     {{false, 0, 19}, {false, 20, 25}}},
};
} // namespace

TEST_F(ExamDataMng, FilesAndTimeline)
{
    for (const TimelineCase& c : kTimelineCases)
    {
        SCOPED_TRACE(c.name);
        ScopedVaveExam exam(Root());
        std::vector<std::string> paths;
        for (const char* name : c.loops)
            paths.push_back(Loop(name));
        exam->LoadDcmFiles(paths);
        std::vector<std::string> accepted;
        for (const char* name : c.accepted)
            accepted.push_back(Loop(name));
        EXPECT_EQ(exam->GetDcmFileList(), accepted);
        EXPECT_EQ(Segments(exam->GetTimeline()), c.timeline);
        EXPECT_EQ(exam->GetFrameCount(), c.timeline.back().last + 1);
        EXPECT_EQ(exam->GetFrameRate(), 10);
        EXPECT_EQ(exam->GetFrameWidth(), 30);
        EXPECT_EQ(exam->GetFrameHeight(), 15);
        EXPECT_EQ(exam->GetBitsPerPixel(), 24);
        if (std::string(c.name) == "times past the 32-bit wrap")
        {
            // The case means something only when the low 32 bits run
            // backwards.
            const std::vector<int64_t>& times = exam->GetAcquisitionTimes();
            ASSERT_EQ(times.size(), 2u);
            EXPECT_LT(times[0], times[1]);
            EXPECT_GT(static_cast<uint32_t>(times[0]), static_cast<uint32_t>(times[1]));
        }
        WaitForConversion(exam);
    }
}

// A file of the exam the machine will not open or read (here removed under
// the program, as by another one) is no file left out: nothing of the exam
// is opened, no frame of it converted, and the exam says which file and
// why in the system's words. Opened again once the file is back, the exam
// is whole.
TEST_F(ExamDataMng, AFileTheMachineWillNotOpenOpensNothingOfTheExamAndSaysWhich)
{
    const std::string folder = m_Temp.Path() + "/exam";
    std::filesystem::create_directories(folder);
    const std::string first = folder + "/a.dcm";
    const std::string second = folder + "/b.dcm";
    std::filesystem::copy_file(Loop("a"), first);
    {
        ScopedCaptureLog log;
        ScopedVaveExam exam(Root());
        exam->LoadDcmFiles({first, second});
        EXPECT_TRUE(exam->GetDcmFileList().empty());
        EXPECT_TRUE(exam->GetTimeline().empty());
        EXPECT_TRUE(exam->GetFrameTable().empty());
        EXPECT_EQ(exam->GetFrameCount(), 0);
        EXPECT_FALSE(exam->GetConversion()->HasJobs());
        const std::string why = second + " could not be read: open: No such file or directory";
        EXPECT_EQ(exam->GetOpeningFailure(), why);
        bool logged = false;
        for (const CapturedLine& line : log.LinesOf("vave.exam"))
            logged = logged || (line.level == "Error" && line.text.find(why) != std::string::npos);
        EXPECT_TRUE(logged);
        EXPECT_FALSE(std::filesystem::exists(Root() + "/a.dcm_vave_tmp"));
    }
    std::filesystem::copy_file(Loop("b_adjacent"), second);
    ScopedVaveExam exam(Root());
    exam->LoadDcmFiles({first, second});
    EXPECT_EQ(exam->GetDcmFileList(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(exam->GetFrameCount(), 27);
    EXPECT_EQ(exam->GetOpeningFailure(), "");
    WaitForConversion(exam);
}

// Without a thread for the conversion of its frames the exam opens nothing
// either, says why, and leaves no reader waiting for its chunks.
TEST_F(ExamDataMng, WithoutAConversionThreadTheExamOpensNothingAndSaysWhy)
{
    {
        ScopedVaveExam exam(Root());
        UThreadStarts::FailNextForTests(UDcm2RgbUtil::kThreadStartPlace, 1);
        exam->LoadDcmFiles({Loop("a")});
        UThreadStarts::ClearForTests();
        EXPECT_TRUE(exam->GetDcmFileList().empty());
        EXPECT_EQ(exam->GetFrameCount(), 0);
        EXPECT_TRUE(exam->GetFrameTable().empty());
        EXPECT_EQ(exam->GetOpeningFailure(),
                  "the conversion of the frames could not be started: pthread_create: Resource temporarily "
                  "unavailable");
        EXPECT_EQ(exam->GetConversion()->GetChunkState(RgbChunkFileName(Root() + "/a.dcm_vave_tmp", 0)),
                  UDcm2RgbUtil::ChunkState::kLost);
    }
    ScopedVaveExam exam(Root());
    exam->LoadDcmFiles({Loop("a")});
    EXPECT_EQ(exam->GetFrameCount(), 20);
    EXPECT_EQ(exam->GetOpeningFailure(), "");
    WaitForConversion(exam);
}

TEST_F(ExamDataMng, FrameTableAndFramesByIndex)
{
    ScopedVaveExam exam(Root());
    exam->LoadDcmFiles({Loop("c_gap"), Loop("g_long"), Loop("a")});
    // g_long at 9:00, then a at 10:00 (a gap of 10000), then c_gap.
    const std::string g = Root() + "/g_long.dcm_vave_tmp";
    const std::string a = Root() + "/a.dcm_vave_tmp";
    const std::vector<UVaveRgbChunk>& table = exam->GetFrameTable();
    ASSERT_EQ(table.size(), 7u);
    struct Entry
    {
        bool gap;
        int first;
        int last;
        std::string path;
    };
    const std::vector<Entry> expected = {{false, 0, 99, g + "/0.tmp"},        {false, 100, 199, g + "/1.tmp"},
                                         {false, 200, 249, g + "/2.tmp"},     {true, 250, 10249, ""},
                                         {false, 10250, 10269, a + "/0.tmp"}, {true, 10270, 10299, ""},
                                         {false, 10300, 10308, Root() + "/c_gap.dcm_vave_tmp/0.tmp"}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].m_bGap, expected[i].gap);
        EXPECT_EQ(table[i].m_nFirstFrame, expected[i].first);
        EXPECT_EQ(table[i].m_nLastFrame, expected[i].last);
        EXPECT_EQ(table[i].m_nTimeOffset, expected[i].first * 10);
        EXPECT_EQ(table[i].m_strPath, expected[i].path);
    }

    std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
    const int64_t frameBytes = 30 * 15 * 3;
    const unsigned char* data = nullptr;
    int64_t time = 0;
    ASSERT_EQ(reader->ReadFrame(10255, &data, &time), frameBytes);
    EXPECT_EQ(time, 102550);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), frameBytes),
              ReadWholeFile(a + "/0.tmp").substr(5 * frameBytes, frameBytes));
    EXPECT_EQ(reader->ReadFrame(5000, &data, nullptr), 0);
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(reader->ReadFrame(150, &data, nullptr), frameBytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), frameBytes),
              ReadWholeFile(g + "/1.tmp").substr(50 * frameBytes, frameBytes));
    reader.reset();
    WaitForConversion(exam);
}

TEST_F(ExamDataMng, RefusedLayoutsStopTheLoading)
{
    for (const char* name : {"k_overlapping", "l_beyond", "m_no_height", "n_grey"})
    {
        SCOPED_TRACE(name);
        ScopedVaveExam exam(Root());
        exam->LoadDcmFiles({Loop(name)});
        // The file list is recorded; nothing else happens.
        EXPECT_EQ(exam->GetDcmFileList(), std::vector<std::string>{Loop(name)});
        EXPECT_EQ(exam->GetFrameCount(), 0);
        EXPECT_TRUE(exam->GetTimeline().empty());
        EXPECT_TRUE(exam->GetFrameTable().empty());
        EXPECT_FALSE(exam->GetConversion()->HasJobs());
        EXPECT_FALSE(std::filesystem::exists(Root()));
    }
}

TEST_F(ExamDataMng, TemporaryFoldersStayUnderTheRoot)
{
    // A root far longer than 256 bytes works as any other.
    const std::string root = Root() + "/" + std::string(120, 'r') + "/" + std::string(120, 's') + "/x";
    {
        ScopedVaveExam exam(root);
        exam->LoadDcmFiles({Loop("a")});
        ASSERT_EQ(exam->GetFrameTable().size(), 1u);
        EXPECT_EQ(exam->GetFrameTable()[0].m_strPath, root + "/a.dcm_vave_tmp/0.tmp");
        std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
        const unsigned char* data = nullptr;
        EXPECT_EQ(reader->ReadFrame(19, &data, nullptr), 30 * 15 * 3);
        reader.reset();
        WaitForConversion(exam);
    }
    // Everything written lies under the root (the root's own parents aside).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Temp.Path()))
    {
        const std::string path = entry.path().string();
        if (entry.is_directory() && root.rfind(path, 0) == 0)
            continue;
        EXPECT_EQ(path.rfind(root + "/", 0), 0u) << path;
    }

    // Without a root no file is taken (its frames would go to a relative
    // folder).
    ScopedVaveExam exam("");
    exam->LoadDcmFiles({Loop("a")});
    EXPECT_TRUE(exam->GetDcmFileList().empty());
    EXPECT_EQ(exam->GetFrameCount(), 0);
}

// A loop's temporary frames are patient data: their folder is the owner's
// alone and so is each file, under the usual umask; a complete folder that
// an older run left open to others is closed when it is taken again.
TEST_F(ExamDataMng, TemporaryFramesAreTheOwnersAlone)
{
    const ScopedUmask mask(022);
    const std::string folder = Root() + "/a.dcm_vave_tmp";
    for (bool leftOpen : {false, true})
    {
        SCOPED_TRACE(leftOpen ? "left open by an older run" : "converted now");
        if (leftOpen)
        {
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                ASSERT_EQ(::chmod(entry.path().c_str(), 0644), 0);
        }
        ScopedVaveExam exam(Root());
        exam->LoadDcmFiles({Loop("a")});
        ASSERT_EQ(exam->GetFrameTable().size(), 1u);
        WaitForConversion(exam);
        EXPECT_EQ(exam->GetConversion()->GetReusedFolders().size(), leftOpen ? 1u : 0u);
        EXPECT_EQ(ModeOf(folder), "0700");
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            EXPECT_EQ(ModeOf(entry.path().string()), "0600") << entry.path();
            ++files;
        }
        EXPECT_GE(files, 2);
    }
}

TEST_F(ExamDataMng, OpeningByThePathsEnding)
{
    // A result record names its DICOM file and save index, by its own name
    // only: a folder above named like a result makes nothing a result.
    for (const std::string below : {"/exam", "/Trial-RESULT_2024/exam"})
    {
        const std::string folder = m_Temp.Path() + below;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(Loop("a"), folder + "/X.DCM");
        struct OpenCase
        {
            std::string path;
            int frames;
            int saveIndex;
        };
        const std::vector<OpenCase> cases = {
            {folder + "/X-RESULT_3.CER", 20, 3},  {folder + "/X-RESULT_12.cer", 20, 12},
            {folder + "/X.DCM", 20, 0},           {folder + "/X.dCm", 0, 0},
            {folder + "/E.joint", 0, 0},          {folder + "/E.vave", 0, 0},
            {folder + "/X-RESULT_3", 0, 0},       {folder + "/.dcm", 0, 0},
            {folder + "/X-RESULT_99999999999.CER", 20, 2147483647},
        };
        for (const OpenCase& c : cases)
        {
            SCOPED_TRACE(c.path);
            ScopedVaveExam exam(Root());
            exam->SetExamPath(QString::fromStdString(c.path));
            exam->OpenExam({c.path});
            EXPECT_EQ(exam->GetFrameCount(), c.frames);
            EXPECT_EQ(exam->GetSaveIndex(), c.saveIndex);
            if (c.frames > 0)
                WaitForConversion(exam);
        }
        EXPECT_FALSE(UVaveExamDataMng::GetInstance()->LoadResultSource(folder + "/X.CER"));
    }
    const std::string folder = m_Temp.Path() + "/exam";

    // Several paths: a joint exam whose result folder exists saves as 1.
    std::filesystem::create_directories(folder + "/J");
    ScopedVaveExam exam(Root());
    exam->SetExamPath(QString::fromStdString(folder + "/J.joint"));
    exam->OpenExam({Loop("a"), Loop("c_gap")});
    EXPECT_EQ(exam->GetSaveIndex(), 1);
    EXPECT_EQ(exam->GetFrameCount(), 59);
    WaitForConversion(exam);
}

TEST_F(ExamDataMng, RegionsRelativeToTheFirst)
{
    ScopedVaveExam exam(Root());
    exam->LoadDcmFiles({Loop("a")});
    const std::vector<URegionDcmFormat> regions = exam->GetRegionList();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].RegionLocationMinX0, 0u);
    EXPECT_EQ(regions[0].RegionLocationMinY0, 0u);
    EXPECT_EQ(regions[0].RegionLocationMaxX1, 15u);
    EXPECT_EQ(regions[1].RegionLocationMinX0, 15u);
    EXPECT_EQ(regions[1].RegionLocationMaxX1, 30u);
    EXPECT_EQ(regions[1].RegionLocationMaxY1, 14u);
    // The absolute list is left alone.
    EXPECT_EQ(exam->GetAbsoluteRegionList()[0].RegionLocationMinX0, 1u);
    WaitForConversion(exam);
}

TEST(ExamDataMngState, ExcludedFramesAndProgress)
{
    ScopedVaveExam exam("");
    EXPECT_EQ(exam->AddExclusiveFrames(3, 9).SegmentId, 1);
    EXPECT_EQ(exam->AddExclusiveFrames(10, 12).SegmentId, 2);
    EXPECT_EQ(exam->AddExclusiveFrames(20, 22).SegmentId, 3);
    exam->RemoveExclusiveFrames(2);
    exam->RemoveExclusiveFrames(7);
    const UVaveExclusiveFrames added = exam->AddExclusiveFrames(30, 31);
    EXPECT_EQ(added.SegmentId, 2);
    EXPECT_EQ(added.BeginIndex, 30);
    EXPECT_EQ(added.EndIndex, 31);
    std::vector<int> ids;
    for (const UVaveExclusiveFrames& f : exam->GetExclusiveFrames())
        ids.push_back(f.SegmentId);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 2}));

    EXPECT_TRUE(exam->AllPassesFinished() == false);
    exam->SetExpectedPasses(2);
    exam->AddFinishedPass();
    EXPECT_FALSE(exam->AllPassesFinished());
    exam->AddFinishedPass();
    EXPECT_TRUE(exam->AllPassesFinished());
    exam->SetExpectedPasses(1);
    EXPECT_EQ(exam->GetFinishedPasses(), 0);

    EXPECT_TRUE(exam->IsTrackingEnabled());
    EXPECT_TRUE(exam->IsPageOpened());
    EXPECT_TRUE(exam->IsProbeOnLeft());
    EXPECT_EQ(exam->GetSmoothLevel(), 1);
    exam->SetProbeOnLeft(false);
    EXPECT_FALSE(exam->IsProbeOnLeft());
}
