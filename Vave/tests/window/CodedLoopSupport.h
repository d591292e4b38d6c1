#pragma once

// Contrast loops of two images side by side, opened through the main window
// on a private X server as the launcher opens them (no BasicInfo.txt, so the
// side of the contrast image is settled from the first frame or asked), a
// global rectangle drawn and calculated on the basic panel and a local
// region on the advanced panel; the local region's curve and parameters, as
// the engine holds them and as the sheet shows them, and the numpy
// reference's of the same pixels on a loop's frames as an independent
// decoder gives them.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "RegionCurveSupport.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UPositionConfigWidget.h"
#include "USetVAVEPositionUI.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"
#include "UViewButton.h"
#include "VaveAnalysisSupport.h"
#include "VavePrivateInfoSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QSize>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace window_test
{
// Where the two images of a loop lie: the frame's size, its frames, the
// regions as the file lists them ("x0,y0,x1,y1", left first) and the size
// of each image.
struct LoopGeometry
{
    int rows;
    int columns;
    int frames;
    std::vector<std::string> regions;
    int imageW;
    int imageH;
};

// What the program made of a loop through its window.
struct CodedLoopRun
{
    bool left = true;
    std::string storedSide;
    // Boxes answered, and position dialogs among them.
    int boxes = 0;
    int positionDialogs = 0;
    // The picture framed in the position dialog when OK was clicked.
    bool framedLeft = false;
    // The dialog's explanation, and whether all of it lay in its box's view
    // with no scroll bar shown, at a size of 9 points or more.
    std::string question;
    bool questionFits = false;
    std::vector<UPoint> points;
    std::vector<float> curve;
    std::vector<float> block;
    // The sheet's texts of the region's row, by column title.
    std::map<std::string, std::string> shown;
};

// How the position dialog is answered, if it comes: OK at once (left), or
// "Switch" and then OK (right), each clicked by hand.
enum class PositionAnswer
{
    kLeft = 1,
    kRight = 2,
};

// The parameter group the sheet shows: peak, arrival, time to peak, area.
inline const char* const kBolusGroup =
    "[Group]\r\nBolus=PkI\\tAT\\tTTP\\tAUC\\t\r\n[Current_Group_Name]\r\nCurrent_Group_Name=Bolus\r\n";

class CodedLoopTest : public ArchivedLoopTest
{
protected:
    explicit CodedLoopTest(LoopGeometry geometry) : m_Geometry(std::move(geometry)) {}

    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        std::ofstream(m_Temp.Path() + "/user/Setting/VAVE/VAVE_Setting.ini", std::ios::binary) << kBolusGroup;
    }
    void TearDown() override
    {
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }
    std::string Folder(const std::string& name) const { return m_Temp.Path() + "/" + name; }
    // A name for a folder of a case's name.
    static std::string FolderName(std::string name)
    {
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
                        '_');
        return name;
    }
    // A loop of its own folder, named as archived loops are ("L.DCM"), with
    // no BasicInfo.txt yet.
    std::string LoopPath(const std::string& name)
    {
        std::filesystem::create_directories(Folder(name) + "/L");
        return Folder(name) + "/L.DCM";
    }
    // The loop script's options of the geometry, then `more`.
    std::vector<std::string> LoopOptions(const std::vector<std::string>& more) const
    {
        std::vector<std::string> options = {"--rows",      std::to_string(m_Geometry.rows),
                                            "--columns",   std::to_string(m_Geometry.columns),
                                            "--frames",    std::to_string(m_Geometry.frames),
                                            "--frame-rate", "10"};
        for (const std::string& region : m_Geometry.regions)
        {
            options.push_back("--region");
            options.push_back(region + ",0.1,0.1");
        }
        options.insert(options.end(), more.begin(), more.end());
        return options;
    }

    // Opens the loop as the program's start does, with a fresh engine
    // (`beforeLoading` acts on the new exam before it loads the loop), and
    // shows the window at m_WindowSize; the launcher has not opened the
    // page yet.
    void StartWindow(const std::string& loop, const std::function<void()>& beforeLoading = {})
    {
        m_pWindow.reset();
        StartFresh();
        if (beforeLoading)
            beforeLoading();
        Exam()->SetExamPath(QString::fromStdString(loop));
        Exam()->SetPageOpened(false);
        Exam()->OpenExam({loop});
        ASSERT_EQ(Exam()->GetFrameCount(), m_Geometry.frames) << loop;
        m_pWindow = std::make_unique<UVaveWindow>(QStringList{"Vave", "KEY", "0", "1", QString::fromStdString(loop)},
                                                  nullptr);
        m_pWindow->resize(m_WindowSize);
        m_pWindow->show();
        QApplication::processEvents();
    }
    // The side stored in the loop's BasicInfo.txt; empty for none.
    static std::string StoredSide(const std::string& loop)
    {
        const std::string info = loop.substr(0, loop.size() - 4) + "/BasicInfo.txt";
        return QSettings(QString::fromStdString(info), QSettings::IniFormat)
            .value("VAVE/VAVE_Position")
            .toString()
            .toStdString();
    }

    // StartWindow, then the launcher's "FinishOpenPage"; the boxes that came
    // until the whole-loop curve was shown are answered OK and counted, the
    // position dialog as `position` says.
    void Open(const std::string& loop, CodedLoopRun& run, QStringList* texts = nullptr,
              PositionAnswer position = PositionAnswer::kLeft)
    {
        ASSERT_NO_FATAL_FAILURE(StartWindow(loop));
        const std::unique_ptr<program_launcher_test::ModalBoxAnswers> answers = AnswerBoxes(run, position);
        m_pWindow->SlotParseServerData("FinishOpenPage");
        ASSERT_NO_FATAL_FAILURE(FinishOpening(loop, run, *answers, texts));
    }
    // The boxes to come answered OK, the position dialog as `position`
    // says, into `run`.
    static std::unique_ptr<program_launcher_test::ModalBoxAnswers> AnswerBoxes(CodedLoopRun& run,
                                                                              PositionAnswer position)
    {
        const int side = static_cast<int>(position);
        return std::make_unique<program_launcher_test::ModalBoxAnswers>(
            std::vector<program_launcher_test::BoxAnswer>{{side}, {1}, {1}},
            [&run](QWidget* box, const program_launcher_test::BoxAnswer& answer) {
                return AnswerPositionDialog(box, answer, run);
            });
    }
    // Once the page is opened: until the whole-loop curve is shown, then
    // what the opening made of the loop.
    void FinishOpening(const std::string& loop, CodedLoopRun& run, const program_launcher_test::ModalBoxAnswers& answers,
                       QStringList* texts = nullptr)
    {
        // The curve shown, its result has been handed out, and a box about
        // it has come and gone in the same round.
        ASSERT_TRUE(RunUntil([this] {
            return Exam()->GetWholeTicStudy() != nullptr && Exam()->GetWholeTicStudy()->IsCalculated() &&
                   m_pWindow->GetBasicWidget()->GetTICView()->GetChart()->GetRawSeries(0) != nullptr &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        run.boxes = answers.Answered();
        if (texts != nullptr)
            *texts = answers.Texts();
        run.left = Exam()->IsProbeOnLeft();
        run.storedSide = StoredSide(loop);
    }

    // The global rectangle over the contrast image and one local region
    // (from `from` to `to`, the image's inside when not given), calculated
    // through the panels; the local region's curve and parameters, and its
    // row of the sheet.
    void Analyse(CodedLoopRun& run, QPointF from = {}, QPointF to = {})
    {
        const double w = m_Geometry.imageW;
        const double h = m_Geometry.imageH;
        UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
        panel_test::SceneMouse globalMouse(basic->GetPlayerView()->GetRoiViews().front());
        globalMouse.Draw(QPointF(3, 3), QPointF(w - 2, h - 2));
        basic->GetCalcButton()->click();
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
        panel_test::SceneMouse localMouse(advanced->GetPlayerView()->GetRoiViews().front());
        if (from == to)
        {
            from = QPointF(4, 4);
            to = QPointF(w - 3, h - 3);
        }
        localMouse.Draw(from, to);
        ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U);
        advanced->GetCalcButton()->click();
        ASSERT_TRUE(RunUntil([this] {
            return Exam()->GetLocalStudyCount() == 1 && Exam()->GetLocalStudyAt(0)->IsCalculated() &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        const UVaveLocalROIStudy* study = Exam()->GetLocalStudyAt(0);
        run.points = study->GetRoiPoints();
        int32_t n = 0;
        const float* curve = study->GetTIC(n);
        run.curve.assign(curve, curve + n);
        run.block = vave_region_test::StudyParamBlock(*study);
        const UVaveSheetView* sheet = advanced->GetSheetView();
        const int row = study->GetIndex() - 1;
        for (int column = 0; column < sheet->columnCount(); ++column)
            if (sheet->horizontalHeaderItem(column) != nullptr && sheet->item(row, column) != nullptr)
                run.shown[sheet->horizontalHeaderItem(column)->text().toStdString()] =
                    sheet->item(row, column)->text().toStdString();
    }

    // The numpy reference's curve of the run's region on the frames of a
    // native loop, over the image on the side given, and its fit.
    vave_region_test::ReferenceFit ReferenceOf(const std::string& frames, const std::string& name,
                                               const CodedLoopRun& run, bool left, std::vector<double>& curve)
    {
        const std::string folder = Folder(name) + "/reference" + (left ? "-left" : "-right");
        std::filesystem::create_directories(folder);
        const std::string raw = folder + "/frames.raw";
        vave_test::ExpectedRgbFrames(
            frames, raw, {"0,0," + std::to_string(m_Geometry.columns) + "," + std::to_string(m_Geometry.rows)});
        const std::string json = folder + "/private.json";
        vave_analysis_test::WritePrivateJson(json, Exam()->GetPrivateInfo());
        const std::string pixels = folder + "/pixels.txt";
        vave_analysis_test::WritePixelPairs(pixels, run.points);
        const std::string& region = m_Geometry.regions[left ? 0 : 1];
        const std::string x = region.substr(0, region.find(','));
        const std::string y = region.substr(x.size() + 1, region.find(',', x.size() + 1) - x.size() - 1);
        curve = vave_analysis_test::Reference(
            {"roi-tic", "--private", json, "--mode", std::to_string(Exam()->GetConversionMode()), "--frames", raw,
             "--frame-width", std::to_string(m_Geometry.columns), "--frame-height", std::to_string(m_Geometry.rows),
             "--count", std::to_string(m_Geometry.frames),
             "--rect=" + x + "," + y + "," + std::to_string(m_Geometry.imageW) + "," +
                 std::to_string(m_Geometry.imageH),
             "--pixels", pixels});
        std::vector<float> values(curve.begin(), curve.end());
        const std::string curveFile = folder + "/curve.txt";
        vave_region_test::WriteCurve(curveFile, values);
        const float threshold = UVaveAnalyseProcMng::GetInstance()->GetProc()->GetTicArrivalThreshold();
        const std::vector<std::vector<double>> out = vave_region_test::ReferenceBatch(
            folder, {vave_region_test::FitCommand(curveFile, float(Exam()->GetFrameRate()), threshold,
                                                  Exam()->GetFitStartPage(), Exam()->GetFitEndPage())});
        return out.size() == 1 ? vave_region_test::ParseReferenceFit(out[0]) : vave_region_test::ReferenceFit{};
    }

    // The run's curve is the reference's, frame by frame.
    static void ExpectCurve(const CodedLoopRun& run, const std::vector<double>& reference)
    {
        ASSERT_EQ(run.curve.size(), reference.size());
        for (size_t i = 0; i < reference.size(); ++i)
            EXPECT_NEAR(run.curve[i], reference[i], 1e-5 * std::max(1.0, std::fabs(reference[i]))) << "frame " << i;
    }

    LoopGeometry m_Geometry;
    QSize m_WindowSize{1280, 900};

private:
    // The position dialog answered by hand: the pointer moves to "Switch"
    // and clicks for the right picture, then OK is clicked where the pointer
    // jumped (a click with no move); the picture framed is read from what
    // the dialog paints.
    static bool AnswerPositionDialog(QWidget* box, const program_launcher_test::BoxAnswer& answer, CodedLoopRun& run)
    {
        auto* dialog = qobject_cast<USetVAVEPositionUI*>(box);
        if (dialog == nullptr)
            return false;
        ++run.positionDialogs;
        HandMouse hand(dialog, HandMouse::RunQtEvents);
        auto centreOf = [dialog](const QWidget* widget) { return widget->mapTo(dialog, widget->rect().center()); };
        UViewButton* switchButton = nullptr;
        for (UViewButton* button : dialog->GetContentWidget()->findChildren<UViewButton*>())
            if (button->text() == "Switch")
                switchButton = button;
        UViewButton* ok = nullptr;
        for (UViewButton* button : dialog->findChildren<UViewButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->text() == "OK")
                ok = button;
        if (switchButton == nullptr || ok == nullptr)
            return false;
        hand.JumpTo(QPoint(4, 4));
        if (answer.result == static_cast<int>(PositionAnswer::kRight))
        {
            hand.MoveTo(centreOf(switchButton));
            hand.Click();
        }
        // The frame of a picture is painted on its label's edge.
        const QList<QLabel*> labels =
            dialog->GetContentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        auto framed = [](QLabel* label) {
            const QImage painted = label->grab().toImage();
            return painted.pixelColor(0, painted.height() / 2) == QColor(52, 124, 124);
        };
        run.framedLeft = labels.size() >= 2 && framed(labels.at(0)) && !framed(labels.at(1));
        if (const auto* text = dialog->GetContentWidget()->findChild<QTextEdit*>())
        {
            run.question = text->toPlainText().toStdString();
            run.questionFits = !text->verticalScrollBar()->isVisible() && !text->horizontalScrollBar()->isVisible() &&
                               text->document()->size().height() <= text->viewport()->height() &&
                               text->font().pointSize() >= 9;
        }
        hand.JumpTo(centreOf(ok));
        hand.Click();
        return true;
    }

};
} // namespace window_test
