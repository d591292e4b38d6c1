#include "StudyTestSupport.h"

#include "ChildrenTogether.h"
#include "FuzzReplay.h"
#include "KilledSaves.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveResultPair.h"
#include "UVaveWholeTICStudy.h"
#include "VaveResultsOpenFuzz.h"

#include <QSettings>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

using vave_study_test::StudyClockTest;

namespace
{
// The loop "two" opened with a fresh engine and its whole-image curve,
// under an exam path of the test; the saved results live in a folder of
// their own, so that the exam can be opened again as a new process would.
class ResultFilesTest : public StudyClockTest
{
protected:
    void SetUp() override
    {
        StudyClockTest::SetUp();
        Reopen();
    }
    void TearDown() override
    {
        m_pEngine.reset();
        m_pExam.reset();
        StudyClockTest::TearDown();
    }
    // A fresh manager and engine over the same loop, the whole-image curve
    // calculated.
    void Reopen()
    {
        m_pEngine.reset();
        m_pExam.reset();
        m_pExam = std::make_unique<vave_study_test::OpenedLoop>("two");
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
    }
    void CalculateWhole()
    {
        UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        ASSERT_TRUE(whole->StartCalc());
        whole->WaitForCalc();
    }
    static UVaveExamDataMng* Exam() { return UVaveExamDataMng::GetInstance(); }
    std::string Path(const std::string& name) const { return m_Results.Path() + "/" + name; }
    void WriteBasicInfo(const std::string& folder, const std::string& text) const
    {
        std::filesystem::create_directories(Path(folder));
        std::ofstream(Path(folder + "/BasicInfo.txt"), std::ios::binary) << text;
    }
    // The whole analysis of the loop: curve, global rectangle, three local
    // regions with shells, an excluded segment and a fitted range.
    void Analyse()
    {
        CalculateWhole();
        UVaveGlobalROIStudy* global = Exam()->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 2);
        ASSERT_TRUE(global->StartCalc());
        global->WaitForCalc();
        global->SetCurGroupName("Group B");
        ASSERT_TRUE(global->SetParamImageScale(3, false, 0.25, 3.5));
        // A trace as the program keeps one, through its pixels' middles.
        const QPolygonF trace(QVector<QPointF>{{16.5, 14.5}, {26.5, 16.5}, {24.5, 25.5}, {15.5, 23.5}});
        UVaveLocalROIStudy* locals[] = {
            Exam()->AddLocalStudy(QRectF(14, 13, 12, 12), QRectF(17, 16, 6, 6), 0, 2, 1),
            Exam()->AddLocalStudy(trace, trace.translated(-2, -2), 5, 2),
            Exam()->AddLocalStudy(QRectF(15, 14, 10, 10), QRectF(12, 11, 16, 16), 1, 9, 3),
        };
        for (UVaveLocalROIStudy* study : locals)
        {
            ASSERT_NE(study, nullptr);
            ASSERT_TRUE(study->StartCalc());
            study->WaitForCalc();
        }
        Exam()->AddExclusiveFrames(5, 7);
        Exam()->AddExclusiveFrames(20, 21);
        Exam()->SetFitStartPage(2);
        Exam()->SetFitEndPage(29);
    }

    ScopedTempDir m_Results;

private:
    std::unique_ptr<vave_study_test::OpenedLoop> m_pExam;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
};

// The curve a getter answers with its length.
template <typename Get>
std::vector<float> CurveOf(Get get)
{
    int32_t n = 0;
    const float* data = get(n);
    return data != nullptr && n > 0 ? std::vector<float>(data, data + n) : std::vector<float>();
}

std::vector<float> WholeCurve()
{
    return CurveOf([](int32_t& n) { return UVaveExamDataMng::GetInstance()->GetWholeTicStudy()->GetTIC(n); });
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * 4) == 0);
}

std::vector<int32_t> ParamImageOf(UVaveGlobalROIStudy& study, int32_t type)
{
    int32_t count = 0;
    const int32_t* image = study.GetParamImage(type, count);
    return image ? std::vector<int32_t>(image, image + count) : std::vector<int32_t>();
}

// What a local region holds, for comparing a saved one with its reload.
struct LocalSnapshot
{
    int32_t index = 0, type = 0, shellLevel = 0;
    QRectF rect, shellRect;
    QPolygonF polygon, shellPolygon;
    std::vector<float> tic, fitted;
    std::map<int32_t, float> params;
    size_t points = 0;
};

LocalSnapshot SnapshotOf(const UVaveLocalROIStudy& s)
{
    LocalSnapshot out;
    out.index = s.GetIndex();
    out.type = s.GetShapeType();
    if (out.type == 2)
        s.GetTraceRoi(out.rect, out.shellRect, out.polygon, out.shellPolygon, out.shellLevel);
    else
        s.GetRectRoi(out.rect, out.shellRect, out.type, out.shellLevel);
    out.tic = CurveOf([&s](int32_t& n) { return s.GetTIC(n); });
    out.fitted = CurveOf([&s](int32_t& n) { return s.GetFittedTIC(n); });
    out.params = s.GetParamValues();
    out.points = s.GetRoiPoints().size();
    return out;
}

void ExpectSameLocal(const LocalSnapshot& a, const LocalSnapshot& b)
{
    SCOPED_TRACE(testing::Message() << "region " << a.index);
    EXPECT_EQ(a.tic.size(), 32U);
    EXPECT_FALSE(a.params.empty());
    EXPECT_EQ(b.index, a.index);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.shellLevel, a.shellLevel);
    EXPECT_EQ(b.rect, a.rect);
    EXPECT_EQ(b.shellRect, a.shellRect);
    EXPECT_EQ(b.polygon, a.polygon);
    EXPECT_EQ(b.shellPolygon, a.shellPolygon);
    EXPECT_TRUE(SameBits(b.tic, a.tic));
    EXPECT_TRUE(SameBits(b.fitted, a.fitted));
    EXPECT_EQ(b.points, a.points);
    ASSERT_EQ(b.params.size(), a.params.size());
    for (const auto& [type, value] : a.params)
    {
        EXPECT_EQ(std::memcmp(&value, &b.params.at(type), 4), 0) << type;
    }
}

const UDataTree* LoadedTree(const std::string& path)
{
    return UDataTree::LoadFromFile(path.c_str());
}
} // namespace

// A whole analysis saved under its DICOM path and opened again under its
// result record, in a fresh manager and engine: everything bit for bit.
TEST_F(ResultFilesTest, WholeAnalysisRoundTrip)
{
    Analyse();
    WriteBasicInfo("X", "[SaveInfo]\nSaveIndex=2\n");
    Exam()->SetExamPath(QString::fromStdString(Path("X.dcm")));
    const std::vector<float> whole = WholeCurve();
    ASSERT_EQ(whole.size(), 32U);
    UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
    std::vector<std::vector<int32_t>> images;
    for (int32_t t = 1; t <= 12; ++t)
        images.push_back(ParamImageOf(*global, t));
    const QRect rect = global->GetRoiRect();
    const size_t globalPoints = global->GetRoiPoints().size();
    const auto indexMap = global->GetImageIndexMap();
    std::vector<UVaveGlobalROIStudy::ImageScale> scales;
    for (int32_t i = 0; i < 12; ++i)
        scales.push_back(global->GetImageScale(i));
    int32_t trackCount = 0;
    const UPoint* track = UVaveAnalyseProcMng::GetInstance()->GetTrackPoints(trackCount);
    std::vector<std::pair<int16_t, int16_t>> tracked;
    for (int32_t i = 0; i < trackCount; ++i)
        tracked.emplace_back(track[i].GetX(), track[i].GetY());
    std::vector<LocalSnapshot> locals;
    for (size_t i = 0; i < Exam()->GetLocalStudyCount(); ++i)
        locals.push_back(SnapshotOf(*Exam()->GetLocalStudyAt(i)));
    const std::vector<UVaveExclusiveFrames> excluded = Exam()->GetExclusiveFrames();

    QString name;
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "X-RESULT_2");

    Reopen();
    Exam()->SetExamPath(QString::fromStdString(Path("X-RESULT_2.CER")));
    ASSERT_TRUE(Exam()->OpenResults());
    EXPECT_TRUE(Exam()->IsResultsOpened());
    ASSERT_NE(Exam()->GetWholeTicStudy(), nullptr);
    EXPECT_TRUE(SameBits(WholeCurve(), whole));
    UVaveGlobalROIStudy* loaded = Exam()->GetGlobalStudy();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRoiRect(), rect);
    EXPECT_EQ(loaded->GetSmoothLevel(), 2);
    EXPECT_EQ(Exam()->GetSmoothLevel(), 2);
    EXPECT_EQ(loaded->GetCurGroupName(), "Group B");
    EXPECT_EQ(loaded->GetRoiPoints().size(), globalPoints);
    EXPECT_EQ(loaded->GetImageIndexMap(), indexMap);
    for (int32_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(loaded->GetImageScale(i).bAuto, scales[size_t(i)].bAuto) << i;
        EXPECT_EQ(std::memcmp(&loaded->GetImageScale(i).fMin, &scales[size_t(i)].fMin, 4), 0) << i;
        EXPECT_EQ(std::memcmp(&loaded->GetImageScale(i).fMax, &scales[size_t(i)].fMax, 4), 0) << i;
        EXPECT_EQ(ParamImageOf(*loaded, i + 1), images[size_t(i)]) << i;
    }
    track = UVaveAnalyseProcMng::GetInstance()->GetTrackPoints(trackCount);
    ASSERT_EQ(size_t(trackCount), tracked.size());
    for (int32_t i = 0; i < trackCount; ++i)
    {
        EXPECT_TRUE(track[i].GetX() == tracked[size_t(i)].first && track[i].GetY() == tracked[size_t(i)].second) << i;
    }
    ASSERT_EQ(locals.size(), 3U);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), locals.size());
    for (size_t i = 0; i < locals.size(); ++i)
        ExpectSameLocal(locals[i], SnapshotOf(*Exam()->GetLocalStudyAt(i)));
    ASSERT_EQ(Exam()->GetExclusiveFrames().size(), excluded.size());
    for (size_t i = 0; i < excluded.size(); ++i)
    {
        EXPECT_EQ(Exam()->GetExclusiveFrames()[i].SegmentId, excluded[i].SegmentId);
        EXPECT_EQ(Exam()->GetExclusiveFrames()[i].BeginIndex, excluded[i].BeginIndex);
        EXPECT_EQ(Exam()->GetExclusiveFrames()[i].EndIndex, excluded[i].EndIndex);
    }
    EXPECT_EQ(Exam()->GetFitStartPage(), 2);
    EXPECT_EQ(Exam()->GetFitEndPage(), 29);
}

namespace
{
bool HasChild(const UDataTree* tree, const char* name)
{
    if (tree == nullptr)
        return false;
    const std::vector<std::string> names = tree->GetChildNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

// The names and folders of each kind of exam path, the save index fixed at
// the first save, and what an analysis without local regions or excluded
// segments leaves out.
TEST_F(ResultFilesTest, NamesOfEachExamPath)
{
    CalculateWhole();
    WriteBasicInfo("X", "\xEF\xBB\xBF[SaveInfo]\r\nSaveIndex=2\r\n");
    Exam()->SetExamPath(QString::fromStdString(Path("X.dcm")));
    QString name;
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "X-RESULT_2");
    EXPECT_EQ(Exam()->GetSaveIndex(), 2);
    EXPECT_TRUE(FileExists(Path("X-RESULT_2/VaveAnalyzeResult.vave")));
    EXPECT_TRUE(FileExists(Path("X-RESULT_2/VaveAnalyzeResult.bin")));
    EXPECT_FALSE(FileExists(Path("X-RESULT_2/VaveAnalyzeResult.bin.new")));
    // The main window raised the index meanwhile: this process keeps its own.
    WriteBasicInfo("X", "[SaveInfo]\nSaveIndex=3\n");
    name.clear();
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "X-RESULT_2");
    EXPECT_FALSE(std::filesystem::exists(Path("X-RESULT_3")));
    const UDataTree* tree = LoadedTree(Path("X-RESULT_2/VaveAnalyzeResult.vave"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), "VaveAnalyzeResult");
    EXPECT_EQ(tree->GetChildNames(), (std::vector<std::string>{"Version:", "USImage", "WholeTICStudy", "FitStartPage",
                                                                "FitEndPage", UVaveResultPair::kIdentityKey}));
    EXPECT_TRUE(HasChild(tree->GetSubTree("USImage"), "DcmFilesInfo"));
    EXPECT_FALSE(HasChild(tree->GetSubTree("USImage"), "ExclusiveFramesInfo"));
    // Opening a DICOM path restores nothing.
    EXPECT_FALSE(Exam()->OpenResults());
    EXPECT_FALSE(Exam()->IsResultsOpened());

    // Without SaveIndex the first save of a process is 1.
    Reopen();
    CalculateWhole();
    Exam()->SetExamPath(QString::fromStdString(Path("Y.DCM")));
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "Y-RESULT_1");
    EXPECT_TRUE(FileExists(Path("Y-RESULT_1/VaveAnalyzeResult.vave")));

    // A joint exam: its tree beside it, the raw data in its folder.
    Exam()->SetExamPath(QString::fromStdString(Path("E.joint")));
    name = "untouched";
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "untouched");
    EXPECT_TRUE(FileExists(Path("E.vave")));
    EXPECT_TRUE(FileExists(Path("E/VaveAnalyzeResult.bin")));
    EXPECT_TRUE(Exam()->OpenResults());

    // A result record opens its own folder.
    Exam()->SetExamPath(QString::fromStdString(Path("Y-RESULT_1.CER")));
    name.clear();
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "Y-RESULT_1");

    // Any other ending: nothing saved or opened.
    for (const std::string& other : {Path("Z.txt"), Path("Z"), std::string(".dcm"), std::string(".CER")})
    {
        Exam()->SetExamPath(QString::fromStdString(other));
        EXPECT_FALSE(Exam()->SaveResults(name)) << other;
        EXPECT_FALSE(Exam()->OpenResults()) << other;
    }
}

// Saves of one loop in several processes at one moment, as the launcher
// lets two programs (or two runs) hold one loop: each save takes a number
// of its own, so each ends in a folder of its own holding its own analysis,
// and no number serves two of them.
TEST_F(ResultFilesTest, OverlappingSavesEachTakeANumberOfTheirOwn)
{
    CalculateWhole();
    WriteBasicInfo("X", "[SaveInfo]\nSaveIndex=1\n");
    Exam()->SetExamPath(QString::fromStdString(Path("X.dcm")));
    constexpr int kSaves = 12;
    std::vector<children_together::Outcome> outcomes;
    ASSERT_NO_FATAL_FAILURE(children_together::Run(
        kSaves,
        [](int i) {
            // The mark of this save: the first fitted frame.
            Exam()->SetFitStartPage(i + 1);
            QString name;
            if (!Exam()->SaveResults(name))
                return std::string("failed");
            // The save ends as the window ends it once the result is
            // registered: a child that ended with its number still claimed
            // would be a save cut off, whose number the next save takes.
            Exam()->CompleteResultClaim();
            return name.toStdString();
        },
        outcomes));
    std::map<std::string, int> saves;
    for (int i = 0; i < kSaves; ++i)
    {
        const children_together::Outcome& outcome = outcomes[size_t(i)];
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << i;
        EXPECT_EQ(outcome.text.rfind("X-RESULT_", 0), 0u) << i << ": " << outcome.text;
        EXPECT_TRUE(saves.emplace(outcome.text, i + 1).second) << outcome.text << " served two saves";
    }
    for (const auto& [name, mark] : saves)
    {
        SCOPED_TRACE(name);
        Reopen();
        Exam()->SetExamPath(QString::fromStdString(Path(name + ".CER")));
        ASSERT_TRUE(Exam()->OpenResults());
        EXPECT_EQ(Exam()->GetFitStartPage(), mark);
        EXPECT_EQ(WholeCurve().size(), 32U);
        EXPECT_EQ(ModeOf(Path(name)), "0700");
    }
}

TEST(ResultFileNames, SeparatorOfThePath)
{
    std::string tree, raw;
    UVaveExamDataMng::MakeResultFileNames("/a/X-RESULT_1", tree, raw);
    EXPECT_EQ(tree, "/a/X-RESULT_1/VaveAnalyzeResult.vave");
    EXPECT_EQ(raw, "/a/X-RESULT_1/VaveAnalyzeResult.bin");
    UVaveExamDataMng::MakeResultFileNames("D:\\a\\X-RESULT_1", tree, raw);
    EXPECT_EQ(tree, "D:\\a\\X-RESULT_1\\VaveAnalyzeResult.vave");
    EXPECT_EQ(raw, "D:\\a\\X-RESULT_1\\VaveAnalyzeResult.bin");
}

// The position key of the exam folder's BasicInfo.txt.
TEST_F(ResultFilesTest, VavePositionOfBasicInfo)
{
    struct Case
    {
        const char* text;
        bool before, after;
    };
    const Case cases[] = {
        {"[VAVE]\nVAVE_Position=Left\n", false, true},
        {"[VAVE]\nVAVE_Position=Right\n", true, false},
        {"\xEF\xBB\xBF[VAVE]\r\nVAVE_Position=Right\r\n", true, false},
        {"[VAVE]\nVAVE_Position=Middle\n", true, true},
        {"[VAVE]\nVAVE_Position=Middle\n", false, false},
        {"[VAVE]\nVAVE_Position=right\n", true, true},
        {"[Other]\nVAVE_Position=Right\n", true, true},
    };
    for (const Case& c : cases)
    {
        WriteBasicInfo("P", c.text);
        Exam()->SetExamPath(QString::fromStdString(Path("P.dcm")));
        Exam()->SetProbeOnLeft(c.before);
        Exam()->ReadVavePosition();
        EXPECT_EQ(Exam()->IsProbeOnLeft(), c.after) << c.text << " from " << c.before;
    }
    // No BasicInfo.txt at all.
    Exam()->SetExamPath(QString::fromStdString(Path("none.dcm")));
    Exam()->SetProbeOnLeft(false);
    Exam()->ReadVavePosition();
    EXPECT_FALSE(Exam()->IsProbeOnLeft());
}

namespace
{
// What a hand-made result tree holds around the saved local regions.
struct DamagedResultCase
{
    const char* name;
    std::vector<int32_t> regions; // indices into the saved regions, in order
    int32_t localCount = -1;      // -1: the number of regions; -2: none
    int32_t excludedCount = 0;    // with one stored segment
    int32_t filesCount = -1;      // -1: the true count
    bool fitEnd = true;
    bool opens;
    size_t locals;
    size_t excluded;
};
} // namespace

// Stored trees are outside input: counts past their elements stop at the
// last one, at most twelve local regions and each index once.
TEST_F(ResultFilesTest, DamagedResultTrees)
{
    CalculateWhole();
    UVaveGlobalROIStudy* global = Exam()->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 1);
    ASSERT_TRUE(global->StartCalc());
    global->WaitForCalc();
    for (int32_t i = 0; i < 12; ++i)
    {
        UVaveLocalROIStudy* study =
            Exam()->AddLocalStudy(QRectF(4 + (i % 4) * 8, 4 + (i / 4) * 8, 6, 6), 0, i + 1);
        ASSERT_NE(study, nullptr);
        ASSERT_TRUE(study->StartCalc());
        study->WaitForCalc();
    }
    const std::string examPath = Path("H.joint");
    Exam()->SetExamPath(QString::fromStdString(examPath));
    std::string treePath, rawPath;
    ASSERT_TRUE(Exam()->MakeJointResultFileNames(treePath, rawPath));
    EXPECT_EQ(treePath, Path("H.vave"));
    EXPECT_EQ(rawPath, Path("H/VaveAnalyzeResult.bin"));
    std::filesystem::create_directories(Path("H"));

    std::vector<int32_t> twelveAndOne = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    const DamagedResultCase cases[] = {
        {"whole", {0, 1}, -1, 1, -1, true, true, 2, 1},
        {"no fitted end", {0}, -1, 0, -1, false, true, 1, 0},
        {"thirteen regions", twelveAndOne, -1, 0, -1, true, false, 12, 0},
        {"repeated index", {0, 1, 0}, -1, 0, -1, true, false, 2, 0},
        {"region count past the regions", {0, 1}, 1 << 30, 0, -1, true, false, 2, 0},
        {"no region count", {0}, -2, 0, -1, true, false, 0, 0},
        {"segment count past the segments", {}, -1, 1 << 30, -1, true, false, 0, 1},
        {"file count past the files", {}, -1, 0, 1 << 30, true, false, 0, 0},
    };
    for (const DamagedResultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            UVaveResultPair pair(treePath, rawPath);
            ASSERT_TRUE(pair.BeginSave());
            UDataTree tree("VaveAnalyzeResult", treePath.c_str());
            tree.AddElement("Version:", "1.0");
            UDataTree* image = tree.AddSubTree("USImage");
            UDataTree* files = image->AddSubTree("DcmFilesInfo");
            files->AddElement("FrameRate", 10);
            files->AddElement("DcmFilesCount", c.filesCount == -1 ? 1 : c.filesCount);
            files->AddElement("DcmFile0", "/x/loop.dcm");
            files->AddElement("SavedDateTime0", int64_t(1234));
            if (c.excludedCount > 0)
            {
                UDataTree* frames = image->AddSubTree("ExclusiveFramesInfo");
                frames->AddElement("ExclusiveFramesCount", c.excludedCount);
                UDataTree* segment = frames->AddSubTree("ExclusiveFrame0");
                segment->AddElement("SegmentId", 1);
                segment->AddElement("BeginIndex", 3);
                segment->AddElement("EndIndex", 4);
            }
            if (!c.regions.empty() || c.localCount != -1)
            {
                UDataTree* locals = tree.AddSubTree("LocalROIStudy");
                if (c.localCount != -2)
                    locals->AddElement("LocalROICount", c.localCount == -1 ? int32_t(c.regions.size()) : c.localCount);
                for (size_t i = 0; i < c.regions.size(); ++i)
                {
                    UDataTree* sub = locals->AddSubTree(("LocalROI" + std::to_string(i)).c_str());
                    ASSERT_TRUE(Exam()->GetLocalStudyAt(size_t(c.regions[i]))->Save(sub, pair.GetRawFile()));
                }
            }
            tree.AddElement("FitStartPage", 3);
            if (c.fitEnd)
                tree.AddElement("FitEndPage", 20);
            ASSERT_TRUE(pair.CommitSave(tree));
        }
        // What a fresh start of the program has: no studies, no segments.
        Exam()->ClearLocalStudies();
        for (const UVaveExclusiveFrames& f : std::vector<UVaveExclusiveFrames>(Exam()->GetExclusiveFrames()))
            Exam()->RemoveExclusiveFrames(f.SegmentId);
        EXPECT_EQ(Exam()->OpenResults(), c.opens);
        EXPECT_EQ(Exam()->IsResultsOpened(), c.opens);
        EXPECT_EQ(Exam()->GetLocalStudyCount(), c.locals);
        EXPECT_EQ(Exam()->GetExclusiveFrames().size(), c.excluded);
        EXPECT_EQ(Exam()->GetFitStartPage(), 3);
        EXPECT_EQ(Exam()->GetFitEndPage(), c.fitEnd ? 20 : 31);
        // Put the twelve regions back for the next case.
        Exam()->ClearLocalStudies();
        for (int32_t i = 0; i < 12; ++i)
        {
            UVaveLocalROIStudy* study =
                Exam()->AddLocalStudy(QRectF(4 + (i % 4) * 8, 4 + (i / 4) * 8, 6, 6), 0, i + 1);
            ASSERT_TRUE(study->StartCalc());
            study->WaitForCalc();
        }
    }
}

namespace
{
// The group name a child's save number j of round r carries.
std::string KillMarker(int round, int save)
{
    return "r" + std::to_string(round) + "s" + std::to_string(save);
}
} // namespace

// A save killed at any moment leaves the previous pair or the new one, each
// whole: the tree's marker and its raw data belong together.
TEST_F(ResultFilesTest, SaveKilledAtRandomLeavesOneWholePair)
{
    CalculateWhole();
    UVaveGlobalROIStudy* global = Exam()->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 1);
    ASSERT_TRUE(global->StartCalc());
    global->WaitForCalc();
    UVaveLocalROIStudy* local = Exam()->AddLocalStudy(QRectF(14, 13, 12, 12), QRectF(17, 16, 6, 6), 0, 2, 1);
    ASSERT_TRUE(local->StartCalc());
    local->WaitForCalc();
    const std::vector<float> whole = WholeCurve();
    Exam()->SetExamPath(QString::fromStdString(Path("K.joint")));
    std::string treePath, rawPath;
    ASSERT_TRUE(Exam()->MakeJointResultFileNames(treePath, rawPath));

    global->SetCurGroupName("start");
    QString name;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Exam()->SaveResults(name));
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(2468);
    std::uniform_int_distribution<long> delay(0, std::max<long>(2000, once.count() * 4));
    std::string previous = "start";
    for (int round = 0; round < 100; ++round)
    {
        int32_t last = -1;
        ASSERT_NO_FATAL_FAILURE(vave_test::KillSavesAfter(
            delay(random),
            [round](int32_t save) {
                UVaveExamDataMng::GetInstance()->GetGlobalStudy()->SetCurGroupName(KillMarker(round, save));
                QString name;
                return UVaveExamDataMng::GetInstance()->SaveResults(name);
            },
            last));
        if (last >= 0)
            previous = KillMarker(round, last);
        const std::string next = KillMarker(round, last + 1);

        UVaveResultPair pair(treePath, rawPath);
        ASSERT_EQ(pair.Open(), UVaveResultPair::OpenResult::Opened) << round;
        const UDataTree* saved = pair.GetTree()->GetSubTree("GlobalROIStudy");
        ASSERT_NE(saved, nullptr);
        std::string marker;
        saved->GetElement("CurGroupName", marker);
        EXPECT_TRUE(marker == previous || marker == next) << marker << " in round " << round;
        std::vector<float> curve(whole.size());
        ASSERT_TRUE(pair.GetTree()->GetSubTree("WholeTICStudy")->GetLargeRawDataElement(
            "TIC", curve.data(), int64_t(curve.size() * 4), pair.GetRawFile()));
        EXPECT_TRUE(SameBits(curve, whole)) << round;
        previous = marker;
        if (HasFailure())
            break;
    }
}

// The fuzz target's input: a saved analysis opens whole; cut or damaged it
// opens in part or not at all, and the kept inputs replay.
TEST_F(ResultFilesTest, OpeningOfFuzzInputs)
{
    Analyse();
    Exam()->SetExamPath(QString::fromStdString(Path("G.joint")));
    QString name;
    ASSERT_TRUE(Exam()->SaveResults(name));
    const std::string treeBytes = ReadWholeFile(Path("G.vave"));
    const std::string rawBytes = ReadWholeFile(Path("G/VaveAnalyzeResult.bin"));
    const std::string input = vave_results_fuzz::Input(treeBytes, rawBytes);
    const std::string folder = Path("fuzz");
    auto run = [&folder](const std::string& bytes) {
        return vave_results_fuzz::RunOne(folder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_TRUE(run(input));
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 3U);
    EXPECT_EQ(Exam()->GetExclusiveFrames().size(), 2U);
    for (size_t cut : {size_t(0), size_t(3), treeBytes.size() / 2, treeBytes.size() + 4 + rawBytes.size() / 2,
                       input.size() - 1})
        EXPECT_FALSE(run(input.substr(0, cut))) << "cut at " << cut;
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round)
    {
        std::string damaged = input;
        std::uniform_int_distribution<size_t> at(4, 4 + treeBytes.size() - 1);
        for (int k = 0; k < 3; ++k)
            damaged[at(random)] = char(random());
        run(damaged);
    }
    const std::vector<std::string> seeds = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("VaveResultsOpenFuzz")});
    ASSERT_GE(seeds.size(), 1U);
    int opened = 0;
    for (const std::string& seed : seeds)
    {
        SCOPED_TRACE(seed);
        opened += run(fuzz_replay::Bytes(seed)) ? 1 : 0;
    }
    EXPECT_GE(opened, 1);
}
