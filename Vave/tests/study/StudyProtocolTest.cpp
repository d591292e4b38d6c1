#include "StudyTestSupport.h"

#include "UPointsInShapeUtil.h"
#include "UProgressUpdateTimer.h"
#include "UVavePointsInShapeUtil.h"
#include "ScopedAssertRecorder.h"
#include "FileTestSupport.h"
#include "NumpyPeer.h"

#include <QPolygonF>
#include <QRect>

#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

using vave_study_test::Latch;
using vave_study_test::RecordingObserver;
using vave_study_test::StudyProtocolTest;

namespace
{
// A study whose calculation waits at a latch of the test, then sets the
// engine's progress done; the latch and the record live outside it, so the
// body touches nothing of the study once past the latch.
struct LatchRecord
{
    Latch latch;
    Latch enteredLatch;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    float done = 100.0F;
};

class LatchStudy : public UVaveStudy
{
public:
    explicit LatchStudy(LatchRecord& record, unsigned long stackSize = 0) : m_Record(record), m_nStackSize(stackSize)
    {
    }
    void Calculate() override
    {
        LatchRecord& record = m_Record;
        record.entered = true;
        record.enteredLatch.Open();
        record.latch.Wait();
        UVaveAnalyseProcMng::GetInstance()->SetProgressDone(record.done);
        record.finished = true;
    }
    bool StartCalc() override { return StartCalcThread(10, "LatchStudy"); }

protected:
    std::unique_ptr<UCalcThread> NewCalcThread() override
    {
        return std::make_unique<UCalcThread>(this, m_nStackSize);
    }

private:
    LatchRecord& m_Record;
    unsigned long m_nStackSize;
};

// A stack no machine can give: the thread cannot start.
constexpr unsigned long kImpossibleStack = 1UL << 50;
} // namespace

TEST(ResultObserverList, AddsOnceRemovesInOrderAndIgnoresStrangers)
{
    UResultChangeObserverList* list = UResultChangeObserverList::GetInstance();
    const std::vector<IResultChangeObserver*> before = list->GetObservers();
    {
        RecordingObserver a, b, c; // each adds itself
        list->AddObserver(&a);
        list->AddObserver(nullptr);
        EXPECT_EQ(list->GetObservers().size(), before.size() + 3);
        list->RemoveObserver(&b);
        list->RemoveObserver(&b);
        list->RemoveObserver(nullptr);
        std::vector<IResultChangeObserver*> expected = before;
        expected.push_back(&a);
        expected.push_back(&c);
        EXPECT_EQ(list->GetObservers(), expected);
        list->NotifyAll();
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(b.calls, 0);
        EXPECT_EQ(c.calls, 1);
    }
    EXPECT_EQ(list->GetObservers(), before);
}

// An observer that removes another while it is told: the removed one is
// not called for that notification.
TEST(ResultObserverList, ObserverRemovedDuringNotificationIsNotCalled)
{
    RecordingObserver first, second;
    first.onChanged = [&second] { UResultChangeObserverList::GetInstance()->RemoveObserver(&second); };
    UResultChangeObserverList::GetInstance()->NotifyAll();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

// Complete when done > total - 1e-6: done equal to the total counts, one
// float step below 100 (7.6e-6) does not.
TEST_F(StudyProtocolTest, CompletionNeedsDoneWithinAMillionthOfTotal)
{
    struct Case
    {
        float done;
        bool complete;
    };
    const Case cases[] = {{Total(), true}, {std::nextafter(Total(), 0.0F), false}, {Total() + 1.0F, true}, {0.0F, false}};
    for (const Case& c : cases)
    {
        LatchRecord record;
        record.done = c.done;
        record.latch.Open();
        LatchStudy study(record);
        RecordingObserver observer;
        // One pass expected and counted: a complete tick ends the progress.
        UVaveExamDataMng::GetInstance()->SetExpectedPasses(1);
        UVaveExamDataMng::GetInstance()->AddFinishedPass();
        OpenDialog();
        ASSERT_TRUE(study.StartCalc());
        study.WaitForCalc();
        EXPECT_TRUE(Tick());
        EXPECT_EQ(observer.calls, c.complete ? 1 : 0) << "done " << c.done;
        EXPECT_EQ(study.GetProgressTimer()->BeRegistered(), !c.complete) << "done " << c.done;
        EXPECT_EQ(DialogOpen(), !c.complete) << "done " << c.done;
        UProgressDlgManager::GetInstance()->DeleteProgressDlg();
    }
}

// While passes remain the observers hear every tick and the dialog stays;
// the tick that finds all passes counted unregisters, closes the dialog and
// notifies once more; then nothing runs.
TEST_F(StudyProtocolTest, NotifiesEveryTickUntilAllPassesThenOnceMore)
{
    UVaveExamDataMng::GetInstance()->SetExpectedPasses(2);
    LatchRecord record;
    LatchStudy study(record);
    RecordingObserver observer;
    observer.onChanged = [] { UVaveExamDataMng::GetInstance()->AddFinishedPass(); };
    OpenDialog();
    ASSERT_TRUE(study.StartCalc());
    // Progress short of the total, and the thread still running.
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 0);
    record.latch.Open();
    study.WaitForCalc();
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 1);
    EXPECT_TRUE(DialogOpen());
    EXPECT_TRUE(study.GetProgressTimer()->BeRegistered());
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 2);
    // Both passes counted by now: the next tick ends it all.
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 3);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(study.GetProgressTimer()->BeRegistered());
    EXPECT_FALSE(Tick());
    EXPECT_EQ(observer.calls, 3);
}

// The engine may reach its total before the study has its results: the
// observers wait for the thread's end.
TEST_F(StudyProtocolTest, RunningCalculationIsNotYetComplete)
{
    LatchRecord record;
    LatchStudy study(record);
    RecordingObserver observer;
    ASSERT_TRUE(study.StartCalc());
    SetDone(Total());
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 0);
    record.latch.Open();
    study.WaitForCalc();
    EXPECT_TRUE(Tick());
    EXPECT_EQ(observer.calls, 1);
}

TEST_F(StudyProtocolTest, StartProgressTwiceLeavesOneTimer)
{
    LatchRecord record;
    LatchStudy study(record);
    study.StartProgress(10);
    UProgressUpdateTimer* first = study.GetProgressTimer();
    study.StartProgress(10);
    ASSERT_NE(study.GetProgressTimer(), nullptr);
    EXPECT_TRUE(study.GetProgressTimer()->BeRegistered());
    RecordingObserver observer;
    SetDone(Total());
    EXPECT_TRUE(Tick());
    EXPECT_FALSE(UIntChecker::Execute()) << "a second timer fell due";
    EXPECT_EQ(observer.calls, 1);
    (void)first;
}

// The period is in milliseconds: nothing runs a millisecond early.
TEST_F(StudyProtocolTest, TimerRunsEveryPeriod)
{
    LatchRecord record;
    LatchStudy study(record);
    study.StartProgress(10);
    EXPECT_FALSE(Tick(9));
    EXPECT_TRUE(Tick(1));
    EXPECT_FALSE(Tick(9));
    EXPECT_TRUE(Tick(1));
}

TEST_F(StudyProtocolTest, FailedThreadStartStopsTimerAndClosesDialog)
{
    LatchRecord record;
    record.latch.Open();
    LatchStudy study(record, kImpossibleStack);
    OpenDialog();
    ASSERT_TRUE(DialogOpen());
    EXPECT_FALSE(study.StartCalc());
    EXPECT_FALSE(record.entered);
    ASSERT_NE(study.GetProgressTimer(), nullptr);
    EXPECT_FALSE(study.GetProgressTimer()->BeRegistered());
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(Tick());
}

// The study's end waits for its calculation: the latch opens only as the
// study goes, and the body has ended when the delete returns.
TEST_F(StudyProtocolTest, DeletingRunningStudyWaitsForItsThread)
{
    LatchRecord record;
    class OpeningStudy : public LatchStudy
    {
    public:
        explicit OpeningStudy(LatchRecord& r) : LatchStudy(r), m_Record(r) {}
        ~OpeningStudy() override { m_Record.latch.Open(); }

    private:
        LatchRecord& m_Record;
    };
    auto* study = new OpeningStudy(record);
    ASSERT_TRUE(study->StartCalc());
    record.enteredLatch.Wait();
    EXPECT_TRUE(study->IsCalculating());
    delete study;
    EXPECT_TRUE(record.finished);
}

// Shape types 0 and 1 take the rectangle, 2 the polygon; a trace given as a
// rectangle is reported; other types give nothing. A trace's pixels are
// those whose centres lie in its outline as kept (through the centres of
// the pixels its points lie on), numpy's (tests/data/trace_region_truth.py), a bow-tie's two lobes
// too: not the painted fill with its outline.
TEST(VavePointsInShape, DispatchesByShapeType)
{
    UPointsInShapeUtil util;
    const QRect rect(2, 3, 6, 5);
    const QPolygonF polygon(QVector<QPointF>{{1.9, 1.2}, {7.7, 1.0}, {4.3, 6.9}});
    std::vector<UPoint> expectRect, expectEllipse, painted;
    UPointsInShapeUtil::getPointsInRect(rect, expectRect);
    UPointsInShapeUtil::getPointsInEllipse(rect, expectEllipse);
    UPointsInShapeUtil::getPointsInTrace(polygon, painted);
    ASSERT_NE(expectRect.size(), expectEllipse.size());

    // numpy's pixels of the kept outlines: a triangle and a bow-tie.
    const QPolygonF bowTie(QVector<QPointF>{{0, 0}, {12, 8}, {12, 0}, {0, 8}});
    ScopedTempDir folder;
    const std::string file = folder / "outlines.txt";
    std::ofstream(file) << "1 1 7 1 4 6\n0 0 12 8 12 0 0 8\n";
    std::vector<double> n;
    ASSERT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/trace_region_truth.py", {file}, n));
    std::vector<std::vector<UPoint>> expectTraces;
    for (std::size_t at = 0; at + 6 <= n.size();)
    {
        std::vector<UPoint> pixels;
        const std::size_t runs = std::size_t(n[at + 5]);
        at += 6;
        for (std::size_t r = 0; r < runs && at + 3 <= n.size(); ++r, at += 3)
            for (int x = int(n[at]); x <= int(n[at + 1]); ++x)
                pixels.emplace_back(int16_t(x), int16_t(n[at + 2]));
        expectTraces.push_back(pixels);
    }
    ASSERT_EQ(expectTraces.size(), 2U);
    EXPECT_LT(expectTraces[0].size(), painted.size()) << "the painted outline is not all inside";

    auto same = [](const std::vector<UPoint>& a, const std::vector<UPoint>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].GetX() != b[i].GetX() || a[i].GetY() != b[i].GetY())
                return false;
        return true;
    };
    ScopedAssertRecorder asserts;
    std::vector<UPoint> points;
    UVavePointsInShapeUtil::GetPointsInShape(util, 0, rect, points);
    EXPECT_TRUE(same(points, expectRect));
    points.clear();
    UVavePointsInShapeUtil::GetPointsInShape(util, 1, rect, points);
    EXPECT_TRUE(same(points, expectEllipse));
    points.clear();
    UVavePointsInShapeUtil::GetPointsInShape(util, 2, polygon, points);
    EXPECT_TRUE(same(points, expectTraces[0]));
    points.clear();
    UVavePointsInShapeUtil::GetPointsInShape(util, 2, bowTie, points);
    EXPECT_TRUE(same(points, expectTraces[1]));
    EXPECT_EQ(asserts.Count(), 0u);

    points.clear();
    UVavePointsInShapeUtil::GetPointsInShape(util, 2, rect, points);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    for (int type : {-1, 3, 7})
    {
        UVavePointsInShapeUtil::GetPointsInShape(util, type, rect, points);
        EXPECT_TRUE(points.empty()) << type;
    }
    for (int type : {0, 1, 3, -1})
    {
        UVavePointsInShapeUtil::GetPointsInShape(util, type, polygon, points);
        EXPECT_TRUE(points.empty()) << type;
    }
    EXPECT_EQ(asserts.Count(), 1u);
}
