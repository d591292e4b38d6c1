// The combo box: entries and selection, the drop-down list's size and place,
// keys, type-ahead, encoders, focus, buddies, closing from outside and the
// removal of entries through the list.

#include "ComboTestSupport.h"

#include "UButtonWithPtnEx.h"
#include "UComboBoxData.h"
#include "UComboBoxLabel.h"
#include "UHistoryDataCleaner.h"

#include <cstring>

namespace
{
// These numbers are matched against what the recording parent has noted. kSelChanged reaches it as
// a request, while the call is still running; kOpening, kChosen and kClosed are mail and show up
// only after DeliverMail or Take, so a test that looks too early finds nothing.
constexpr int kChosen = 0x100200C;
constexpr int kOpening = 0x100200D;
constexpr int kClosed = 0x100200E;
constexpr int kSelChanged = 0x1002066;
// One number serves several removal steps, told apart by its parameters. LParam -1 concerns all
// entries and -2 is the commit. Towards the parent, WParam 0 asks about clearing, 1 carries the
// committed indexes and 2 follows a refused clearing.
constexpr int kRemove = 0x10020A2;
} // namespace

// Adds nothing to ComboTest, but gtest names the suite after the fixture class and builds a new
// fixture object for each test, so no box or recorded event passes from one test to the next.
class ComboBoxTest : public ComboTest
{
};

// An insertion at or before the selected index pushes the selection up by one, so the same entry
// stays selected: with b selected at 1, inserting at 1 gives a, x, b, c and selection 2. Index -1
// appends, and a selection of -1 stays -1.
TEST_F(ComboBoxTest, InsertionsMoveTheSelectionAtAndAfterTheirIndex)
{
    struct Case
    {
        const char* name;
        int selected;
        int index;
        int expectedIndex;
        int expectedSelection;
        std::vector<std::string> expectedCaptions;
    } cases[] = {
        {"append", 1, -1, 3, 1, {"a", "b", "c", "x"}},
        {"before the selection", 1, 0, 0, 2, {"x", "a", "b", "c"}},
        {"at the selection", 1, 1, 1, 2, {"a", "x", "b", "c"}},
        {"after the selection", 1, 2, 2, 1, {"a", "b", "x", "c"}},
        {"at the count appends", 0, 3, 3, 0, {"a", "b", "c", "x"}},
        {"no selection", -1, 0, 0, -1, {"x", "a", "b", "c"}},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, {"a", "b", "c"});
        if (c.selected >= 0)
        {
            box->SetCurSel(c.selected);
        }
        EXPECT_EQ(box->InsertString("x", c.index, 7), c.expectedIndex) << c.name;
        EXPECT_EQ(box->GetCurSel(), c.expectedSelection) << c.name;
        EXPECT_EQ(Captions(box), c.expectedCaptions) << c.name;
        // The returned index is where the entry really went, not the index passed in: for -1 on
        // three entries it is 3, and the data 7 has to be found there.
        EXPECT_EQ(box->GetData(c.expectedIndex), 7) << c.name;
        delete box;
    }
    // Appending to an empty box is the boundary where the returned index equals the old count, 0.
    UComboBox* empty = Make(10, 10, 120, 28);
    EXPECT_EQ(empty->InsertString("first", -1, 0), 0);
}

// Two entries accept indexes 0 to 2. Index 5 leaves a gap, so the call asserts once and still
// appends, returning 2 rather than failing.
TEST_F(ComboBoxTest, AnInsertionPastTheCountIsReportedAndAppended)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b"});
    ScopedAssertRecorder asserts;
    EXPECT_EQ(box->InsertString("x", 5, 1), 2);
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(asserts.Count(), 1u);
}

// Getters answer an invalid index with 0 or nullptr, and setters leave the entries as they were.
// Both ends are tried: 2 is the first index past two entries, and -1, which means append for
// InsertString, is invalid here.
TEST_F(ComboBoxTest, InvalidIndexesAreReportedAndTouchNothing)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b"});
    // Gives entry 1 a value unlike the one it had from Make, so a stray write by the bad SetData
    // calls, which carry 9, would show in either entry.
    box->SetData(1, 42);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(box->GetData(2), 0);
    EXPECT_EQ(box->GetData(-1), 0);
    EXPECT_EQ(box->GetString(2), nullptr);
    EXPECT_EQ(box->GetComboBoxData(-1), nullptr);
    box->SetData(-1, 9);
    box->SetData(2, 9);
    box->SetString("z", 2);
    box->SetString("z", -1);
    box->RemoveString(2);
    box->SetItemCaption(5);
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(box->GetData(0), 1);
    EXPECT_EQ(box->GetData(1), 42);
    // Only a lower bound, because a call may report more than once when it goes through another
    // checked call.
    EXPECT_GE(asserts.Count(), 9u);
}

// The index is brought into range before it is compared with the current one: 9 on three entries
// becomes 2, and -1 becomes 0 if there is an entry to select. The parent is asked only if the
// resulting index differs from the old one.
TEST_F(ComboBoxTest, SetCurSelClampsAndAsksOnlyForAChange)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> captions;
        int before;
        int index;
        int expected;
        bool asked;
    } cases[] = {
        {"-1 with entries selects the first", {"a", "b"}, -1, -1, 0, true},
        {"-1 on an empty box changes nothing", {}, -1, -1, -1, false},
        {"the same index asks nothing", {"a", "b"}, 1, 1, 1, false},
        {"past the end selects the last", {"a", "b", "c"}, 0, 9, 2, true},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, c.captions);
        if (c.before >= 0)
        {
            box->SetCurSel(c.before);
        }
        // Selecting the starting entry can raise kSelChanged itself. Those events have to be taken
        // away first, or they would be counted for the call under test.
        Take();
        box->SetCurSel(c.index);
        EXPECT_EQ(box->GetCurSel(), c.expected) << c.name;
        const auto asked = m_pParent->EventsOf(kSelChanged);
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << c.name;
        // The empty box ends at -1, which has no caption to compare and would turn into a huge
        // index when cast to size_t.
        if (c.expected >= 0)
        {
            EXPECT_STREQ(box->GetCaption(), c.captions[static_cast<size_t>(c.expected)].c_str()) << c.name;
        }
        m_pParent->Clear();
        delete box;
    }
}

// One rule covers the table: a selection at or after the removed index goes down by one, otherwise
// it stays. Removing 2 while 2 is selected gives 1, and removing 0 while 0 is selected gives -1,
// which means no selection.
TEST_F(ComboBoxTest, RemovingMovesTheSelectionDown)
{
    struct Case
    {
        const char* name;
        int selected;
        int removed;
        int expected;
    } cases[] = {
        {"the selected entry selects the one before", 2, 2, 1},
        {"entry 0 while selected leaves none", 0, 0, -1},
        {"an entry before the selection", 2, 0, 1},
        {"an entry after the selection", 0, 2, 0},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, {"a", "b", "c"});
        box->SetCurSel(c.selected);
        box->RemoveString(c.removed);
        EXPECT_EQ(box->GetCurSel(), c.expected) << c.name;
        EXPECT_EQ(box->GetCount(), 2) << c.name;
        delete box;
    }
}

// Three searches, each starting at the given index, that index included, and not wrapping round.
// FindString wants the whole caption in the same case, FindPreMatchString a prefix in either case,
// and FindSimilarestString a prefix in the same case.
TEST_F(ComboBoxTest, FindingCaptions)
{
    UComboBox* box = Make(10, 10, 120, 28, {"Apple", "apple", "Applesauce", "Banana"});
    EXPECT_EQ(box->FindString("apple", 0), 1);
    // Apple stands only at 0, so a search from 1 misses it: entry 1 differs in case and entry 2 is
    // longer.
    EXPECT_EQ(box->FindString("Apple", 1), -1);
    EXPECT_EQ(box->FindString("", 0), -1);
    EXPECT_EQ(box->FindString(nullptr, 0), -1);
    EXPECT_EQ(box->FindPreMatchString("APP", 0), 0);
    // Starting at 2 passes over the two earlier matches and shows that the start index itself is
    // examined, since Applesauce is entry 2.
    EXPECT_EQ(box->FindPreMatchString("app", 2), 2);
    EXPECT_EQ(box->FindPreMatchString("c", 0), -1);
    EXPECT_EQ(box->FindSimilarestString("Apple", 0), 0);
    // The added s rules out entry 0, leaving Applesauce at 2. In lower case the same text finds
    // nothing, because this search respects case.
    EXPECT_EQ(box->FindSimilarestString("Apples", 0), 2);
    EXPECT_EQ(box->FindSimilarestString("apples", 0), -1);
}

// An entry keeps its own characters, so callers may change or free their strings after
// InsertString, and a clone may be changed without touching the entry it came from.
TEST_F(ComboBoxTest, EntriesAreDeepCopies)
{
    std::string caption = "Liver";
    std::string icon = "Icon_Liver";
    UComboBox* box = Make(10, 10, 120, 28);
    box->InsertString(caption.c_str(), -1, -5, icon.c_str(), 0xFF00FFu);
    // Writes into the callers' buffers after the insertion. An entry that had kept the pointers
    // would now read Xiver and Xcon_Liver.
    caption[0] = 'X';
    icon[0] = 'X';
    UComboBoxData* entry = box->GetComboBoxData(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->GetString(), "Liver");
    EXPECT_STREQ(entry->GetIconFileName(), "Icon_Liver");
    // Clone hands over a new object that the caller must delete, hence the unique_ptr. The entry
    // from GetComboBoxData stays with the box and must not be deleted here.
    std::unique_ptr<UComboBoxData> copy(entry->Clone());
    // Compares the two addresses, not the text. Together with the text comparison below it proves
    // equal contents in separate storage.
    EXPECT_NE(copy->GetString(), entry->GetString());
    EXPECT_STREQ(copy->GetString(), "Liver");
    EXPECT_EQ(copy->GetData(), -5);
    EXPECT_EQ(copy->GetIconMaskColor(), 0xFF00FFu);
    copy->SetIconFileName(nullptr);
    EXPECT_EQ(copy->GetIconFileName(), nullptr);
    EXPECT_STREQ(entry->GetIconFileName(), "Icon_Liver");
}

// A list height is its rows plus 2 pixels, with rows 30 high here. The steps build on each other,
// since the maximum left by one call decides what the next one shows.
TEST_F(ComboBoxTest, ListHeightRules)
{
    UComboBox* box = Make(10, 10, 120, 28);
    EXPECT_EQ(box->GetMaxListHeight(), 10 * kRow + 2);
    EXPECT_EQ(box->GetMinListHeight(), 4 * kRow + 2);
    box->SetMaxListHeight(300);
    EXPECT_EQ(box->GetMaxListHeight(), 302);
    // SetListHeight cuts down to whole rows: 300 less 2 holds nine rows of 30, giving 272. That is
    // below the maximum of 302, which therefore stays.
    box->SetListHeight(300);
    EXPECT_EQ(box->GetListHeight(), 272);
    EXPECT_EQ(box->GetMaxListHeight(), 302);
    // The maximum can be given in rows too: five times 30 plus 2 is 152, replacing the earlier
    // 302.
    box->SetMaxVisibleItems(5);
    EXPECT_EQ(box->GetMaxListHeight(), 152);
    // 400 less 2 holds thirteen rows, giving 392. This exceeds the maximum of 152, so the maximum
    // is raised to 392 instead of the height being cut back to it.
    box->SetListHeight(400);
    EXPECT_EQ(box->GetListHeight(), 392);
    EXPECT_EQ(box->GetMaxListHeight(), 392);
    // 40 plus 2 is under the minimum of four rows, 122, so the minimum takes its place. Zero is
    // handled the same way and does not mean unlimited.
    box->SetMaxListHeight(40);
    EXPECT_EQ(box->GetMaxListHeight(), 4 * kRow + 2) << "never below the minimum";
    box->SetMaxListHeight(0);
    EXPECT_EQ(box->GetMaxListHeight(), 4 * kRow + 2);
}

// The scroll bar's width is measured by comparing two lists with equal captions, one showing five
// of twelve rows and one showing all twelve, so the text width cancels out.
TEST_F(ComboBoxTest, TwelveEntriesOpenAScrollingListOfFiveRows)
{
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
    {
        twelve.push_back("entry " + std::to_string(i));
    }
    UComboBox* scrolling = Make(10, 10, 40, 28, twelve);
    scrolling->SetMaxVisibleItems(5);
    scrolling->OpenList(false);
    ASSERT_TRUE(scrolling->IsListOpen());
    UPopupListviewEx* list = scrolling->GetList();
    EXPECT_EQ(list->GetHeight(), 152);
    EXPECT_EQ(list->GetCount(), 12);
    EXPECT_EQ(list->GetVScrollBarStyle(), AUTO_SCROLLBAR);
    EXPECT_EQ(list->GetHScrollBarStyle(), NEVER_SCROLLBAR);
    // Kept in a variable because the width is needed after this list has been closed, and the list
    // pointer should not be used past CloseList.
    const int withBar = list->GetWidth();
    scrolling->CloseList(false);

    // The same rows without a bar: the list is narrower by the bar's width.
    UComboBox* plain = Make(10, 200, 40, 28, twelve);
    plain->SetMaxVisibleItems(12);
    plain->OpenList(false);
    ASSERT_TRUE(plain->IsListOpen());
    EXPECT_EQ(plain->GetList()->GetHeight(), 12 * kRow + 2);
    EXPECT_EQ(withBar - plain->GetList()->GetWidth(), kBarWidth);
    // The box is only 40 wide, so a greater width shows that the list grows to fit its rows and is
    // not tied to its box.
    EXPECT_GT(withBar, 40);
}

// The list goes under the box, aligned as asked, and is moved only if it would leave the 640 x 480
// screen. Centring 160 on a box 120 wide at x 100 gives 100 - 20 = 80.
TEST_F(ComboBoxTest, TheListOpensBelowAboveAndInsideTheScreen)
{
    struct Case
    {
        const char* name;
        short x, y, w;
        UComboBoxAlign align;
        int listWidth;
        int expectedX, expectedY;
    } cases[] = {
        {"below, centred", 100, 50, 120, ComboBoxAlign_Center, 160, 100 + (120 - 160) / 2, 50 + 28},
        {"below, right edges", 100, 50, 120, ComboBoxAlign_Right, 160, 100 + 120 - 160, 78},
        {"below, left edges", 100, 50, 120, ComboBoxAlign_Left, 160, 100, 78},
        {"centred past the left edge falls back", 5, 50, 40, ComboBoxAlign_Center, 160, 5, 78},
        {"at the screen bottom: above", 100, 440, 120, ComboBoxAlign_Left, 120, 100, 440 - (3 * kRow + 2) - 1},
        {"at the right edge: one pixel inside", 600, 50, 40, ComboBoxAlign_Left, 100, 640 - 100 - 1, 78},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(c.x, c.y, c.w, 28, {"a", "b", "c"});
        box->SetComboBoxAlign(c.align);
        box->SetListWidth(c.listWidth);
        // Drops whatever creating and arranging the box has recorded, so that kOpening can be
        // checked as the only mail.
        Take();
        box->OpenList(false);
        ASSERT_TRUE(box->IsListOpen()) << c.name;
        UPopupListviewEx* list = box->GetList();
        EXPECT_EQ(list->GetWidth(), c.listWidth) << c.name;
        EXPECT_EQ(list->GetHeight(), 3 * kRow + 2) << c.name;
        EXPECT_EQ(list->GetPosi()->GetX(), c.expectedX) << c.name;
        EXPECT_EQ(list->GetPosi()->GetY(), c.expectedY) << c.name;
        EXPECT_EQ(list->GetOwner(), box) << c.name;
        EXPECT_EQ(list->GetLogicalparent(), box) << c.name;
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"a", "b", "c"})) << c.name;
        EXPECT_EQ(list->GetItem(2)->GetData(), 1) << c.name;
        m_pParent->DeliverMail();
        EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Mail), (std::vector<int>{kOpening})) << c.name;
        m_pParent->Clear();
        // The box is deleted with its list still open. That has to close the list and post
        // kClosed, and the mail must still be deliverable although its sender is gone.
        delete box;
        m_pParent->DeliverMail();
        EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Mail), (std::vector<int>{kClosed})) << c.name;
        m_pParent->Clear();
    }
}

// With no entries OpenList returns without a list and without telling the parent, so a caller must
// test IsListOpen before using GetList.
TEST_F(ComboBoxTest, AnEmptyBoxOpensNothing)
{
    UComboBox* box = Make(10, 10, 120, 28);
    box->OpenList(true);
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_TRUE(Take().empty());
}

// The click only posts the choice. Delivering the mail makes the box select the entry, which asks
// the parent first, then announce the choice and the closing; the list must therefore survive the
// click that started it.
TEST_F(ComboBoxTest, AClickOnARowChoosesItAndClosesTheList)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b", "c"});
    box->SetCurSel(0);
    box->OpenList(false);
    ASSERT_TRUE(box->IsListOpen());
    EXPECT_EQ(box->GetHeightLightItem(), 0) << "the shown caption's row is highlighted";
    Take();
    ClickRow(box->GetList(), 2);
    EXPECT_TRUE(box->IsListOpen()) << "the choice arrives as mail";
    const std::vector<std::string> events = Take();
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_EQ(box->GetCurSel(), 2);
    EXPECT_STREQ(box->GetCaption(), "c");
    // R marks a request and M a mail: kSelChanged, then kChosen, then kClosed. The parent can rely
    // on the new selection being in place when kChosen arrives.
    EXPECT_EQ(events, (std::vector<std::string>{"R 0x1002066", "M 0x100200C", "M 0x100200E"}));
    EXPECT_EQ(m_pParent->m_Events.empty(), true);
}

// The button press does the toggling, so each full click counts once. If the release toggled as
// well, the list would close again at the end of the click that opened it.
TEST_F(ComboBoxTest, TheClickNodeTogglesTheList)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b"});
    UClickNodeT* node = box->GetClickNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetWidth(), kNodeWidth);
    // The node sits inside the box at its right end, kept kNodeMargin away from the edge at 130.
    EXPECT_EQ(node->GetPosi()->GetX(), 10 + 120 - kNodeWidth - kNodeMargin);
    // A point two pixels inside the node, in the same coordinates as its position.
    const short x = static_cast<short>(node->GetPosi()->GetX() + 2);
    const short y = static_cast<short>(node->GetPosi()->GetY() + 2);
    UMessage down = WidgetMessages::Mouse(0x1001035, x, y);
    UMessage up = WidgetMessages::Mouse(0x1001036, x, y);
    node->MouseLBDown(&down);
    EXPECT_TRUE(box->IsListOpen());
    EXPECT_TRUE(box->IsFocusActive());
    node->MouseLBUp(&up);
    EXPECT_TRUE(box->IsListOpen()) << "the release changes nothing";
    node->MouseLBDown(&down);
    EXPECT_FALSE(box->IsListOpen());
}

// Each key is added to a prefix held by the history cleaner, and the whole prefix is searched: b
// finds Banana at 1, then br finds Brown at 2. With the list closed every match is chosen at once
// and mailed as kChosen.
TEST_F(ComboBoxTest, TypeAheadOnTheLabelKeepsAPrefixUntilThePause)
{
    UComboBox* box = Make(10, 10, 120, 28, {"Apple", "Banana", "Brown"});
    ASSERT_TRUE(box->RequestFocus());
    Take();
    Press(box, 'b');
    EXPECT_EQ(box->GetCurSel(), 1);
    Press(box, 'r');
    EXPECT_EQ(box->GetCurSel(), 2);
    EXPECT_STREQ(box->GetHistoryCleaner()->GetPrefix(), "br");
    auto chosen = m_pParent->EventsOf(kChosen);
    m_pParent->DeliverMail();
    chosen = m_pParent->EventsOf(kChosen);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].wParam, 1);
    EXPECT_EQ(chosen[1].wParam, 2);

    // kPauseUs is in microseconds and RunFor takes milliseconds, hence the division. The first run
    // stops 20 ms short of the pause and the second ends 20 ms beyond it, which leaves a margin on
    // both sides for the timer.
    RunFor(kPauseUs / 1000 - 20);
    EXPECT_STREQ(box->GetHistoryCleaner()->GetPrefix(), "br") << "not yet";
    RunFor(40);
    EXPECT_EQ(box->GetHistoryCleaner()->GetPrefix(), nullptr);
    Press(box, 'a');
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_STREQ(box->GetHistoryCleaner()->GetPrefix(), "a");
}

// The same two keys give different results depending on the time between them. Within the pause r
// extends b to br and selects 2; after it r stands alone, matches no caption, leaves the selection
// at 1 and is not kept as a prefix.
TEST_F(ComboBoxTest, APauseStartsANewSearch)
{
    struct Case
    {
        const char* name;
        bool pause;
        int expected;
        const char* prefix;
    } cases[] = {
        {"without a pause r continues b", false, 2, "br"},
        {"after a pause r alone matches nothing", true, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, {"Apple", "Banana", "Brown"});
        ASSERT_TRUE(box->RequestFocus());
        Press(box, 'b');
        if (c.pause)
        {
            RunFor(kPauseUs / 1000 + 20);
        }
        else
        {
            RunFor(kPauseUs / 1000 - 20);
        }
        Press(box, 'r');
        EXPECT_EQ(box->GetCurSel(), c.expected) << c.name;
        if (c.prefix == nullptr)
        {
            EXPECT_EQ(box->GetHistoryCleaner()->GetPrefix(), nullptr) << c.name;
        }
        else
        {
            EXPECT_STREQ(box->GetHistoryCleaner()->GetPrefix(), c.prefix) << c.name;
        }
        delete box;
    }
}

// With the list open the keys move only the highlight, and Enter turns it into a choice. The test
// walks one list through the keys in turn, so each expected row depends on the row before it.
TEST_F(ComboBoxTest, KeysWithTheListClosedAndOpen)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b", "c", "d", "e", "f", "g"});
    box->SetMaxVisibleItems(4);
    box->SetCurSel(1);
    ASSERT_TRUE(box->RequestFocus());
    Take();
    Press(box, 145);
    ASSERT_TRUE(box->IsListOpen()) << "Down opens the closed list";
    EXPECT_EQ(box->GetHeightLightItem(), 1) << "opening highlights the shown entry only";
    Press(box, 145);
    EXPECT_EQ(box->GetHeightLightItem(), 2);
    Press(box, 144);
    Press(box, 144);
    Press(box, 144);
    EXPECT_EQ(box->GetHeightLightItem(), 0) << "clamped at the first row";
    EXPECT_EQ(box->GetCurSel(), 1) << "moving the highlight chooses nothing";
    // The page keys step by the rows shown at the time, a partly shown
    // row included.
    const int visible = box->GetList()->GetVisibleCount();
    EXPECT_EQ(visible, 5);
    Press(box, 149);
    EXPECT_EQ(box->GetHeightLightItem(), visible - 1);
    Press(box, 151);
    EXPECT_EQ(box->GetHeightLightItem(), 6);
    // At the end only four rows are shown, so the page back is shorter than the page forward: 6 -
    // 4 + 1 = 3. Using the earlier count of 5 would give 2.
    const int shownAtEnd = box->GetList()->GetVisibleCount();
    EXPECT_EQ(shownAtEnd, 4) << "the last four rows";
    Press(box, 148);
    EXPECT_EQ(box->GetHeightLightItem(), 6 - shownAtEnd + 1);
    Press(box, 150);
    EXPECT_EQ(box->GetHeightLightItem(), 0);
    Press(box, 145);
    Take();
    // Row 1 is already the selected entry. Enter still closes the list and mails kChosen, so the
    // parent hears of a confirmed choice even if nothing changed.
    Press(box, 13);
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_EQ(box->GetCurSel(), 1);
    m_pParent->DeliverMail();
    const auto chosen = m_pParent->EventsOf(kChosen);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wParam, 1);

    // ToTransferFocus tells whether a key may move the focus on. Tab may in both states; Enter may
    // not while the list is open, since there it has to choose the highlighted row.
    UMessage tab = WidgetMessages::Key(9);
    UMessage enter = WidgetMessages::Key(13);
    EXPECT_TRUE(box->ToTransferFocus(&tab));
    EXPECT_TRUE(box->ToTransferFocus(&enter)) << "Enter moves on while the list is closed";
    box->OpenList(false);
    EXPECT_FALSE(box->ToTransferFocus(&enter));
    EXPECT_TRUE(box->ToTransferFocus(&tab));
}

// The short parameter gives the direction: 2 moves down, 3 moves up. Nothing is selected, so the
// opening turn highlights no row and the next two turns reach rows 0 and 1.
TEST_F(ComboBoxTest, EncoderRotationHighlightsAndAPressChooses)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b", "c"});
    auto encoder = [&](int id, short w) {
        UMessage msg = WidgetMessages::Make(id, w, 0);
        box->HandleSyncMessage(&msg);
    };
    encoder(0x100100D, 2);
    ASSERT_TRUE(box->IsListOpen()) << "a turn opens the closed list";
    encoder(0x100100D, 2);
    encoder(0x100100D, 2);
    EXPECT_EQ(box->GetHeightLightItem(), 1);
    encoder(0x100100D, 3);
    EXPECT_EQ(box->GetHeightLightItem(), 0);
    {
        ScopedAssertRecorder asserts;
        // A direction other than 2 or 3 is reported once and leaves the highlight where it was.
        encoder(0x100100D, 7);
        EXPECT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(box->GetHeightLightItem(), 0);
    }
    encoder(0x100100D, 2);
    Take();
    encoder(0x1001109, 0);
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_EQ(box->GetCurSel(), 1);
    m_pParent->DeliverMail();
    EXPECT_EQ(m_pParent->EventsOf(kChosen).size(), 1u);
    encoder(0x1001109, 0);
    EXPECT_EQ(box->GetCurSel(), 1) << "a press with the list closed chooses nothing";
}

// InputEnable exchanges the label for an edit text and back, carrying the caption across. Exactly
// one of the two exists at a time, so code using either must check for nullptr or know the mode.
TEST_F(ComboBoxTest, FocusInAndOutWithAnEditText)
{
    UComboBox* box = Make(10, 10, 120, 28, {"one", "two"});
    box->SetCurSel(1);
    box->InputEnable(true);
    ASSERT_NE(box->GetEditText(), nullptr);
    EXPECT_EQ(box->GetLabel(), nullptr);
    EXPECT_STREQ(box->GetEditText()->GetCaption(), "two") << "the edit takes the label's caption";
    box->InputEnable(true);
    EXPECT_EQ(m_Factory.editTexts, 1) << "enabling twice makes one edit";
    Take();
    ASSERT_TRUE(box->RequestFocus());
    auto events = Take();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(m_pParent->m_Events.size(), 0u);
    // The focus gain is told twice, once as a request during RequestFocus and once as mail
    // afterwards. The order and the other events are left open, hence the search.
    EXPECT_NE(std::find(events.begin(), events.end(), "R 0x1002011"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "M 0x1002011"), events.end());
    box->OpenList(false);
    UComboBox* other = Make(10, 60, 120, 28, {"x"});
    ASSERT_TRUE(other->RequestFocus());
    EXPECT_FALSE(box->IsListOpen()) << "losing the focus closes the list";
    m_pParent->DeliverMail();
    int withEdit = 0;
    int mails = 0;
    for (const auto& e : m_pParent->EventsOf(0x1002010))
    {
        // Both boxes report to the same parent, so the sender's id is checked as well. The request
        // for the lost focus carries the edit's address in lParam, and exactly one such request
        // may come.
        if (e.kind == RecordingParentWidget::Request && e.childId == box->GetId() &&
            e.lParam == reinterpret_cast<long long>(box->GetEditText()))
        {
            ++withEdit;
        }
        mails += e.kind == RecordingParentWidget::Mail ? 1 : 0;
    }
    EXPECT_EQ(withEdit, 1);
    EXPECT_GE(mails, 1);

    box->InputEnable(false);
    ASSERT_NE(box->GetLabel(), nullptr);
    EXPECT_EQ(box->GetEditText(), nullptr);
    EXPECT_STREQ(box->GetLabel()->GetCaption(), "two");
}

// Here the typed text is only a search aid: b highlights Banana, bR highlights Brown, and bRx
// matches nothing. The selection stays -1 throughout, unlike typing on a label, which chooses
// straight away.
TEST_F(ComboBoxTest, TypingIntoTheEditOpensTheListAtTheFirstMatch)
{
    UComboBox* box = Make(10, 10, 120, 28, {"Apple", "Banana", "Brown"});
    box->InputEnable(true);
    ASSERT_TRUE(box->RequestFocus());
    box->GetEditText()->SetCaption("");
    Press(box, 'b');
    ASSERT_TRUE(box->IsListOpen());
    EXPECT_EQ(box->GetHeightLightItem(), 1);
    Press(box, 'R');
    EXPECT_EQ(box->GetHeightLightItem(), 2) << "prefixes match ignoring case";
    EXPECT_EQ(box->GetCurSel(), -1) << "typing chooses nothing";
    Press(box, 'x');
    EXPECT_FALSE(box->IsListOpen()) << "no match closes the list";
}

// Each box names the other, so a selection passed on would come back without end. IsNotified marks
// a box being updated by its buddy, and it must be false again after the call so that the next
// change can go either way.
TEST_F(ComboBoxTest, BuddiesFollowEachOtherWithoutRecursion)
{
    UComboBox* first = Make(10, 10, 120, 28, {"a", "b", "c"});
    UComboBox* second = Make(10, 60, 120, 28, {"a", "b", "c"});
    first->SetBuddyWidget(second);
    second->SetBuddyWidget(first);
    first->SetCurSel(2);
    EXPECT_EQ(second->GetCurSel(), 2);
    second->SetCurSel(1);
    EXPECT_EQ(first->GetCurSel(), 1);
    EXPECT_FALSE(first->IsNotified());
    EXPECT_FALSE(second->IsNotified());
}

// Sorting moves entries, so the selected index is looked up anew by caption. Selecting c at 0
// gives 2 after sorting and asks the parent; b keeps index 1, and no change means no request.
TEST_F(ComboBoxTest, SortListKeepsTheSelectedCaption)
{
    struct Case
    {
        const char* name;
        int selected;
        int expected;
        bool asked;
    } cases[] = {
        {"b stays at 1", 1, 1, false},
        {"c moves to 2", 0, 2, true},
        {"no selection stays none", -1, -1, false},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, {"c", "b", "a"});
        if (c.selected >= 0)
        {
            box->SetCurSel(c.selected);
        }
        m_pParent->Clear();
        box->SortList();
        EXPECT_EQ(Captions(box), (std::vector<std::string>{"a", "b", "c"})) << c.name;
        EXPECT_EQ(box->GetCurSel(), c.expected) << c.name;
        EXPECT_EQ(m_pParent->EventsOf(kSelChanged).size(), c.asked ? 1u : 0u) << c.name;
        delete box;
    }
    // Byte values decide the order: B is 66, C is 67 and a is 97, so capitals come first. An open
    // list stays open, and both its rows and the entry copy have to take the new order.
    UComboBox* open = Make(10, 10, 120, 28, {"B", "a", "C"});
    open->OpenList(false);
    open->SortList();
    EXPECT_EQ(Captions(open), (std::vector<std::string>{"B", "C", "a"})) << "byte order";
    EXPECT_TRUE(open->IsListOpen());
    EXPECT_EQ(Rows(open->GetList()), (std::vector<std::string>{"B", "C", "a"})) << "rows follow the entries";
    ASSERT_EQ(open->GetEntryCopy().size(), 3u);
    EXPECT_STREQ(open->GetEntryCopy()[2]->GetString(), "a");
}

// An open list closes on mouse events elsewhere, on a shown dialog and on the close message. For
// mouse events the publishing widget decides: the box's own label and list are part of it and
// leave the list open.
TEST_F(ComboBoxTest, ClosingFromOutside)
{
    UComboBox* box = Make(10, 10, 120, 28, {"a", "b"});
    auto* other = new UWidget(m_pParent, 7, 200, 200, 50, 20);
    other->Show();
    struct Case
    {
        const char* name;
        // Stored as a function and called after OpenList, because GetList has no list to give
        // while the table is being built.
        std::function<void()> publish;
        bool closes;
    } cases[] = {
        {"a mouse event taken outside", [&] { other->PublishMessage(0x1000060, 0, 0); }, true},
        {"a mouse event taken by the label", [&] { box->GetLabel()->PublishMessage(0x1000060, 0, 0); }, false},
        {"a mouse event taken by the list", [&] { box->GetList()->PublishMessage(0x1000060, 0, 0); }, false},
        {"a dialog shown", [&] { other->PublishMessage(0x1000051, 0, 0); }, true},
        {"the close message", [&] { other->PublishMessage(0x1000008, 0, 0); }, true},
    };
    for (const Case& c : cases)
    {
        box->OpenList(false);
        ASSERT_TRUE(box->IsListOpen()) << c.name;
        c.publish();
        EXPECT_EQ(!box->IsListOpen(), c.closes) << c.name;
        // The label and list cases leave the list open. Closing it here gives the next case the
        // same start.
        box->CloseList(false);
    }
    // Once closed the box no longer listens.
    other->PublishMessage(0x1000051, 0, 0);
    EXPECT_FALSE(box->IsListOpen());
}

// Removal through the list works on a copy of the entries and leaves the real ones alone until a
// commit. From A, B, C, D with C selected, removing A moves the selection to 1, and removing C
// clears it.
TEST_F(ComboBoxTest, RemovingTheSelectedRowAndARowBeforeIt)
{
    UComboBox* box = Make(10, 10, 120, 28, {"A", "B", "C", "D"});
    box->SetEnableRemoveItem(true);
    box->SetCurSel(2);
    box->OpenList(false);
    UPopupListviewEx* list = box->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsEnableRemoveItem());
    ASSERT_NE(list->GetRemoveSingleButton(), nullptr);
    ASSERT_NE(list->GetRemoveAllButton(), nullptr);
    // The two removal buttons are not rows: they start at the list's lower edge, outside its
    // height.
    EXPECT_EQ(list->GetRemoveSingleButton()->GetPosi()->GetY(), list->GetPosi()->GetY() + list->GetHeight());
    // The message names the row by its item's address, so the item is fetched anew for each call.
    // The mail has to be delivered before the next removal, as only then does the box update its
    // copy and selection.
    auto removeRow = [&](int row) {
        UMessage msg = WidgetMessages::Make(UPopupListviewEx::MSG_REMOVE_ROW, 0,
                                            reinterpret_cast<intptr_t>(list->GetItem(row)));
        list->HandleSyncMessage(&msg);
        m_pParent->DeliverMail();
    };
    removeRow(0);
    EXPECT_EQ(box->GetCurSel(), 1) << "a row before the selection";
    EXPECT_STREQ(box->GetCaption(), "C");
    removeRow(1);
    // Unlike RemoveString, which falls back to the entry before, removing the selected row here
    // leaves no selection and an empty caption.
    EXPECT_EQ(box->GetCurSel(), -1) << "the selected row";
    EXPECT_STREQ(box->GetCaption(), "");
    ASSERT_EQ(box->GetEntryCopy().size(), 2u);
    EXPECT_STREQ(box->GetEntryCopy()[0]->GetString(), "B");
    EXPECT_STREQ(box->GetEntryCopy()[1]->GetString(), "D");
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"A", "B", "C", "D"})) << "entries wait for the commit";
    {
        ScopedAssertRecorder asserts;
        UChildMessage bad{};
        bad.Message = kRemove;
        // Two entries are left, so 5 matches neither of them and is neither -1 nor -2. It is
        // reported once and the copy keeps its size.
        bad.LParam = 5;
        box->HandleChildMessage(&bad);
        EXPECT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(box->GetEntryCopy().size(), 2u);
    }
}

namespace
{
// Notes the indexes the commit request carries, during the call.
class RemovalParent : public RecordingParentWidget
{
public:
    using RecordingParentWidget::RecordingParentWidget;
    // The request hands over the address of a vector that is read only during this call, so its
    // indexes are copied at once. WParam is tested first because other kRemove requests carry a
    // plain number in LParam, which must not be used as an address.
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == 0x10020A2 && request->WParam == 1)
        {
            const auto* removed = reinterpret_cast<const std::vector<int16_t>*>(request->LParam);
            committed.assign(removed->begin(), removed->end());
        }
        // Passed on afterwards so that the base class still records the request and supplies its
        // answer.
        RecordingParentWidget::HandleChildRequest(request);
    }
    std::vector<int> committed;
};
} // namespace

// Needs a parent of its own class to see the committed indexes, so the box is built by hand, with
// font and factory set here, instead of through Make.
TEST_F(ComboBoxTest, CommittingAfterRemovingEveryRowEmptiesTheBox)
{
    auto* parent = new RemovalParent(m_pScreen.get(), 3, 0, 0, 640, 480);
    parent->Show();
    auto* box = new UComboBox(parent, 9, 10, 10, 120, 28, &m_Factory);
    box->SetTextFont(&m_Font);
    box->Show();
    for (const char* c : {"A", "B", "C"})
    {
        box->InsertString(c, -1, 0);
    }
    box->SetEnableRemoveItem(true);
    box->OpenList(false);
    UPopupListviewEx* list = box->GetList();
    for (int i = 0; i < 3; ++i)
    {
        // Row 0 is removed three times because the remaining rows move up. The commit must
        // nevertheless name the original positions 0, 1 and 2, not 0 three times.
        UMessage msg = WidgetMessages::Make(UPopupListviewEx::MSG_REMOVE_ROW, 0,
                                            reinterpret_cast<intptr_t>(list->GetItem(0)));
        list->HandleSyncMessage(&msg);
        parent->DeliverMail();
    }
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(box->GetEntryCopy().empty());
    UChildMessage commit{};
    commit.Message = kRemove;
    // LParam -2 commits: the box sends the removed indexes to its parent, applies them to the real
    // entries and closes the list.
    commit.LParam = -2;
    box->HandleChildMessage(&commit);
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(parent->committed, (std::vector<int>{0, 1, 2}));
}

// Clearing everything needs the parent's consent. Answer 1 empties the box after the single
// request with WParam 0; answer 0 keeps both entries and is followed by a second event with WParam
// 2.
TEST_F(ComboBoxTest, RemoveAllAsksTheParent)
{
    struct Case
    {
        const char* name;
        long long answer;
        int count;
        std::vector<int> wParams;
    } cases[] = {
        {"answered 1 clears the box", 1, 0, {0}},
        {"answered 0 keeps it and says so", 0, 2, {0, 2}},
    };
    for (const Case& c : cases)
    {
        UComboBox* box = Make(10, 10, 120, 28, {"A", "B"});
        box->SetEnableRemoveItem(true);
        box->OpenList(false);
        m_pParent->m_Answers[kRemove] = c.answer;
        m_pParent->Clear();
        // Imitates the click on the remove-all button by sending the list the message that button
        // would send. The list passes it on by mail, so the box asks its parent only during
        // DeliverMail.
        UChildMessage all{};
        all.Message = UWidget::MAIL_BUTTON_CLICKED;
        all.ChildId = UPopupListviewEx::ID_REMOVE_ALL;
        box->GetList()->HandleChildMessage(&all);
        m_pParent->DeliverMail();
        EXPECT_EQ(box->GetCount(), c.count) << c.name;
        std::vector<int> wParams;
        for (const auto& e : m_pParent->EventsOf(kRemove))
        {
            EXPECT_EQ(e.lParam, -1) << c.name;
            wParams.push_back(e.wParam);
        }
        EXPECT_EQ(wParams, c.wParams) << c.name;
        m_pParent->m_Answers.clear();
        delete box;
    }
}

// Clearing with the list open must close it too, since its rows and the entry copy mirror entries
// that no longer exist.
TEST_F(ComboBoxTest, ClearEmptiesEverything)
{
    UComboBox* box = Make(10, 10, 120, 28, {"A", "B"});
    box->SetCurSel(1);
    box->OpenList(false);
    box->Clear();
    EXPECT_FALSE(box->IsListOpen());
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(box->GetCurSel(), -1);
    EXPECT_STREQ(box->GetCaption(), "");
    EXPECT_TRUE(box->GetEntryCopy().empty());
}

// SetCaption also selects the matching entry. For an unknown text the kind of box and the second
// argument decide: a label refuses it unless the argument is true, and then shows it without
// touching the selection.
TEST_F(ComboBoxTest, SetCaptionFindsTheEntry)
{
    UComboBox* label = Make(10, 10, 120, 28, {"A", "B"});
    label->SetCaption("B", false);
    EXPECT_EQ(label->GetCurSel(), 1);
    label->SetCaption("Z", false);
    EXPECT_EQ(label->GetCurSel(), 1) << "a label box ignores an unknown caption";
    EXPECT_STREQ(label->GetCaption(), "B");
    label->SetCaption("free", true);
    EXPECT_STREQ(label->GetCaption(), "free");
    EXPECT_EQ(label->GetCurSel(), 1);

    UComboBox* edit = Make(10, 60, 120, 28, {"A", "B"});
    edit->InputEnable(true);
    edit->SetCaption("B", false);
    EXPECT_EQ(edit->GetCurSel(), 1);
    // An edit may hold any text, so Z is shown even with false. The selection drops to -1, as it
    // would otherwise point at B while the box shows something else.
    edit->SetCaption("Z", false);
    EXPECT_EQ(edit->GetCurSel(), -1);
    EXPECT_STREQ(edit->GetCaption(), "Z");
}
