#pragma once

// The regions' tests: one headless widget application for the program, two
// small loops made once (first image region 0.01 cm a pixel, and one whose
// Physical Delta X is 0), an exam opened on one of them with the 39 shell
// options -9.5 mm to 9.5 mm, a 400 x 300 scene shown one to one in a view,
// and a notify target that notes every report.

#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UVaveRoi.h"
#include "UVaveRoiNotify.h"
#include "VaveTestSupport.h"
#include "VaveOffscreenQtApp.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QRectF>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace roi_test
{
constexpr int kSceneW = 400;
constexpr int kSceneH = 300;
// Shell options: index 19 is none; with 0.01 cm a pixel 1 mm is 10 units.
constexpr int kNoShell = 19;
constexpr float kUnitsPerMm = 10.0f;

class RoiQtEnvironment : public VaveOffscreenQtApp
{
public:
    RoiQtEnvironment() : VaveOffscreenQtApp("Vave_roi_tests") {}
    void SetUp() override
    {
        VaveOffscreenQtApp::SetUp();
        m_pLoops = std::make_unique<ScopedTempDir>();
        const std::vector<std::string> image = {"--rows", "40", "--columns", "60", "--frames", "2"};
        auto with = [&image](const char* region) {
            std::vector<std::string> options = image;
            options.insert(options.end(), {"--region", region});
            return options;
        };
        s_Sized = m_pLoops->Path() + "/sized.dcm";
        s_Unsized = m_pLoops->Path() + "/unsized.dcm";
        ASSERT_TRUE(vave_test::MakeLoops({{s_Sized, with("2,2,50,36,0.01,0.01")}, {s_Unsized, with("2,2,50,36,0,0")}}));
    }
    void TearDown() override
    {
        m_pLoops.reset();
        VaveOffscreenQtApp::TearDown();
    }

    static inline std::string s_Sized;
    static inline std::string s_Unsized;

private:
    std::unique_ptr<ScopedTempDir> m_pLoops;
};

// Every report, as text: "begin 1", "finished 1 -1", "selected 1", "moved
// 1", "delete 1 true", "shell 1 1", "too small 1", "no pixel 1"; and the region and shell rectangles
// each finished region had when it reported.
class NotingNotify : public UVaveRoiNotify
{
public:
    void OnRoiBeginDraw(UVaveRoi* roi) override { Note("begin", roi); }
    void OnRoiFinished(UVaveRoi* roi, int index) override
    {
        Note("finished", roi, std::to_string(index));
        finishedAt.emplace_back(roi->GetRoiSceneRect(), roi->GetShellSceneRect());
    }
    void OnRoiSelected(UVaveRoi* roi) override { Note("selected", roi); }
    void OnRoiMoved(UVaveRoi* roi) override { Note("moved", roi); }
    void OnRoiDelete(UVaveRoi* roi, bool cancelled) override
    {
        Note("delete", roi, cancelled ? "true" : "false");
        deleted.push_back(roi);
    }
    void OnRoiShellChanged(UVaveRoi* roi, int index) override { Note("shell", roi, std::to_string(index)); }
    void OnRoiNotTaken(UVaveRoi* roi, NotTaken why) override
    {
        Note(why == NotTaken::kNoPixel ? "no pixel" : "too small", roi);
        deleted.push_back(roi);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    std::vector<UVaveRoi*> deleted;
    std::vector<std::pair<QRectF, QRectF>> finishedAt;

private:
    void Note(const char* what, UVaveRoi* roi, const std::string& more = "")
    {
        log.push_back(std::string(what) + " " + std::to_string(roi->m_nIndex) + (more.empty() ? "" : " " + more));
    }
};

// An exam on the sized loop (or the other), the shell options, and a scene
// shown one to one.
class RoiTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(RoiQtEnvironment::s_Sized); }
    void TearDown() override
    {
        m_pView.reset();
        m_pScene.reset();
        m_pExam.reset();
    }
    void Open(const std::string& loop)
    {
        m_pView.reset();
        m_pScene.reset();
        m_pExam.reset();
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFile(loop);
        for (int i = -19; i <= 19; ++i)
            (*m_pExam)->GetShellLabels().push_back(QString::number(i * 0.5, 'f', 1) + " mm");
        m_pScene = std::make_unique<QGraphicsScene>(0, 0, kSceneW, kSceneH);
        m_pView = std::make_unique<QGraphicsView>(m_pScene.get());
        m_pView->setFrameShape(QFrame::NoFrame);
        m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pView->resize(kSceneW, kSceneH);
        m_pView->show();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, at, button, button); }
    void Move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { Mouse(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void DoubleClick(QPoint at)
    {
        Press(at);
        Release(at);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(at);
    }
    // A drawn region from `from` to `to`: the first move only starts the
    // sizing, the second one sizes.
    void Draw(QPoint from, QPoint to)
    {
        Press(from);
        Move(from);
        Move(to);
        Release(to);
    }

    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<QGraphicsScene> m_pScene;
    std::unique_ptr<QGraphicsView> m_pView;
    NotingNotify m_Notify;
};
} // namespace roi_test
