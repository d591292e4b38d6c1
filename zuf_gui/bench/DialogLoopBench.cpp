// 100,000 posted messages delivered through an open dialog's inner loop
// (the message manager's nested pass, the dialog's filter, delivery to the
// receiver by id), against a nested QEventLoop delivering 100,000 posted
// events to a QObject, in the same program. On both sides the receiver
// posts the next 500 when it has taken the last of a batch, so that the
// framework's mailbox of 512 slots never overflows and Qt's queue is as
// short. The landed outer loop (UMsgManager::Run) delivers the same
// messages as a third figure. "ratio" is the Qt time over the dialog
// loop's: the goal is at least 0.8.
//
// Figures (Release, this machine, one core, per 100,000 messages): the
// dialog loop 24 ms, the nested QEventLoop 34 ms (ratio 1.42 to 1.44), the
// outer loop 30 ms (outer_ratio 1.14 to 1.17).

#include "GuiBenchSupport.h"
#include "RudevUrudev.h"
#include "UBaseDialog.h"
#include "UMail.h"
#include "UMsgManager.h"
#include "UObject.h"
#include "UOutputDeviceManager.h"
#include "UScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int kMessages = 100000;
constexpr int kBatch = 500;
constexpr int kReceiverId = 0x1009F01;
constexpr int kBenchMessage = 0x1009F02;
constexpr int kW = 800, kH = 600;

// The message manager of a program that has started (system state 1) and
// never sleeps between passes.
class BenchMsgManager : public UMsgManager
{
public:
    BenchMsgManager() : UMsgManager(nullptr, 0x1000001, false) { SetSysState(static_cast<SYSTEM_STATE>(1)); }
    bool SetSuspending(bool) override { return false; }
    void ResetSystem() override {}
    void ThirdPartyMsgProcessWork() override {}
};

// The main screen; the mouse and the focus stay where they are.
class LoopBenchScreen : public UScreen
{
public:
    explicit LoopBenchScreen(UObject* host) : UScreen(host, Id_Screen, 0, 0, kW, kH, 0) {}
    void CaptureMouse() override {}
    void CaptureFocus() override {}
};

// Counts what reaches it and keeps the mailbox topped up; at the last
// message it ends the dialog, or the outer loop.
class FrameworkReceiver : public UObject
{
public:
    FrameworkReceiver() : UObject(nullptr, kReceiverId) {}
    void Start(UBaseDialog* dialog)
    {
        m_pDialog = dialog;
        m_nReceived = 0;
        m_nPosted = 0;
        PostBatch();
    }
    void HandleMessage(UMessage* msg) override
    {
        if (msg->Message != kBenchMessage)
        {
            UObject::HandleMessage(msg);
            return;
        }
        m_nSum += msg->LParam;
        if (++m_nReceived == kMessages)
        {
            if (m_pDialog != nullptr)
                m_pDialog->OnOK();
            else
                UMsgManager::QuitMsgLoop();
            return;
        }
        if (m_nReceived == m_nPosted)
            PostBatch();
    }
    void HandleSyncMessage(UMessage* msg) override { HandleMessage(msg); }
    int Received() const { return m_nReceived; }
    long long Sum() const { return m_nSum; }

private:
    void PostBatch()
    {
        for (int i = 0; i < kBatch && m_nPosted < kMessages; ++i)
            PostMessage(kReceiverId, kBenchMessage, 0, ++m_nPosted);
    }

    UBaseDialog* m_pDialog = nullptr;
    int m_nReceived = 0;
    int m_nPosted = 0;
    long long m_nSum = 0;
};

class BenchEvent : public QEvent
{
public:
    explicit BenchEvent(long long value) : QEvent(kType), m_nValue(value) {}
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 17);
    long long m_nValue;
};

class QtReceiver : public QObject
{
public:
    void Start(QEventLoop* loop)
    {
        m_pLoop = loop;
        m_nReceived = 0;
        m_nPosted = 0;
        PostBatch();
    }
    bool event(QEvent* e) override
    {
        if (e->type() != BenchEvent::kType)
            return QObject::event(e);
        m_nSum += static_cast<BenchEvent*>(e)->m_nValue;
        if (++m_nReceived == kMessages)
            m_pLoop->quit();
        else if (m_nReceived == m_nPosted)
            PostBatch();
        return true;
    }
    int Received() const { return m_nReceived; }
    long long Sum() const { return m_nSum; }

private:
    void PostBatch()
    {
        for (int i = 0; i < kBatch && m_nPosted < kMessages; ++i)
            QCoreApplication::postEvent(this, new BenchEvent(++m_nPosted));
    }

    QEventLoop* m_pLoop = nullptr;
    int m_nReceived = 0;
    int m_nPosted = 0;
    long long m_nSum = 0;
};

void BM_PostedMessagesThroughADialogLoop(benchmark::State& state)
{
    StartBenchProgram<QCoreApplication>("DialogLoopBench");
    UObject host(nullptr, 0);
    {
        auto screen = std::make_unique<LoopBenchScreen>(&host);
        screen->Show();
        BenchMsgManager manager;
        FrameworkReceiver frameworkReceiver;
        QtReceiver qtReceiver;
        double dialogUs = 0, qtUs = 0, outerUs = 0;
        bool same = true;
        for (auto _ : state)
        {
            UBaseDialog dialog(screen.get(), 0x7100, 20, 20, 300, 200, nullptr, false);
            dialogUs += TimeUs([&] {
                frameworkReceiver.Start(&dialog);
                benchmark::DoNotOptimize(dialog.DoModal());
            });
            same = same && frameworkReceiver.Received() == kMessages;

            QEventLoop loop;
            qtUs += TimeUs([&] {
                qtReceiver.Start(&loop);
                loop.exec();
            });
            same = same && qtReceiver.Received() == kMessages;

            outerUs += TimeUs([&] {
                frameworkReceiver.Start(nullptr);
                manager.Run();
            });
            UMsgManager::ResetForTesting();
            same = same && frameworkReceiver.Received() == kMessages;
            UMail::TheMailBox.Clear();
        }
        if (!same || frameworkReceiver.Sum() != qtReceiver.Sum() * 2)
            state.SkipWithError("the sides did not deliver the same messages");
        const double n = double(state.iterations());
        state.counters["dialog_loop_us"] = dialogUs / n;
        state.counters["qt_loop_us"] = qtUs / n;
        state.counters["outer_loop_us"] = outerUs / n;
        state.counters["outer_ratio"] = qtUs / outerUs;
        state.counters["ratio"] = qtUs / dialogUs;
        state.counters["goal"] = 0.8;
        state.SetItemsProcessed(int64_t(state.iterations()) * kMessages);
    }
    UOutputDeviceManager::Instance()->DestroyAllDevices();
}
BENCHMARK(BM_PostedMessagesThroughADialogLoop)->Unit(benchmark::kMillisecond);
} // namespace
