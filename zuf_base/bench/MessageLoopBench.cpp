// Passes of the message loop per second, against Qt's event loop in the same
// run (the host that will drive the loop one pass per timer tick):
// - a pass with nothing to do (it makes and publishes a facility message and
//   the screen updates), against QCoreApplication::processEvents with no
//   event pending;
// - passes over a full mailbox (511 messages, one delivered per pass),
//   against posting as many events and delivering them with
//   sendPostedEvents.
// Each reports passes or messages per second (items_per_second).

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UMail.h"
#include "UMsgManager.h"
#include "UObject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace
{
constexpr int kMsgId = 0x7100;
constexpr int kReceiverId = 0x1000A00;
constexpr int kMailBoxMessages = UMail::MailBoxSlots - 1;

// As a hosting program does: the wish to idle never blocks the thread.
class HostedManager : public UMsgManager
{
public:
    HostedManager() : UMsgManager(nullptr, 0x1000001, true) {}
    bool SetSuspending(bool suspend) override { return suspend; }
};

class CountingObject : public UObject
{
public:
    CountingObject(UObject* parent, int id) : UObject(parent, id) {}
    void HandleSyncMessage(UMessage* m) override { sum += m->LParam; }
    long long sum = 0;
};

class CountingQObject : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
        {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
    long long count = 0;
};

QCoreApplication* QtApp()
{
    static int argc = 1;
    static char name[] = "message_loop_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

void BM_Loop_IdlePass(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    HostedManager manager;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Process());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Loop_IdlePass);

void BM_Qt_IdleProcessEvents(benchmark::State& state)
{
    QtApp();
    for (auto _ : state)
        QCoreApplication::processEvents();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Qt_IdleProcessEvents);

void BM_Loop_FullMailBox(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    HostedManager manager;
    auto* receiver = new CountingObject(&manager, kReceiverId);
    UMail::TheMailBox.Clear();
    for (auto _ : state)
    {
        for (int i = 0; i < kMailBoxMessages; ++i)
            receiver->PostMessage(kReceiverId, kMsgId, 0, i);
        for (int i = 0; i < kMailBoxMessages; ++i)
            manager.Process();
    }
    benchmark::DoNotOptimize(receiver->sum);
    state.SetItemsProcessed(state.iterations() * kMailBoxMessages);
}
BENCHMARK(BM_Loop_FullMailBox);

void BM_Qt_PostedEventsDelivered(benchmark::State& state)
{
    QtApp();
    CountingQObject receiver;
    for (auto _ : state)
    {
        for (int i = 0; i < kMailBoxMessages; ++i)
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
    }
    benchmark::DoNotOptimize(receiver.count);
    state.SetItemsProcessed(state.iterations() * kMailBoxMessages);
}
BENCHMARK(BM_Qt_PostedEventsDelivered);
} // namespace
