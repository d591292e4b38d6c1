// A whole analysis through the main window, as a user and the launcher run
// it, on a loop with a known bolus: the launcher's "FinishOpenPage" computes the whole-loop curve, a
// global rectangle drawn on the basic panel is calculated and hands over to
// the advanced panel, three local regions drawn there are calculated, and
// the close prompt's "Yes" saves under a typed name before the launcher may
// close. The region curves equal the numpy reference's on pydicom's pixels.
// A second run opens the saved result item and restores the same curves and
// sheet values.

#include "PanelTestSupport.h"

#include "ScopedParamOrder.h"
#include "ArchiveTestSupport.h"
#include "ScopedVaveArchive.h"
#include "UGraphicsRoiScene.h"
#include "ULocalClient.h"
#include "UPatientArchives.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"
#include "UVaveWindow.h"
#include "VaveAnalysisSupport.h"
#include "VaveLauncherSupport.h"
#include "VavePrivateInfoSupport.h"
#include "ZuzudadoDOParamImgType.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;
using vave_launcher_test::TestLauncher;

namespace
{
// What a run computed for one local region.
struct RegionResult
{
    std::vector<float> raw;
    std::vector<float> fitted;
    std::vector<float> params;
};

class AnalysisRunTest : public panel_test::PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(m_Archive.IsOpen());
        UPatientInfo patient = MakePatientInfo("P1", "1.2.3", "1.2.3.1");
        ASSERT_TRUE(m_Archive.SavePatientInfo(patient, nullptr, nullptr));
        UExamFilesInfo loop = MakeExamFile(patient.m_SeriesInfo.m_nSeriesIndex, "source");
        loop.m_strFileName = "loop.dcm";
        ASSERT_TRUE(m_Archive.SaveExamFile(loop));
        // The saved result item names its loop with the upper-case ending.
        std::filesystem::create_symlink(m_Temp.Path() + "/loop.dcm", m_Temp.Path() + "/loop.DCM");
    }
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }
    void OpenWindow(const QString& item)
    {
        const QString before = m_Launcher.Received();
        m_pWindow = std::make_unique<UVaveWindow>(QStringList{"Vave", "KEY", "0", "1", item}, nullptr);
        m_pWindow->show();
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), 7);
        ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
    }
    // Runs the main loop until the condition holds, the studies' threads
    // awaited on the way; a bound only a broken window reaches.
    bool RunUntil(const std::function<bool()>& condition, int rounds = 5000)
    {
        for (int round = 0; round < rounds && !condition(); ++round)
        {
            if (UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy())
                whole->WaitForCalc();
            if (UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy())
                global->WaitForCalc();
            for (size_t i = 0; i < Exam()->GetLocalStudyCount(); ++i)
                Exam()->GetLocalStudyAt(i)->WaitForCalc();
            Tick();
        }
        return condition();
    }
    std::map<int, RegionResult> Results() const
    {
        std::map<int, RegionResult> results;
        for (size_t i = 0; i < Exam()->GetLocalStudyCount(); ++i)
        {
            UVaveLocalROIStudy* study = Exam()->GetLocalStudyAt(i);
            RegionResult& result = results[study->GetIndex()];
            int32_t n = 0;
            const float* raw = study->GetTIC(n);
            result.raw.assign(raw, raw + n);
            const float* fitted = study->GetFittedTIC(n);
            result.fitted.assign(fitted, fitted + n);
            for (int type : VaveParamOrder)
                result.params.push_back(study->GetParamValue(type));
        }
        return results;
    }

    // The numpy reference's curve of a local region over pydicom's pixels of
    // the loop, its pixels as the study measured them; the loop does not
    // move, so the tracking has no offsets to give.
    std::vector<double> ReferenceCurve(const UVaveLocalROIStudy* study)
    {
        const std::string folder = m_Temp.Path() + "/reference";
        std::filesystem::create_directories(folder);
        const std::string pixels = folder + "/pixels" + std::to_string(study->GetIndex()) + ".txt";
        {
            std::ofstream out(pixels, std::ios::binary | std::ios::trunc);
            for (const UPoint& p : study->GetRoiPoints())
                out << p.GetX() << " " << p.GetY() << "\n";
        }
        const std::string frames = folder + "/frames.raw";
        vave_test::ExpectedRgbFrames(m_Temp.Path() + "/loop.dcm", frames, {"2,2,42,40", "52,2,92,40"});
        std::unique_ptr<UVaveRgbFrameReader> reader(Exam()->CreateRgbFrameReader());
        const ContrastImageInfo info = vave_analysis_test::OpenedExamImageInfo(Exam(), reader.get());
        const std::string json = folder + "/private.json";
        vave_analysis_test::WritePrivateJson(json, info.PrivateInfo);
        std::vector<std::string> args =
            vave_analysis_test::ReferenceFrameArgs(json, Exam()->GetConversionMode(), frames, info);
        args.insert(args.begin(), "roi-tic");
        args.push_back("--pixels");
        args.push_back(pixels);
        return vave_analysis_test::Reference(args);
    }

    TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_ScopedArchive{&m_Archive};
    ScopedParamOrder m_ParamOrder;
    std::unique_ptr<UVaveWindow> m_pWindow;
};

TEST_F(AnalysisRunTest, AnalysedSavedFromTheClosePromptAndRestored)
{
    const QString loop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
    Exam()->SetExamPath(loop);
    Exam()->SetPageOpened(false);
    OpenWindow(loop);
    m_pWindow->SlotParseServerData("FinishOpenPage");
    ASSERT_TRUE(RunUntil([this] { return m_pWindow->IsRemindSave(); }));

    // The global rectangle on the basic panel.
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    panel_test::SceneMouse globalMouse(basic->GetPlayerView()->GetRoiViews().front());
    globalMouse.Draw(QPointF(3, 3), QPointF(40, 38));
    basic->GetCalcButton()->click();
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));

    // Three local regions inside it.
    UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
    panel_test::SceneMouse localMouse(advanced->GetPlayerView()->GetRoiViews().front());
    // A region is at least 30 units on a side; new ones start on the
    // corner left free by the others.
    for (int i = 0; i < 3; ++i)
        localMouse.Draw(QPointF(4, 4), QPointF(39 - i, 37 - i));
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 3U);
    m_pWindow->slotResetRemindSave();
    advanced->GetCalcButton()->click();
    ASSERT_TRUE(RunUntil([this] {
        for (size_t i = 0; i < Exam()->GetLocalStudyCount(); ++i)
            if (!Exam()->GetLocalStudyAt(i)->IsCalculated())
                return false;
        return m_pWindow->IsRemindSave();
    }));
    const std::map<int, RegionResult> computed = Results();
    ASSERT_EQ(computed.size(), 3U);
    for (const auto& [index, result] : computed)
    {
        ASSERT_EQ(result.raw.size(), 32U) << index;
        const std::vector<double> reference = ReferenceCurve(Exam()->FindLocalStudy(index));
        ASSERT_EQ(reference.size(), 32U) << index;
        for (size_t i = 0; i < reference.size(); ++i)
            EXPECT_NEAR(result.raw[i], reference[i], 1e-5 * std::max(1.0, std::fabs(reference[i])))
                << "region " << index << " frame " << i;
        // The bolus is there: the curve rises above its start.
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()), reference.front() + 0.1) << index;
    }

    // The launcher closes the tab: "Yes", a name, then the launcher may.
    const QString before = m_Launcher.Received();
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1, "Three regions"}});
        m_pWindow->SlotParseServerData("Destroy");
        EXPECT_EQ(answers.Answered(), 2);
    }
    EXPECT_TRUE(m_Launcher.WaitFor(before + "SaveAs,KEY," + QString::fromStdString(m_Temp.Path()) +
                                   "/loop-RESULT_1.CER,Three regions,1KEY,CAN_DESTROY"))
        << m_Launcher.Received().toStdString();

    // A new run opens the result item as the start-up does.
    m_pWindow.reset();
    m_pEngine.reset();
    m_pExam.reset();
    m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile((m_Temp.Path() + "/envconfig.ini").c_str());
    m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
    const QString cer = QString::fromStdString(m_Temp.Path() + "/loop-RESULT_1.CER");
    Exam()->SetExamPath(cer);
    Exam()->SetPageOpened(false);
    (*m_pExam)->OpenExam({cer.toStdString()});
    ASSERT_EQ(Exam()->GetFrameCount(), 32);
    ASSERT_TRUE(Exam()->OpenResults());
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    OpenWindow(cer);
    m_pWindow->SetCentreWidget("Advanced", false);
    m_pWindow->SlotParseServerData("FinishOpenPage");
    RunUntil([] { return false; }, 50);
    const std::map<int, RegionResult> restored = Results();
    ASSERT_EQ(restored.size(), computed.size());
    for (const auto& [index, result] : computed)
    {
        ASSERT_EQ(restored.count(index), 1U) << index;
        EXPECT_EQ(restored.at(index).raw, result.raw) << index;
        EXPECT_EQ(restored.at(index).fitted, result.fitted) << index;
        EXPECT_EQ(restored.at(index).params, result.params) << index;
    }
}
} // namespace
