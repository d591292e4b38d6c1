// The group widget and the small layout widgets: the group's state from
// its items, the caption that shows the title, the tag request, items
// built from descriptions; colour setters that repaint only on a change;
// the function-pan button that ignores taps in edit mode; the line colour
// and the layout panel that places nothing.

#include "UAutoLayoutPanel.h"
#include "UBgColorChangableMultiText.h"
#include "UColorChangableMultiText.h"
#include "UGroupWidgetContainer.h"
#include "UTouchPadGroupWidget.h"
#include "UTouchPadLineWidget.h"
#include "UTouchpadFuncPanButton.h"

#include "RecordingParentWidget.h"
#include "ScopedMenuFuncLibrary.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"
#include "UiQueueReader.h"

#include "UChildMessage.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadButton.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kPanMsgDown = 0x1001035;
constexpr int kPanMsgUp = 0x1001036;

// Counts the repaint requests a colour setter makes.
template <class Base> class RepaintCounting : public Base
{
public:
    using Base::Base;
    void InvalidateRegion(const URegion* region) override
    {
        ++repaints;
        Base::InvalidateRegion(region);
    }
    int repaints = 0;
};

class GroupWidgetsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    RecordingParentWidget* page = nullptr;
};
} // namespace

// No items, or only disabled ones: disabled; one enabled item: enabled.
TEST_F(GroupWidgetsTest, GroupStateFollowsItsItems)
{
    UTouchPadGroupWidget group(page, 0, 0, 0, 200, 100);
    EXPECT_EQ(group.GetType(), 213);
    EXPECT_EQ(group.GetWidgetState(), UWidget::STATE_DISABLE);
    EXPECT_FALSE(group.HasItems());
    UTouchPadButton first(page, 0, 0, 20, 40, 40);
    UTouchPadButton second(page, 0, 50, 20, 40, 40);
    first.SetEnable(false);
    second.SetEnable(false);
    second.SetCanBeVisible(false);
    group.AddItem(&first);
    group.AddItem(&second);
    EXPECT_TRUE(group.HasItems());
    EXPECT_TRUE(second.GetCanBeVisible());
    EXPECT_EQ(group.GetWidgetState(), UWidget::STATE_DISABLE);
    second.SetEnable(true);
    EXPECT_EQ(group.GetWidgetState(), UWidget::STATE_NORMAL);
    EXPECT_EQ(group.GetItems(), (std::vector<UWidget*>{&first, &second}));
}

// The caption label and the title stay hidden until a caption that is
// not empty is set; the "caption" property sets it too. The container
// stands hidden on the group's parent with the group's rectangle.
TEST_F(GroupWidgetsTest, CaptionShowsTheTitle)
{
    UTouchPadGroupWidget group(page, 0, 10, 20, 180, 90);
    UColorChangableWidget* label = group.GetCaptionLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetCanBeVisible());
    group.SetCaption("");
    group.SetCaption(static_cast<const char*>(nullptr));
    EXPECT_FALSE(label->GetCanBeVisible());
    if (group.GetTitleWidget() != nullptr)
    {
        EXPECT_FALSE(group.GetTitleWidget()->GetCanBeVisible());
    }
    group.SetCaption(UString("Volume"));
    EXPECT_TRUE(label->GetCanBeVisible());
    EXPECT_STREQ(label->GetCaption(), "Volume");
    if (group.GetTitleWidget() != nullptr)
    {
        EXPECT_TRUE(group.GetTitleWidget()->GetCanBeVisible());
    }
    EXPECT_EQ(label->GetFgColor(), 0xFF787878u);

    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString("UTouchPadGroupWidget");
    info.m_specialProperties.emplace_back(UString("caption"), UString("Depth"));
    EXPECT_FALSE(group.ApplyWidgetInfo(info, nullptr));
    EXPECT_STREQ(label->GetCaption(), "Depth");

    UGroupWidgetContainer* container = group.GetGroupContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Parent(), static_cast<UObjectData*>(page));
    EXPECT_EQ(container->GetType(), 165);
    EXPECT_FALSE(container->GetCanBeVisible());
    EXPECT_EQ(container->GetBgColor(), 0x010101u);
    UPoint at;
    container->GetRelativePosi(at);
    EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), container->GetWidth(), container->GetHeight()}),
              (std::vector<int>{10, 20, 180, 90}));
}

// With the skin's title icon the caption row starts after it and the
// icon shows with the caption; without it there is no title widget.
TEST_F(GroupWidgetsTest, TitleIconFromTheSkin)
{
    {
        SkinIconFolder icons;
        ASSERT_NE(icons.Add("TouchPanel_Title", 24, 20), nullptr);
        UTouchPadGroupWidget group(page, 0, 0, 0, 180, 90);
        UWidget* title = group.GetTitleWidget();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetWidth(), 24);
        EXPECT_EQ(title->GetHeight(), 20);
        EXPECT_FALSE(title->GetCanBeVisible());
        UPoint at;
        group.GetCaptionLabel()->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 24);
        EXPECT_EQ(group.GetCaptionLabel()->GetWidth(), 180 - 24);
        EXPECT_GE(group.GetCaptionLabel()->GetHeight(), 20);
        group.SetCaption("Gain");
        EXPECT_TRUE(title->GetCanBeVisible());
    }
    SkinIconFolder none;
    UTouchPadGroupWidget bare(page, 0, 0, 0, 180, 90);
    EXPECT_EQ(bare.GetTitleWidget(), nullptr);
    UPoint at;
    bare.GetCaptionLabel()->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 0);
    EXPECT_EQ(bare.GetCaptionLabel()->GetWidth(), 180);
}

// 0x10020AE: the tag text when there is one, the result untouched without;
// the chain request 0x10020AC goes on to the parent.
TEST_F(GroupWidgetsTest, TagRequest)
{
    UTouchPadGroupWidget group(page, 0, 0, 0, 200, 100);
    UChildMessage empty{0, UTouchPadGroupWidget::REQ_TAG_NAME, 0, 0, -5};
    group.HandleChildRequest(&empty);
    EXPECT_EQ(empty.Result, -5);
    group.SetTagName("Group:Depth");
    EXPECT_EQ(group.GetTagName(), "Group:Depth");
    UChildMessage named{0, UTouchPadGroupWidget::REQ_TAG_NAME, 0, 0, -5};
    group.HandleChildRequest(&named);
    ASSERT_NE(named.Result, -5);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(named.Result)), "Group:Depth");
    UChildMessage chain{0, 0x10020AC, 0, 0, 0};
    group.HandleChildRequest(&chain);
    EXPECT_EQ(page->EventsOf(0x10020AC).size(), 1u);
    EXPECT_TRUE(page->EventsOf(UTouchPadGroupWidget::REQ_TAG_NAME).empty());
}

// Child descriptions become items under the group; one that builds nothing
// is skipped.
TEST_F(GroupWidgetsTest, ItemsFromDescriptions)
{
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("GroupTestButton"),
                                                          new UWidgetCreatorT<UTouchPadButton>);
    UTouchPadGroupWidget group(page, 0, 0, 0, 200, 100);
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString("UTouchPadGroupWidget");
    for (const char* type : {"GroupTestButton", "NoSuchWidgetType", "GroupTestButton"})
    {
        UNewWidgetInfo child;
        child.m_globalProperties[UString("type")] = UString(type);
        child.m_globalProperties[UString("position")] = UString("0 30 40 40");
        info.m_children.push_back(child);
    }
    EXPECT_FALSE(group.ApplyWidgetInfo(info, nullptr));
    ASSERT_EQ(group.GetItems().size(), 2u);
    for (UWidget* item : group.GetItems())
        EXPECT_EQ(item->Parent(), static_cast<UObjectData*>(&group));
    EXPECT_EQ(group.GetWidgetState(), UWidget::STATE_NORMAL);
    UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("GroupTestButton"));
}

// The multi-texts' colours repaint only on a change.
TEST_F(GroupWidgetsTest, SameColourDoesNotRepaint)
{
    RepaintCounting<UBgColorChangableMultiText> back(page, 0, 0, 0, 100, 40);
    EXPECT_EQ(back.GetType(), 203);
    back.repaints = 0;
    back.SetBgColor(UBgColorChangableMultiText::kDefaultBgColor);
    EXPECT_EQ(back.repaints, 0);
    back.SetBgColor(0x123456u);
    EXPECT_EQ(back.repaints, 1);
    EXPECT_EQ(back.GetBgColor(), 0x123456u);

    RepaintCounting<UColorChangableMultiText> text(page, 0, 0, 50, 100, 40);
    EXPECT_EQ(text.GetType(), 204);
    text.repaints = 0;
    text.SetFgColor(UColorChangableMultiText::kDefaultFgColor);
    text.SetBgColor(UBgColorChangableMultiText::kDefaultBgColor);
    EXPECT_EQ(text.repaints, 0);
    text.SetFgColor(0x00FF00u);
    EXPECT_EQ(text.repaints, 1);
    EXPECT_EQ(text.GetFontColor(), 0x00FF00u);
}

// A tap posts the click; in edit mode, disabled or not pressed, nothing.
TEST_F(GroupWidgetsTest, FuncPanButtonIgnoresTapsInEditMode)
{
    ScopedMenuFuncLibrary functions;
    functions.UseStaticTable();
    functions.AddOwned(51, ScopedMenuFuncLibrary::CmdFunc, "Pan", 0, 0, 0, 0);
    UiQueueReader queue;
    auto* button = new UTouchpadFuncPanButton(page, 0, 10, 10, 80, 60);
    button->Show();
    EXPECT_EQ(button->GetType(), 244);
    button->SetFuncId(51);
    auto tap = [button]() {
        UMessage down = WidgetMessages::Mouse(kPanMsgDown, 40, 40);
        button->MouseLBDown(&down);
        UMessage up = WidgetMessages::Mouse(kPanMsgUp, 40, 40);
        button->MouseLBUp(&up);
    };
    tap();
    std::vector<UStandardUi> events = UiQueueReader::Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].funcId, 51);

    // Released without a press: nothing.
    UMessage up = WidgetMessages::Mouse(kPanMsgUp, 40, 40);
    button->MouseLBUp(&up);
    EXPECT_TRUE(UiQueueReader::Take().empty());

    page->m_Answers[REQ_CAN_ENTER_EDIT] = 1;
    button->SetEditable(true);
    button->EnterEditMode();
    ASSERT_TRUE(button->IsEditing());
    tap();
    EXPECT_TRUE(UiQueueReader::Take().empty());
    button->ExitEditMode();
    button->SetEnable(false);
    tap();
    EXPECT_TRUE(UiQueueReader::Take().empty());
    EXPECT_EQ(button->GetDestIconWidth(), 0);
    EXPECT_EQ(button->GetDestIconHeight(), 0);
    delete button;
}

// The line takes the skin's colour; the layout panel keeps its name and
// moves none of its children.
TEST_F(GroupWidgetsTest, LineColourAndLayoutPanel)
{
    keys.Set("TouchPadLineColor", "4210752");
    UTouchPadLineWidget line(page, 0, 0, 50, 200, 2);
    EXPECT_EQ(line.GetBgColor(), 4210752u);

    static const char kLayout[] = "BottomRow";
    UAutoLayoutPanel panel(page, 0, 0, 0, 200, 100, kLayout);
    EXPECT_EQ(panel.GetLayoutName(), kLayout);
    struct Place
    {
        int x, y, w, h;
    };
    const Place places[] = {{0, 0, 40, 40}, {45, 0, 40, 40}, {0, 45, 90, 40}};
    std::vector<UWidget*> children;
    for (const Place& p : places)
        children.push_back(new UWidget(&panel, 0, static_cast<short>(p.x), static_cast<short>(p.y),
                                       static_cast<short>(p.w), static_cast<short>(p.h)));
    panel.ParseLayout();
    for (size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE(i);
        UPoint at;
        children[i]->GetRelativePosi(at);
        EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), children[i]->GetWidth(), children[i]->GetHeight()}),
                  (std::vector<int>{places[i].x, places[i].y, places[i].w, places[i].h}));
    }
}
