// A dialog run modally: the publications as it shows, starts and ends, the
// nested loop it asks the message manager for, the OK and Cancel buttons'
// clicks, and the refusal to run before the program set its system state.

#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "TestRootScreen.h"
#include "UBaseDialog.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UDlgInnermsgLoopInfo.h"
#include "UMessage.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The message manager as far as a modal dialog needs it: the system state
// and a nested loop that runs the test's script for the running dialog.
class ModalLoopHost : public UObject
{
public:
    ModalLoopHost() : UObject(nullptr, 0x1000001) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x1001009 && msg->WParam == 9)
        {
            msg->Result = state;
        }
        else if (msg->Message == 0x1001053)
        {
            auto* info = reinterpret_cast<UInnerMsgLoopInfo*>(static_cast<intptr_t>(msg->LParam));
            auto* loop = dynamic_cast<UDlgInnermsgLoopInfo*>(info);
            ASSERT_NE(loop, nullptr);
            log.push_back("loop");
            runningAtStart = !info->ExitMsgLoop();
            if (script)
            {
                script(loop->GetDialog(), info);
            }
        }
    }
    long long state = 1;
    bool runningAtStart = false;
    std::vector<std::string> log;
    std::function<void(UBaseDialog*, UInnerMsgLoopInfo*)> script;
};

// Notes published messages in order, with their lParam.
class PublishedLog : public UObject
{
public:
    explicit PublishedLog(std::vector<std::string>* log) : UObject(nullptr, 0), m_pLog(log)
    {
        SubscribeMessage(0x1000051);
        SubscribeMessage(0x1000052);
        SubscribeMessage(0x1000053);
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "%X", msg->Message);
        m_pLog->push_back(text);
        lParams.push_back(msg->LParam);
    }
    std::vector<long long> lParams;

private:
    std::vector<std::string>* m_pLog;
};

class HookedDialog : public UBaseDialog
{
public:
    HookedDialog(UObject* parent, std::vector<std::string>* log)
        : UBaseDialog(parent, 0x7100, 10, 10, 200, 100, nullptr, false), m_pLog(log)
    {
    }
    void OnBeginInnerMsgLoop() override { m_pLog->push_back("begin"); }
    void OnEndInnerMsgLoop() override { m_pLog->push_back("end"); }
    using UBaseDialog::EndDialog;

private:
    std::vector<std::string>* m_pLog;
};

void Click(UBaseDialog* dialog, UButton* child)
{
    child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
    UMessage idle{};
    dialog->HandleMessage(&idle);
}

// A shown screen that frees its children while it still answers them.
class ModalScreen : public TestRootScreen
{
public:
    ModalScreen() : TestRootScreen(nullptr, 0, 800, 600) {}
    ~ModalScreen() override { ReleaseTree(); }
};

class ModalDialogTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pRoot = new ModalScreen;
        m_pRoot->Show();
    }
    void TearDown() override
    {
        delete m_pRoot;
        MainTaskTest::TearDown();
    }
    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{8192};
    ModalScreen* m_pRoot = nullptr;
};
} // namespace

TEST_F(ModalDialogTest, OkAndCancelButtonsEndTheLoopWithTheirResults)
{
    const struct
    {
        int button;
        unsigned long result;
    } cases[] = {{0x1004001, 0x1004001}, {0x1004002, 0x1004002}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        ModalLoopHost host;
        PublishedLog published(&host.log);
        HookedDialog dialog(m_pRoot, &host.log);
        auto* ok = new UButton(&dialog, 0x1004001, 10, 60, 60, 30);
        auto* cancel = new UButton(&dialog, 0x1004002, 100, 60, 60, 30);
        auto* other = new UButton(&dialog, 0x1004005, 100, 60, 60, 30);
        bool endedByOther = true;
        host.script = [&](UBaseDialog* running, UInnerMsgLoopInfo* info) {
            EXPECT_EQ(running, &dialog);
            // Another child's click changes nothing.
            Click(running, other);
            endedByOther = info->ExitMsgLoop();
            Click(running, c.button == 0x1004001 ? ok : cancel);
            EXPECT_TRUE(info->ExitMsgLoop());
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(host.runningAtStart);
        EXPECT_FALSE(endedByOther);
        EXPECT_EQ(host.log, (std::vector<std::string>{"1000052", "1000051", "begin", "loop", "end", "1000053"}));
        ASSERT_EQ(published.lParams.size(), 3u);
        EXPECT_EQ(published.lParams[0], 0x7100);
        EXPECT_EQ(published.lParams[1], static_cast<long long>(reinterpret_cast<intptr_t>(&dialog)));
        EXPECT_EQ(published.lParams[2], 0x7100);
        EXPECT_FALSE(dialog.IsVisible());
        EXPECT_EQ(dialog.GetResult(), c.result);
    }
}

TEST_F(ModalDialogTest, EndDialogAndAQuittingProgramEndTheLoop)
{
    ModalLoopHost host;
    std::vector<std::string> log;
    HookedDialog dialog(m_pRoot, &log);
    host.script = [&](UBaseDialog*, UInnerMsgLoopInfo*) { dialog.EndDialog(0x4242); };
    EXPECT_EQ(dialog.DoModal(), 0x4242u);
    host.script = [&](UBaseDialog*, UInnerMsgLoopInfo* info) { info->OnQuitMsgLoop(); };
    EXPECT_EQ(dialog.DoModal(), 0x1004002u);
    // A key message passes the base filter.
    UMessage any{};
    any.Message = 0x1000003;
    UDlgInnermsgLoopInfo info(&dialog);
    EXPECT_FALSE(info.FilterMessage(&any));
    // A dialog that is not running has ended.
    EXPECT_TRUE(info.ExitMsgLoop());
}

TEST_F(ModalDialogTest, NoLoopRunsBeforeTheSystemStateIsSet)
{
    ModalLoopHost host;
    host.state = 0;
    PublishedLog published(&host.log);
    std::vector<std::string> hooks;
    HookedDialog dialog(m_pRoot, &hooks);
    EXPECT_EQ(dialog.DoModal(), 0x1004002u);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(ModalDialogTest, ShowPublishesOnceTheDialogIsVisible)
{
    std::vector<std::string> log;
    PublishedLog published(&log);
    HookedDialog dialog(m_pRoot, &log);
    dialog.Show();
    ASSERT_TRUE(dialog.IsVisible());
    dialog.Show();
    EXPECT_EQ(log, std::vector<std::string>{"1000051"});
}
