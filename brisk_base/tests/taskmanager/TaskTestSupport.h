#pragma once

// Shared set-up of the task tests: a fresh manager, hub and id counter for
// every test, a task type file, scripted task classes, a recording observer
// and gates that the test opens.

#include "FileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UInfoHandlerStrategy.h"
#include "UTaskIDCreator.h"
#include "UTaskInfo.h"
#include "UTaskMng.h"
#include "UTaskObject.h"
#include "UTaskStateNotify.h"
#include "UTaskStateObserver.h"
#include "UTaskXMLParser.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Records the conditions of failed checks for the scope (from any thread),
// and suppresses their reports.
class ScopedAssertRecord
{
public:
    ScopedAssertRecord()
    {
        std::lock_guard<std::mutex> hold(Mutex());
        Conditions().clear();
        UException().SetAssertHook(&Hook);
    }
    ~ScopedAssertRecord() { UException().SetAssertHook(nullptr); }
    ScopedAssertRecord(const ScopedAssertRecord&) = delete;
    ScopedAssertRecord& operator=(const ScopedAssertRecord&) = delete;
    std::vector<std::string> Seen()
    {
        std::lock_guard<std::mutex> hold(Mutex());
        return Conditions();
    }

private:
    static bool Hook(const char* condition, const char*, const char*, int)
    {
        std::lock_guard<std::mutex> hold(Mutex());
        Conditions().push_back(condition ? condition : "");
        return false;
    }
    static std::mutex& Mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& Conditions()
    {
        static std::vector<std::string> c;
        return c;
    }
};

// A thread-safe log of what the tasks did.
class EventLog
{
public:
    void Add(const std::string& e)
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Events.push_back(e);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        return m_Events;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Events.clear();
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

// A gate a task thread waits at until the test opens it.
class Gate
{
public:
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        ++m_Arrived;
        m_Cv.notify_all();
        m_Cv.wait(lock, [this] { return m_Open; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Open = true;
        m_Cv.notify_all();
    }
    // Waits (bounded) until n threads have arrived.
    void AwaitArrivals(int n)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        ASSERT_TRUE(m_Cv.wait_for(lock, std::chrono::seconds(20), [&] { return m_Arrived >= n; }))
            << "the task never reached the gate";
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_Open = false;
    int m_Arrived = 0;
};

// A task whose virtual operations are scripted and logged.
class ScriptedTask : public UTaskObject
{
public:
    ScriptedTask(UTaskObject* parent, std::string name, EventLog* log = nullptr)
        : UTaskObject(parent, UDefaultInfoHandlerStartegy::m_pStrategy), m_Name(std::move(name)), m_pLog(log)
    {
    }

    bool Start() override
    {
        Note("start:" + m_Name);
        if (onStart)
            onStart(*this);
        return startResult;
    }
    void End() override
    {
        Note("end:" + m_Name);
        if (onEnd)
            onEnd(*this);
    }
    bool AskCancel() override
    {
        Note("ask:" + m_Name);
        return askCancel;
    }
    bool WaitOtherTask() override
    {
        Note("wait:" + m_Name);
        return true;
    }
    bool NotifyCanceled() override
    {
        Note("canceled:" + m_Name);
        return true;
    }
    bool NotifyRetry() override
    {
        Note("retry:" + m_Name);
        return true;
    }
    bool IsTaskAutoRetry() override { return autoRetry; }
    bool CanBeTaskRun(UTaskObject*) override { return canRun; }
    // A scripted pass: while passesStarted is above 0 the node only notes
    // the pass and stays started.
    void Run(UTaskObject* parent) override
    {
        if (passesStarted > 0)
        {
            --passesStarted;
            Note("pass:" + m_Name);
            SetRunState(UTASK_RUN_STARTED);
            return;
        }
        UTaskObject::Run(parent);
    }

    // Public reach of the protected pass and pretreatment.
    void Pass() { Run(nullptr); }
    void Pretreat()
    {
        Pretreatment();
        PretreatmentEnd();
    }
    void Hub(UTaskStateNotify* hub) { SetTaskNotify(hub); }
    // Gives the node an output record of its own.
    void WithRecord() { SetOutPutInfo(new UTaskInfo(this, GetCreateTime())); }

    const std::string& Name() const { return m_Name; }

    bool startResult = true;
    bool askCancel = false;
    bool autoRetry = false;
    bool canRun = true;
    int passesStarted = 0;
    std::function<void(ScriptedTask&)> onStart;
    std::function<void(ScriptedTask&)> onEnd;

private:
    void Note(const std::string& e)
    {
        if (m_pLog)
            m_pLog->Add(e);
    }
    std::string m_Name;
    EventLog* m_pLog;
};

// Notes every publication of the hub.
class RecordingObserver : public UTaskStateObserver
{
public:
    struct Rec
    {
        int id;
        ENUM_UTASK_STATE state;
        double progress;
    };
    void Update(UTaskInfo* info) override
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        records.push_back({info->GetTaskID(), info->GetTaskState(), info->GetProgress()});
    }
    void UpdateTree(UTaskObject*) override
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        ++trees;
    }
    void UpdateList(ENUM_UTASKMNG_STATE state) override
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        lists.push_back(state);
    }
    std::vector<Rec> Records()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        return records;
    }
    std::vector<ENUM_UTASKMNG_STATE> Lists()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        return lists;
    }
    // The states published for one id, in order.
    std::vector<ENUM_UTASK_STATE> StatesOf(int id)
    {
        std::vector<ENUM_UTASK_STATE> out;
        for (const Rec& r : Records())
            if (r.id == id)
                out.push_back(r.state);
        return out;
    }

    std::mutex m_Mutex;
    std::vector<Rec> records;
    std::vector<ENUM_UTASKMNG_STATE> lists;
    int trees = 0;
};

// Reaches the manager's work list.
class UTaskMngTestAccess
{
public:
    static void PushWork(UTaskObject* task) { UTaskMng::m_pTaskList->PushUnique(task); }
    static size_t WorkListSize() { return UTaskMng::m_pTaskList ? UTaskMng::m_pTaskList->Size() : 0; }
    static void RemoveWork(UTaskObject* task) { UTaskMng::m_pTaskList->Remove(task); }
    // What HasJobNow answers; tests that set it put back false.
    static void SetInWork(bool inWork) { UTaskMng::m_bInWork = inWork; }
};

// Every test starts and ends with no manager, no hub, ids from 2 and a task
// type file that defines a few types.
class TaskTest : public ::testing::Test
{
protected:
    static constexpr const char* kDefaultTypes = "<?xml version=\"1.0\"?>\n"
                                                 "<TaskTypeDefine>\n"
                                                 "  <TaskType TypeName=\"TOP\" ShowLayer=\"1\"/>\n"
                                                 "  <TaskType TypeName=\"TWO\" ShowLayer=\"2\"/>\n"
                                                 "  <TaskType TypeName=\"UTASKINFO_FAKE\" ShowLayer=\"1\"/>\n"
                                                 "</TaskTypeDefine>\n";

    void SetUp() override
    {
        Reset();
        BindTypes(kDefaultTypes);
    }
    void TearDown() override
    {
        Reset();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    static void Reset()
    {
        UTaskMng::ResetForTesting();
        UTaskIDCreator::ResetForTesting();
    }

    // Writes the type file and an envconfig.ini naming it; the parser reads
    // it on its next first use.
    std::string BindTypes(const std::string& xml, bool withKey = true)
    {
        const std::string types = m_Dir / "tasktypes.xml";
        WriteWholeFile(types, xml);
        const std::string ini = m_Dir / "envconfig.ini";
        WriteWholeFile(ini, withKey ? "[CONFIG]\nTASKTYPEDEFINE_PATH=" + types + "\n" : "[CONFIG]\n");
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UTaskXMLParser::ReleaseInstance();
        return types;
    }

    ScopedTempDir m_Dir;
};
