#pragma once

// What the panels' tests share: an exam of one synthetic loop (100 x 48,
// 32 frames, at 10 per second unless a test asks for another rate, two
// image regions side by side) opened with a fresh analysis engine and a
// user folder for the settings file, the framework objects that receive the
// measurement messages, and regions drawn with the mouse in a view of a
// panel's region scene.

#include "FileTestSupport.h"
#include "PanelTestWindow.h"
#include "InterruptTestSupport.h"
#include "ScopedVaveExam.h"
#include "UEnvironmentConfig.h"
#include "UGraphicsRoiScene.h"
#include "UMeasDefManagerEx.h"
#include "UMessage.h"
#include "UObject.h"
#include "UProgressDlgManager.h"
#include "UVaveDcmPlayerView.h"
#include "UViewExportDialog.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "VaveAnalysisSupport.h"
#include "VaveTestSupport.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace panel_test
{
constexpr int kLoopW = 100;
constexpr int kLoopH = 48;

// Records the framework messages that reach its id.
class MessageRecorder : public UObject
{
public:
    explicit MessageRecorder(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { messages.emplace_back(msg->Message, msg->WParam); }
    int Count(int message) const
    {
        int n = 0;
        for (const auto& [m, w] : messages)
            n += m == message ? 1 : 0;
        return n;
    }
    std::vector<std::pair<int, int>> messages;
};

// Draws with the mouse in a region view of a panel, at scene points.
class SceneMouse
{
public:
    explicit SceneMouse(QGraphicsView* view) : m_pView(view) { QApplication::processEvents(); }
    void Draw(QPointF from, QPointF to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(QPointF at)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

private:
    void Send(QEvent::Type type, QPointF scenePoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPoint at = m_pView->mapFromScene(scenePoint);
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    QGraphicsView* m_pView;
};

class PanelTest : public SteppedClockTest
{
protected:
    void SetUp() override
    {
        SteppedClockTest::SetUp();
        UProgressDlgManager::ReleaseInstance();
        const std::string loop = m_Temp.Path() + "/loop.dcm";
        ASSERT_TRUE(vave_test::MakeLoops(
            {{loop,
              {"--rows", std::to_string(kLoopH), "--columns", std::to_string(kLoopW), "--frames", "32",
               "--frame-rate", "10", "--region", "2,2,42,40,0.1,0.1", "--region", "52,2,92,40,0.1,0.1"}}}));
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        const std::string user = m_Temp.Path() + "/user";
        std::filesystem::create_directories(user + "/Setting/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini) << "[CONFIG]\nExamFileTempDir=" << m_Temp.Path() << "/root\nUserDataPath=" << user
                           << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
        (*m_pExam)->OpenExam({loop});
        ASSERT_EQ((*m_pExam)->GetFrameCount(), 32);
    }
    void TearDown() override
    {
        UProgressDlgManager::ReleaseInstance();
        // The exam's studies end their calculations with it; the engine
        // serves them until then.
        m_pExam.reset();
        m_pEngine.reset();
        UMeasDefManagerEx::ReleaseInstance();
        SteppedClockTest::TearDown();
    }
    // The measurement definitions of the file given (a copy of it), named by
    // the test's settings, which are read afresh; the definition manager
    // starts anew on its next use.
    void UseDefinitions(const std::string& file)
    {
        const std::string copy = m_Temp.Path() + "/measdef.db";
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini, std::ios::app) << "MeasDefinitionDB=" << copy << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasDefManagerEx::ReleaseInstance();
    }
    // One period of the main loop.
    bool Tick(uint64_t ms = 10)
    {
        clock.Advance(ms);
        return UIntChecker::Execute();
    }
    UVaveExamDataMng* Exam() const { return UVaveExamDataMng::GetInstance(); }
    // The loop's frames per second.
    virtual const char* LoopFrameRate() const { return "10"; }
    // The whole-image curve, without which nothing is calculated or saved.
    void CalculateWhole()
    {
        UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        ASSERT_TRUE(whole->StartCalc());
        whole->WaitForCalc();
        ASSERT_TRUE(whole->IsCalculated());
    }
    // The whole-image curve and the global rectangle (2, 2, 36, 34).
    void CalculateGlobal()
    {
        CalculateWhole();
        UVaveGlobalROIStudy* global = Exam()->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 0, 1);
        ASSERT_TRUE(global->StartCalc());
        global->WaitForCalc();
    }
    // Saves the analysis, then opens the exam again from its saved result
    // with a fresh manager and engine, as a new program would, before the
    // launcher has embedded the window.
    void SaveAndReopen()
    {
        std::filesystem::create_directories(m_Temp.Path() + "/saved");
        Exam()->SetExamPath(QString::fromStdString(m_Temp.Path() + "/saved/X.dcm"));
        QString name;
        ASSERT_TRUE(Exam()->SaveResults(name));
        ASSERT_EQ(name, "X-RESULT_1");
        StartFresh();
        (*m_pExam)->OpenExam({m_Temp.Path() + "/loop.dcm"});
        Exam()->SetExamPath(QString::fromStdString(m_Temp.Path() + "/saved/X-RESULT_1.CER"));
        ASSERT_TRUE(Exam()->OpenResults());
        Exam()->SetPageOpened(false);
    }
    // A fresh exam data manager and engine over the test's configuration,
    // as a new program starts.
    void StartFresh() { vave_analysis_test::StartFreshProgram(m_Temp.Path(), m_pExam, m_pEngine); }

    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
};
// A panel of the given class under a stand-in of the main window, shown at
// the size given; the window connects the view request where the panel does
// not connect it itself.
template <class Panel>
class PanelInWindowTest : public PanelTest
{
protected:
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }
    void MakePanel(QSize size, bool windowConnects)
    {
        m_pWindow = std::make_unique<PanelTestWindow>();
        m_pPanel = new Panel(m_pWindow.get());
        if (windowConnects)
            QObject::connect(m_pPanel, &Panel::sigGetMeasResultView, m_pWindow.get(),
                             &PanelTestWindow::slotGetMeasResultView);
        m_pWindow->resize(size);
        m_pPanel->resize(size);
        m_pWindow->show();
    }
    // Presses Export and answers the dialog: it is 650 by 400, frameless;
    // `choose` sets the choices, then OK. Whether the dialog came.
    bool ExportThrough(const std::function<void(UViewExportDialog*)>& choose)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<UViewExportDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            EXPECT_EQ(dialog->size(), QSize(650, 400));
            EXPECT_EQ(int(dialog->windowFlags()), 0x803);
            choose(dialog);
            dialog->OnOKButtonClicked();
        });
        m_pPanel->GetExportButton()->click();
        return seen;
    }
    bool Activated(QWidget* button) const { return m_pPanel->GetButtonStates().value(button).bActivated; }
    UGraphicsRoiScene* Scene() const { return m_pPanel->GetPlayerView()->GetRoiScene(); }

    std::unique_ptr<PanelTestWindow> m_pWindow;
    Panel* m_pPanel = nullptr; // the window's
};
} // namespace panel_test
