// A whole analysis through the main window, as a user and the launcher run
// it, on a loop with a known bolus: the launcher's "FinishOpenPage" computes the whole-loop curve, a
// global rectangle drawn on the basic panel is calculated and hands over to
// the advanced panel, three local regions drawn there are calculated, and
// the close prompt's "Yes" saves under a typed name before the launcher may
// close. The region curves, their fits and the sheet's fitted values equal
// the numpy reference's on pydicom's pixels.
// A second run opens the saved result item and restores the same curves and
// sheet values.

#include "WindowTestSupport.h"

#include "UGraphicsRoiScene.h"
#include "ULocalClient.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"
#include "VaveAnalysisSupport.h"
#include "RegionCurveSupport.h"
#include "UVaveAnalyseProcMng.h"
#include "UImgImpContrastAnalyseProc.h"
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

namespace
{
// Where the sheet's fitted values stand in the curve fit's block of twenty
// (the others are 0); the sixteenth value, the area, is not the fit's.
struct SheetParam
{
    int type;
    size_t at;
};
constexpr SheetParam kSheetParams[] = {
    {PARAM_IMG_MTIC, 19}, {PARAM_IMG_PKI, 7},   {PARAM_IMG_AT, 3},   {PARAM_IMG_TTP, 6},   {PARAM_IMG_RT, 4},
    {PARAM_IMG_FT, 5},    {PARAM_IMG_MTT, 8},   {PARAM_IMG_AUC, 11}, {PARAM_IMG_WIAUC, 9}, {PARAM_IMG_WOAUC, 10},
    {PARAM_IMG_AS, 12},   {PARAM_IMG_DS, 13},   {PARAM_IMG_SR, 14},  {PARAM_IMG_GOF, 0},   {PARAM_IMG_HALF_FALL, 2},
};

// What a run computed for one local region.
struct RegionResult
{
    std::vector<float> raw;
    std::vector<float> fitted;
    std::vector<float> params;
};

class AnalysisRunTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        // The saved result item names its loop with the upper-case ending.
        std::filesystem::create_symlink(m_Temp.Path() + "/loop.dcm", m_Temp.Path() + "/loop.DCM");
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
            vave_analysis_test::AwaitCalculations(Exam());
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

};

TEST_F(AnalysisRunTest, AnalysedSavedFromTheClosePromptAndRestored)
{
    const QString loop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
    Exam()->SetExamPath(loop);
    Exam()->SetPageOpened(false);
    OpenWindow(loop);
    m_pWindow->SlotParseServerData("FinishOpenPage");
    ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetBasicWidget()->GetTICView()->GetChart()->GetRawSeries(0); }));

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
    const float threshold = UVaveAnalyseProcMng::GetInstance()->GetProc()->GetTicArrivalThreshold();
    for (const auto& [index, result] : computed)
    {
        SCOPED_TRACE("region " + std::to_string(index));
        ASSERT_EQ(result.raw.size(), 32U);
        const std::vector<double> reference = ReferenceCurve(Exam()->FindLocalStudy(index));
        ASSERT_EQ(reference.size(), 32U);
        std::vector<float> referenceCurve;
        for (size_t i = 0; i < reference.size(); ++i)
        {
            EXPECT_NEAR(result.raw[i], reference[i], 1e-5 * std::max(1.0, std::fabs(reference[i]))) << "frame " << i;
            referenceCurve.push_back(float(reference[i]));
        }
        // The bolus is there: the curve rises above its start.
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()), reference.front() + 0.1);

        // The fit of the reference's curve over the exam's fitting range.
        const std::string curveFile = m_Temp.Path() + "/reference/curve" + std::to_string(index) + ".txt";
        vave_region_test::WriteCurve(curveFile, referenceCurve);
        const std::vector<std::vector<double>> fitOut = vave_region_test::ReferenceBatch(
            m_Temp.Path() + "/reference",
            {vave_region_test::FitCommand(curveFile, float(Exam()->GetFrameRate()), threshold,
                                          Exam()->GetFitStartPage(), Exam()->GetFitEndPage())});
        ASSERT_EQ(fitOut.size(), 1U);
        const vave_region_test::ReferenceFit fit = vave_region_test::ParseReferenceFit(fitOut[0]);
        ASSERT_EQ(fit.fitted.size(), 32U);
        for (size_t i = 0; i < 32; ++i)
            EXPECT_NEAR(result.fitted[i], fit.fitted[i], 1e-4 + 1e-5 * std::fabs(fit.fitted[i])) << "frame " << i;
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(index);
        std::vector<float> block(20, 0.0F);
        for (const SheetParam& p : kSheetParams)
            block[p.at] = study->GetParamValue(p.type);
        const vave_region_test::ParamsCompared compared = vave_region_test::ExpectParamsMatch(block, fit);
        EXPECT_GE(compared.derived, 10U);
        EXPECT_GT(study->GetParamValue(PARAM_IMG_AREA), 0.0F);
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
    vave_analysis_test::StartFreshProgram(m_Temp.Path(), m_pExam, m_pEngine);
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
