#pragma once

// Recording applicants, contexts and managers for the resource tests. Every
// notice goes into one shared log, so that a test sees the order of
// suspends, resumes, captured and released notices and publications.

#include "KernelTestSupport.h"
#include "ResUserInfo.h"
#include "UMessage.h"
#include "UResManager.h"
#include "UResourceApplicant.h"
#include "UString.h"

#include <cstdio>
#include <string>

constexpr int kManagerId = 0x1000300;

inline std::string Hex(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// A context object; its applicant's notices reach it. Lower-case names.
class Context : public NamedObject
{
public:
    using NamedObject::NamedObject;

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message >= MSG_RES_SUSPENDED && msg->Message <= MSG_RES_RESUMED + 1)
            Note(m_Name + " got " + Hex(msg->Message) + " " + Hex(static_cast<int>(msg->LParam)));
    }
    void OnResCapturedBy(UObject* by, const UString& resource) override
    {
        Note(m_Name + " captured-by " + NameOf(by) + " " + resource.CStr());
    }
    void OnResReleasedBy(UObject* by, const UString& resource) override
    {
        Note(m_Name + " released-by " + NameOf(by) + " " + resource.CStr());
    }
    void HandleMessage(UMessage* msg) override { Note(m_Name + " handles " + Hex(msg->Message)); }
};

// An applicant with a name that notes its notices and then does what the
// base class does.
class TestApplicant : public UResourceApplicant
{
public:
    TestApplicant(UObject* context, std::string name, Names* log, int managerId = kManagerId)
        : UResourceApplicant(context, "TEST"), m_Name(std::move(name)), m_pLog(log)
    {
        m_nResManagerId = managerId;
    }
    TestApplicant(const TestApplicant&) = default;
    TestApplicant& operator=(const TestApplicant&) = default;

    ResourceCaptureResult Capture(int priority) { return OnCaptureRes(ResUserInfo(this, priority)); }
    void Change(int priority) { OnChangeRes(ResUserInfo(this, priority)); }

    void OnSuspend(UResourceApplicant* by, bool flag) override
    {
        if (m_pLog)
            Note("suspend " + Of(by) + (flag ? " 1" : " 0"));
        UResourceApplicant::OnSuspend(by, flag);
    }
    void OnResume(UResourceApplicant* by, bool flag) override
    {
        if (m_pLog)
            Note("resume " + Of(by) + (flag ? " 1" : " 0"));
        UResourceApplicant::OnResume(by, flag);
    }
    void OnResCapturedBy(UObject* by) override
    {
        Note("captured-by " + NameOf(by));
        UResourceApplicant::OnResCapturedBy(by);
    }
    void OnResReleasedBy(UObject* by) override
    {
        Note("released-by " + NameOf(by));
        UResourceApplicant::OnResReleasedBy(by);
    }
    void OnDispatch(UMessage* msg) override { Note("dispatch " + Hex(msg->Message)); }

    const std::string& Name() const { return m_Name; }
    void Mute() { m_pLog = nullptr; }

    static std::string Of(UResourceApplicant* a)
    {
        if (a == nullptr)
            return "null";
        // An applicant being destroyed is no longer a TestApplicant.
        auto* named = dynamic_cast<TestApplicant*>(a);
        return named ? named->m_Name : std::string("?");
    }

private:
    void Note(const std::string& what)
    {
        if (m_pLog)
            m_pLog->push_back(m_Name + " " + what);
    }

    std::string m_Name;
    Names* m_pLog;
};

// A manager that notes the messages it does not know (junior changes and
// releases) and every publication of a user change.
class TestManager : public UResManager
{
public:
    TestManager(int id, Names* log) : UResManager(nullptr, id), m_pLog(log) {}

    void Mute() { m_pLog = nullptr; }

protected:
    void Dispatch(UMessage* msg) override
    {
        if (m_pLog)
            m_pLog->push_back("mgr " + Hex(msg->Message));
    }
    void OnChangeResource(ResUserInfo* info) override
    {
        if (m_pLog && info)
            m_pLog->push_back("mgr change " + TestApplicant::Of(info->m_pApplicant) + " " +
                              std::to_string(info->m_nPriority));
    }
    void UserChanged() override
    {
        if (m_pLog)
            m_pLog->push_back("pub");
        UResManager::UserChanged();
    }

    Names* m_pLog;
};

// Hears the publications of a user change.
class UserChangedListener : public UObject
{
public:
    UserChangedListener() : UObject(nullptr, 0) { SubscribeMessage(MSG_RES_USER_CHANGED); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_RES_USER_CHANGED && msg->WParam == 0 && msg->LParam == 0)
            ++heard;
    }
    int heard = 0;
};
