#pragma once

// What the main window's tests share: the panels' loop and engine, a
// launcher of the test, and a patient archive in a temporary folder that
// holds the loop's exam (series 1) with the loop's record, standing in for
// the application's host archive.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "HandMouse.h"
#include "PaintedOverlap.h"
#include "ScopedParamOrder.h"
#include "ScopedVaveArchive.h"
#include "UPatientArchives.h"
#include "UVaveWindow.h"
#include "VaveAnalysisSupport.h"
#include "VaveLauncherSupport.h"
#include "VavePrivateInfoSupport.h"
#include "UVaveWholeTICStudy.h"

#include <QApplication>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QSize>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace window_test
{
// No text of the box over another, and each of `texts` read from it whole
// as it is painted: each miss fails the test, named with `where`.
inline void ExpectBoxPaints(QWidget* box, const QStringList& texts, const std::string& where = std::string())
{
    const std::string at = where.empty() ? std::string() : where + ": ";
    const painted_overlap::Reading reading = painted_overlap::ReadWindow(box);
    for (const std::string& fault : painted_overlap::Faults(reading))
        ADD_FAILURE() << at << fault;
    for (const QString& text : texts)
    {
        bool read = false;
        for (const painted_overlap::PaintedText& painted : reading.texts)
            read = read || (painted.text == text && !painted.glyphs.empty());
        EXPECT_TRUE(read) << at << "\"" << text.toStdString() << "\" is not painted";
    }
}

struct WindowSize
{
    const char* name;
    QSize size;
};
// The screens of a workstation, and the page area of the launcher's tab on
// the smallest one: the sizes the launcher gives the window.
const std::vector<WindowSize> kWindowSizes = {{"1920x1080", QSize(1920, 1080)},
                                              {"1366x768", QSize(1366, 768)},
                                              {"1280x800", QSize(1280, 800)},
                                              {"1280x706", QSize(1280, 706)}};
// The largest of them, which a window resized to a size starts at.
const QSize kLargestWindow(1920, 1080);

class ArchivedLoopTest : public panel_test::PanelTest
{
protected:
    // Presses a button of the window as a hand does: the pointer moved over
    // it, a press and a release.
    void Press(QPushButton* button)
    {
        HandMouse hand(m_pWindow.get(), &HandMouse::RunQtEvents);
        hand.JumpTo(button->mapTo(m_pWindow.get(), QPoint(4, 4)));
        hand.MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()));
        hand.Click();
    }

    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(m_Archive.IsOpen());
        m_nExamId = FileLoopExam(m_Archive, "loop.dcm");
        ASSERT_GE(m_nExamId, 0);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }
    // Runs the main loop on the test's clock until the condition holds, the
    // studies' threads awaited and Qt's events handled on the way; a bound
    // only a broken window reaches.
    bool RunUntil(const std::function<bool()>& condition, int rounds = 3000)
    {
        for (int round = 0; round < rounds && !condition(); ++round)
        {
            vave_analysis_test::AwaitCalculations(Exam());
            Tick();
            QApplication::processEvents();
        }
        return condition();
    }

public:
    // An image region of a loop: its corners and a pixel's size in cm.
    struct LoopRegion
    {
        int x0, y0, x1, y1;
        double pixelCm = 0.02;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
    };

protected:
    // A loop of 32 frames with two image regions, the tissue region first
    // (left) in the file, in a folder of its own and named as archived
    // loops are ("L.DCM"), with the side of its contrast image in its
    // BasicInfo.txt.
    std::string MakeSideBySideLoop(const std::string& name, int columns, int rows, const LoopRegion& first,
                                   const LoopRegion& second, bool contrastOnLeft)
    {
        const std::string folder = m_Temp.Path() + "/" + name;
        std::filesystem::create_directories(folder + "/L");
        const std::string loop = folder + "/L.DCM";
        auto region = [](const LoopRegion& r) {
            return std::to_string(r.x0) + "," + std::to_string(r.y0) + "," + std::to_string(r.x1) + "," +
                   std::to_string(r.y1) + "," + std::to_string(r.pixelCm) + "," + std::to_string(r.pixelCm);
        };
        EXPECT_TRUE(vave_test::MakeLoops({{loop,
                                          {"--rows", std::to_string(rows), "--columns", std::to_string(columns),
                                           "--frames", "32", "--frame-rate", "10", "--region", region(first),
                                           "--region", region(second)}}}));
        std::ofstream(folder + "/L/BasicInfo.txt") << "[VAVE]\nVAVE_Position=" << (contrastOnLeft ? "Left" : "Right")
                                                   << "\n";
        return loop;
    }
    // Opens an item (the loop or a saved result of it) as the program's
    // start does, with a fresh engine, shows the window at `size` and
    // hands it the launcher's "FinishOpenPage".
    void OpenInWindow(const std::string& loop, const std::string& item, bool advanced, QSize size = QSize(1280, 900))
    {
        m_pWindow.reset();
        StartFresh();
        Exam()->SetExamPath(QString::fromStdString(item));
        Exam()->SetPageOpened(false);
        Exam()->OpenExam({item});
        ASSERT_EQ(Exam()->GetFrameCount(), 32);
        if (item != loop)
        {
            ASSERT_TRUE(Exam()->OpenResults());
        }
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", "1", QString::fromStdString(item)}, nullptr);
        if (advanced)
            m_pWindow->SetCentreWidget("Advanced", false);
        m_pWindow->resize(size);
        m_pWindow->show();
        QApplication::processEvents();
        m_pWindow->SlotParseServerData("FinishOpenPage");
        ASSERT_TRUE(RunUntil([this] {
            return Exam()->GetWholeTicStudy() != nullptr && Exam()->GetWholeTicStudy()->IsCalculated() &&
                   QApplication::activeModalWidget() == nullptr;
        }));
    }
    // The numpy reference's curve of the pixels of a loop's contrast
    // region (x, y relative to its top left corner in the stored frame),
    // over pydicom's frames; its files in `folder`.
    std::vector<double> ReferenceCurve(const std::string& loop, const std::string& folder, int columns, int rows,
                                       const LoopRegion& contrast, const std::vector<std::pair<int, int>>& pixels)
    {
        std::filesystem::create_directories(folder);
        const std::string frames = folder + "/frames.raw";
        vave_test::ExpectedRgbFrames(loop, frames, {"0,0," + std::to_string(columns) + "," + std::to_string(rows)});
        const std::string json = folder + "/private.json";
        vave_analysis_test::WritePrivateJson(json, Exam()->GetPrivateInfo());
        const std::string pixelFile = folder + "/pixels.txt";
        {
            std::ofstream out(pixelFile, std::ios::binary | std::ios::trunc);
            for (const auto& [x, y] : pixels)
                out << x << " " << y << "\n";
        }
        return vave_analysis_test::Reference(
            {"roi-tic", "--private", json, "--mode", std::to_string(Exam()->GetConversionMode()), "--frames", frames,
             "--frame-width", std::to_string(columns), "--frame-height", std::to_string(rows), "--count", "32",
             "--rect=" + std::to_string(contrast.x0) + "," + std::to_string(contrast.y0) + "," +
                 std::to_string(contrast.Width()) + "," + std::to_string(contrast.Height()),
             "--pixels", pixelFile});
    }

    vave_launcher_test::TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_ScopedArchive{&m_Archive};
    int m_nExamId = 0;
    // The advanced panel refills the displayed parameters.
    ScopedParamOrder m_ParamOrder;
    std::unique_ptr<UVaveWindow> m_pWindow;
};
} // namespace window_test
