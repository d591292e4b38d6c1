// Layout-edit switching: which widgets may exchange places or take a
// described widget, the descriptions that result, the registry of rules and
// the switchers the rule records share.

#include "BuilderTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "URegion.h"
#include "UWidgetEditSwitchInfo.h"
#include "UWidgetEditSwitchInfoLib.h"
#include "UWidgetEditSwitchTool.h"
#include "UWidgetInfoSwitcherBase.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The merge test counts the recorded requests by this same value, so it must equal the message the
// tool sends to the parent; otherwise the region stays unfilled and the fitting cases fail.
constexpr int kReqFreeRegion = 0x10020D2;

// A missing key gives a marker text instead of dereferencing end(), so a failed comparison shows
// what was absent.
std::string Global(const UNewWidgetInfo& info, const char* key)
{
    auto it = info.m_globalProperties.find(UString(key));
    return it == info.m_globalProperties.end() ? std::string("<none>") : std::string(it->second.CStr());
}

// A parent that fills the free-region request with its rectangle, when it
// has one.
class FreeRegionParent : public RecordingParentWidget
{
public:
    // LParam carries the address of the asker's URegion, which is written in place; with
    // m_bHasFree false the region stays as the asker passed it.
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == kReqFreeRegion && m_bHasFree)
            reinterpret_cast<URegion*>(static_cast<intptr_t>(request->LParam))->SetRectRgn(m_Free);
        // Forwarded whether or not a region was filled, because the tests count the requests that
        // the base class records.
        RecordingParentWidget::HandleChildRequest(request);
    }
    bool m_bHasFree = false;
    URect m_Free;
};

// Registers rule records for one test and takes them out again.
class ScopedSwitchRecords
{
public:
    ScopedSwitchRecords() = default;
    // A copy would unregister the same names a second time, and could do so while the first
    // object's test still needs them.
    ScopedSwitchRecords(const ScopedSwitchRecords&) = delete;
    ScopedSwitchRecords& operator=(const ScopedSwitchRecords&) = delete;
    // A name added twice stands twice in the list, and a test may already have unregistered it, so
    // this relies on unregistering an absent name being harmless.
    ~ScopedSwitchRecords()
    {
        for (const std::string& name : m_Names)
            UWidgetEditSwitchInfoLib::Instance()->UnRegisterWidgetEditSwitchInfo(UString(name.c_str()));
    }
    // A fixW of 0 leaves the record without a fixed size, since SetSize asserts on anything not
    // positive; a caller giving fixW must therefore give fixH too. The registry owns the record,
    // so the returned pointer dangles once the name is registered again or unregistered.
    UWidgetEditSwitchInfo* Add(const std::string& name, int fixW = 0, int fixH = 0,
                               const std::vector<std::string>& canSwitch = {})
    {
        auto* info = new UWidgetEditSwitchInfo(UString(name.c_str()));
        if (fixW > 0)
            info->SetSize(fixW, fixH);
        UStringArray types;
        for (const std::string& t : canSwitch)
            types.insert(UString(t.c_str()));
        info->SetCanSwitchWidgetTypeArray(types);
        UWidgetEditSwitchInfoLib::Instance()->RegisterWidgetEditSwitchInfo(UString(name.c_str()), info);
        m_Names.push_back(name);
        return info;
    }

private:
    std::vector<std::string> m_Names;
};

// Counts the live switchers.
class CountingSwitcher : public UWidgetInfoSwitcherBase
{
public:
    // Construction and destruction move the count by one each, so Live() back at its earlier value
    // shows that the switchers made in between were deleted.
    CountingSwitcher() { ++Live(); }
    ~CountingSwitcher() override { --Live(); }
    UNewWidgetInfo DoSwitch(const UString& type, const UNewWidgetInfo& info) override
    {
        UNewWidgetInfo out = UWidgetInfoSwitcherBase::DoSwitch(type, info);
        // The marker goes after whatever the base class produced, so a result shows both that this
        // switcher ran and that the source's own properties survived.
        out.m_specialProperties.emplace_back(UString("switched"), UString("yes"));
        return out;
    }
    static int& Live()
    {
        // One counter serves the whole test program, and the tests compare it with absolute
        // numbers, so a switcher leaked by one test would upset the later ones.
        static int live = 0;
        return live;
    }
};
} // namespace

// Holds the parent, the records and the tool for one test. Members are destroyed in reverse order
// after TearDown, so the records leave the registry before the clip rectangle pool declared ahead
// of them goes.
class WidgetEditSwitchTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pParent = std::make_unique<FreeRegionParent>();
    }
    void TearDown() override
    {
        // The parent is released while the environment of the base fixture still stands; the
        // widget pointers the tests hold must not be used after this.
        m_pParent.reset();
        MainTaskTest::TearDown();
    }
    // An editing widget of the type under the parent.
    BuildTestWidget* Editing(const std::string& type, short x, short y, short w, short h)
    {
        auto* widget = new BuildTestWidget(m_pParent.get(), 0, x, y, w, h, type, false);
        widget->SetEditable(true);
        widget->SetEditing(true);
        return widget;
    }

    // Regions take their rectangles from the pool.
    ScopedClipRectPool m_Pool{256};
    std::unique_ptr<FreeRegionParent> m_pParent;
    ScopedSwitchRecords m_Records;
    UWidgetEditSwitchTool m_Tool;
};

// Direct switching asks for equal sizes: a and b are both 100 by 50, while c is 60 by 30. With no
// record to restrict the types, the unequal pair may still switch, each widget taking on the
// other's rectangle.
TEST_F(WidgetEditSwitchTest, WithAnEmptyRegistryEveryEditingPairMaySwitch)
{
    BuildTestWidget* a = Editing("SwA", 10, 10, 100, 50);
    BuildTestWidget* b = Editing("SwB", 200, 20, 100, 50);
    BuildTestWidget* c = Editing("SwC", 300, 100, 60, 30);
    EXPECT_TRUE(m_Tool.CanBeDirectSwitch(a, b));
    EXPECT_TRUE(m_Tool.CanBeSwitch(a, b));
    EXPECT_FALSE(m_Tool.CanBeDirectSwitch(a, c));
    EXPECT_TRUE(m_Tool.CanBeSwitch(a, c));
    UNewWidgetInfo desOut;
    UNewWidgetInfo srcOut;
    ASSERT_TRUE(m_Tool.GenerateSwitchWidgetInfo(a, c, desOut, srcOut));
    // srcOut describes the source as it will stand in the destination's place, hence the type of c
    // with the rectangle of a; desOut is the reverse.
    EXPECT_EQ(Global(srcOut, "type"), "SwC");
    EXPECT_EQ(Global(srcOut, "position"), "10 10 100 50");
    EXPECT_EQ(Global(desOut, "type"), "SwA");
    EXPECT_EQ(Global(desOut, "position"), "300 100 60 30");
    // Not editing: never.
    c->SetEditing(false);
    // Asked in both orders, because either side not editing is enough to refuse.
    EXPECT_FALSE(m_Tool.CanBeSwitch(a, c));
    EXPECT_FALSE(m_Tool.CanBeSwitch(c, a));
    EXPECT_FALSE(m_Tool.IsPlaceholderWidget(a));
    EXPECT_FALSE(m_Tool.IsSubstituteWidget(a));
}

// The dragged type is fixed at 100 by 50. A target of that size takes it as it is; a target 120
// wide needs a listed type whose record has either no fixed size or exactly 120 by 50, and the
// result then carries that type's name.
TEST_F(WidgetEditSwitchTest, AFixedSizeSwitchesDirectlyOrThroughItsCanSwitchTypes)
{
    const struct
    {
        const char* name;
        std::vector<std::string> canSwitch;
        short desWidth;
        bool can;
        // Read only when can is true, so the refused cases leave it empty.
        const char* type;
    } cases[] = {
        {"same size", {}, 100, true, "Fixed"},
        {"wider, no list", {}, 120, false, ""},
        {"wider, free type", {"FreeSize"}, 120, true, "FreeSize"},
        {"wider, fitting fixed type", {"Fixed120"}, 120, true, "Fixed120"},
        {"wider, wrong fixed type", {"Fixed80"}, 120, false, ""},
        // A listed type without a record of its own is skipped, wherever
        // it stands in the list.
        {"wider, unknown type first", {"NoRecord", "Fixed80", "Fixed120", "FreeSize"}, 120, true, "Fixed120"},
        {"wider, unknown type only", {"NoRecord"}, 120, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that the records go at the end of each case, and the next
        // one registers "Fixed" afresh with its own list.
        ScopedSwitchRecords records;
        records.Add("Fixed", 100, 50, c.canSwitch);
        records.Add("FreeSize");
        records.Add("Fixed120", 120, 50);
        records.Add("Fixed80", 80, 50);
        auto parent = std::make_unique<FreeRegionParent>();
        auto* des = new BuildTestWidget(parent.get(), 0, 5, 7, c.desWidth, 50, "Plain", false);
        des->SetEditing(true);
        // The origin differs from the target's (5, 7), so the position checked below can only have
        // come from the target.
        const UNewWidgetInfo dragged = BuildDesc("Fixed", 0, 0, 100, 50, {{"caption", "x"}});
        UNewWidgetInfo out;
        EXPECT_EQ(m_Tool.GenerateAddWidgetInfo(des, dragged, out), c.can);
        // The yes-or-no question must agree with the call that generates the description.
        EXPECT_EQ(m_Tool.CanBeAdd(des, dragged), c.can);
        if (c.can)
        {
            EXPECT_EQ(Global(out, "type"), c.type);
            EXPECT_EQ(Global(out, "position"), "5 7 " + std::to_string(c.desWidth) + " 50");
            // The caption has to come through a change of type unchanged, with nothing added by
            // the plain switcher.
            ASSERT_EQ(out.m_specialProperties.size(), 1u);
            EXPECT_STREQ(out.m_specialProperties[0].second.CStr(), "x");
        }
    }
}

// SwFixed cannot fill the 120 by 50 place of des, so it becomes SwFree and passes through that
// record's switcher. In the other direction SwOther has no record and simply takes the 100 by 50
// place.
TEST_F(WidgetEditSwitchTest, SwitchingTwoWidgetsUsesTheChosenTypesSwitcher)
{
    m_Records.Add("SwFixed", 100, 50, {"SwFree"});
    UWidgetEditSwitchInfo* free = m_Records.Add("SwFree");
    // The record takes over the switcher; the test never deletes it.
    free->SetWidgetInfoSwitcher(new CountingSwitcher);
    BuildTestWidget* des = Editing("SwOther", 0, 0, 120, 50);
    BuildTestWidget* src = Editing("SwFixed", 150, 0, 100, 50);
    des->SetCaption("D");
    // This is meant to give the source a caption. The 1 by 1 rectangle does not move or resize it,
    // as the position expected in desOut shows.
    src->ApplyWidgetInfo(BuildDesc("SwFixed", 0, 0, 1, 1, {{"caption", "S"}}), nullptr);
    UNewWidgetInfo desOut;
    UNewWidgetInfo srcOut;
    ASSERT_TRUE(m_Tool.GenerateSwitchWidgetInfo(des, src, desOut, srcOut));
    EXPECT_EQ(Global(srcOut, "type"), "SwFree");
    EXPECT_EQ(Global(srcOut, "position"), "0 0 120 50");
    // Two entries are the caption at index 0 and the marker of CountingSwitcher at index 1.
    ASSERT_EQ(srcOut.m_specialProperties.size(), 2u);
    EXPECT_STREQ(srcOut.m_specialProperties[1].first.CStr(), "switched");
    EXPECT_EQ(Global(desOut, "type"), "SwOther");
    EXPECT_EQ(Global(desOut, "position"), "150 0 100 50");
    EXPECT_TRUE(m_Tool.CanBeSwitch(des, src));

    // Without the list the fixed source fits nowhere else.
    m_Records.Add("SwFixed", 100, 50);
    EXPECT_FALSE(m_Tool.GenerateSwitchWidgetInfo(des, src, desOut, srcOut));
    EXPECT_FALSE(m_Tool.CanBeSwitch(des, src));
}

// The target is 40 by 30 at (10, 20), so a 100 by 50 widget needs the rectangle from (10, 20) to
// (110, 70) free. The free rectangles are given as edges, not sizes: a right edge of 109 is one
// column too few.
TEST_F(WidgetEditSwitchTest, MergeSpaceNeedsTheWholeRectangleInTheFreeRegion)
{
    const struct
    {
        const char* name;
        bool merge;
        bool hasFree;
        URect free;
        bool can;
    } cases[] = {
        {"inside", true, true, URect(0, 0, 200, 100), true},
        {"exactly", true, true, URect(10, 20, 110, 70), true},
        {"one pixel short", true, true, URect(10, 20, 109, 70), false},
        {"outside", true, true, URect(300, 300, 400, 400), false},
        {"empty region", true, false, URect(), false},
        {"merging off", false, true, URect(0, 0, 200, 100), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedSwitchRecords records;
        // No list of other types is given, so merging is the only way the small target can take
        // this widget.
        records.Add("Merging", 100, 50)->SetEnableMergeSpace(c.merge);
        auto parent = std::make_unique<FreeRegionParent>();
        parent->m_bHasFree = c.hasFree;
        parent->m_Free = c.free;
        auto* des = new BuildTestWidget(parent.get(), 0, 10, 20, 40, 30, "Small", false);
        des->SetEditing(true);
        UNewWidgetInfo out;
        EXPECT_EQ(m_Tool.GenerateAddWidgetInfo(des, BuildDesc("Merging", 0, 0, 100, 50), out), c.can);
        // The parent is asked exactly once when merging is on, even if the answer is no, and not
        // at all when it is off, although the region would have sufficed.
        EXPECT_EQ(parent->EventsOf(kReqFreeRegion).size(), c.merge ? 1u : 0u);
        if (c.can)
        {
            EXPECT_EQ(Global(out, "type"), "Merging");
            // The corner comes from the target, the size from the record.
            EXPECT_EQ(Global(out, "position"), "10 20 100 50");
        }
    }
}

TEST_F(WidgetEditSwitchTest, NothingIsAddedToAWidgetThatIsNotEditing)
{
    BuildTestWidget* des = Editing("Any", 0, 0, 10, 10);
    des->SetEditing(false);
    // Filled beforehand to show that a refused call leaves the output as it was. Type and size
    // match the target, so editing is the one thing in the way.
    UNewWidgetInfo out = BuildDesc("Kept", 1, 1, 1, 1);
    EXPECT_FALSE(m_Tool.CanBeAdd(des, BuildDesc("Any", 0, 0, 10, 10)));
    EXPECT_FALSE(m_Tool.GenerateAddWidgetInfo(des, BuildDesc("Any", 0, 0, 10, 10), out));
    EXPECT_EQ(Global(out, "type"), "Kept");
}

// A placeholder is refused quietly as the destination but trips an assertion as the source; a
// substitute trips one as the destination of an added widget.
TEST_F(WidgetEditSwitchTest, PlaceholdersAndSubstitutesFollowTheirRecords)
{
    m_Records.Add("Holder")->SetIsPlaceholder(true);
    m_Records.Add("Subst")->SetIsSubstitute(true);
    BuildTestWidget* holder = Editing("Holder", 0, 0, 10, 10);
    BuildTestWidget* subst = Editing("Subst", 20, 0, 10, 10);
    BuildTestWidget* plain = Editing("Plain", 40, 0, 10, 10);
    EXPECT_TRUE(m_Tool.IsPlaceholderWidget(holder));
    EXPECT_FALSE(m_Tool.IsSubstituteWidget(holder));
    EXPECT_TRUE(m_Tool.IsSubstituteWidget(subst));
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(m_Tool.CanBeSwitch(holder, plain));
    EXPECT_EQ(asserts.Count(), 0u);
    // The result is ignored because the call breaks a precondition; what counts is the assertion
    // it reports.
    m_Tool.CanBeSwitch(plain, holder);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "!IsPlaceholderWidget(p_src_widget)");
    asserts.Clear();
    m_Tool.CanBeAdd(subst, BuildDesc("Plain", 0, 0, 10, 10));
    // Further assertions may follow from the same call, so just the first one is pinned down.
    ASSERT_GE(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "!IsSubstituteWidget(p_des_widget)");
}

// A size with either side zero or negative is reported and not stored, so the record stays without
// a fixed size until SetSize(7, 8).
TEST_F(WidgetEditSwitchTest, RecordsCheckTheirSizeAndTheRegistryReplacesRecords)
{
    UWidgetEditSwitchInfo info(UString("T"));
    EXPECT_FALSE(info.m_bFixSize);
    ScopedAssertRecorder asserts;
    info.SetSize(0, 5);
    info.SetSize(5, -1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"w >0 && h > 0", "w >0 && h > 0"}));
    EXPECT_FALSE(info.m_bFixSize);
    info.SetSize(7, 8);
    EXPECT_TRUE(info.m_bFixSize);
    EXPECT_EQ(info.m_nFixWidth, 7);
    EXPECT_EQ(info.m_nFixHeight, 8);

    UWidgetEditSwitchInfoLib* lib = UWidgetEditSwitchInfoLib::Instance();
    EXPECT_EQ(lib, UWidgetEditSwitchInfoLib::Instance());
    EXPECT_EQ(lib->GetWidgetEditSwitchInfo(UString("RegT")), nullptr);
    UWidgetEditSwitchInfo* first = m_Records.Add("RegT", 3, 4);
    // The switcher makes the record's deletion visible: when the count drops to 0, the record that
    // held it is gone, and first must not be used again.
    first->SetWidgetInfoSwitcher(new CountingSwitcher);
    EXPECT_EQ(CountingSwitcher::Live(), 1);
    UWidgetEditSwitchInfo* second = m_Records.Add("RegT", 5, 6);
    EXPECT_EQ(lib->GetWidgetEditSwitchInfo(UString("RegT")), second);
    // The replaced record went, and its switcher with it.
    EXPECT_EQ(CountingSwitcher::Live(), 0);
    lib->UnRegisterWidgetEditSwitchInfo(UString("RegT"));
    EXPECT_EQ(lib->GetWidgetEditSwitchInfo(UString("RegT")), nullptr);
}

TEST_F(WidgetEditSwitchTest, CopiesShareTheSwitcherUntilTheLastHolderLetsGo)
{
    // Three holders: the original, a copy and an assigned copy, destroyed
    // or given another switcher in every order.
    std::array<int, 3> order{0, 1, 2};
    // next_permutation visits all six orders only because the array starts sorted. Each order runs
    // twice, once destroying the holders and once giving them a new switcher.
    do
    {
        for (bool replace : {false, true})
        {
            ASSERT_EQ(CountingSwitcher::Live(), 0);
            std::array<std::unique_ptr<UWidgetEditSwitchInfo>, 3> holders;
            holders[0] = std::make_unique<UWidgetEditSwitchInfo>(UString("Own"));
            auto* shared = new CountingSwitcher;
            holders[0]->SetWidgetInfoSwitcher(shared);
            holders[1] = std::make_unique<UWidgetEditSwitchInfo>(*holders[0]);
            // Starts without a switcher set, so the assignment below has to take over the shared
            // one.
            holders[2] = std::make_unique<UWidgetEditSwitchInfo>(UString("Other"));
            *holders[2] = *holders[1];
            for (auto& h : holders)
                EXPECT_EQ(h->GetWidgetInfoSwitcher(), shared);
            for (size_t k = 0; k < order.size(); ++k)
            {
                // Before step k, k holders already have a switcher of their own beside the shared
                // one: at k = 2 that makes 3. When holders are destroyed instead, just the shared
                // one lives.
                EXPECT_EQ(CountingSwitcher::Live(), replace ? 1 + static_cast<int>(k) : 1);
                // The holders not yet let go still reach the shared one.
                for (size_t j = k; j < order.size(); ++j)
                {
                    // Calling through the pointer, not merely comparing it, exercises the shared
                    // object after other holders have let go.
                    const UNewWidgetInfo switched =
                        holders[order[j]]->GetWidgetInfoSwitcher()->DoSwitch(UString("N"), BuildDesc("O", 0, 0, 1, 1));
                    EXPECT_EQ(Global(switched, "type"), "N");
                }
                if (replace)
                    holders[order[k]]->SetWidgetInfoSwitcher(new CountingSwitcher);
                else
                    holders[order[k]].reset();
            }
            // After the last step the shared switcher is gone: three replacements remain, or none.
            EXPECT_EQ(CountingSwitcher::Live(), replace ? 3 : 0);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(CountingSwitcher::Live(), 0);
    // A record never given one makes a plain switcher on first use.
    UWidgetEditSwitchInfo plain(UString("P"));
    UWidgetInfoSwitcherBase* made = plain.GetWidgetInfoSwitcher();
    ASSERT_NE(made, nullptr);
    // The second call returns the same object, so the first one stored what it made.
    EXPECT_EQ(plain.GetWidgetInfoSwitcher(), made);
}
