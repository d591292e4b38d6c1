#include "UAbstractSelectionPromptStrategy.h"
#include "UChildMessage.h"
#include "UCopyRightCtrl.h"
#include "UMessage.h"
#include "URectView.h"
#include "USelectionPromptManager.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int MSG_CHAR = 0x1000003;
constexpr int MSG_TEXT = 0x100101E;
constexpr char kSequence[] = "QZ5170qz##%@";

// Counts the message boxes shown.
class CountingPrompt : public UAbstractSelectionPromptStrategy
{
public:
    explicit CountingPrompt(int* shown) : m_pShown(shown) {}
    void RunMessagePrompt(const char*, const char*) override { ++*m_pShown; }
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return false; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}

private:
    int* m_pShown;
};

// A focusable view that notes the focus it gets and loses and the
// characters that reach it.
class FocusView : public URectView
{
public:
    FocusView(UObject* parent, std::string name, std::vector<std::string>* log, int x)
        : URectView(parent, 0, x, 0, 10, 10), m_Name(std::move(name)), m_pLog(log)
    {
        SetFocusEnable(true);
    }
    void ReceiveFocus(int type) override
    {
        m_pLog->push_back("+" + m_Name);
        URectView::ReceiveFocus(type);
    }
    void LoseFocus() override
    {
        m_pLog->push_back("-" + m_Name);
        URectView::LoseFocus();
    }
    void ProcessCharMsg(UMessage* msg) override
    {
        if (msg->Message == MSG_CHAR)
            chars += static_cast<char>(msg->LParam & 0xFF);
        else
            chars += reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
    }
    std::string chars;

private:
    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

class FocusRootTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new CountingPrompt(&m_Boxes));
        m_pScreen = std::make_unique<TestMainScreen>();
        m_pScreen->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        MainTaskTest::TearDown();
    }

    // Children a, b, c in creation order, which is the focus order.
    std::vector<FocusView*> MakeViews(int n)
    {
        std::vector<FocusView*> views;
        for (int i = 0; i < n; ++i)
        {
            views.push_back(new FocusView(m_pScreen.get(), std::string(1, static_cast<char>('a' + i)), &m_Log, i * 20));
            views.back()->Show();
        }
        return views;
    }
    void Char(char c)
    {
        UMessage msg{};
        msg.Message = MSG_CHAR;
        msg.LParam = static_cast<unsigned char>(c);
        m_pScreen->ProcessCharMsg(&msg);
    }
    void Text(const char* text)
    {
        UMessage msg{};
        msg.Message = MSG_TEXT;
        msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(text));
        m_pScreen->ProcessCharMsg(&msg);
    }
    void Chars(const std::string& text)
    {
        for (char c : text)
            Char(c);
    }

    ScopedClipRectPool m_Pool{4096};
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::vector<std::string> m_Log;
    int m_Boxes = 0;
};
} // namespace

TEST_F(FocusRootTest, TabMovesForwardAndWrapsFromTheLastChild)
{
    std::vector<FocusView*> v = MakeViews(3);
    ASSERT_TRUE(v[0]->RequestFocus());
    m_Log.clear();
    const char* expected[] = {"b", "c", "a", "b"};
    for (const char* name : expected)
    {
        SCOPED_TRACE(name);
        m_pScreen->GetFocus()->RequestToParent(REQ_TAB, 0);
        ASSERT_NE(m_pScreen->GetFocus(), nullptr);
        EXPECT_EQ(static_cast<FocusView*>(m_pScreen->GetFocus()), v[static_cast<size_t>(name[0] - 'a')]);
        EXPECT_TRUE(m_pScreen->GetFocus()->IsFocusActive());
    }
    EXPECT_EQ(m_Log, (std::vector<std::string>{"-a", "+b", "-b", "+c", "-c", "+a", "-a", "+b"}));
}

TEST_F(FocusRootTest, ShiftTabMovesBackAndClearsTheFocusAtTheFirstChild)
{
    std::vector<FocusView*> v = MakeViews(3);
    ASSERT_TRUE(v[2]->RequestFocus());
    m_Log.clear();
    v[2]->RequestToParent(REQ_SHIFT_TAB, 0);
    EXPECT_EQ(m_pScreen->GetFocus(), v[1]);
    v[1]->RequestToParent(REQ_SHIFT_TAB, 0);
    EXPECT_EQ(m_pScreen->GetFocus(), v[0]);
    v[0]->RequestToParent(REQ_SHIFT_TAB, 0);
    EXPECT_EQ(m_pScreen->GetFocus(), nullptr);
    EXPECT_FALSE(v[0]->IsFocusActive());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"-c", "+b", "-b", "+a", "-a"}));
}

TEST_F(FocusRootTest, TabIntoAContainerFocusesItsFirstEndPoint)
{
    std::vector<FocusView*> v = MakeViews(1);
    auto* box = new FocusView(m_pScreen.get(), "box", &m_Log, 100);
    box->SetCanBeFocusTerminal(false);
    auto* inner1 = new FocusView(box, "i1", &m_Log, 0);
    auto* inner2 = new FocusView(box, "i2", &m_Log, 5);
    box->Show();
    ASSERT_TRUE(v[0]->RequestFocus());
    m_Log.clear();
    v[0]->RequestToParent(REQ_TAB, 0);
    EXPECT_EQ(m_pScreen->GetFocus(), box);
    EXPECT_EQ(m_pScreen->GetFocusChild(true), inner1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"-a", "+box", "+i1"}));
    (void)inner2;
}

TEST_F(FocusRootTest, CaptureRequestsHandTheFocusToFocusObjectsOnly)
{
    std::vector<FocusView*> v = MakeViews(3);
    v[2]->SetFocusEnable(false);
    v[1]->Hide();
    struct Case
    {
        FocusView* asking;
        FocusView* focus;
    };
    const Case cases[] = {{v[0], v[0]}, {v[2], nullptr}, {v[0], v[0]}, {v[1], nullptr}};
    for (const Case& c : cases)
    {
        UChildMessage request{0, REQ_CAPTURE_FOCUS, 0, static_cast<long long>(reinterpret_cast<intptr_t>(c.asking)), 0};
        m_pScreen->OnReqCaptureFocus(&request);
        EXPECT_EQ(m_pScreen->GetFocus(), c.focus);
        EXPECT_EQ(v[0]->IsFocusActive(), c.focus == v[0]);
    }
}

TEST_F(FocusRootTest, RequestsWithoutFocusOrAskingObjectAreReported)
{
    MakeViews(2);
    ScopedAssertRecorder asserts;
    UChildMessage tab{0, REQ_TAB, 0, 0, 0};
    m_pScreen->OnReqTab(&tab);
    UChildMessage back{0, REQ_SHIFT_TAB, 0, 0, 0};
    m_pScreen->OnReqShiftTab(&back);
    UChildMessage capture{0, REQ_CAPTURE_FOCUS, 0, 0, 0};
    m_pScreen->OnReqCaptureFocus(&capture);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"GetFocus()", "GetFocus()", "c_msg->LParam && IsFocusActive()"}));
    EXPECT_EQ(m_pScreen->GetFocus(), nullptr);
}

TEST_F(FocusRootTest, CharactersAndTextsReachTheFocusedObject)
{
    std::vector<FocusView*> v = MakeViews(2);
    Char('x'); // no focus: dropped
    ASSERT_TRUE(v[1]->RequestFocus());
    Char('a');
    Char('\n');
    Text("bc");
    EXPECT_EQ(v[1]->chars, "a\nbc");
    EXPECT_EQ(v[0]->chars, "");
}

TEST_F(FocusRootTest, TheKeySequenceOpensTheAboutBoxOncePerCompleteMatch)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<bool, std::string>> input; // true: one text message
        int boxes;
    };
    const std::string seq = kSequence;
    const Case cases[] = {
        {"char by char", {{false, seq}}, 1},
        {"one text", {{true, seq}}, 1},
        {"split across messages", {{true, "QZ51"}, {false, "70"}, {true, "qz##%@"}}, 1},
        {"twice", {{true, seq + seq}}, 2},
        {"wrong middle char", {{false, "QZ5171qz##%@"}}, 0},
        {"restart after a mismatch", {{false, "QZ5QZ5170qz##%@"}}, 1},
        {"mismatch on the first char again", {{false, "QQZ5170qz##%@"}}, 1},
        {"non-printables ignored", {{false, "QZ51\x01" "70qz\x7f##%@"}}, 1},
        {"a prefix only", {{false, "QZ5170qz##%"}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UCopyRightCtrl control(kSequence);
        m_Boxes = 0;
        for (const auto& [asText, text] : c.input)
        {
            if (asText)
                control.OnText(text.c_str());
            else
                for (char ch : text)
                    control.OnChar(ch);
        }
        EXPECT_EQ(m_Boxes, c.boxes);
    }
}

TEST_F(FocusRootTest, TheScreenWatchesTheSequenceAndStillPassesEveryCharacterOn)
{
    std::vector<FocusView*> v = MakeViews(1);
    ASSERT_TRUE(v[0]->RequestFocus());
    Chars("QZ51");
    Text("70qz##%@");
    EXPECT_EQ(m_Boxes, 1);
    EXPECT_EQ(v[0]->chars, kSequence);
}

TEST_F(FocusRootTest, AnEmptySequenceIsReportedAndNeverMatches)
{
    ScopedAssertRecorder asserts;
    UCopyRightCtrl control("");
    control.OnText("abc");
    control.OnChar('a');
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(m_Boxes, 0);
}
