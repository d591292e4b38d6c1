#pragma once

// A message manager (object 0x1000001) for tests of modal dialogs: the
// system state is 1, the loop never sleeps, and at the start of every pass
// of a dialog's inner loop the next step of the test's script runs on the
// topmost open dialog (press a button, type into the focused field, post
// or publish a message, or anything else). A dialog still open when the
// script has run out is cancelled after a bounded number of idle passes, so
// a broken dialog fails its test instead of hanging it.

#include "UBaseDialog.h"
#include "UChildMessage.h"
#include "UDlgInnermsgLoopInfo.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ModalDriver : public UMsgManager
{
public:
    using Step = std::function<void(UBaseDialog*)>;
    static constexpr int kId = 0x1000001;
    static constexpr int kMsgKey = 0x1000003;
    // Passes a dialog may idle after the script ran out.
    static constexpr int kIdlePassLimit = 200;

    ModalDriver() : UMsgManager(nullptr, kId, false) { SetSysState(static_cast<SYSTEM_STATE>(1)); }

    ModalDriver& Then(Step step)
    {
        m_Steps.push_back(std::move(step));
        return *this;
    }

    // The child with the id mails its dialog a click, as a pressed button
    // does; the dialog takes its mail at once.
    static Step Press(int childId)
    {
        return [childId](UBaseDialog* dialog) {
            auto* child = dynamic_cast<UWidget*>(dialog->ChildWithId(childId));
            ASSERT_NE(child, nullptr) << "no child " << std::hex << childId;
            child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
            UMessage idle{};
            dialog->HandleMessage(&idle);
        };
    }
    // One key message per character (modifier word in the high half).
    static Step Key(long long code, long long modifiers = 0)
    {
        return [code, modifiers](UBaseDialog* dialog) {
            UMessage key{};
            key.Message = kMsgKey;
            key.LParam = (modifiers << 32) | (code & 0xFFFFFFFFLL);
            dialog->ProcessCharMsg(&key);
        };
    }
    static Step Type(std::string text)
    {
        return [text](UBaseDialog* dialog) {
            for (unsigned char c : text)
                Key(c)(dialog);
        };
    }
    static Step Post(int receiver, int message, short wParam = 0, long long lParam = 0)
    {
        return [=](UBaseDialog* dialog) { dialog->PostMessage(receiver, message, wParam, lParam); };
    }
    static Step Publish(int message, short wParam = 0, long long lParam = 0)
    {
        return [=](UBaseDialog* dialog) { dialog->PublishMessage(message, wParam, lParam); };
    }

    using UMsgManager::SetSysState;

    UBaseDialog* Topmost() const { return m_Open.empty() ? nullptr : m_Open.back(); }
    // Every dialog whose loop ended, in order.
    const std::vector<UBaseDialog*>& Ended() const { return m_Ended; }
    bool ScriptDone() const { return m_Steps.empty(); }

    void InnerMsgLoop(UInnerMsgLoopInfo* info) override
    {
        auto* loop = dynamic_cast<UDlgInnermsgLoopInfo*>(info);
        m_Open.push_back(loop != nullptr ? loop->GetDialog() : nullptr);
        UMsgManager::InnerMsgLoop(info);
        m_Ended.push_back(m_Open.back());
        m_Open.pop_back();
    }
    void NotifyActive() override
    {
        UBaseDialog* top = Topmost();
        if (top == nullptr)
            return;
        if (!m_Steps.empty())
        {
            m_Idle = 0;
            Step step = std::move(m_Steps.front());
            m_Steps.pop_front();
            step(top);
            return;
        }
        if (++m_Idle > kIdlePassLimit)
        {
            ADD_FAILURE() << "a dialog stayed open after the script ran out";
            m_Idle = 0;
            top->OnCancel();
        }
    }
    // Notes the dialog open when a system reset is carried out.
    void ResetSystem() override { openAtReset.push_back(Topmost()); }
    bool SetSuspending(bool suspend) override { return suspend; }
    void ThirdPartyMsgProcessWork() override {}

    std::vector<UBaseDialog*> openAtReset;

private:
    std::deque<Step> m_Steps;
    std::vector<UBaseDialog*> m_Open;
    std::vector<UBaseDialog*> m_Ended;
    int m_Idle = 0;
};
