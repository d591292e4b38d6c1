// The tool bar: its button list (equal keys counted, insertion places,
// removal), the descriptions that make its buttons, its messages and child
// requests, the vertical layout, the function button brought into view,
// and the trace line of an added button.

#include "ToolBarTestSupport.h"

#include "UChildMessage.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonSpec.h"
#include "USinglePtn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Opens the bar's protected making of buttons to the tests.
class ProbeBar : public UToolBar
{
public:
    using UToolBar::UToolBar;
    using UToolBar::CreateButton;
};

UToolButton* MadeBy(UToolButtonSpec& spec, ProbeBar& bar)
{
    return bar.CreateButton(&spec);
}
} // namespace

TEST_F(ToolBarTest, EqualKeysAreCountedAndRemovedCountByCount)
{
    UToolBar bar(m_pParent, kBarId, 0, 0, 200, 40, 32, 32, 4, 4, 0, 0);
    bar.InsertButton(Button(5), -1);
    bar.InsertButton(Button(6), -1);
    bar.InsertButton(Button(5), 0);
    ASSERT_EQ(Ids(bar), (std::vector<int>{5, 6}));
    EXPECT_EQ(bar.GetButtons()[0]->GetCount(), 2);
    EXPECT_EQ(bar.GetButtons()[0]->Parent(), &bar);
    EXPECT_TRUE(bar.NeedRelayout());

    EXPECT_FALSE(bar.RemoveButton(5));
    EXPECT_EQ(Ids(bar), (std::vector<int>{5, 6}));
    EXPECT_TRUE(bar.RemoveButton(5));
    EXPECT_EQ(Ids(bar), (std::vector<int>{6}));
    EXPECT_FALSE(bar.RemoveButton(99));
    bar.Clear();
    EXPECT_TRUE(bar.GetButtons().empty());
}

TEST_F(ToolBarTest, AddMessagesAppendOrInsertAndTraceTheButton)
{
    UToolBar bar(m_pParent, kBarId, 0, 0, 400, 40, 32, 32, 4, 4, 0, 0);
    bar.SetMaxSize(400, 40);
    for (int id : {1, 2, 3})
        bar.InsertButton(Button(id), -1);
    UToolButtonSpec appended(4, "Tool_A", "A", 0);
    UToolButtonSpec third(5, "Tool_B", nullptr, 0);
    testing::internal::CaptureStdout();
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, Ptr(&appended));
    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 2, Ptr(&third));
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Ids(bar), (std::vector<int>{1, 2, 5, 3, 4}));
    char expected[128];
    std::snprintf(expected, sizeof expected, "OnMsgAddButton:  %p\nOnMsgAddButton:  %p\n",
                  static_cast<void*>(bar.GetButtons()[4]), static_cast<void*>(bar.GetButtons()[2]));
    EXPECT_EQ(trace, expected);

    // The description dresses the button: picture, tip, mask colours.
    UToolButton* added = bar.GetButtons()[4];
    EXPECT_STREQ(added->GetPicName(), "Tool_A");
    EXPECT_STREQ(added->TipText(), "A");
    EXPECT_EQ(added->GetMaskColor(UWidget::STATE_SINK), 0x10101u);
    EXPECT_EQ(added->GetHeight(), 32);

    Send(&bar, UToolBar::MSG_ADD_TOOLBUTTON, 0, 0);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"spec"}));
}

TEST_F(ToolBarTest, ButtonsTakeTheDescriptionsOwnSizeOrTheBars)
{
    ProbeBar bar(m_pParent, kBarId, 0, 0, 200, 40, 36, 28, 4, 4, 7, 8);
    EXPECT_EQ(bar.GetExtra1(), 7);
    EXPECT_EQ(bar.GetExtra2(), 8);
    UToolButtonSpec spec(9, nullptr, nullptr, 0);
    std::unique_ptr<UToolButton> standard(MadeBy(spec, bar));
    EXPECT_EQ(standard->GetWidth(), 36);
    EXPECT_EQ(standard->GetHeight(), 28);
    EXPECT_EQ(standard->GetPicName(), nullptr);
    standard.reset();
    spec.SetButtonSize(30, 20);
    std::unique_ptr<UToolButton> own(MadeBy(spec, bar));
    EXPECT_EQ(own->GetWidth(), 30);
    EXPECT_EQ(own->GetHeight(), 20);
    EXPECT_TRUE(Checks().empty());

    // A description asked for its own size without one reports it.
    UToolButtonSpec sizeless(10, nullptr, nullptr, 0);
    std::unique_ptr<UToolButton> odd(sizeless.CreateToolButton());
    EXPECT_EQ(Checks(), (std::vector<std::string>{"mBtnWidth!=0 && mBtnHeight!=0"}));
    EXPECT_EQ(sizeless.CreateExpandedCompatibleButton(10, 10), nullptr);
    EXPECT_EQ(sizeless.GetType(), SPEC_TOOL_BUTTON);
    EXPECT_TRUE(sizeless.CanBeAddToolBar());
    std::unique_ptr<UAbstractToolButtonSpec> copy(spec.Clone());
    auto* plain = dynamic_cast<UToolButtonSpec*>(copy.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetWidth(), 30);
    EXPECT_FALSE(plain->HasTip());
}

TEST_F(ToolBarTest, AVerticalBarStacksButtonsUntilItsHeight)
{
    UToolBar bar(m_pParent, kBarId, 0, 0, 48, 100, 40, 40, 4, 4, 0, 0);
    bar.SetHorizontal(false);
    for (int id : {1, 2, 3})
        bar.InsertButton(Button(id, 40, 40), -1);
    bar.Refresh();
    std::vector<int> ys;
    for (UToolButton* b : bar.GetButtons())
    {
        UPoint at;
        b->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 4);
        ys.push_back(at.GetY());
    }
    EXPECT_EQ(ys, (std::vector<int>{0, 40, 80}));
    EXPECT_EQ(bar.GetLastVisibleIndex(), -1);
    EXPECT_EQ(bar.GetCornerLongRadius(), 10);
    bar.InsertButton(Button(4, 40, 40), -1);
    bar.Refresh();
    EXPECT_EQ(bar.GetLastVisibleIndex(), 3);
    EXPECT_EQ(bar.GetHeight(), 100);
}

TEST_F(ToolBarTest, AFunctionsButtonIsBroughtForwardUntilShown)
{
    for (int f = 0; f < 6; ++f)
        m_Lib.Add(600 + f, ScopedMenuFuncLibrary::CmdFunc, "F");
    // One row with room for three buttons beside the control button.
    UToolBar bar(m_pParent, kBarId, 900, 700, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetMaxSize(160, 40);
    for (int f = 0; f < 6; ++f)
    {
        auto* b = new UFuncToolButton(nullptr, 0x7200 + f, 0, 0, 32, 32);
        b->SetFuncId(600 + f);
        bar.InsertButton(b, -1);
    }
    bar.InsertButton(Button(0x7300), 1);
    bar.Show();
    bar.Refresh();
    ASSERT_EQ(bar.GetLastVisibleIndex(), 2);
    const std::vector<int> before = Ids(bar);

    Send(&bar, UToolBar::MSG_SHOW_FUNC_BUTTON, 0, -10);
    Send(&bar, UToolBar::MSG_SHOW_FUNC_BUTTON, 0, 600);
    EXPECT_EQ(Ids(bar), before);

    Send(&bar, UToolBar::MSG_SHOW_FUNC_BUTTON, 0, 604);
    EXPECT_EQ(Ids(bar), (std::vector<int>{0x7200, 0x7300, 0x7204, 0x7201, 0x7202, 0x7203, 0x7205}));
    EXPECT_TRUE(bar.GetButtons()[2]->IsVisible());
    EXPECT_EQ(bar.GetLastVisibleIndex(), 2);
}

TEST_F(ToolBarTest, MessagesSetClearModifyAndAnswer)
{
    UToolBar bar(m_pParent, kBarId, 300, 200, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetMaxSize(400, 40);
    UToolButtonSpec a(1, "A", "tip A", 0);
    UToolButtonSpec b(2, "B", "tip B", 0);
    a.SetButtonSize(32, 32);
    b.SetButtonSize(40, 32);
    std::vector<UToolButtonSpec*> specs{&a, &b};
    Send(&bar, UToolBar::MSG_SET_ALL_BUTTONS, 0, Ptr(&specs));
    EXPECT_EQ(Ids(bar), (std::vector<int>{1, 2}));
    EXPECT_EQ(bar.GetLastVisibleIndex(), 1);
    Send(&bar, UToolBar::MSG_SET_ALL_BUTTONS, 0, Ptr(&specs));
    EXPECT_EQ(Ids(bar), (std::vector<int>{1, 2}));
    EXPECT_EQ(bar.GetButtons()[0]->GetCount(), 1);

    UToolBar::ModifyImageRecord image{"B2", 2};
    Send(&bar, UToolBar::MSG_MODIFY_BUTTON_IMAGE, 0, Ptr(&image));
    EXPECT_STREQ(bar.GetButtons()[1]->GetPicName(), "B2");
    UToolBar::ModifyImageRecord unnamed{nullptr, 2};
    Send(&bar, UToolBar::MSG_MODIFY_BUTTON_IMAGE, 0, Ptr(&unnamed));
    EXPECT_STREQ(bar.GetButtons()[1]->GetPicName(), "B2");
    UToolButtonSpec retip(1, nullptr, "new tip", 0);
    Send(&bar, UToolBar::MSG_MODIFY_BUTTON_TIP, 0, Ptr(&retip));
    EXPECT_STREQ(bar.GetButtons()[0]->TipText(), "new tip");

    EXPECT_EQ(Send(&bar, UToolBar::MSG_QUERY_Y, 0, 0), bar.GetPosi()->GetY());
    Send(&bar, UToolBar::MSG_REMOVE_TOOLBUTTON, 0, 1);
    EXPECT_EQ(Ids(bar), (std::vector<int>{2}));
    Send(&bar, UToolBar::MSG_RELEASE, 0, 0);
    EXPECT_TRUE(bar.GetButtons().empty());
    bar.InsertButton(Button(3), -1);
    Send(&bar, UToolBar::MSG_CLEAR, 0, 0);
    EXPECT_TRUE(bar.GetButtons().empty());
    EXPECT_TRUE(Checks().empty());
    Send(&bar, UToolBar::MSG_SET_ALL_BUTTONS, 0, 0);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"specs"}));
}

TEST_F(ToolBarTest, TipsFollowTheMouseAcrossTheButtons)
{
    UToolBar bar(m_pParent, kBarId, 0, 0, 200, 40, 32, 32, 4, 4, 0, 0);
    bar.InsertButton(Button(1), -1);
    UToolButton* first = bar.GetButtons()[0];
    EXPECT_EQ(first->RequestToParent(UWidget::REQ_TIP_AT_ONCE, 0), 0);
    first->RequestToParent(UWidget::REQ_TIP_SHOWN, 1);
    EXPECT_EQ(first->RequestToParent(UWidget::REQ_TIP_AT_ONCE, 0), 1);
    bar.OnMouseOut();
    EXPECT_EQ(first->RequestToParent(UWidget::REQ_TIP_AT_ONCE, 0), 0);
    // A click mail is not a plain bar's business.
    UChildMessage click{1, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    bar.HandleChildMessage(&click);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"false"}));
}

TEST_F(ToolBarTest, AButtonChangingSizeRelaysTheBar)
{
    UToolBar bar(m_pParent, kBarId, 500, 300, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetMaxSize(400, 40);
    bar.InsertButton(Button(1), -1);
    bar.Refresh();
    EXPECT_EQ(bar.GetWidth(), 40);
    UToolButton* b = bar.GetButtons()[0];
    b->SetWidth(60);
    b->RequestToParent(UToolBar::REQ_CHILD_SIZE_CHANGED, 0);
    EXPECT_EQ(bar.GetWidth(), 68);
}

TEST_F(ToolBarTest, APatternSitsCentredAndFollowsTheEnableState)
{
    UToolButton button(m_pParent, 1, 0, 0, 40, 30);
    EXPECT_FALSE(button.IsFocusEnabled());
    EXPECT_TRUE(button.IsTipOn());
    EXPECT_EQ(button.GetCount(), 1);
    const short bits[] = {0, 0, 0, 0, 0, 0, 8, 10, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF,
                          0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF};
    button.SetPtn(bits);
    ASSERT_NE(button.GetPtn(), nullptr);
    UPoint at;
    button.GetPtn()->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), 10);
    EXPECT_EQ(button.GetPtn()->GetWidth(), 8);
    button.SetEnable(false);
    EXPECT_TRUE(button.IsDisabled());
    button.SetPtn(nullptr);
    EXPECT_EQ(button.GetPtn(), nullptr);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"bmp"}));
}
