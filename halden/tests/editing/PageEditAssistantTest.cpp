// The page edit assistant of the touch panel: blank-area buttons on the
// free standard seats of the page's template, the removal of those a
// control covers, the free space of a page, and the stand-ins that keep a
// description.

#include "UPageEditAssistantBase.h"
#include "UTouchPadPageEditAssistant.h"

#include "OSFunctions.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UCoordinatePositionTemplateManager.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UID.h"
#include "UNewTouchpadEditNullButton.h"
#include "UNewTouchpadEditPlaceholder.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadButton.h"
#include "UTouchpadEditWidgetInfoSubstitute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kEditSeats = "EditSeats";

struct SeatRect
{
    int x, y, w, h;
    bool operator==(const SeatRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator<(const SeatRect& o) const { return std::tie(y, x, w, h) < std::tie(o.y, o.x, o.w, o.h); }
};

class PageEditAssistantTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        UCoordinatePositionTemplateManager::Instance()->ResetForTesting();
        UCoordinatePositionTemplateManager::Instance()->RegisterTemplate(
            (std::string(TEST_DATA_DIR) + "/editing/page_seats.xml").c_str());
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 316, 160);
        page->m_Answers[UPageEditAssistantBase::REQ_TEMPLATE_NAME] =
            static_cast<long long>(reinterpret_cast<intptr_t>(kEditSeats));
        // An editable page lets its children enter edit mode.
        page->m_Answers[REQ_CAN_ENTER_EDIT] = 1;
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        RunDeleteLater();
        UCoordinatePositionTemplateManager::Instance()->ResetForTesting();
        TouchPadScene::TearDown();
    }

    static void RunDeleteLater()
    {
        UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id())->DeleteAtLoopLevel();
    }
    // An editable control on the page.
    UTouchPadButton* Control(int x, int y, int w, int h)
    {
        auto* button = new UTouchPadButton(page, 0, x, y, w, h);
        button->SetEditable(true);
        button->Show();
        return button;
    }
    // The visible blank-area buttons of the page, top to bottom, left to
    // right.
    std::vector<SeatRect> Blanks()
    {
        std::vector<SeatRect> out;
        page->ForEach(
            [](UObjectData* child, void* data) {
                auto* blank = dynamic_cast<UNewTouchpadEditNullButton*>(static_cast<UObject*>(child));
                if (blank == nullptr || !blank->IsVisible())
                    return;
                UPoint at;
                blank->GetRelativePosi(at);
                static_cast<std::vector<SeatRect>*>(data)->push_back(
                    {at.GetX(), at.GetY(), blank->GetWidth(), blank->GetHeight()});
            },
            &out);
        std::sort(out.begin(), out.end());
        return out;
    }

    UTouchPadPageEditAssistant assistant;
    touchtest::TouchPadTestPage* page = nullptr;
};

const SeatRect kSeatA{0, 0, 158, 80};
const SeatRect kSeatB{158, 0, 158, 80};
const SeatRect kSeatC{0, 80, 158, 80};
} // namespace

// Which standard seats get a blank-area button: every parsable one of an
// empty page; none that a control meets by even one pixel.
TEST_F(PageEditAssistantTest, BlankAreasOnFreeSeats)
{
    struct Row
    {
        const char* name;
        std::vector<SeatRect> controls;
        std::vector<SeatRect> blanks;
    };
    const std::vector<Row> rows = {
        {"empty page", {}, {kSeatA, kSeatB, kSeatC}},
        {"one pixel into seat A", {{157, 79, 1, 1}}, {kSeatB, kSeatC}},
        {"touching seat A from the right", {{158, 0, 10, 10}}, {kSeatA, kSeatC}},
        {"below every standard seat", {{158, 80, 158, 80}}, {kSeatA, kSeatB, kSeatC}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<UTouchPadButton*> controls;
        for (const SeatRect& c : row.controls)
            controls.push_back(Control(c.x, c.y, c.w, c.h));
        assistant.GenerateBlankAreaWidget(page);
        EXPECT_EQ(Blanks(), row.blanks);
        page->ForEach([](UObjectData* child, void*) { static_cast<UObject*>(child)->DeleteLater(); }, nullptr);
        RunDeleteLater();
    }
}

// The blank-area buttons are editable, in edit mode and registered under
// their ids; a second generation adds none.
TEST_F(PageEditAssistantTest, GeneratingTwiceAddsNothing)
{
    assistant.GenerateBlankAreaWidget(page);
    assistant.GenerateBlankAreaWidget(page);
    EXPECT_EQ(Blanks(), (std::vector<SeatRect>{kSeatA, kSeatB, kSeatC}));
    page->ForEach(
        [](UObjectData* child, void*) {
            auto* blank = dynamic_cast<UNewTouchpadEditNullButton*>(static_cast<UObject*>(child));
            ASSERT_NE(blank, nullptr);
            EXPECT_TRUE(blank->IsEditable());
            EXPECT_TRUE(blank->IsEditing());
            EXPECT_EQ(UID::GetInstance()->Exist(blank->GetId()), true);
        },
        nullptr);
}

// A control deleted from its seat leaves room for a blank-area button at
// the next generation; a control added over blank-area buttons removes
// exactly those it covers.
TEST_F(PageEditAssistantTest, DeleteThenGenerateAndAddOverBlanks)
{
    UTouchPadButton* onB = Control(158, 0, 158, 80);
    assistant.GenerateBlankAreaWidget(page);
    EXPECT_EQ(Blanks(), (std::vector<SeatRect>{kSeatA, kSeatC}));
    delete onB;
    assistant.GenerateBlankAreaWidget(page);
    EXPECT_EQ(Blanks(), (std::vector<SeatRect>{kSeatA, kSeatB, kSeatC}));

    Control(100, 0, 100, 40);
    assistant.ClearNeedlessBlankWidget(page);
    EXPECT_EQ(Blanks(), (std::vector<SeatRect>{kSeatC}));
    RunDeleteLater();
    int left = 0;
    page->ForEach(
        [](UObjectData* child, void* data) {
            if (dynamic_cast<UNewTouchpadEditNullButton*>(static_cast<UObject*>(child)) != nullptr)
                ++*static_cast<int*>(data);
        },
        &left);
    EXPECT_EQ(left, 1);
}

// The free space: the page less its controls; blank-area buttons do not
// count as taken.
TEST_F(PageEditAssistantTest, BlankAreaRegionLeavesOutControlsOnly)
{
    assistant.GenerateBlankAreaWidget(page);
    Control(158, 0, 158, 80);
    const URegion free = assistant.GetBlankAreaRegion(page);
    EXPECT_TRUE(free.PtInRegion(10, 10));
    EXPECT_TRUE(free.PtInRegion(157, 79));
    EXPECT_FALSE(free.PtInRegion(158, 0));
    EXPECT_FALSE(free.PtInRegion(315, 79));
    EXPECT_TRUE(free.PtInRegion(315, 80));
    EXPECT_FALSE(free.PtInRegion(316, 100));
}

// Without a template name the generation is reported and adds nothing; an
// unknown template adds nothing.
TEST_F(PageEditAssistantTest, MissingOrUnknownTemplate)
{
    page->m_Answers.erase(UPageEditAssistantBase::REQ_TEMPLATE_NAME);
    {
        ScopedAssertRecorder asserts;
        assistant.GenerateBlankAreaWidget(page);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    }
    EXPECT_TRUE(Blanks().empty());
    page->m_Answers[UPageEditAssistantBase::REQ_TEMPLATE_NAME] =
        static_cast<long long>(reinterpret_cast<intptr_t>("NoSuchSeats"));
    assistant.GenerateBlankAreaWidget(page);
    EXPECT_TRUE(Blanks().empty());
}

// Placeholders and substitutes stand at the description's place and keep
// it; a description without a place makes none.
TEST_F(PageEditAssistantTest, StandInsKeepTheirDescription)
{
    UNewWidgetInfo description;
    description.m_globalProperties[UString("type")] = UString("UTouchPadSpreadButton");
    description.m_globalProperties[UString("position")] = UString("10 20 30 40");
    description.m_specialProperties.emplace_back(UString("func_serialize_title"), UString("Gain"));
    for (bool placeholder : {true, false})
    {
        SCOPED_TRACE(placeholder ? "placeholder" : "substitute");
        std::unique_ptr<UWidget> made(placeholder ? assistant.CreatPlacehoderWidget(description, page)
                                                  : assistant.CreatSubstituteWidget(description, page));
        ASSERT_NE(made, nullptr);
        if (placeholder)
            EXPECT_NE(dynamic_cast<UNewTouchpadEditPlaceholder*>(made.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<UTouchpadEditWidgetInfoSubstitute*>(made.get()), nullptr);
        UPoint at;
        made->GetRelativePosi(at);
        EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), made->GetWidth(), made->GetHeight()}),
                  (std::vector<int>{10, 20, 30, 40}));
        EXPECT_EQ(made->GetSubstituteWidgetInfo().GetPropertyValue(UString("func_serialize_title")),
                  UString("Gain"));
        EXPECT_EQ(UID::GetInstance()->Exist(made->GetId()), true);
    }
    UNewWidgetInfo placeless;
    placeless.m_globalProperties[UString("type")] = UString("UWidget");
    ScopedAssertRecorder asserts;
    EXPECT_EQ(assistant.CreatSubstituteWidget(placeless, page), nullptr);
    std::unique_ptr<UPageEditAssistantBase> clone(assistant.Clone());
    EXPECT_NE(dynamic_cast<UTouchPadPageEditAssistant*>(clone.get()), nullptr);
}
