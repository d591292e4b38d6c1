// The add panels: pages of item buttons in the layout's grid, an empty
// list, items that show their function's name or their sub-functions'
// captions, the choice and the cancel reported to the logical parent, the
// assistant that opens the panel on the touch panel, and the numbered
// panel's pages and reported indexes.

#include "UCommonAddPanel.h"
#include "UCommonAddPanelAssistant.h"
#include "UCommonAddPanelEditButton.h"
#include "UCommonAddPanelEditButtonEx.h"
#include "UCommonAddPanelGeneralWidgetAssistant.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchpadEditAddPanel.h"
#include "UTouchpadEditAddPanelWithMultiBtn.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UChildMessage.h"
#include "UFuncDesc.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The item type most tests describe. The label type is registered by the fixture as a plain
// UWidget and serves as a sub-function of dual items.
constexpr const char* kAddItemType = "UTouchPadButton";
constexpr const char* kAddLabelType = "AddPanelTestLabel";

// Builds a description from text properties. A null caption or title leaves the property out
// altogether, which is not the same as an empty one.
UNewWidgetInfo AddItem(const char* title, const char* caption, const char* type = kAddItemType)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type);
    info.m_globalProperties[UString("position")] = UString("0 0 10 10");
    if (caption != nullptr)
        info.m_specialProperties.emplace_back(UString("caption"), UString(caption));
    if (title != nullptr)
        info.m_specialProperties.emplace_back(UString("func_serialize_title"), UString(title));
    return info;
}

class AddPanelTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(kAddLabelType), new UWidgetCreatorT<UWidget>);
        // The manager is shared by the whole process, so its scene is saved here, and TearDown
        // clears the function descriptions and puts the scene back.
        m_SavedScene = UTouchPadFunctionAssistantManager::Instance()->GetCurrentScene();
        logical = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 10, 10);
    }
    void TearDown() override
    {
        // The logical parent lies on the scene's layer, so it is deleted before the scene is taken
        // down.
        delete logical;
        logical = nullptr;
        UTouchPadFunctionAssistantManager::Instance()->ClearAllPossibleFunctionDesc();
        UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene(m_SavedScene);
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(kAddLabelType));
        TouchPadScene::TearDown();
    }
    // Everything OpenPanel builds from must be set before it: grid, builder and item list. The
    // builder belongs to the fixture and so outlives the returned panel, which is destroyed at the
    // end of the test body.
    std::unique_ptr<UCommonAddPanel> Panel(const std::vector<UNewWidgetInfo>& items)
    {
        auto panel = std::make_unique<UCommonAddPanel>(TouchAppLayer(), 0, 0, 0, 500, 400);
        // 2 rows, 4 columns, buttons of 100 x 60 with gaps of 5 across and 7 down. Columns are
        // therefore 105 apart and rows 67.
        panel->SetLayoutInfo({2, 4, 100, 60, 5, 7});
        panel->SetGeneralWidgetAssistant(&builder);
        panel->SetLogicalParent(logical);
        panel->SetWidgetInfoList(items);
        panel->OpenPanel();
        return panel;
    }
    static UPoint At(UGraphObject* object)
    {
        UPoint at;
        object->GetRelativePosi(at);
        return at;
    }

    ScopedMenuFuncLibrary functions;
    UCommonAddPanelGeneralWidgetAssistant builder;
    RecordingParentWidget* logical = nullptr;

private:
    std::string m_SavedScene;
};
} // namespace

// 2 rows x 4 columns and 9 functions: eight buttons on the first page in
// the grid, the ninth alone on the second at (0, 0).
TEST_F(AddPanelTest, NineFunctionsMakeTwoPages)
{
    std::vector<UNewWidgetInfo> items;
    for (int i = 0; i < 9; ++i)
        items.push_back(AddItem(nullptr, ("F" + std::to_string(i)).c_str()));
    auto panel = Panel(items);
    ASSERT_NE(panel->GetPagesPanel(), nullptr);
    EXPECT_EQ(panel->GetPagesPanel()->GetPageCount(), 2);
    ASSERT_EQ(panel->GetPanelWidgets().size(), 9u);
    struct Place
    {
        int index, x, y;
    };
    // Index 3 ends the first row at 3 x 105 = 315, index 4 begins the second at 60 + 7 = 67, and
    // index 7 is the last cell of the page. Index 8 starts over at (0, 0), which is relative to
    // its own page.
    const Place places[] = {{0, 0, 0}, {3, 315, 0}, {4, 0, 67}, {7, 315, 67}, {8, 0, 0}};
    for (const Place& p : places)
    {
        SCOPED_TRACE(p.index);
        UGraphObject* button = panel->GetPanelWidgets()[static_cast<size_t>(p.index)];
        EXPECT_EQ(At(button).GetX(), p.x);
        EXPECT_EQ(At(button).GetY(), p.y);
        EXPECT_EQ(button->GetWidth(), 100);
        EXPECT_EQ(button->GetHeight(), 60);
    }
    // The position alone would not tell the ninth button from the first, so its parent is checked
    // to be the second page.
    EXPECT_EQ(panel->GetPanelWidgets()[8]->Parent(),
              static_cast<UObjectData*>(panel->GetPagesPanel()->GetIndexPage(1)));
    EXPECT_STREQ(dynamic_cast<UWidget*>(panel->GetPanelWidgets()[8])->GetCaption(), "F8");
    // The strip with its Cancel button, and the pages below it.
    ASSERT_NE(panel->GetToolBar(), nullptr);
    EXPECT_EQ(panel->GetToolBar()->GetHeight(), 100);
    EXPECT_EQ(At(panel->GetCancelButton()).GetX(), 250);
    EXPECT_STREQ(panel->GetCancelButton()->GetCaption(), "Cancel");
    // The panel is 400 high: pages from 200 with a height of 190 end at 390, 10 above its lower
    // edge.
    EXPECT_EQ(At(panel->GetPagesPanel()).GetY(), 200);
    EXPECT_EQ(panel->GetPagesPanel()->GetHeight(), 190);
}

// An empty list: the strip and an empty container.
TEST_F(AddPanelTest, EmptyListGivesNoPage)
{
    auto panel = Panel({});
    ASSERT_NE(panel->GetToolBar(), nullptr);
    ASSERT_NE(panel->GetPagesPanel(), nullptr);
    // No items means no page, but the container itself is still made, so callers can use it
    // without a null check.
    EXPECT_EQ(panel->GetPagesPanel()->GetPageCount(), 0);
    EXPECT_TRUE(panel->GetPanelWidgets().empty());
    EXPECT_TRUE(panel->IsVisible());
}

// An item shows the name of the function its title names; an item whose
// title gives no function keeps the caption of its description.
TEST_F(AddPanelTest, ItemCaptionsFromTheirFunctions)
{
    UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene("AddPanelScene");
    // The caption is found in two steps: the title "FreezeTitle" leads to function 301, and the
    // library names 301 "Freeze", which replaces the "Given" of the description. "NoSuchTitle"
    // fails at the first step, so "Kept" stays.
    functions.Add(301, ScopedMenuFuncLibrary::CmdFunc, "Freeze");
    const UFuncDesc desc(301, "FreezeTitle", nullptr);
    UTouchPadFunctionAssistantManager::Instance()->AddPossibleFunctionDesc(desc);
    auto panel = Panel({AddItem("FreezeTitle", "Given"), AddItem("NoSuchTitle", "Kept")});
    ASSERT_EQ(panel->GetPanelWidgets().size(), 2u);
    auto* named = dynamic_cast<UCommonAddPanelEditButton*>(panel->GetPanelWidgets()[0]);
    auto* kept = dynamic_cast<UCommonAddPanelEditButton*>(panel->GetPanelWidgets()[1]);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(named->GetCaption(), "Freeze");
    EXPECT_STREQ(kept->GetCaption(), "Kept");
    // The button on the panel is of a class of its own but answers with the type of the item it
    // stands for.
    EXPECT_EQ(named->GetWidgetType(), UString(kAddItemType));
    // The panel is the logical parent of its items, so their clicks come to it and not straight to
    // whoever opened it.
    EXPECT_EQ(named->GetLogicalparent(), panel.get());
}

// A dual-function item joins its sub-functions' captions with "/" in
// order; one without sub-functions has an empty caption.
TEST_F(AddPanelTest, DualFunctionCaptions)
{
    // The dual item's own caption "Own" is not shown in either case; the text comes from the
    // children alone.
    UNewWidgetInfo dual = AddItem(nullptr, "Own", "UTouchPadDualFuncButton");
    dual.m_children.push_back(AddItem(nullptr, "B/W", kAddLabelType));
    dual.m_children.push_back(AddItem(nullptr, "Color", kAddLabelType));
    UNewWidgetInfo bare = AddItem(nullptr, "Own", "UTouchPadDualFuncButton");
    auto panel = Panel({dual, bare});
    ASSERT_EQ(panel->GetPanelWidgets().size(), 2u);
    auto* joined = dynamic_cast<UCommonAddPanelEditButtonEx*>(panel->GetPanelWidgets()[0]);
    auto* empty = dynamic_cast<UCommonAddPanelEditButtonEx*>(panel->GetPanelWidgets()[1]);
    ASSERT_NE(joined, nullptr);
    ASSERT_NE(empty, nullptr);
    // The first child's caption has a slash of its own, which is kept as it is: "B/W" and "Color"
    // give "B/W/Color".
    EXPECT_STREQ(joined->GetCaption(), "B/W/Color");
    EXPECT_STREQ(empty->GetCaption(), "");
    // The chosen description carries the sub-functions.
    UNewWidgetInfo generated;
    // What the item hands on when it is chosen must be a complete dual description, children
    // included, or the new button could not build its halves.
    joined->GenerateWidgetInfo(generated);
    EXPECT_EQ(generated.GetWidgetType(), UString("UTouchPadDualFuncButton"));
    EXPECT_EQ(generated.m_children.size(), 2u);
}

// A chosen item keeps its description and mails 0x10020CA; Cancel mails
// 0x10020B2; other clicks nothing.
TEST_F(AddPanelTest, ChoiceAndCancelReachTheLogicalParent)
{
    auto panel = Panel({AddItem(nullptr, "A"), AddItem(nullptr, "B")});
    auto* second = dynamic_cast<UWidget*>(panel->GetPanelWidgets()[1]);
    // The message is handed to the panel as if the second item had been clicked; the panel finds
    // the item by the child's id.
    UChildMessage chosen{second->GetId(), UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    panel->HandleChildMessage(&chosen);
    EXPECT_EQ(panel->GetCurrentWidgetInfo().GetWidgetType(), UString(kAddItemType));
    // An id that belongs to neither an item nor the Cancel button. The final list holds exactly
    // two mails, so this click added none.
    UChildMessage other{0x7777, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    panel->HandleChildMessage(&other);
    UChildMessage cancel{panel->GetCancelButton()->GetId(), UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    panel->HandleChildMessage(&cancel);
    // Mail is collected until DeliverMail hands it out, in the order it was sent: the choice
    // before the cancel.
    logical->DeliverMail();
    EXPECT_EQ(logical->Ids(RecordingParentWidget::Mail),
              (std::vector<int>{UCommonAddPanel::MAIL_ITEM_CHOSEN, UCommonAddPanel::MAIL_CANCEL}));
}

// Without an item builder nothing is built, and that is reported.
TEST_F(AddPanelTest, NoBuilderIsReported)
{
    // Made by hand because the Panel helper sets a builder before it opens the panel.
    auto panel = std::make_unique<UCommonAddPanel>(TouchAppLayer(), 0, 0, 0, 500, 400);
    panel->SetLayoutInfo({2, 4, 100, 60, 5, 7});
    panel->SetWidgetInfoList({AddItem(nullptr, "A")});
    ScopedAssertRecorder asserts;
    panel->OpenPanel();
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pAddPanelGeneralWidgetAssistant != NULL"}));
    EXPECT_TRUE(panel->GetPanelWidgets().empty());
    // The one page that a single item needs is still made; it merely stays empty. The page count
    // alone does not show that the items were built.
    EXPECT_EQ(panel->GetPagesPanel()->GetPageCount(), 1);
}

// The assistant gives an empty choice without a panel and removes it.
TEST_F(AddPanelTest, AssistantWithoutPanel)
{
    UCommonAddPanelAssistant assistant;
    EXPECT_NE(assistant.GetGeneralWidgetAssistant(), nullptr);
    EXPECT_FALSE(assistant.GetAddItemWidgetInfo().IsValid());
    // With no panel open there is nothing to remove, and the panel pointer stays null.
    assistant.RemoveAddPanel();
    EXPECT_EQ(assistant.GetAddPanel(), nullptr);
}

// The numbered panel: count 0 makes no page, rows x columns exactly one;
// button 0x8003 reports 3, Cancel -1, a button from 0x8900 its number.
TEST_F(AddPanelTest, NumberedPanel)
{
    // These keys give the grid: 2 rows of 3, so 6 buttons a page, 50 x 30 in size with gaps of 4
    // and 6. They are set before the panels are made and initialised.
    keys.Set("UTouchpadEditAddPanel_Row", "2");
    keys.Set("UTouchpadEditAddPanel_Col", "3");
    keys.Set("UTouchpadEditAddPanel_Btn_W", "50");
    keys.Set("UTouchpadEditAddPanel_Btn_H", "30");
    keys.Set("UTouchpadEditAddPanel_Dist_W", "4");
    keys.Set("UTouchpadEditAddPanel_Dist_H", "6");
    keys.Set("UTouchpadEditAddPanel_Tool_Bar_Height", "20");
    keys.Set("UTouchpadEditAddPanel_Panel_Height", "100");
    struct Row
    {
        int count;
        int pages;
    };
    // The counts lie on the page limits: 0 needs no page, 6 fills one exactly, and 7 puts a single
    // button on a second.
    const Row rows[] = {{0, 0}, {6, 1}, {7, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.count);
        auto* panel = new UTouchpadEditAddPanel(TouchAppLayer(), 0, 0, 0, 200, 100);
        panel->Init(nullptr, row.count);
        // The panel is created on the application layer, but after Init it must be found under the
        // topmost one.
        EXPECT_EQ(panel->Parent(), static_cast<UObjectData*>(touchScreen->GetLayer(Layer_Topmost)));
        EXPECT_EQ(panel->GetButtonCount(), row.count);
        UTouchPadPagesPanel* pages = nullptr;
        // The callback takes a plain pointer for its data, so the lambda captures nothing and
        // writes its find through it. Should several children match, the last one is kept.
        panel->ForEach(
            [](UObjectData* child, void* data) {
                if (auto* p = dynamic_cast<UTouchPadPagesPanel*>(static_cast<UObject*>(child)))
                    *static_cast<UTouchPadPagesPanel**>(data) = p;
            },
            &pages);
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->GetPageCount(), row.pages);
        EXPECT_NE(panel->ChildWithId(UTouchpadEditAddPanel::ID_CANCEL), nullptr);
        if (row.count == 7)
        {
            UPoint fifth;
            // Index 4 is row 1, column 1. One step across is 50 + 4 = 54 and one down is 30 + 6 =
            // 36, so 64 and 41 leave a margin of 10 and 5 before the grid.
            panel->GetButton(4)->GetRelativePosi(fifth);
            EXPECT_EQ(fifth.GetX(), 64);
            EXPECT_EQ(fifth.GetY(), 41);
            // Button ids are 0x8000 plus the index, the same rule by which the click of 0x8003 is
            // later reported as 3.
            EXPECT_EQ(panel->GetButton(6)->GetId(), 0x8006);
        }
        delete panel;
    }

    auto* panel = new UTouchpadEditAddPanel(TouchAppLayer(), 0, 0, 0, 200, 100);
    // Four buttons have the ids 0x8000 to 0x8003, so the click sent below comes from the last of
    // them.
    panel->Init(nullptr, 4);
    panel->SetLogicalparent(logical);
    for (int child : {0x8003, static_cast<int>(UTouchpadEditAddPanel::ID_CANCEL), 0x8902})
    {
        UChildMessage click{child, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
        panel->HandleChildMessage(&click);
    }
    // It comes from a valid button but is not a click, so it must add nothing to the two event
    // lists read below.
    UChildMessage swallowed{0x8001, UTouchpadEditAddPanel::MAIL_CANCEL, 0, 0, 0};
    panel->HandleChildMessage(&swallowed);
    logical->DeliverMail();
    const std::vector<RecordingParentWidget::Event> chosen = logical->EventsOf(UTouchpadEditAddPanel::MAIL_CHOSEN);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].lParam, 3);
    // Cancel uses the same mail as a choice; the receiver tells it by the -1, which is no button
    // index.
    EXPECT_EQ(chosen[1].lParam, -1);
    const std::vector<RecordingParentWidget::Event> numbered = logical->EventsOf(UTouchpadEditAddPanel::MAIL_NUMBERED);
    ASSERT_EQ(numbered.size(), 1u);
    // 0x8902 - 0x8900 = 2, sent under a mail id of its own so that it cannot be taken for button
    // index 2.
    EXPECT_EQ(numbered[0].lParam, 2);
    ScopedAssertRecorder asserts;
    // Valid indexes are 0 to 3; the first one past the end is reported and gives null.
    EXPECT_EQ(panel->GetButton(4), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"index >= 0 && index < size"}));
    delete panel;
}
