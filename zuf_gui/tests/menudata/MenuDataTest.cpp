/*
 * Builds menu data by hand, changes it through its public calls and compares the result with
 * literal values. Packages hold the entries, titles and popups hold packages, and a menu ties a
 * title, a body and a footer together. Helpers flatten these trees into id lists or text lines, so
 * order and content can be compared in one step. Failed assertions inside the menu code are
 * recorded rather than fatal, which lets a test hand in bad indexes and null pointers and then
 * compare the reported condition texts. Objects go in as raw pointers, and whoever accepts one
 * takes over its lifetime.
 */
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMenuFuncLibrary.h"
#include "TableMenuFuncDel.h"
#include "UAbstractDataAdapter.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UCmdSelectableItemData.h"
#include "UElemPackagetData.h"
#include "UExpandCmdSelectableItemData.h"
#include "UExpandItemData.h"
#include "UMenuItemDefaultFuncDel.h"
#include "UMenuPopupItemData.h"
#include "UMessage.h"
#include "UParamItemData.h"
#include "USeparatorData.h"
#include "UStaticItemData.h"
#include "UTitleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Shared setup for the data tests. The helpers are static and work on a package alone, while the
// members supply what the entries depend on: layout keys, the assertion record and a delegate
// table.
class MenuDataTest : public ::testing::Test
{
protected:
    // Runs before the test body, so menus created there already find a value of 16 under the key.
    void SetUp() override { m_Keys.Set(UCascadingMenuData::VisibleMaxNumKey, "16"); }

    // Command entries of the ids, with the delegate (the default one when
    // null).
    static UElemPackagetData* Package(std::initializer_list<int64_t> ids, UMenuItemFuncDel* funcDel = nullptr,
                                      const char* name = nullptr)
    {
        // Comes back as a raw pointer without an owner: the caller wraps it in a unique_ptr or
        // passes it to a title, menu or item that keeps it.
        auto* package = new UElemPackagetData(name);
        for (int64_t id : ids)
            package->Append(new UCmdItemData(id, false, nullptr, funcDel));
        return package;
    }
    static std::vector<int64_t> Ids(const UElemPackagetData& package)
    {
        // Keeps the package order and leaves nothing out, so entries that are not commands show up
        // too: a separator as 0, a column header as -10.
        std::vector<int64_t> ids;
        for (int i = 0; i < package.GetChildCount(); ++i)
            ids.push_back(package.GetChildAt(i)->GetItemId());
        return ids;
    }
    // The entries as "kind:id:name", in order.
    static std::vector<std::string> Entries(const UElemPackagetData& package)
    {
        // The type number comes first, which tells a header from a command even when both have an
        // empty name: "5:-10:" against "6:1:".
        std::vector<std::string> out;
        for (int i = 0; i < package.GetChildCount(); ++i)
        {
            const UElemData* e = package.GetChildAt(i);
            out.push_back(std::to_string(e->GetType()) + ":" + std::to_string(e->GetItemId()) + ":" +
                          e->GetName().CStr());
        }
        return out;
    }

    ScopedLayoutKeys m_Keys;
    // Collects for the whole test until Clear is called. Tests that loop over cases clear it at
    // the start of each round, otherwise a report from one row would be counted in the next.
    ScopedAssertRecorder m_Asserts;
    // Entries store a pointer to this table. Packages in the test bodies are locals, so they are
    // gone before the fixture's members are destroyed and the pointer stays valid for them.
    TableMenuFuncDel m_Del;
};

// Every record below a menu, depth first, as "kind id name flag options":
// what a deep copy must reproduce.
void MenuDataWalk(const UCascadingMenuData* menu, std::vector<std::string>& out);

// Takes turns with MenuDataWalk: a line for the package, a line for each entry, and the child menu
// of an entry before the entry that follows it. The label in what keeps two packages of the same
// content apart by their place in the menu.
void MenuDataWalkPackage(const char* what, const UElemPackagetData* package, std::vector<std::string>& out)
{
    // A null package still leaves a line, so it differs from a package that exists but is empty.
    if (package == nullptr)
    {
        out.push_back(std::string(what) + " none");
        return;
    }
    // Options and the remain flag of the package itself are not part of this line; they become
    // visible through the entries, which write their own.
    out.push_back(std::string(what) + " '" + package->GetName().CStr() + "' " + std::to_string(package->GetColumn()));
    for (int i = 0; i < package->GetChildCount(); ++i)
    {
        // Optional parts add text only when present. A copy that lost an option or the flag
        // therefore yields a different line instead of a blank that could be overlooked.
        const UElemData* e = package->GetChildAt(i);
        std::string line = std::to_string(e->GetType()) + " " + std::to_string(e->GetItemId()) + " " +
                           e->GetName().CStr() + (e->NeedtoRemainSpace() ? " remain" : "");
        for (int k = 0; k < e->GetOptionNum(); ++k)
            line += " o" + std::to_string(e->GetOptionIds()[k]);
        // The null check on the icon name has to come first, since building a string from a null
        // pointer is undefined.
        if (const auto* cmd = dynamic_cast<const UCmdItemData*>(e); cmd != nullptr && cmd->GetIconName() != nullptr)
            line += std::string(" icon ") + cmd->GetIconName();
        if (const auto* sel = dynamic_cast<const UCmdSelectableItemData*>(e))
        {
            // A null caption is written as an empty one, so the walk treats the two as equal.
            line += std::string(" '") + (sel->GetCaption() != nullptr ? sel->GetCaption() : "") + "'";
            // Pairs function ids with icons by index. The entry "Pick" with functions 20 and 21
            // ends in " 'Pick' f20=i20 f21=i21"; without an icon array just " f20 f21" is written.
            for (int k = 0; k < sel->GetNum(); ++k)
                line += " f" + std::to_string(sel->GetFuncIds()[k]) +
                        (sel->GetIconFiles() != nullptr ? std::string("=") + sel->GetIconFiles()[k] : "");
        }
        out.push_back(line);
        // The entry's own line is already in the list, so its children follow it. An entry for
        // which the three casts fail has no child to visit, and the recursion ends there.
        if (const auto* expand = dynamic_cast<const UExpandItemData*>(e))
            MenuDataWalk(expand->GetChildPackage(), out);
        if (const auto* expand = dynamic_cast<const UExpandCmdSelectableItemData*>(e))
            MenuDataWalk(expand->GetChildPackage(), out);
        if (const auto* popup = dynamic_cast<const UMenuPopupItemData*>(e))
            MenuDataWalk(popup->GetChildPackage(), out);
    }
}

// Entry point of the walk and the step taken for each child menu. Header lines are left out when
// there is no title, whereas a null body or footer is written as "none".
void MenuDataWalk(const UCascadingMenuData* menu, std::vector<std::string>& out)
{
    if (menu == nullptr)
    {
        out.push_back("menu none");
        return;
    }
    out.push_back("menu " + std::to_string(menu->GetKey()) + " " + std::to_string(menu->GetColumnNum()) + " " +
                  std::to_string(menu->ItemsNumPerPage()));
    if (const UTitleData* title = menu->GetHeaderSpec())
    {
        // The mode index is written as stored, even when it points at no entry: the title built in
        // CloneIsDeep appears as "title Title -1".
        out.push_back(std::string("title ") + title->GetCaption().CStr() + " " +
                      std::to_string(title->GetCurModeIndex()));
        MenuDataWalkPackage("title child", title->GetChildPks(), out);
        MenuDataWalkPackage("navigation", title->GetNaviPks(), out);
    }
    MenuDataWalkPackage("body", menu->GetBodySpec(), out);
    MenuDataWalkPackage("footer", menu->GetFooterSpec(), out);
}

// Counts notifications and, on request, removes itself from the data while the data is still going
// through its adapters.
class MenuDataAdapter : public UAbstractDataAdapter
{
public:
    void OnDataChanged(UCtrlData* data) override
    {
        // Counted before detaching, so the call in which the adapter leaves is included.
        ++calls;
        if (detachOnCall)
            data->DetachAdapter(this);
    }
    int calls = 0;
    bool detachOnCall = false;
};
} // namespace

// An index insert accepts 0 up to and including the count. From {1, 2}, putting 3 at index 0 gives
// {3, 1, 2}, and 4 at index 3, the end, gives {3, 1, 2, 4}. The null entry changes nothing and
// reports nothing.
TEST_F(MenuDataTest, InsertsByIndexTakeTheFlagButNotTheOptions)
{
    std::unique_ptr<UElemPackagetData> package(Package({1, 2}));
    package->SetNeedtoRemainSpace(true);
    const int32_t options[] = {8, 9};
    package->InitOptions(options, 2);
    package->Insert(new UCmdItemData(3, false, nullptr, nullptr), 0);
    package->Insert(new UCmdItemData(4, false, nullptr, nullptr), 3);
    package->Insert(static_cast<UElemData*>(nullptr), 1);
    EXPECT_EQ((std::vector<int64_t>{3, 1, 2, 4}), Ids(*package));
    // The entry at index 0 came in by index, so it shows what such an insert hands on: the remain
    // flag, but none of the two options.
    EXPECT_TRUE(package->GetChildAt(0)->NeedtoRemainSpace());
    EXPECT_EQ(0, package->GetChildAt(0)->GetOptionNum());
    // Has to be checked before the bad indexes below, because the recorder is not cleared in this
    // test.
    EXPECT_TRUE(m_Asserts.Reported().empty());

    // Outside the range nothing is taken: the caller keeps the entry.
    auto outside = std::make_unique<UCmdItemData>(5, false, nullptr, nullptr);
    package->Insert(outside.get(), 5);
    package->Insert(outside.get(), -1);
    // With four entries, index 4 would still be accepted and 5 is the first one refused. The
    // unique_ptr keeps ownership throughout; if the package had taken the entry as well, it would
    // be freed twice.
    EXPECT_EQ((std::vector<std::string>(2, "0<=index && (unsigned int)index<=mElemList.size()")),
              m_Asserts.Reported());
    EXPECT_EQ(4, package->GetChildCount());

    // Another package's entries are cloned and prepared as by Append.
    std::unique_ptr<UElemPackagetData> other(Package({6, 7}));
    package->Insert(other.get(), 1);
    // Different addresses show that the entry was cloned and not moved or shared.
    EXPECT_NE(other->GetChildAt(0), package->GetChildAt(1));
    // Frees the source before the result is read, so the inserted entries must live without it.
    other.reset();
    EXPECT_EQ((std::vector<int64_t>{3, 6, 7, 1, 2, 4}), Ids(*package));
    // Index 2 holds the clone of 7. Unlike the single entry inserted above, it carries both
    // options.
    EXPECT_EQ(2, package->GetChildAt(2)->GetOptionNum());
    EXPECT_TRUE(package->GetChildAt(2)->NeedtoRemainSpace());
    package->Insert(package.get(), 6);
    // Inserting a package into itself at its end doubles it from 6 to 12. The copy has to stop at
    // the entries present at the start, since a loop that followed the growing count would not
    // end.
    EXPECT_EQ((std::vector<int64_t>{3, 6, 7, 1, 2, 4, 3, 6, 7, 1, 2, 4}), Ids(*package));
    // An empty package and a null one add nothing. The casts on the null arguments in this test
    // select the overload, as a bare nullptr would fit the entry and the package version alike.
    UElemPackagetData empty;
    package->Insert(&empty, 0);
    package->Insert(static_cast<const UElemPackagetData*>(nullptr), 0);
    EXPECT_EQ(12, package->GetChildCount());
}

TEST_F(MenuDataTest, InsertsByAnchor)
{
    // In each case entry 9 is inserted next to anchor; taken is both the expected return value and
    // the sign that the package now owns the entry.
    struct Case
    {
        std::vector<int64_t> start;
        int64_t anchor;
        UInsertPosi posi;
        bool taken;
        std::vector<int64_t> result;
    };
    // An empty package takes the entry although anchor 42 is not in it. A position value of 7
    // works like After: 9 lands behind 3. With duplicates the first match counts, so 9 goes to
    // index 1 of {1, 2, 2}. An anchor that is not found in a filled package refuses the entry and
    // leaves the list as it was.
    const Case cases[] = {
        {{}, 42, InsertPosi_Before, true, {9}},
        {{1, 2, 3}, 2, InsertPosi_Before, true, {1, 9, 2, 3}},
        {{1, 2, 3}, 2, InsertPosi_After, true, {1, 2, 9, 3}},
        {{1, 2, 3}, 3, static_cast<UInsertPosi>(7), true, {1, 2, 3, 9}},
        {{1, 2, 2}, 2, InsertPosi_Before, true, {1, 9, 2, 2}},
        {{1, 2, 3}, 4, InsertPosi_Before, false, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        UElemPackagetData package;
        package.SetNeedtoRemainSpace(true);
        for (int64_t id : c.start)
            package.Append(new UCmdItemData(id, false, nullptr, nullptr));
        // Held by a unique_ptr because the outcome depends on the case: a refused entry must be
        // freed here, an accepted one must not.
        auto element = std::make_unique<UCmdItemData>(9, false, nullptr, nullptr);
        EXPECT_EQ(c.taken, package.Insert(c.anchor, element.get(), c.posi)) << c.anchor;
        if (c.taken)
        {
            EXPECT_TRUE(element->NeedtoRemainSpace());
            // Gives up ownership after the last read through the pointer; without it the package
            // and the unique_ptr would both delete the entry.
            element.release();
        }
        EXPECT_EQ(c.result, Ids(package)) << c.anchor;
    }
    UElemPackagetData package;
    // A null entry is refused even here, in an empty package, where any anchor would otherwise do.
    EXPECT_FALSE(package.Insert(1, nullptr, InsertPosi_Before));
    EXPECT_EQ(0, package.GetChildCount());
}

TEST_F(MenuDataTest, RemovalsByIdCaptionAndPosition)
{
    m_Del.Add(1, "Gain");
    // Entry 2 has a valid id but an empty caption. Removing by the empty caption must pass it over
    // as well, not just entry 4, which has no row.
    m_Del.Add(2, "");
    m_Del.Add(3, "Depth");
    std::unique_ptr<UElemPackagetData> package(Package({1, 2, 3, 4, 3}, &m_Del));
    package->Append(new USeparatorData());
    // Entry 4 has no row: its id is not valid, and its empty name matches
    // no caption.
    EXPECT_FALSE(package->Remove(UString("")));
    EXPECT_FALSE(package->Remove(UString("Zoom")));
    // Takes out the first match alone: of the two entries with id 3 the one at index 2 goes, the
    // later one stays. The 0 at the end is the separator.
    EXPECT_TRUE(package->Remove(UString("Depth")));
    EXPECT_EQ((std::vector<int64_t>{1, 2, 4, 3, 0}), Ids(*package));
    // The braces with int64_t select removal by id. The first call takes the remaining 3, so the
    // second finds nothing and answers false.
    EXPECT_TRUE(package->Remove(int64_t{3}));
    EXPECT_FALSE(package->Remove(int64_t{3}));
    EXPECT_TRUE(package->Remove(int64_t{1}));
    EXPECT_EQ((std::vector<int64_t>{2, 4, 0}), Ids(*package));
    EXPECT_FALSE(package->Remove(int64_t{0})) << "a separator is no function entry";

    package->RemoveChildAt(1);
    EXPECT_EQ((std::vector<int64_t>{2, 0}), Ids(*package));
    EXPECT_TRUE(m_Asserts.Reported().empty());
    package->RemoveChildAt(2);
    package->RemoveChildAt(-1);
    // One bad index yields two reports, first the range check and then the iterator check. The
    // package holds {2, 0} here, so 2 is the first index outside: removal needs index < count,
    // where an insert also accepts the count itself.
    const std::vector<std::string> reported{"0<=index && (unsigned int)index<mElemList.size()",
                                            "it != mElemList.end()"};
    EXPECT_EQ((std::vector<std::string>{reported[0], reported[1], reported[0], reported[1]}), m_Asserts.Reported());
    EXPECT_EQ(2, package->GetChildCount());
    package->Clear();
    EXPECT_EQ(0, package->GetChildCount());
}

TEST_F(MenuDataTest, LookupsAndAppendedCommands)
{
    UElemPackagetData package;
    // The count belongs to the array. A null array adds nothing, even with a count of 2.
    const int64_t ids[] = {5, 6, 7};
    package.AppendCmdItemData(ids, 3);
    package.AppendCmdItemData(nullptr, 2);
    EXPECT_EQ((std::vector<int64_t>{5, 6, 7}), Ids(package));
    // Entries made from bare ids get the shared default delegate, the same object and not an equal
    // one.
    EXPECT_EQ(UMenuItemDefaultFuncDel::GetInstance(), package.GetChildAt(0)->GetFuncDel());
    // The lookup returns the entry held by the package, not a copy, so a change through the result
    // would reach the package.
    EXPECT_EQ(package.GetChildAt(1), package.FindElemSpec(6));
    EXPECT_EQ(nullptr, package.FindElemSpec(8));
    EXPECT_TRUE(package.FindAppointedMenuItem(7));
    EXPECT_FALSE(package.FindAppointedMenuItem(8));

    // A recorder of its own, so the comparison at the end covers just the two null children below.
    // The valid entry between them must add no report.
    ScopedAssertRecorder asserts;
    package.DealWithChildBeforeAppend(nullptr);
    UMenuPopupItemData popup("p");
    // The popup passes its child flag to an entry it prepares, although the entry is not appended;
    // entry stays a local of the test.
    popup.SetChildNeedtoRemainSpace(true);
    UCmdItemData entry(1, false, nullptr, nullptr);
    popup.DealWithChildBeforeAppend(&entry);
    popup.DealWithChildBeforeAppend(nullptr);
    EXPECT_TRUE(entry.NeedtoRemainSpace());
    EXPECT_EQ((std::vector<std::string>{"child", "child"}), asserts.Reported());
}

// Entries held column by column become rows under a header row; entries
// beyond the whole rows stay after them, and a count of 0 or less changes
// nothing.
TEST_F(MenuDataTest, ColumnNamesTurnColumnsIntoRows)
{
    // The fields columns and column differ: the first is the count handed to SetColumnName, the
    // second the column number the package must answer afterwards.
    struct Case
    {
        int entries;
        int columns;
        std::vector<std::string> order;
        std::vector<std::string> reported;
        int column;
    };
    const std::string multiple = "0 < num && 0 == size%num";
    // With 5 entries in 2 columns there are 5 / 2 = 2 whole rows. The columns are e0 e1 and e2 e3,
    // so the rows read e0 e2 and e1 e3, and e4 follows unchanged. One entry in 2 columns makes no
    // whole row and stays behind the header. For 0 and -2 both conditions are reported, no header
    // is added and the column number stays 1; testing 0 < num first also avoids a remainder by
    // zero.
    const Case cases[] = {
        {4, 2, {"h0", "h1", "e0", "e2", "e1", "e3"}, {}, 2},
        {5, 2, {"h0", "h1", "e0", "e2", "e1", "e3", "e4"}, {multiple}, 2},
        {6, 3, {"h0", "h1", "h2", "e0", "e2", "e4", "e1", "e3", "e5"}, {}, 3},
        {1, 2, {"h0", "h1", "e0"}, {multiple}, 2},
        {3, 0, {"e0", "e1", "e2"}, {"0 < num", multiple}, 1},
        {3, -2, {"e0", "e1", "e2"}, {"0 < num", multiple}, 1},
    };
    const char* names[] = {"h0", "h1", "h2"};
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        UElemPackagetData package;
        // Options and flag are set before the names, so the checks further down can tell whether
        // header entries are prepared like appended ones.
        const int32_t options[] = {4};
        package.InitOptions(options, 1);
        package.SetNeedtoRemainSpace(true);
        for (int i = 0; i < c.entries; ++i)
        {
            auto* e = new UCmdItemData(i, false, nullptr, nullptr);
            e->SetName(("e" + std::to_string(i)).c_str());
            package.Append(e);
        }
        package.SetColumnName(names, c.columns);
        // Names are compared instead of ids, because the ids would not tell one header from
        // another.
        std::vector<std::string> order;
        for (int i = 0; i < package.GetChildCount(); ++i)
            order.emplace_back(package.GetChildAt(i)->GetName().CStr());
        EXPECT_EQ(c.order, order) << c.entries << " in " << c.columns;
        EXPECT_EQ(c.reported, m_Asserts.Reported()) << c.entries << " in " << c.columns;
        EXPECT_EQ(c.column, package.GetColumn());
        // Without a positive count there is no header row, and child 0 would be the ordinary entry
        // e0.
        if (c.columns > 0)
        {
            const UElemData* header = package.GetChildAt(0);
            EXPECT_EQ(UElemData::Type_StaticItem, header->GetType());
            EXPECT_EQ(-10, header->GetItemId());
            EXPECT_TRUE(header->NeedtoRemainSpace());
            EXPECT_EQ(1, header->GetOptionNum());
        }
    }
    // A null name array still produces the header, just with an empty name.
    UElemPackagetData unnamed;
    unnamed.Append(new UCmdItemData(1, false, nullptr, nullptr));
    unnamed.SetColumnName(nullptr, 1);
    EXPECT_EQ((std::vector<std::string>{"5:-10:", "6:1:"}), Entries(unnamed));
}

TEST_F(MenuDataTest, SelectableCommandsKeepTheirSelectionAmongTheirFunctions)
{
    const int32_t funcs[] = {11, 12, 13};
    UCmdSelectableItemData data(funcs, 3, "Mode", 50, nullptr, Align_Left);
    data.SetFuncDel(&m_Del);
    // IsMe is more than a query: a match moves the selection to the index of that function, here
    // 2. The order of these calls therefore matters.
    EXPECT_TRUE(data.IsMe(13));
    EXPECT_EQ(2, data.GetCurSel()) << "IsMe with a function id selects it";
    EXPECT_FALSE(data.IsMe(50));
    // The two lookups use different ids. The item id 50 finds the entry, while its function ids,
    // such as 13, answer to IsMe alone.
    EXPECT_TRUE(data.FindAppointedMenuItem(50));
    EXPECT_FALSE(data.FindAppointedMenuItem(13));

    struct Case
    {
        int index;
        int selection;
        std::vector<std::string> reported;
    };
    // The rows build on one another. The selection starts at 2 and becomes 1; the indexes 3 and -1
    // are refused and leave it at 1; then 0 is accepted. Valid indexes are 0 to 2.
    const Case cases[] = {{1, 1, {}}, {3, 1, {"index < mNum"}}, {-1, 1, {"index >= 0"}}, {0, 0, {}}};
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        data.SetCurSel(c.index);
        EXPECT_EQ(c.selection, data.GetCurSel()) << c.index;
        EXPECT_EQ(c.reported, m_Asserts.Reported()) << c.index;
    }

    // A message for another entry, or one whose index is outside, leaves it.
    m_Del.m_Updates.insert({50, 7});
    // The table pairs entry 50 with 7, which the message carries as LParam; WParam is the index to
    // select. The selection goes from 0 to 2.
    UMessage msg = MakeMessage(nullptr, 0, 0x1000017, 2, 7);
    data.UpdateMenuData(&msg);
    EXPECT_EQ(2, data.GetCurSel());
    // The message still belongs to the entry, but 9 lies past the three functions, so the
    // selection stays.
    msg.WParam = 9;
    data.UpdateMenuData(&msg);
    // Now the index 1 would be valid and LParam 8 alone makes the message a stranger, so an
    // unchanged selection proves the match is checked.
    msg.LParam = 8;
    msg.WParam = 1;
    data.UpdateMenuData(&msg);
    EXPECT_EQ(2, data.GetCurSel());
    // Drops what earlier updates may have reported; the comparison covers the null delegate alone.
    m_Asserts.Clear();
    data.SetFuncDel(nullptr);
    data.UpdateMenuData(&msg);
    EXPECT_EQ((std::vector<std::string>{"m_pFuncDel"}), m_Asserts.Reported());

    // With no functions even index 0 is outside, and a function id of 0 matches nothing.
    UCmdSelectableItemData none(nullptr, 0, nullptr, 51, nullptr, Align_Left);
    EXPECT_FALSE(none.IsMe(0));
    m_Asserts.Clear();
    none.SetCurSel(0);
    EXPECT_EQ(1u, m_Asserts.Count());
}

TEST_F(MenuDataTest, SelectableCommandsTakeNewFunctionIdsInPlace)
{
    const int32_t funcs[] = {11, 12, 13};
    UCmdSelectableItemData data(funcs, 3, "Mode", 50, nullptr, Align_Left);
    data.SetFuncIdAt(0, 5011);
    data.SetFuncIdAt(2, 5013);
    EXPECT_TRUE(m_Asserts.Reported().empty());
    // Index 1 was not touched and keeps 12, so replacing an id neither moves nor reorders the
    // others.
    EXPECT_EQ((std::vector<int32_t>{5011, 12, 5013}), std::vector<int32_t>(data.GetFuncIds(), data.GetFuncIds() + 3));
    EXPECT_FALSE(data.IsMe(11)) << "the old id no longer stands for the entry";
    EXPECT_TRUE(data.IsMe(5013));
    EXPECT_EQ(2, data.GetCurSel());

    // A copy takes the new ids; indexes outside are reported and change nothing.
    UCmdSelectableItemData copy(data);
    // The count itself and a negative index are the two edges. They are tried on the copy, which
    // is then read back with the ids set in the original.
    for (int index : {3, -1})
    {
        m_Asserts.Clear();
        copy.SetFuncIdAt(index, 1);
        EXPECT_EQ(1u, m_Asserts.Count()) << index;
    }
    EXPECT_EQ((std::vector<int32_t>{5011, 12, 5013}), std::vector<int32_t>(copy.GetFuncIds(), copy.GetFuncIds() + 3));

    UCmdSelectableItemData none(nullptr, 0, nullptr, 51, nullptr, Align_Left);
    m_Asserts.Clear();
    none.SetFuncIdAt(0, 1);
    EXPECT_EQ(1u, m_Asserts.Count());
}

// Finding an appointed entry and updating from a message reach into child
// menus.
TEST_F(MenuDataTest, ChildMenusAnswerForTheirEntries)
{
    const int32_t funcs[] = {21, 22};
    // The pointer is kept for reading after body has taken the entry. It stays valid while expand
    // lives, and a selection seen through it shows that the entry was not copied on its way in.
    auto* inner = new UCmdSelectableItemData(funcs, 2, "Inner", 60, nullptr, Align_Left);
    inner->SetFuncDel(&m_Del);
    auto* body = new UElemPackagetData();
    body->Append(inner);
    UExpandItemData expand(70, body, &m_Del);
    EXPECT_TRUE(expand.FindAppointedMenuItem(70));
    EXPECT_TRUE(expand.FindAppointedMenuItem(60));
    EXPECT_FALSE(expand.FindAppointedMenuItem(21)) << "the inner entry is found by its item id";
    m_Del.m_Updates.insert({60, 5});
    UMessage msg = MakeMessage(nullptr, 0, 0x1000017, 1, 5);
    // The message goes from the outer entry into its child menu. Entry 60 is paired with 5 in the
    // table, so WParam 1 becomes its selection.
    expand.UpdateMenuData(&msg);
    EXPECT_EQ(1, inner->GetCurSel());

    const int32_t outer[] = {31};
    auto* childBody = new UElemPackagetData();
    childBody->Append(new UCmdItemData(80, false, nullptr, nullptr));
    // Here the outer entry is found by its function id 31 and not by its item id 90, the reverse
    // of a selectable command without a child menu.
    UExpandCmdSelectableItemData cmdExpand(outer, 1, childBody, "Outer", 90, nullptr, Align_Left);
    EXPECT_TRUE(cmdExpand.FindAppointedMenuItem(31));
    EXPECT_TRUE(cmdExpand.FindAppointedMenuItem(80));
    EXPECT_FALSE(cmdExpand.FindAppointedMenuItem(90));

    // Has no child menu at all: the lookup must answer false and the update must return without
    // following a null pointer.
    UExpandItemData childless;
    EXPECT_FALSE(childless.FindAppointedMenuItem(70));
    childless.UpdateMenuData(&msg);
}

// The title's caption follows the navigation entry of its current mode.
TEST_F(MenuDataTest, TitleCaptionFromTheCurrentMode)
{
    m_Del.Add(1, "B-Mode");
    m_Del.Add(2, "Color");
    // Matters for the row count at the end of the test, where a disabled mode takes no row; its
    // caption can still be shown.
    m_Del.At(2).disabled = true;
    UTitleData title("Title");
    EXPECT_EQ(0, title.GetNavigationCount());
    // Before packages are set, the title answers null and a count of 0, and choosing a mode is
    // reported.
    EXPECT_EQ(nullptr, title.GetChildAt(0));
    title.InitCurModeToPointNavigationItems(0);
    EXPECT_EQ((std::vector<std::string>{"mNavigationPks"}), m_Asserts.Reported());
    title.ResetNaviItems(Package({1, 2, 3}, &m_Del));
    title.ResetChild(Package({4}, &m_Del));
    EXPECT_EQ(3, title.GetNavigationCount());
    EXPECT_EQ(4, title.GetChildAt(0)->GetItemId());

    struct Case
    {
        int index;
        const char* caption;
        std::vector<std::string> reported;
    };
    // The caption carries over from row to row. Index 1 gives "Color" and 0 gives "B-Mode"; -1
    // keeps that caption silently; 3 equals the number of entries and is reported; 2 is in range,
    // but its id 3 has no row in the table, so the caption stays and the delegate check is
    // reported.
    const Case cases[] = {
        {1, "Color", {}},
        {0, "B-Mode", {}},
        {-1, "B-Mode", {}},
        {3, "B-Mode", {"size>mCurIndex"}},
        {2, "B-Mode", {"func_del && func_del->IsValidId(item_id)"}},
    };
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        title.InitCurModeToPointNavigationItems(c.index);
        // The index is stored even when it is out of range and the caption did not follow it.
        EXPECT_EQ(c.index, title.GetCurModeIndex());
        EXPECT_STREQ(c.caption, title.GetCaption().CStr()) << c.index;
        EXPECT_EQ(c.reported, m_Asserts.Reported()) << c.index;
    }
    m_Asserts.Clear();
    // Traced: 2 for the title, plus entries 1 and 3. Entry 2 is disabled; entry 3 has no row in
    // the table but is not called disabled, so it counts.
    EXPECT_EQ(4, title.ItemSpan()) << "two, and each navigation entry its delegate does not call disabled";
    // An empty caption is reported, yet the span stays 4.
    title.SetCaption("");
    EXPECT_EQ(4, title.ItemSpan());
    EXPECT_EQ((std::vector<std::string>{"!GetCaption().IsEmpty()"}), m_Asserts.Reported());
}

TEST_F(MenuDataTest, HeadersAndRowsOfAMenu)
{
    struct Case
    {
        const char* name;
        // A factory instead of a finished menu, so each menu is created when its row runs and the
        // unique_ptr in the loop frees it.
        std::function<UCascadingMenuData*()> make;
        bool header;
        int span;
    };
    // The span is counted only for menus with a header. A named body gives 1 + 3 = 4. A title
    // without navigation entries takes 2, and with 2 body entries and 1 footer entry that makes 5.
    // Four entries in two columns have no header, so their span is 0.
    const Case cases[] = {
        {"plain", [] { return new UCascadingMenuData(); }, false, 0},
        {"named body", [] {
             auto* m = new UCascadingMenuData();
             m->SetBodySpec(Package({1, 2, 3}, nullptr, "Body"));
             return m;
         },
         true, 4},
        {"no body", [] {
             auto* m = new UCascadingMenuData();
             m->SetBodySpec(nullptr);
             return m;
         },
         false, 0},
        {"title and footer", [] {
             auto* m = new UCascadingMenuData();
             m->SetHeaderSpec(new UTitleData("T"));
             m->SetBodySpec(Package({1, 2}));
             m->SetFooterSpec(Package({3}));
             return m;
         },
         true, 2 + 2 + 1},
        {"two columns", [] {
             auto* m = new UCascadingMenuData();
             m->SetBodySpec(Package({1, 2, 3, 4}));
             m->SetColumnNum(2);
             return m;
         },
         false, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<UCascadingMenuData> menu(c.make());
        EXPECT_EQ(c.header, menu->HasHeader()) << c.name;
        EXPECT_EQ(c.span, menu->ItemSpan()) << c.name;
    }
}

// A clone is a copy all the way down: the source freed, the clone's walk is
// the source's walk (ASan checks every read).
TEST_F(MenuDataTest, CloneIsDeep)
{
    // A raw pointer, because the source has to be deleted in the middle of the test.
    auto* source = new UCascadingMenuData("menu", 8);
    source->SetKey(12);
    auto* title = new UTitleData("Title");
    title->ResetChild(Package({1}, &m_Del, "child"));
    title->ResetNaviItems(Package({2, 3}, &m_Del));
    // Stores -1 as the mode and leaves the caption "Title" as it is, giving the walk an unusual
    // index to reproduce.
    title->InitCurModeToPointNavigationItems(-1);
    source->SetHeaderSpec(title);
    auto* body = new UElemPackagetData("Body");
    const int32_t options[] = {5, 6};
    // Set before the entries are appended, so they receive the options and the flag and bring them
    // into the walk.
    body->InitOptions(options, 2);
    body->SetNeedtoRemainSpace(true);
    body->Append(new UCmdItemData(10, true, "icon10", &m_Del));
    const int32_t funcs[] = {20, 21};
    const char* icons[] = {"i20", "i21"};
    body->Append(new UCmdSelectableItemData(funcs, 2, "Pick", 22, icons, Align_Right));
    // Two levels of nesting: entry 34 opens {30, 31, 32}, and 32 opens {33}. A copy that stopped
    // after the first level would differ or read freed memory.
    auto* expandBody = Package({30, 31});
    expandBody->Append(new UExpandItemData(32, Package({33}), nullptr));
    body->Append(new UExpandItemData(34, expandBody, nullptr));
    auto* popup = new UMenuPopupItemData("Popup");
    popup->SetChildPackage(Package({40}));
    body->Append(popup);
    body->Append(new UExpandCmdSelectableItemData(funcs, 2, Package({50}), "Both", 51, icons, Align_Left));
    source->SetBodySpec(body);
    source->SetFooterSpec(Package({60}));

    std::vector<std::string> before;
    // Must be recorded before the delete; afterwards the text is all that is left of the source.
    MenuDataWalk(source, before);
    std::unique_ptr<UCascadingMenuData> clone(source->Clone());
    std::unique_ptr<UCascadingMenuData> copy(new UCascadingMenuData(*source));
    delete source;
    std::vector<std::string> cloned;
    std::vector<std::string> copied;
    MenuDataWalk(clone.get(), cloned);
    MenuDataWalk(copy.get(), copied);
    EXPECT_EQ(before, cloned);
    EXPECT_EQ(before, copied);
    // Two walks that broke off early could also be equal, so a minimum length makes the comparison
    // mean something.
    EXPECT_GT(before.size(), 20u);

    // Without header and footer they stay absent; the body is a copy.
    UCascadingMenuData plain;
    std::unique_ptr<UCascadingMenuData> plainClone(plain.Clone());
    EXPECT_EQ(nullptr, plainClone->GetHeaderSpec());
    EXPECT_EQ(nullptr, plainClone->GetFooterSpec());
    // A default menu already has a body, so the clone must have one too, at another address.
    ASSERT_NE(nullptr, plainClone->GetBodySpec());
    EXPECT_NE(plain.GetBodySpec(), plainClone->GetBodySpec());
}

// Setters that destroy what they hold keep it when handed it again.
TEST_F(MenuDataTest, SettersKeepWhatTheyAlreadyHold)
{
    UCascadingMenuData menu;
    auto* title = new UTitleData("T");
    auto* body = Package({1, 2});
    auto* footer = Package({3});
    menu.SetHeaderSpec(title);
    menu.SetBodySpec(body);
    menu.SetFooterSpec(footer);
    // The same pointers a second time. A setter that deletes the old object before storing the new
    // one would leave the menu with freed memory, which the reads below would touch.
    menu.SetHeaderSpec(title);
    menu.SetBodySpec(body);
    menu.SetFooterSpec(footer);
    EXPECT_STREQ("T", menu.GetHeaderSpec()->GetCaption().CStr());
    EXPECT_EQ((std::vector<int64_t>{1, 2}), Ids(*menu.GetBodySpec()));
    EXPECT_EQ((std::vector<int64_t>{3}), Ids(*menu.GetFooterSpec()));

    auto* navigation = Package({4});
    title->ResetNaviItems(navigation);
    title->ResetNaviItems(navigation);
    title->ResetChild(Package({5}));
    // Hands the title the very package it holds, fetched through its getter.
    title->ResetChild(title->GetChildPks());
    EXPECT_EQ(4, title->GetNaviPks()->GetChildAt(0)->GetItemId());
    EXPECT_EQ(5, title->GetChildAt(0)->GetItemId());

    UMenuPopupItemData popup("p");
    UCascadingMenuData* child = popup.GetChildPackage();
    popup.SetChildPackage(child);
    popup.SetChildPackage(Package({6}));
    // A package given to the popup becomes the body of its child menu. Passing that body back must
    // not destroy it along with the child menu it sits in.
    UElemPackagetData* childBody = popup.GetChildPackage()->GetBodySpec();
    popup.SetChildPackage(childBody);
    EXPECT_EQ((std::vector<int64_t>{6}), Ids(*popup.GetChildPackage()->GetBodySpec()));
}

TEST_F(MenuDataTest, AdaptersAreToldUntilTheyDetach)
{
    // Declared first and so destroyed last; both adapters are detached by the end, and the data
    // keeps no pointer to either of them.
    UCmdItemData data(1, false, nullptr, nullptr);
    MenuDataAdapter first;
    MenuDataAdapter second;
    data.AttachAdapter(&first);
    data.AttachAdapter(&second);
    data.AttachAdapter(nullptr);
    data.DetachAdapter(nullptr);
    // The null attach and the null detach are reported once each, and neither adds an adapter.
    EXPECT_EQ((std::vector<std::string>{"data_adapter", "data_adapter"}), m_Asserts.Reported());
    // The first adapter leaves during the first update, while the list is being worked through.
    // The second must still be told in that round, hence 1 call against 2.
    first.detachOnCall = true;
    data.Update();
    data.Update();
    EXPECT_EQ(1, first.calls);
    EXPECT_EQ(2, second.calls);
    data.DetachAdapter(&second);
    data.Update();
    EXPECT_EQ(2, second.calls);
    EXPECT_TRUE(data.GetAdapters().empty());
}

// The function library's delegate answers from the function's record.
TEST_F(MenuDataTest, TheLibraryDelegateAnswersFromTheFunctionRecord)
{
    ScopedMenuFuncLibrary library;
    library.UseStaticTable();
    // Three different numbers for the destination and the two messages, so a getter that read the
    // wrong field would be noticed. The state combines two flags and leaves disabled out.
    library.AddOwned(500, ScopedMenuFuncLibrary::ParamFunc, "Depth", 0x1000F40, 0x1000F41, 0x1000F42,
                     FUNC_STATE_OFF | FUNC_STATE_CHECKED);
    UMenuItemFuncDel* del = UMenuItemDefaultFuncDel::GetInstance();
    EXPECT_EQ(del, UMenuItemDefaultFuncDel::GetInstance());
    EXPECT_TRUE(del->IsValidId(500));
    EXPECT_FALSE(del->IsValidId(501));
    EXPECT_STREQ("Depth", del->GetName(500).CStr());
    EXPECT_EQ(0x1000F40, del->GetDestId(500));
    EXPECT_EQ(0x1000F41, del->GetMsgIn(500));
    EXPECT_EQ(0x1000F42, del->GetMsgOut(500));
    EXPECT_TRUE(del->IsOff(500));
    EXPECT_FALSE(del->IsDisabled(500));
    EXPECT_TRUE(del->IsChecked(500));
    EXPECT_TRUE(del->IsMe(500, 500));
    EXPECT_FALSE(del->IsMe(500, 501));
    EXPECT_FALSE(del->NeedUpdate(500, 500));
    // An unknown id yields 0 instead of an error.
    EXPECT_EQ(0, del->GetDestId(501));
}
