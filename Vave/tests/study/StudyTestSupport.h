#pragma once

// What the study tests share: the main task on the stepped clock with a
// fresh exam and engine, a recording result observer, a study whose
// calculation waits on a latch, and the progress dialog's presence.

#include "InterruptTestSupport.h"
#include "IResultChangeObserver.h"
#include "ScopedVaveExam.h"
#include "VaveTestSupport.h"
#include "UCalcThread.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveStudy.h"
#include "UVaveWholeTICStudy.h"
#include "UViewLoadingDlg.h"
#include "VaveAnalysisSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace vave_study_test
{
// Counts the notifications it hears; listed while it lives.
class RecordingObserver : public IResultChangeObserver
{
public:
    RecordingObserver() { UResultChangeObserverList::GetInstance()->AddObserver(this); }
    ~RecordingObserver() override { UResultChangeObserverList::GetInstance()->RemoveObserver(this); }
    void OnResultChanged() override
    {
        ++calls;
        if (onChanged)
            onChanged();
    }

    int calls = 0;
    std::function<void()> onChanged;
};

// A gate the calculation thread waits at until the test opens it.
class Latch
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bOpen = true;
        m_Changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_bOpen; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bOpen = false;
};

// The main task on the stepped clock, no progress manager before or after,
// and a window for the progress dialog.
class StudyClockTest : public SteppedClockTest
{
protected:
    void SetUp() override
    {
        SteppedClockTest::SetUp();
        UProgressDlgManager::ReleaseInstance();
        window.resize(800, 600);
    }
    void TearDown() override
    {
        UProgressDlgManager::ReleaseInstance();
        SteppedClockTest::TearDown();
    }

    // One period of the main loop: true when an interrupt ran.
    bool Tick(uint64_t ms = 10)
    {
        clock.Advance(ms);
        return UIntChecker::Execute();
    }
    bool DialogOpen() { return window.findChild<UViewLoadingDlg*>() != nullptr; }
    void OpenDialog() { UProgressDlgManager::GetInstance()->CreateProgressDlg(&window); }
    static void SetDone(float done) { UVaveAnalyseProcMng::GetInstance()->SetProgressDone(done); }
    static float Total() { return UVaveAnalyseProcMng::GetInstance()->GetProgressTotal(); }

    QWidget window;
};

// The same with a fresh exam without frames and a fresh engine.
class StudyProtocolTest : public StudyClockTest
{
protected:
    void SetUp() override
    {
        StudyClockTest::SetUp();
        m_pExam = std::make_unique<ScopedVaveExam>("");
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
    }
    void TearDown() override
    {
        m_pEngine.reset();
        m_pExam.reset();
        StudyClockTest::TearDown();
    }

private:
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
};
} // namespace vave_study_test

namespace vave_study_test
{
// The loops of the study tests, made once per program in one run of the
// loop script: "two" (32 frames of two 40-pixel regions, 0.1 mm pixels),
// "wide" (regions at x 100 and 612, 512 wide), "single" (one region),
// "moving" (two regions, the disc moving 1 pixel right per frame).
inline std::string StudyLoop(const std::string& name)
{
    struct Loops
    {
        Loops()
        {
            made = vave_test::MakeLoops({
                {Path("two"),
                 {"--rows", "48", "--columns", "100", "--frames", "32", "--frame-rate", "10", "--region",
                  "2,2,42,40,0.1,0.1", "--region", "50,4,90,44,0.1,0.1"}},
                {Path("wide"),
                 {"--rows", "8", "--columns", "1124", "--frames", "2", "--frame-rate", "10", "--region",
                  "100,0,612,8", "--region", "612,0,1124,8"}},
                {Path("single"),
                 {"--rows", "16", "--columns", "40", "--frames", "3", "--frame-rate", "10", "--region", "1,1,16,15"}},
                {Path("moving"),
                 {"--rows", "48", "--columns", "100", "--frames", "24", "--frame-rate", "10", "--region",
                  "2,2,42,40,0.1,0.1", "--region", "50,4,90,44,0.1,0.1", "--motion", "1,0"}},
            });
        }
        std::string Path(const std::string& n) const { return folder.Path() + "/" + n + ".dcm"; }
        ScopedTempDir folder;
        bool made = false;
    };
    static Loops loops;
    EXPECT_TRUE(loops.made) << "the loop script failed";
    return loops.Path(name);
}

// An exam of one study loop, opened as the program opens it.
class OpenedLoop
{
public:
    explicit OpenedLoop(const std::string& name, bool contrastOnLeft = true)
        : m_Exam(m_Root.Path() + "/root")
    {
        UVaveExamDataMng::GetInstance()->SetProbeOnLeft(contrastOnLeft);
        UVaveExamDataMng::GetInstance()->OpenExam({StudyLoop(name)});
    }
    UVaveExamDataMng* operator->() const { return UVaveExamDataMng::GetInstance(); }
    UVaveExamDataMng* Get() const { return UVaveExamDataMng::GetInstance(); }
    const std::string& Folder() const { return m_Root.Path(); }

private:
    ScopedTempDir m_Root;
    ScopedVaveExam m_Exam;
};

// The loop "two" opened with a fresh engine and its whole-image curve
// computed, so that the engine knows the exam.
class CalculatedLoopTest : public StudyClockTest
{
protected:
    void SetUp() override
    {
        StudyClockTest::SetUp();
        m_pExam = std::make_unique<OpenedLoop>("two");
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
        UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        ASSERT_TRUE(whole->StartCalc());
        whole->WaitForCalc();
    }
    void TearDown() override
    {
        m_pEngine.reset();
        m_pExam.reset();
        StudyClockTest::TearDown();
    }
    UVaveExamDataMng* Exam() const { return m_pExam->Get(); }
    const std::string& Folder() const { return m_pExam->Folder(); }

private:
    std::unique_ptr<OpenedLoop> m_pExam;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
};
} // namespace vave_study_test
