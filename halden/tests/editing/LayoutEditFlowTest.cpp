// The layout editor from end to end on an editable pop-up pages panel: a
// long press enters edit mode, a button dragged to the right edge turns
// the page after a second and is dropped on a free seat of the next page,
// a function is added from the add panel into the seat it left, "Save"
// writes the application GUI file through the storage assistant, and the
// file reads back as the layout now on screen.

#include "EditableContainerSupport.h"

#include "UAppGuiFileGenerator.h"
#include "UAppGuiFileParser.h"
#include "UCommonAddPanel.h"
#include "UCommonAddPanelAssistant.h"
#include "UEditableTouchPadPagesPopPanel.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UTouchPadEditMaskPanel.h"

#include "FileTestSupport.h"

#include "UAbstractEditDataStorageAssistant.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UNewTouchpadEditNullButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using edittest::ButtonAt;
using edittest::Buttons;
using edittest::ButtonNamed;
using edittest::Dump;
using edittest::PageDescription;
using edittest::PanelDescription;

namespace
{
// Stores the edited layout as an application GUI file.
class GuiFileStorageAssistant : public UAbstractEditDataStorageAssistant
{
public:
    explicit GuiFileStorageAssistant(std::string path) : m_Path(std::move(path)) {}
    bool DoSaveData(const UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts) override
    {
        ++saves;
        UString path(m_Path.c_str());
        UAppGuiFileGenerator writer;
        return writer.GenerateConfigFile(path, description, facts);
    }
    int saves = 0;

private:
    std::string m_Path;
};

// The blank-area button of the page at (x, y).
UNewTouchpadEditNullButton* BlankAt(UGraphObject* page, int x, int y)
{
    struct Search
    {
        int x, y;
        UNewTouchpadEditNullButton* found;
    } search{x, y, nullptr};
    page->ForEach(
        [](UObjectData* child, void* data) {
            auto* s = static_cast<Search*>(data);
            auto* blank = dynamic_cast<UNewTouchpadEditNullButton*>(static_cast<UObject*>(child));
            if (blank == nullptr || !blank->GetCanBeVisible())
                return;
            UPoint at;
            blank->GetRelativePosi(at);
            if (at.GetX() == s->x && at.GetY() == s->y)
                s->found = blank;
        },
        &search);
    return search.found;
}

class LayoutEditFlowTest : public edittest::EditableScene
{
protected:
    ScopedTempDir dir;
};
} // namespace

TEST_F(LayoutEditFlowTest, DragAcrossAPageAddSaveAndReadBack)
{
    const std::string path = dir / "Pages.xml";
    for (const auto& [key, value] : {std::pair{"UCommonAddPanel_Width", "500"}, {"UCommonAddPanel_Height", "400"},
                                     {"UCommonAddPanel_Row_Num", "2"}, {"UCommonAddPanel_Col_Num", "4"},
                                     {"UCommonAddPanel_Button_Width", "100"}, {"UCommonAddPanel_Button_Height", "60"}})
        keys.Set(key, value);
    // Deleted before the screens, which hold the mask and add panels.
    std::unique_ptr<UEditableTouchPadPagesPopPanel> owner(
        new UEditableTouchPadPagesPopPanel(TouchAppLayer(), 0, 0, 0, 316, 160));
    UEditableTouchPadPagesPopPanel* panel = owner.get();
    auto* storage = new GuiFileStorageAssistant(path);
    UNewWidgetInfo layout = PanelDescription(
        "UEditableTouchPadPagesPopPanel", {PageDescription("0", {ButtonAt(0, 0, "A"), ButtonAt(158, 0, "B")}),
                                            PageDescription("1", {ButtonAt(0, 0, "C")})});
    storage->SetOriginalData(layout);
    panel->SetEditDataStorageAssistant(storage);
    UPagesPanelEditAssistantBase* editor = panel->GetEditAssistant();
    UAppGuiAdditionalInfo facts = SeatFacts();
    facts.m_InfoMap[UString("Name")] = UString("FlowPages");
    editor->SetAppGuiAdditionalInfo(facts);
    auto* adds = new UCommonAddPanelAssistant;
    editor->SetAddPanelAssistant(adds);
    panel->InitPanel();
    panel->Show();
    ASSERT_EQ(panel->GetPageCount(), 2);

    // Edit mode: the blank areas fill the free seats of both pages.
    UTouchPadButton* a = ButtonNamed(panel->GetIndexPage(0), "A");
    ASSERT_NE(a, nullptr);
    UMessage press{};
    a->MouseLBLongPress(&press);
    ServeMail(panel);
    ASSERT_TRUE(editor->IsEditting());
    ASSERT_NE(panel->GetEditMaskPanel(), nullptr);
    ASSERT_TRUE(a->IsEditing());
    ASSERT_NE(BlankAt(panel->GetIndexPage(1), 158, 0), nullptr);

    // Drag A to the right edge; resting there a second turns the page.
    a->RequestToParent(UEditableTouchPadPagesPanel::REQ_CREATE_SHADOW, static_cast<long long>(reinterpret_cast<intptr_t>(a)));
    EXPECT_FALSE(a->GetCanBeVisible());
    UDragDropData data(UString(UAbstractPanelEditAssistant::kDragType), a);
    data.SetMoveXDirection(UDragDropData::MOVE_RIGHT);
    a->DragMove(&data, UPoint(300, 40));
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    Ticks(20, 50000);
    a->DragMove(&data, UPoint(300, 40));
    ASSERT_EQ(panel->GetCurrentPage(), 1);

    // Drop it on the free seat at the top right of the second page.
    UNewTouchpadEditNullButton* seat = BlankAt(panel->GetIndexPage(1), 158, 0);
    ASSERT_NE(seat, nullptr);
    data.SetDesObj(seat);
    EXPECT_EQ(seat->DragDrops(&data, UPoint(200, 40)), DROP_COPY);
    EXPECT_TRUE(a->GetCanBeVisible());
    EXPECT_EQ(Buttons(panel->GetIndexPage(0)), (std::vector<std::string>{"B@158,0"}));
    EXPECT_EQ(Buttons(panel->GetIndexPage(1)), (std::vector<std::string>{"A@158,0", "C@0,0"}));
    EXPECT_TRUE(panel->IsEditChanged());

    // Add C's function into the seat A left on the first page.
    UNewTouchpadEditNullButton* left = BlankAt(panel->GetIndexPage(0), 0, 0);
    ASSERT_NE(left, nullptr);
    UChildMessage tap{0, UNewTouchpadEditNullButton::MAIL_ADD_TAPPED, 0, 0, 0};
    left->HandleChildMessage(&tap);
    ServeMail(panel);
    ASSERT_NE(adds->GetAddPanel(), nullptr);
    UWidget* choice = nullptr;
    for (UGraphObject* item : adds->GetAddPanel()->GetPanelWidgets())
    {
        auto* widget = dynamic_cast<UWidget*>(item);
        UNewWidgetInfo offered;
        if (widget != nullptr)
            widget->GenerateWidgetInfo(offered);
        if (offered.GetPropertyValue(UString("caption")) == "C")
            choice = widget;
    }
    ASSERT_NE(choice, nullptr);
    UChildMessage chosen{choice->GetId(), UCommonAddPanel::MAIL_BUTTON_CLICKED, 0, 0, 0};
    adds->GetAddPanel()->HandleChildMessage(&chosen);
    ServeMail(panel);
    EXPECT_EQ(adds->GetAddPanel(), nullptr);
    EXPECT_EQ(Buttons(panel->GetIndexPage(0)), (std::vector<std::string>{"B@158,0", "C@0,0"}));
    EXPECT_EQ(storage->saves, 0);

    // "Save" writes the file and rebuilds the panel from it.
    UChildMessage save{UTouchPadEditMaskPanel::ID_SAVE, UTouchPadEditMaskPanel::MAIL_BUTTON_CLICKED_ID, 0, 0, 0};
    panel->GetEditMaskPanel()->HandleChildMessage(&save);
    ServeMail(panel);
    EXPECT_EQ(storage->saves, 1);
    EXPECT_FALSE(panel->IsEditChanged());
    EXPECT_FALSE(editor->IsEditting());
    EXPECT_EQ(panel->GetEditMaskPanel(), nullptr);
    ASSERT_EQ(panel->GetPageCount(), 2);
    EXPECT_EQ(Buttons(panel->GetIndexPage(0)), (std::vector<std::string>{"B@158,0", "C@0,0"}));
    EXPECT_EQ(Buttons(panel->GetIndexPage(1)), (std::vector<std::string>{"A@158,0", "C@0,0"}));

    UAppGuiFileParser reader;
    UNewWidgetInfo read;
    UAppGuiAdditionalInfo readFacts;
    ASSERT_TRUE(reader.ParserFile(UString(path.c_str()), read, readFacts));
    EXPECT_EQ(Dump(read), Dump(storage->GetOriginalData()));
    EXPECT_STREQ(readFacts.GetTemplateFileName(), edittest::kSeats);
    EXPECT_EQ(readFacts.m_InfoMap[UString("Name")], UString("FlowPages"));
    ASSERT_EQ(read.m_children.size(), 2u);
}
