// The template binder: pages panels from a template file and a data
// description, controls seat by seat across as many pages as they need,
// editable pages numbered with their own page edit assistants, templates
// that build nothing, the editor's blank page, and the fixed widgets once
// per binding.

#include "EditableContainerSupport.h"

#include "UAppGuiFileGenerator.h"
#include "UEditableTouchPadPagesPanel.h"
#include "UEditableTouchPadPerPage.h"
#include "UTouchPadBinderAssistant.h"
#include "UTouchPadPageEditAssistant.h"

#include "FileTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"

#include "UAppGuiAdditionalInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using edittest::Described;

namespace
{
constexpr const char* kFixedCaption = "Fixed";

// A template named name with six 100 x 50 seats in two rows of three.
UNewWidgetInfo TemplateOf(const char* name, bool withPageType)
{
    UNewWidgetInfo tpl;
    tpl.m_globalProperties[UString("type")] = UString("Template");
    tpl.m_specialProperties.emplace_back(UString("Name"), UString(name));
    tpl.m_specialProperties.emplace_back(UString("panel_type"), UString("UEditableTouchPadPagesPanel"));
    tpl.m_specialProperties.emplace_back(UString("panel_pos"), UString("10 20 300 100"));
    if (withPageType)
        tpl.m_specialProperties.emplace_back(UString("page_type"), UString("UEditableTouchPadPerPage"));
    for (int i = 0; i < 6; ++i)
    {
        UNewWidgetInfo seat;
        seat.m_globalProperties[UString("type")] = UString("Seat");
        seat.m_globalProperties[UString("position")] =
            UString((std::to_string(i % 3 * 100) + " " + std::to_string(i / 3 * 50) + " 100 50").c_str());
        tpl.m_children.push_back(seat);
    }
    return tpl;
}

// The data of template name: count buttons captioned B0, B1, ...
UNewWidgetInfo DataOf(const char* name, int count)
{
    UNewWidgetInfo root = Described("Root", "0 0 1 1");
    UNewWidgetInfo tpl;
    tpl.m_globalProperties[UString("type")] = UString("Template");
    tpl.m_specialProperties.emplace_back(UString("Name"), UString(name));
    for (int i = 0; i < count; ++i)
    {
        UNewWidgetInfo button;
        button.m_globalProperties[UString("type")] = UString(edittest::kButtonType);
        button.m_specialProperties.emplace_back(UString("caption"), UString(("B" + std::to_string(i)).c_str()));
        tpl.m_children.push_back(button);
    }
    root.m_children.push_back(tpl);
    return root;
}

class BinderAssistantTest : public edittest::EditableScene
{
protected:
    void SetUp() override
    {
        EditableScene::SetUp();
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("UEditableTouchPadPagesPanel"),
                                                              new UWidgetCreatorT<UEditableTouchPadPagesPanel>);
        parent = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 400, 300);
        parent->m_Answers[REQ_CAN_ENTER_EDIT] = 1;
        // The template file: "Main" with page type, "Bare" without, and one
        // fixed widget.
        UNewWidgetInfo root = Described("Root", "0 0 400 300");
        root.m_children.push_back(TemplateOf("Main", true));
        root.m_children.push_back(TemplateOf("Bare", false));
        UNewWidgetInfo reservation;
        reservation.m_globalProperties[UString("type")] = UString("Reservation");
        UNewWidgetInfo fixed = Described("EditTestLabel", "0 200 80 30");
        fixed.m_specialProperties.emplace_back(UString("caption"), UString(kFixedCaption));
        reservation.m_children.push_back(fixed);
        root.m_children.push_back(reservation);
        path = dir / "Templates.xml";
        UString target(path.c_str());
        UAppGuiAdditionalInfo facts;
        UAppGuiFileGenerator writer;
        ASSERT_TRUE(writer.GenerateConfigFile(target, root, facts));
    }
    void TearDown() override
    {
        delete parent;
        parent = nullptr;
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("UEditableTouchPadPagesPanel"));
        EditableScene::TearDown();
    }
    // The captions on the page with their seats, "caption@x,y".
    static std::vector<std::string> Placed(UGraphObject* page) { return edittest::Buttons(page); }
    int FixedWidgets()
    {
        int count = 0;
        parent->ForEach(
            [](UObjectData* child, void* data) {
                auto* widget = dynamic_cast<UWidget*>(static_cast<UObject*>(child));
                if (widget != nullptr && widget->GetCaption() != nullptr &&
                    std::string(widget->GetCaption()) == kFixedCaption)
                    ++*static_cast<int*>(data);
            },
            &count);
        return count;
    }
    int ChildCount()
    {
        int count = 0;
        parent->ForEach([](UObjectData*, void* data) { ++*static_cast<int*>(data); }, &count);
        return count;
    }

    ScopedTempDir dir;
    std::string path;
    RecordingParentWidget* parent = nullptr;
    UTouchPadBinderAssistant binder;
};
} // namespace

// 6 seats and 14 controls: pages of 6, 6 and 2, control i at seat i mod 6;
// the editable pages are numbered 0, 1, 2, each with its own copy of the
// page edit assistant.
TEST_F(BinderAssistantTest, ControlsFillSeatsPageByPage)
{
    UNewWidgetInfo data = DataOf("Main", 14);
    UTouchPadPageEditAssistant prototype;
    binder.BinderToPanel(parent, data, UString(path.c_str()), true, &prototype);
    auto* panel = dynamic_cast<UEditableTouchPadPagesPanel*>(binder.GetContainerByTplName(UString("Main")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), static_cast<UObjectData*>(parent));
    UPoint at;
    panel->GetRelativePosi(at);
    EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), panel->GetWidth(), panel->GetHeight()}),
              (std::vector<int>{10, 20, 300, 100}));
    ASSERT_EQ(panel->GetPageCount(), 3);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    const std::vector<size_t> counts{6, 6, 2};
    std::set<UPageEditAssistantBase*> assistants;
    for (int p = 0; p < 3; ++p)
    {
        SCOPED_TRACE(p);
        auto* page = dynamic_cast<UEditableTouchPadPerPage*>(panel->GetIndexPage(p));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetPageNumber(), p);
        EXPECT_EQ(page->GetWidth(), 300);
        EXPECT_EQ(page->GetHeight(), 100);
        EXPECT_TRUE(page->IsEditable());
        ASSERT_NE(page->GetPageEditAssistant(), nullptr);
        EXPECT_NE(page->GetPageEditAssistant(), &prototype);
        assistants.insert(page->GetPageEditAssistant());
        EXPECT_EQ(Placed(page).size(), counts[static_cast<size_t>(p)]);
    }
    EXPECT_EQ(assistants.size(), 3u);
    EXPECT_EQ(Placed(panel->GetIndexPage(1)),
              (std::vector<std::string>{"B10@100,50", "B11@200,50", "B6@0,0", "B7@100,0", "B8@200,0", "B9@0,50"}));
    EXPECT_EQ(Placed(panel->GetIndexPage(2)), (std::vector<std::string>{"B12@0,0", "B13@100,0"}));
    EXPECT_EQ(FixedWidgets(), 1);
}

// Six controls make one page; a template without page type builds no
// panel; data naming no template builds nothing but the fixed widgets.
TEST_F(BinderAssistantTest, TemplatesThatBuildLittleOrNothing)
{
    struct Row
    {
        const char* name;
        const char* tpl;
        int controls;
        bool panel;
        int pages;
    };
    const Row rows[] = {
        {"six controls", "Main", 6, true, 1},
        {"no page type", "Bare", 6, false, 0},
        {"no such template", "Other", 6, false, 0},
        {"no controls", "Main", 0, true, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadBinderAssistant fresh;
        UNewWidgetInfo data = DataOf(row.tpl, row.controls);
        const int before = ChildCount();
        fresh.BinderToPanel(parent, data, UString(path.c_str()), false, nullptr);
        auto* panel = dynamic_cast<UTouchPadPagesPanel*>(fresh.GetContainerByTplName(UString(row.tpl)));
        EXPECT_EQ(panel != nullptr, row.panel);
        if (panel != nullptr)
        {
            EXPECT_EQ(panel->GetPageCount(), row.pages);
            auto* page = dynamic_cast<UEditableTouchPadPerPage*>(panel->GetIndexPage(0));
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(page->IsEditable());
            EXPECT_EQ(Placed(page).size(), static_cast<size_t>(row.controls));
        }
        // The fixed widget, and the panel when one was built.
        EXPECT_EQ(ChildCount() - before, row.panel ? 2 : 1);
    }
}

// Two bindings with the same file: one set of fixed widgets each, and no
// report about containers met twice.
TEST_F(BinderAssistantTest, TwoBindingsGiveTwoSetsOfFixedWidgets)
{
    UNewWidgetInfo data = DataOf("Main", 3);
    ScopedAssertRecorder asserts;
    binder.BinderToPanel(parent, data, UString(path.c_str()), false, nullptr);
    UGraphObject* first = binder.GetContainerByTplName(UString("Main"));
    binder.BinderToPanel(parent, data, UString(path.c_str()), false, nullptr);
    UGraphObject* second = binder.GetContainerByTplName(UString("Main"));
    EXPECT_TRUE(asserts.Reported().empty());
    EXPECT_EQ(FixedWidgets(), 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

// The editor's blank page: the data's template with 8 controls on 6 seats
// places 6, in edit mode when asked; without a binding, or with data
// naming nothing, there is no page.
TEST_F(BinderAssistantTest, BlankPageForTheEditor)
{
    UNewWidgetInfo data = DataOf("Main", 8);
    EXPECT_EQ(binder.BinderToGenBlankPage(parent, data, true, true, nullptr), nullptr);
    UNewWidgetInfo none = DataOf("Main", 0);
    binder.BinderToPanel(parent, none, UString(path.c_str()), true, nullptr);

    UTouchPadPageEditAssistant prototype;
    auto* page = dynamic_cast<UEditableTouchPadPerPage*>(binder.BinderToGenBlankPage(parent, data, true, true, &prototype));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Parent(), static_cast<UObjectData*>(parent));
    EXPECT_EQ(page->GetPageNumber(), 0);
    EXPECT_NE(page->GetPageEditAssistant(), &prototype);
    EXPECT_EQ(Placed(page), (std::vector<std::string>{"B0@0,0", "B1@100,0", "B2@200,0", "B3@0,50", "B4@100,50",
                                                      "B5@200,50"}));
    EXPECT_TRUE(edittest::ButtonNamed(page, "B0")->IsEditing());

    UNewWidgetInfo other = DataOf("Other", 2);
    EXPECT_EQ(binder.BinderToGenBlankPage(parent, other, true, false, nullptr), nullptr);
    UNewWidgetInfo empty = Described("Root", "0 0 1 1");
    ScopedAssertRecorder asserts;
    EXPECT_EQ(binder.BinderToGenBlankPage(parent, empty, true, false, nullptr), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"temp_data_all.size() == 1"}));
}
