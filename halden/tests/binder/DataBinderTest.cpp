// Binding function descriptions to the zones of a layout: pages of slots,
// fixed controls, placeholders on the last page, the page state and page
// commands, building the pages and the zone operations by name.

#include "BinderTestScene.h"

#include "ScopedAssertRecorder.h"

#include "UMessage.h"
#include "UNextTouchPadButtonSpec.h"
#include "UTouchPadPagesPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace bindertest;

namespace
{
// Tests the path from function descriptions to buttons. Bind makes descriptions and hands them to
// the binder, which spreads them over a zone's slots and pages; the helpers read that back as ids
// per page and rectangles as text. Showing a zone then builds its pages, so tests that look at a
// panel or at captions bind and show first. Page state and page commands travel as published
// messages, as other objects would send them. The id below tells the fixed next-page control from
// bound functions, whose ids start at 1 or 50.
constexpr int kNextFuncId = 900;

class DataBinderTest : public BinderScene
{
protected:
    // The order matters: the base makes the parent widget the binder needs, and the layout must be
    // registered first, since a binder for an unregistered application has no zones.
    void SetUp() override
    {
        BinderScene::SetUp();
        Register(BinderFixture("zones.xml"));
        MakeBinder("BinderZones");
    }

    // Ids count up from firstId, so three from 50 are 50, 51 and 52. Returns what BindToZone
    // answers, which is true for a count of zero.
    bool Bind(const char* zone, int count, const char* kind = kCmdType, int firstId = 1)
    {
        UTouchPadDataInfo info;
        info.m_strAppName = "BinderZones";
        info.m_strZoneName = zone;
        AddDescriptions(info, count, kind, firstId);
        return binder->BindToZone(info);
    }

    // The published 0x1001166 page command's answer.
    long long PageCommand(short command)
    {
        // The sender has no parent and no link to the binder; the answer can only come back
        // through the publish call.
        UObject sender(nullptr, 0);
        return sender.PublishMessage(UTouchPadDataBinder::PUB_PAGE_COMMAND, command, 0);
    }
    // The index is a long long so that a test can set bits above the lower 32.
    long long PageState(short count, long long index)
    {
        UObject sender(nullptr, 0);
        return sender.PublishMessage(UTouchPadDataBinder::PUB_PAGE_STATE, count, index);
    }
};

// Both ends are included: Ids(13, 14) gives 13 and 14.
std::vector<int> Ids(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// The position counts from 0 and must be below the number of rectangles.
const std::string& SlotRectOf(const std::vector<std::string>& rects, int position)
{
    return rects[static_cast<size_t>(position)];
}

// Comparing text makes a failed check print the whole rectangle; slot 1 reads 66,0,60,36.
std::string RectText(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

std::string RectOf(const UTouchPadPresetWidgetInfo& info)
{
    return RectText(info.GetX(), info.GetY(), info.GetWidth(), info.GetHeight());
}

// The six slots of the fixture's paged zones, in position order.
const std::vector<std::string> kSixSlots = {RectText(0, 0, 60, 36),  RectText(66, 0, 60, 36),
                                            RectText(132, 0, 60, 36), RectText(0, 40, 60, 36),
                                            RectText(66, 40, 60, 36), RectText(132, 40, 60, 36)};
} // namespace

// One binding of count descriptions of a single kind, with the pages and placeholders it should
// leave in the zone.
struct PagingCase
{
    const char* kind;
    int count;
    // The function ids per page; placeholders carry the first id.
    std::vector<std::vector<int>> pages;
    // At least 1, even when nothing is bound.
    int pageCount;
    // The titles of the placeholders, all on the last page.
    int placeholders;
    // Must differ from the titles of real functions, which are an f followed by the id, because
    // the title is what sorts the two apart.
    const char* placeholderTitle;
};

TEST_F(DataBinderTest, DescriptionsFillTheSlotsPageByPage)
{
    // Eight body marks fill page 0 and put 7 and 8 on page 1; the 12 - 8 = 4 slots left there get
    // placeholders, which carry id 1. Commands leave such slots empty, and a full last page gets
    // no placeholders.
    const std::vector<int> firstPlaceholders(4, 1);
    std::vector<int> marksPage1 = {7, 8};
    marksPage1.insert(marksPage1.end(), firstPlaceholders.begin(), firstPlaceholders.end());
    const std::vector<PagingCase> cases = {
        {kCmdType, 14, {Ids(1, 6), Ids(7, 12), Ids(13, 14)}, 3, 0, ""},
        {kBodyMarkType, 6, {Ids(1, 6)}, 1, 0, ""},
        {kBodyMarkType, 8, {Ids(1, 6), marksPage1}, 2, 4, "-1"},
        {kCommentType, 3, {{1, 2, 3, 1, 1, 1}}, 1, 3, "\\"},
        {kCmdType, 3, {Ids(1, 3)}, 1, 0, ""},
        {kCmdType, 12, {Ids(1, 6), Ids(7, 12)}, 2, 0, ""},
        {kCmdType, 0, {}, 1, 0, ""},
    };
    for (const PagingCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " x" + std::to_string(c.count));
        // The cases share one zone, so what the case before it bound has to go first.
        binder->ClearButtonInfo("Grid");
        ASSERT_TRUE(Bind("Grid", c.count, c.kind));
        UTouchPadZone* zone = Zone("Grid");
        EXPECT_EQ(IdsByPage(*zone), c.pages);
        EXPECT_EQ(zone->GetPageCount(), c.pageCount);

        // Every description sits on the slot its place on the page names.
        int placeholders = 0;
        // Counts the descriptions met so far on each page, which gives the slot the next one
        // should have. With 14 commands, function 8 is the second on page 1 and so belongs on slot
        // 1.
        std::vector<int> perPage(static_cast<size_t>(c.pageCount), 0);
        for (UTouchPadPresetWidgetInfo* info : zone->GetGroupInfo()->GetWidgetList())
        {
            const int slot = perPage[static_cast<size_t>(info->GetPageIndex())]++;
            EXPECT_EQ(RectOf(*info), SlotRectOf(kSixSlots, slot));
            auto* titled = dynamic_cast<TitledButtonInfo*>(info);
            ASSERT_NE(titled, nullptr);
            EXPECT_EQ(titled->Kind(), c.kind);
            // The title decides, not the id, because placeholders share their id with the first
            // function.
            if (titled->Title() == c.placeholderTitle)
            {
                ++placeholders;
                EXPECT_EQ(info->GetPageIndex(), c.pageCount - 1);
            }
            else
            {
                EXPECT_EQ(titled->Title(), "f" + std::to_string(info->GetFuncid()));
            }
        }
        EXPECT_EQ(placeholders, c.placeholders);
    }
    // Checked after all the cases, so a factory left over from any one of them would show.
    EXPECT_EQ(factories.ledger.binderFactoriesMade, factories.ledger.binderFactoriesFreed);
}

// Uses seven descriptions so that the last one lands on page 1, slot 0, which makes the page part
// of its id differ from that of the others.
TEST_F(DataBinderTest, BoundDescriptionsGetTheirParametersAndAPageId)
{
    UTouchPadDataInfo info;
    info.m_strAppName = "BinderZones";
    info.m_strZoneName = "Grid";
    AddDescriptions(info, 7);
    // Only the seventh gets a parameter; the check on the first one shows that parameters don't
    // spread to their neighbours.
    info.m_vecFuncDesc[6]->m_ParamMap["Icon"] = "depth";
    ASSERT_TRUE(binder->BindToZone(info));

    const std::vector<UTouchPadPresetWidgetInfo*>& infos = Zone("Grid")->GetGroupInfo()->GetWidgetList();
    ASSERT_EQ(infos.size(), 7u);
    EXPECT_TRUE(infos[0]->GetParamMap().empty());
    EXPECT_EQ(infos[6]->GetParamMap(), (UTouchPadPresetWidgetInfo::ParamMap{{"Icon", "depth"}}));
    // Application, page, function and slot, then a fresh GUID.
    EXPECT_EQ(infos[6]->GetId().rfind("BinderZones-1--7-0-0-", 0), 0u) << infos[6]->GetId();
    // A GUID in its usual text form has 36 characters.
    EXPECT_EQ(infos[6]->GetId().size(), std::string("BinderZones-1--7-0-0-").size() + 36);
    EXPECT_EQ(infos[2]->GetId().rfind("BinderZones-0--3-132-0-", 0), 0u) << infos[2]->GetId();
    EXPECT_NE(infos[0]->GetId(), infos[1]->GetId());
}

TEST_F(DataBinderTest, BindingTellsTheParentThePageCount)
{
    // Drops what was recorded while the scene was set up, so that only the binding's mail is
    // counted.
    parent->Clear();
    ASSERT_TRUE(Bind("Grid", 14));
    parent->DeliverMail();
    const std::vector<RecordingParentWidget::Event> mail = parent->EventsOf(UTouchPadZone::MAIL_TOTAL_PAGE_COUNT);
    // One mail for the whole binding, not one per page or description; 14 functions at six a page
    // make the count 3.
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].wParam, 3);
    // lParam carries the address of a string with the zone's name, so that string must still exist
    // when the mail is read.
    EXPECT_EQ(*reinterpret_cast<const std::string*>(static_cast<intptr_t>(mail[0].lParam)), "Grid");
}

TEST_F(DataBinderTest, ReservedSlotsNeverSwallowADescription)
{
    struct ReservedCase
    {
        const char* zone;
        int reservedPosition;
        // With slot 2 taken, only slots 0 and 1 are used and slots 3 to 5 stay empty, so ten
        // functions need five pages. With slot 0 taken, five slots remain and two pages are
        // enough.
        std::vector<std::vector<int>> pages;
        // The slots the first page uses, in order.
        std::vector<int> firstPageSlots;
    };
    // In the middle a fixed control ends each page's run of free slots, and
    // the description that meets it opens the next page; at the start the
    // run begins behind it.
    const std::vector<ReservedCase> cases = {
        {"Middle", 2, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}, {0, 1}},
        {"Start", 0, {Ids(1, 5), Ids(6, 10)}, {1, 2, 3, 4, 5}},
    };
    for (const ReservedCase& c : cases)
    {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(Bind(c.zone, 10));
        UTouchPadZone* zone = Zone(c.zone);
        // IdsByPage passes over descriptions with a negative page index, and the fixed control's
        // id is not among the expected pages.
        EXPECT_EQ(IdsByPage(*zone), c.pages);
        EXPECT_EQ(zone->GetPageCount(), static_cast<int>(c.pages.size()));

        // Each bound function once, none on the fixed control's slot; the
        // fixed control is there, with its spec.
        std::multiset<int> bound;
        std::vector<std::string> firstPage;
        int fixed = 0;
        for (UTouchPadPresetWidgetInfo* info : zone->GetGroupInfo()->GetWidgetList())
        {
            if (info->GetFuncid() == kNextFuncId)
            {
                ++fixed;
                EXPECT_EQ(info->GetPositionNumber(), c.reservedPosition);
                EXPECT_EQ(RectOf(*info), SlotRectOf(kSixSlots, c.reservedPosition));
                continue;
            }
            // A multiset keeps repeats, so the comparison with 1 to 10 below catches a function
            // placed twice as well as one lost.
            bound.insert(info->GetFuncid());
            EXPECT_NE(RectOf(*info), SlotRectOf(kSixSlots, c.reservedPosition));
            if (info->GetPageIndex() == 0)
                firstPage.push_back(RectOf(*info));
        }
        EXPECT_EQ(fixed, 1);
        const std::vector<int> ten = Ids(1, 10);
        EXPECT_EQ(bound, std::multiset<int>(ten.begin(), ten.end()));
        std::vector<std::string> wantedSlots;
        for (int slot : c.firstPageSlots)
            wantedSlots.push_back(SlotRectOf(kSixSlots, slot));
        // Compares in list order, so the slots must also be filled from the lowest position up.
        EXPECT_EQ(firstPage, wantedSlots);
        ASSERT_EQ(zone->GetCtrlSpecs().size(), 1u);
        EXPECT_NE(dynamic_cast<UNextTouchPadButtonSpec*>(zone->GetCtrlSpecs()[0]), nullptr);
    }
}

// The marks sit on the layout's slots and are already there once SetUp has made the binder;
// nothing needs to be bound first.
TEST_F(DataBinderTest, ReservationsMarkTheirSlotsForLaterBinders)
{
    EXPECT_EQ(binder->GetDataNodeByPosition("Middle", 2)->Reserved, 1);
    EXPECT_EQ(binder->GetDataNodeByPosition("Middle", 1)->Reserved, 0);
    // The zone's positions run from 0 to 5, so 6 has no slot; an unknown zone name gives null in
    // the same way.
    EXPECT_EQ(binder->GetDataNodeByPosition("Middle", 6), nullptr);
    EXPECT_EQ(binder->GetDataNodeByPosition("Nowhere", 0), nullptr);

    // A second binder of the application finds the mark and keeps off the
    // slot; it places the fixed control again in its own zone.
    UTouchPadDataBinder second(parent, "BinderZones");
    UTouchPadDataInfo info;
    info.m_strAppName = "BinderZones";
    info.m_strZoneName = "Middle";
    AddDescriptions(info, 3);
    // Functions 1 and 2 take slots 0 and 1, the mark on slot 2 ends the page, and 3 opens the
    // next.
    ASSERT_TRUE(second.BindToZone(info));
    for (UTouchPadZone* zone : second.getAllPadZone())
    {
        if (zone->GetZoneName() == "Middle")
        {
            EXPECT_EQ(IdsByPage(*zone), (std::vector<std::vector<int>>{{1, 2}, {3}}));
        }
    }
}

TEST_F(DataBinderTest, AZoneWithoutFreeSlotsTakesNothing)
{
    // "Full": a next-page control and a control whose function no creator
    // knows; both slots are taken, only the first has a description.
    UTouchPadZone* zone = Zone("Full");
    ASSERT_EQ(zone->GetGroupInfo()->GetWidgetList().size(), 1u);
    EXPECT_EQ(zone->GetGroupInfo()->GetWidgetList()[0]->GetFuncid(), kNextFuncId);
    // The slot is marked although its control has no description, so a mark alone is enough to
    // keep functions off it.
    EXPECT_EQ(binder->GetDataNodeByPosition("Full", 1)->Reserved, 1);

    // With no slot to be had the binding fails and leaves both the list and the page count as they
    // were.
    EXPECT_FALSE(Bind("Full", 3));
    EXPECT_EQ(zone->GetGroupInfo()->GetWidgetList().size(), 1u);
    EXPECT_EQ(zone->GetPageCount(), 1);
    // Nothing to place is no failure.
    EXPECT_TRUE(Bind("Full", 0));
}

TEST_F(DataBinderTest, ADescriptionTheFactoryRefusesLeavesItsSlotFree)
{
    UTouchPadDataInfo info;
    info.m_strAppName = "BinderZones";
    info.m_strZoneName = "Grid";
    AddDescriptions(info, 1, kCmdType, 1);
    AddDescriptions(info, 1, kUnknownType, 2);
    AddDescriptions(info, 1, kCmdType, 3);
    // One refused description does not fail the whole binding; the others are still placed.
    ASSERT_TRUE(binder->BindToZone(info));
    const std::vector<UTouchPadPresetWidgetInfo*>& infos = Zone("Grid")->GetGroupInfo()->GetWidgetList();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1]->GetFuncid(), 3);
    // Function 3 takes slot 1, because a slot is used up only when a description is really made
    // for it.
    EXPECT_EQ(RectOf(*infos[1]), SlotRectOf(kSixSlots, 1));
}

TEST_F(DataBinderTest, PageStateIsPackedAnsweredAndPublished)
{
    touchtest::PublishRecorder published({UTouchPadDataBinder::PUB_PAGE_PARAM});
    // The count goes in the upper 16 bits and the page number, counted from 1, in the lower: 5
    // pages at index 2 give 5 << 16 | 3.
    EXPECT_EQ(PageState(5, 2), 0x00050003);
    EXPECT_EQ(binder->GetPageParam(), 0x00050003);
    EXPECT_EQ(binder->GetTotalPageCount(), 5);
    // The getter counts from 0, unlike the packed value.
    EXPECT_EQ(binder->GetCurrentPageIndex(), 2);
    // One page state leads to one publication, carrying the same packed value that was answered.
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 25);
    EXPECT_EQ(published.published[0].lParam, 0x00050003);

    // Only the lower 32 bits of lParam are the page index.
    EXPECT_EQ(PageState(2, (7LL << 32) | 1), 0x00020002);
}

TEST_F(DataBinderTest, PageCommandsAnswerFromTheLastPageState)
{
    // A page state to set, the command then sent, and the answer expected for it.
    struct CommandCase
    {
        short count;
        int index;
        short command;
        long long answer;
    };
    // Progress is (index + 1) * 100 / count, rounded down: index 1 of 3 gives 200 / 3 = 66. A
    // count of 0 answers 0 instead of dividing, and so does the unknown command 7.
    const std::vector<CommandCase> cases = {
        {4, 0, UTouchPadDataBinder::PAGE_CMD_PROGRESS, 25},
        {3, 1, UTouchPadDataBinder::PAGE_CMD_PROGRESS, 66},
        {3, 2, UTouchPadDataBinder::PAGE_CMD_PROGRESS, 100},
        {0, 0, UTouchPadDataBinder::PAGE_CMD_PROGRESS, 0},
        {5, 2, UTouchPadDataBinder::PAGE_CMD_CURRENT_INDEX, 2},
        {5, 2, 7, 0},
    };
    // Subscribed before the binder, so asked after it: the binder marks
    // every page command handled, so it never gets one.
    binder.reset();
    touchtest::PublishRecorder later({UTouchPadDataBinder::PUB_PAGE_COMMAND});
    MakeBinder("BinderZones");
    for (const CommandCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.index) + " cmd " + std::to_string(c.command));
        // The state has to be published before the command, which is answered from the state last
        // received.
        PageState(c.count, c.index);
        EXPECT_EQ(PageCommand(c.command), c.answer);
    }
    EXPECT_TRUE(later.published.empty());
}

TEST_F(DataBinderTest, PageCommandsTurnThePagedZones)
{
    ASSERT_TRUE(Bind("Grid", 14));
    // The pages panel exists only once the zone has been shown.
    binder->ShowZone("Grid");
    UTouchPadPagesPanel* panel = Zone("Grid")->GetPagesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    // Showing the zone already reports its state, three pages with the first one current, without
    // a page state from the test.
    EXPECT_EQ(binder->GetPageParam(), (3 << 16) | 1);

    PageCommand(UTouchPadDataBinder::PAGE_CMD_NEXT);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(binder->GetPageParam(), (3 << 16) | 2);
    // The direct calls turn one page just as the published commands do; the test alternates
    // between the two ways.
    EXPECT_TRUE(binder->OnNextPage(""));
    EXPECT_EQ(panel->GetCurrentPage(), 2);
    PageCommand(UTouchPadDataBinder::PAGE_CMD_PREVIOUS);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_TRUE(binder->OnPrevPage(""));
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    // Takes an index from 0 and may jump: here from the first page straight to the third.
    EXPECT_TRUE(binder->SetCurrentPage(2));
    EXPECT_EQ(panel->GetCurrentPage(), 2);
    EXPECT_EQ(PageCommand(UTouchPadDataBinder::PAGE_CMD_CURRENT_INDEX), 2);
}

TEST_F(DataBinderTest, APagedZoneBuildsAtMostTwentyPages)
{
    ASSERT_TRUE(Bind("Grid", 25 * 6));
    UTouchPadZone* zone = Zone("Grid");
    // The limit does not apply to binding: all 150 functions get a page, and only building stops
    // at the limit.
    EXPECT_EQ(zone->GetPageCount(), 25);
    binder->ShowZone("Grid");
    ASSERT_NE(zone->GetPagesPanel(), nullptr);
    EXPECT_EQ(zone->GetPagesPanel()->GetPageCount(), UTouchPadZone::kMaxPages);
    // Pages past the limit are never built, rather than built and dropped. Index 19, checked
    // below, starts at function 19 * 6 + 1 = 115.
    EXPECT_EQ(factories.ledger.pagesBuilt, UTouchPadZone::kMaxPages);
    EXPECT_EQ(factories.ledger.controlFactoriesMade, factories.ledger.controlFactoriesFreed);
    // The last page built holds the twentieth page's functions.
    EXPECT_EQ(CaptionsOf(zone->GetPagesPanel()->GetIndexPage(19)),
              (std::vector<std::string>{"f115", "f116", "f117", "f118", "f119", "f120"}));
}

TEST_F(DataBinderTest, BuildingAgainReplacesThePages)
{
    ASSERT_TRUE(Bind("Grid", 8));
    binder->ShowZone("Grid");
    UTouchPadZone* zone = Zone("Grid");
    EXPECT_EQ(zone->GetPagesPanel()->GetPageCount(), 2);
    EXPECT_TRUE(zone->IsVisible());

    // Bound again after clearing, as on a change of exam mode: the old
    // pages and their count are gone.
    binder->ClearButtonInfo("Grid");
    EXPECT_TRUE(zone->GetGroupInfo()->GetWidgetList().empty());
    // An emptied zone goes back to one page, not to zero.
    EXPECT_EQ(zone->GetPageCount(), 1);
    // Starting at 50 gives the new buttons captions that no old button had, so a leftover would
    // stand out.
    ASSERT_TRUE(Bind("Grid", 3, kCmdType, 50));
    binder->ShowAllZones();
    ASSERT_EQ(zone->GetPagesPanel()->GetPageCount(), 1);
    EXPECT_EQ(CaptionsOf(zone->GetPagesPanel()->GetIndexPage(0)), (std::vector<std::string>{"f50", "f51", "f52"}));
    // Counts below the zone itself, not the panel, so old pages still hanging elsewhere in the
    // zone would be found.
    EXPECT_EQ(ButtonsOf(zone).size(), 3u);

    binder->HideZone("Grid");
    EXPECT_FALSE(zone->IsVisible());
    binder->ShowZone("Grid");
    EXPECT_TRUE(zone->IsVisible());
}

TEST_F(DataBinderTest, AZoneWithOnePageBuildsItIntoTheZone)
{
    ASSERT_TRUE(Bind("Single", 3));
    binder->ShowZone("Single");
    UTouchPadZone* zone = Zone("Single");
    // A zone that is not paged has no panel; its buttons hang below the single page.
    EXPECT_EQ(zone->GetPagesPanel(), nullptr);
    ASSERT_NE(zone->GetSinglePage(), nullptr);
    EXPECT_EQ(CaptionsOf(zone->GetSinglePage()), (std::vector<std::string>{"f1", "f2", "f3"}));
    UPoint at;
    zone->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), 80);

    // Built again, the earlier page goes.
    binder->ShowZone("Single");
    // Three buttons and not six: showing again replaces the page instead of adding another.
    EXPECT_EQ(ButtonsOf(zone).size(), 3u);
    // Hiding such a zone also removes its page and buttons, so it must be shown again to get them
    // back.
    zone->HideZone();
    EXPECT_EQ(zone->GetSinglePage(), nullptr);
    EXPECT_TRUE(ButtonsOf(zone).empty());
}

TEST_F(DataBinderTest, WithoutAControlFactoryAZoneBuildsNothing)
{
    ASSERT_TRUE(Bind("Grid", 3));
    // Taken away only after binding, which does not need it; building the page does.
    UTouchPadControlFactoryManager::Instance()->SetFactoryCreator(nullptr);
    binder->ShowZone("Grid");
    EXPECT_EQ(Zone("Grid")->GetPagesPanel(), nullptr);
    EXPECT_TRUE(ButtonsOf(Zone("Grid")).empty());
    // The descriptions outlive the failed build.
    EXPECT_EQ(Zone("Grid")->GetGroupInfo()->GetWidgetList().size(), 3u);
}

TEST_F(DataBinderTest, UnknownZoneNamesAreReportedAndChangeNothing)
{
    ScopedAssertRecorder asserts;
    binder->ClearButtonInfo("Nowhere");
    binder->HideZone("Nowhere");
    binder->ShowZone("Nowhere");
    // Each of the three calls reports once and returns, so the later ones still run.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_zone", "p_zone", "p_zone"}));

    // Cleared so that the next check sees only what the binding reports.
    asserts.Clear();
    EXPECT_FALSE(Bind("Nowhere", 3));
    // Binding stumbles over the missing slot list, so its report differs from that of the calls
    // that look for a zone.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_data_node_list"}));
    UTouchPadDataInfo blank;
    blank.m_strZoneName = "Nowhere";
    binder->CreateBlankEditPage(blank);
    // No zone may have been shown or built in place of the unknown one.
    for (UTouchPadZone* zone : binder->getAllPadZone())
        EXPECT_EQ(zone->GetPagesPanel(), nullptr) << zone->GetZoneName();
}

TEST_F(DataBinderTest, ABinderOfAnUnregisteredApplicationHasNoZones)
{
    ScopedAssertRecorder asserts;
    // A second binder next to the one from SetUp, with the same parent and a name no layout was
    // registered for.
    UTouchPadDataBinder lost(parent, "BinderNeverRegistered");
    EXPECT_TRUE(lost.getAllPadZone().empty());
    EXPECT_EQ(lost.getAppName(), "BinderNeverRegistered");
    const std::vector<std::string>& reported = asserts.Reported();
    // Searches the reports rather than comparing the list, so further reports are allowed.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "m_pApplicationData"), reported.end());
}

// The reader's own fixture: a fixed control at a position without a slot
// is left out, the one with a slot is placed.
class BasicLayoutBinderTest : public BinderScene
{
protected:
    // Registers a creator that knows Depth and Gain before any binder exists, because fixed
    // controls get their function ids while the binder is being made. The test makes the binder
    // itself.
    void SetUp() override
    {
        BinderScene::SetUp();
        UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(
            UFuncDescCreatorFactory::KEY_OTHER, new NamedFuncDescCreator({{"Depth", 31}, {"Gain", 32}}));
        Register(std::string(TEST_DATA_DIR) + "/layout/basic.xml");
    }
};

TEST_F(BasicLayoutBinderTest, AReservationWithoutASlotIsSkipped)
{
    MakeBinder("LayoutTestBasic");
    ASSERT_EQ(binder->getAllPadZone().size(), 2u);
    UTouchPadZone* main = Zone("Main");
    UTouchPadZone* side = Zone("Side");
    // The zone has no slot 3, so the control meant for it has nowhere to go: it leaves no
    // description and marks no other slot.
    EXPECT_EQ(binder->GetDataNodeByPosition("Main", 3), nullptr);
    EXPECT_TRUE(main->GetGroupInfo()->GetWidgetList().empty());
    for (const DataNode& slot : main->GetZoneNode()->DataNodes)
        EXPECT_EQ(slot.Reserved, 0) << slot.Position;

    ASSERT_EQ(side->GetGroupInfo()->GetWidgetList().size(), 1u);
    UTouchPadPresetWidgetInfo* gain = side->GetGroupInfo()->GetWidgetList()[0];
    // This is the id SetUp gave to Gain, so the control was resolved through the registered
    // creator.
    EXPECT_EQ(gain->GetFuncid(), 32);
    EXPECT_EQ(gain->GetPositionNumber(), 0);
    EXPECT_EQ(RectOf(*gain), RectText(1, 2, 3, 4));
    EXPECT_EQ(binder->GetDataNodeByPosition("Side", 0)->Reserved, 1);
    // Only next-page controls have a spec in the test application.
    EXPECT_TRUE(side->GetCtrlSpecs().empty());
}

// Sends page turns to the zone both as messages and as requests, in both directions, then a
// message it does not know.
TEST_F(DataBinderTest, ChildrenTurnTheZonesPagesAndOtherMessagesPassOn)
{
    ASSERT_TRUE(Bind("Grid", 14));
    binder->ShowZone("Grid");
    UTouchPadZone* zone = Zone("Grid");
    UTouchPadPagesPanel* panel = zone->GetPagesPanel();
    ASSERT_NE(panel, nullptr);
    // Anything recorded while binding and showing would blur the checks on what the zone passes
    // on.
    parent->Clear();

    UChildMessage next{0, UTouchPadZone::MAIL_NEXT_PAGE, 0, 0, 0};
    zone->HandleChildMessage(&next);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    UChildMessage previous{0, UTouchPadZone::MAIL_PREV_PAGE, 0, 0, 0};
    zone->HandleChildRequest(&previous);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    zone->HandleChildRequest(&next);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    zone->HandleChildMessage(&previous);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    // The zone uses up page turns itself and does not hand them to its parent.
    EXPECT_TRUE(parent->EventsOf(UTouchPadZone::MAIL_NEXT_PAGE).empty());

    constexpr int kOther = 0x1002345;
    UChildMessage other{0, kOther, 3, 0, 0};
    zone->HandleChildRequest(&other);
    zone->HandleChildMessage(&other);
    // The request reaches the parent at once, the message only when mail is delivered, so the
    // request is recorded first.
    parent->DeliverMail();
    const std::vector<RecordingParentWidget::Event> passed = parent->EventsOf(kOther);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0].kind, RecordingParentWidget::Request);
    EXPECT_EQ(passed[1].kind, RecordingParentWidget::Mail);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
}

TEST_F(DataBinderTest, SpecsAndDescriptionsPastTheLastPageAddAPage)
{
    UTouchPadZone* zone = Zone("Grid");
    ASSERT_EQ(zone->GetPageCount(), 1);
    auto* spec = new UNextTouchPadButtonSpec(1, 0, 0, 60, 36);
    // The page index is set before adding, because the zone adjusts its page count when the spec
    // arrives.
    spec->SetPageIndex(1);
    zone->AddCtrlSpec(spec);
    // The count becomes the highest page index plus one: index 1 makes 2 pages.
    EXPECT_EQ(zone->GetPageCount(), 2);
    auto* same = new UNextTouchPadButtonSpec(2, 0, 0, 60, 36);
    same->SetPageIndex(1);
    zone->AddCtrlSpec(same);
    // A second spec on a page that already exists leaves the count alone.
    EXPECT_EQ(zone->GetPageCount(), 2);

    auto* info = new TitledButtonInfo(kCmdType, "late", 5, URect(0, 0, 60, 36));
    // Descriptions follow the same rule as specs, so index 2 raises the count to 3 even though
    // page 0 is still empty.
    info->SetPageIndex(2);
    zone->AddButtonInfo(info);
    EXPECT_EQ(zone->GetPageCount(), 3);
    EXPECT_EQ(zone->GetCtrlSpecs().size(), 2u);
    EXPECT_TRUE(zone->GetGroupInfo()->ContainsWidget(info));
}
