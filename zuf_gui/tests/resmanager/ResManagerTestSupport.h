#pragma once

// Contexts, applicants and a recording UI centre for the tests of the input
// resource managers.

#include "MultiEncoderResUserInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UResourceApplicant.h"
#include "UUiQueue.h"

#include "KernelTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// The test's thread is the main task; the UI queues, which the track-ball
// manager fills, start and end empty.
class InputResourceTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UUiQueue::Clear();
    }
    void TearDown() override
    {
        UUiQueue::Clear();
        MainTaskTest::TearDown();
    }
};

// Takes every event of the first UI queue, oldest first.
inline std::vector<UStandardUi> TakeUiEvents()
{
    std::vector<UStandardUi> events;
    UStandardUi ui{};
    while (UUiQueue::GetUi1(&ui))
        events.push_back(ui);
    return events;
}

// A context object. The input it is handed is kept; the notices of losing
// and regaining the resource go to the shared log as "<name> suspended" /
// "<name> resumed" (with " junior" for the forms a senior passes on), each
// checked to come from the manager the context was made for.
class InputContext : public UObject
{
public:
    InputContext(int id, std::string name, std::vector<std::string>* log, int managerId)
        : UObject(nullptr, id), m_Name(std::move(name)), m_pLog(log), m_nManagerId(managerId)
    {
    }

    void HandleMessage(UMessage* msg) override { inputs.push_back(*msg); }
    void HandleSyncMessage(UMessage* msg) override
    {
        const char* what = nullptr;
        switch (msg->Message)
        {
        case MSG_RES_SUSPENDED: what = " suspended"; break;
        case MSG_RES_SUSPENDED + 1: what = " suspended junior"; break;
        case MSG_RES_RESUMED: what = " resumed"; break;
        case MSG_RES_RESUMED + 1: what = " resumed junior"; break;
        default: return;
        }
        std::string line = m_Name + what;
        if (msg->LParam != m_nManagerId || msg->WParam != 0)
            line += " (wrong manager or wParam)";
        m_pLog->push_back(line);
    }

    const std::string& Name() const { return m_Name; }
    std::vector<UMessage> inputs;

private:
    std::string m_Name;
    std::vector<std::string>* m_pLog;
    int m_nManagerId;
};

// An encoder applicant as a control makes one: it captures with a
// multi-encoder request and hands what it is given to its context.
class EncoderApplicant : public UResourceApplicant
{
public:
    EncoderApplicant(UObject* context, int managerId) : UResourceApplicant(context, "MULTIENCODER")
    {
        m_nResManagerId = managerId;
    }

    // The request owns the two strategies; the manager keeps clones.
    ResourceCaptureResult Capture(int priority, UMultiEncoderAcceleratorstrategy* accelerator = nullptr,
                                  UMultiEncoderDispatchStrategy* filter = nullptr)
    {
        MultiEncoderResUserInfo request;
        request.m_pApplicant = this;
        request.m_nPriority = priority;
        request.m_pAccelerator = accelerator;
        request.m_pDispatchStrategy = filter;
        return OnCaptureRes(request);
    }
    void OnDispatch(UMessage* msg) override { HandleMessage(msg); }
};

// Stands at the UI centre's id and notes each enable request of a function:
// "disable <id>" or "enable <id>".
class RecordingUiCentre : public UObject
{
public:
    static constexpr int kId = 0x1000002;
    RecordingUiCentre() : UObject(nullptr, kId) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 0x1001022)
            return;
        std::string line = msg->WParam == 1 ? "disable " : msg->WParam == 0 ? "enable " : "wparam? ";
        line += std::to_string(msg->LParam);
        requests.push_back(line);
    }

    std::vector<std::string> requests;
};
