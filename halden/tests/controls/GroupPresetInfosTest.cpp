// The infos that hold other infos or switch between functions: deep group
// copies, same-position lookups, the switch group's filtering and button
// id, the quick switch's exam mode texts and comparisons, the indicator
// info's buttons and deformation, the packet switch, the pasted-image
// panel, and group widgets built from a group info.

#include "UIPButtonSpec.h"
#include "USwitchIndicatorTouchPadGroupInfo.h"
#include "UTouchPadIndicatorButtonInfo.h"
#include "UTouchPadPacketSwitchBtnInfo.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchPadQuickSwitchButtonSpec.h"
#include "UTouchpadPackageSpec.h"
#include "UTouchpadPanelSpec.h"

#include "UCmdTouchPadButton.h"
#include "UCmdTouchpadBottomButton.h"
#include "UCycleLightingTouchPadButton.h"
#include "UFractionTouchPadBottomButton.h"
#include "UGeneralImgIndicatorSwitchTouchPadBottomButton.h"
#include "UImgFuncDesc.h"
#include "UParamToStr.h"
#include "UQuickSwitchTouchPadButton.h"
#include "USwitchUGeneralImgFractionTouchPadBottomButton.h"
#include "UTouchPadChildToolButton.h"
#include "UTouchPadGroupWidget.h"
#include "UTouchPadIPButton.h"
#include "UTouchPadPageToolButton.h"
#include "UTouchImgAdjustButton.h"
#include "UTouchpadEditSubstituteButton.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UPoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The position comes back through an out parameter, so this wraps the call for checks that need
// the x alone inside one expression. It is relative, so it can be compared directly with the x
// given to the info that made the widget.
int RelativeX(UGraphObject* object)
{
    UPoint at;
    object->GetRelativePosi(at);
    return at.GetX();
}

// SetUp enters this id in the function library with the caption "Gain". Tests that build real
// buttons use it so that the function look-up finds an entry; the group widget test reads "Gain"
// back from its command button.
constexpr int kNamedFunc = 7411;

// Counts the live children made by the tests, so a copy that shares or a
// destructor that frees twice or never shows.
struct LiveCount
{
    int live = 0;
};

// Both constructors add one and the destructor takes one away, so the shared counter holds the
// number of objects alive at that moment. The counter is held by plain pointer and must outlive
// each info that points to it.
class CountedInfo : public UTouchPadPresetWidgetInfo
{
public:
    CountedInfo(LiveCount* count, int funcId, ETouchType type, int x, int y, int width, int height)
        : UTouchPadPresetWidgetInfo(funcId, type, nullptr, -1, -1, x, y, width, height, -1, -1), m_pCount(count)
    {
        ++m_pCount->live;
    }
    // The copy must count itself: a default copy constructor would add nothing while the
    // destructor still subtracted one, and the total would drift downwards. The tally of Create
    // calls is not carried over, so a copy starts again at 0.
    CountedInfo(const CountedInfo& other) : UTouchPadPresetWidgetInfo(other), m_pCount(other.m_pCount)
    {
        ++m_pCount->live;
    }
    ~CountedInfo() override { --m_pCount->live; }
    // Going through the copy constructor keeps the dynamic type and the count right even when the
    // copy is asked for through a base pointer.
    UWidgetInfo* Clone() const override { return new CountedInfo(*this); }
    // A child that makes its own control when asked (the kinds a group
    // widget leaves to the child).
    UWidget* Create(UGraphObject* parent) override
    {
        ++creates;
        // The widget takes its rectangle as short, so the int values of the info are narrowed
        // here. Coordinates used with this class have to fit a short.
        return new UWidget(parent, 0, static_cast<short>(GetX()), static_cast<short>(GetY()),
                           static_cast<short>(GetWidth()), static_cast<short>(GetHeight()));
    }
    int creates = 0;

private:
    LiveCount* m_pCount;
};

// Opens the group-widget building of the base to the test.
class GroupBuilder : public UTouchPadPresetWidgetInfo
{
public:
    using UTouchPadPresetWidgetInfo::InitButtonInGroupWidget;
};

// Names an exam mode by its id text; one id has no caption.
class ExamCaptionFormatter : public UParamToStr
{
public:
    // The number carries the address of a zero-terminated id text, so it must be a real string,
    // even if an empty one, and stay alive during the call. The result is a new array that passes
    // to the caller, with one extra byte for the terminator.
    char* Execute(long long value) const override
    {
        const char* id = reinterpret_cast<const char*>(static_cast<intptr_t>(value));
        seen = id;
        // For "ABD" this gives "Exam:ABD" and for an empty id just "Exam:". The id "bad" gives the
        // text that the quick switch test expects to be reported as an assert.
        const std::string text = seen == "bad" ? "Invalid-exam-caption-abbr" : "Exam:" + seen;
        char* out = new char[text.size() + 1];
        std::memcpy(out, text.c_str(), text.size() + 1);
        return out;
    }
    // Execute is const but has to keep its own copy of the id, hence mutable.
    mutable std::string seen;
};

class GroupPresetInfosTest : public touchtest::TouchPadScene
{
protected:
    // The base scene is set up first and the function table is chosen before the named entry is
    // inserted, so that the entry goes in on top of the chosen table. Tests that use kNamedFunc
    // depend on this having run.
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        UFuncItem item;
        item.SetDynFuncItem(kNamedFunc, ScopedMenuFuncLibrary::ParamFunc, 0, 0x1001411, 0x2411, 0x2412, 0, 0,
                            UString("Gain"), 0, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }

    ScopedMenuFuncLibrary functions;
    // As a fixture member this outlives the locals of a test body, so infos destroyed at the end
    // of the body can still reach the counter.
    LiveCount count;
};

// Reduces a child list to its function ids, so that one comparison checks the content, the length
// and the order together.
std::vector<int> FuncIds(const std::vector<UTouchPadPresetWidgetInfo*>& list)
{
    std::vector<int> ids;
    for (const UTouchPadPresetWidgetInfo* info : list)
        ids.push_back(info->GetFuncid());
    return ids;
}
} // namespace

// Ownership is followed through the counter: 3 children, 6 while the copy lives, 3 after it, and 0
// once the children have been handed back and deleted. The outer block makes the emptied source
// die before the last count is taken.
TEST_F(GroupPresetInfosTest, GroupCopiesAreDeepAndOwnTheirChildren)
{
    {
        UTouchPadPresetGroupInfo source(5, TouchNone, nullptr, -1, -1, 0, 0, 300, 200, "Group");
        for (int i = 1; i <= 3; ++i)
            source.AddChildWidget(new CountedInfo(&count, i, TouchCmdButton, i * 10, 0, 10, 10));
        EXPECT_EQ(count.live, 3);
        {
            std::unique_ptr<UWidgetInfo> copy(source.Clone());
            auto* group = dynamic_cast<UTouchPadPresetGroupInfo*>(copy.get());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(count.live, 6);
            EXPECT_EQ(group->GetGroupCaption(), "Group");
            // Stops the test if the size is wrong, because the loop below indexes both lists up to
            // 2.
            ASSERT_EQ(group->GetWidgetList().size(), 3u);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_NE(group->GetWidgetList()[i], source.GetWidgetList()[i]);
            EXPECT_EQ(FuncIds(group->GetWidgetList()), (std::vector<int>{1, 2, 3}));
        }
        EXPECT_EQ(count.live, 3) << "destroying the copy leaves the source's children";
        EXPECT_EQ(FuncIds(source.GetWidgetList()), (std::vector<int>{1, 2, 3}));

        // Handed back: the caller frees them, the group does not.
        std::vector<UTouchPadPresetWidgetInfo*> taken = source.GetWidgetList();
        // The list was copied into a vector of its own beforehand, so the pointers survive the
        // clearing. Clearing has to forget the children without deleting them, or the loop below
        // would free them a second time.
        source.ClearWidgetList();
        EXPECT_TRUE(source.GetWidgetList().empty());
        for (UTouchPadPresetWidgetInfo* info : taken)
            delete info;
        EXPECT_EQ(count.live, 0);
    }
    EXPECT_EQ(count.live, 0);
    // A null caption is accepted and reads back as empty text, and a group built without a page
    // reports page index -1.
    UTouchPadPresetGroupInfo unnamed(5, TouchNone, nullptr, -1, -1, 0, 0, 1, 1, nullptr);
    EXPECT_EQ(unnamed.GetGroupCaption(), "");
    EXPECT_EQ(unnamed.GetPageIndex(), -1);
}

TEST_F(GroupPresetInfosTest, SamePositionItemsAndContains)
{
    UTouchPadPresetGroupInfo group(5, TouchNone, nullptr, -1, -1, 0, 0, 300, 200, "");
    group.AddChildWidget(new CountedInfo(&count, 1, TouchCmdButton, 10, 20, 30, 40));
    // This child differs from the probe by one unit of height alone, 41 against 40, so it must not
    // match. The other two match although their function ids, 1 and 3, differ from the probe's 9:
    // the full rectangle decides, not the id.
    group.AddChildWidget(new CountedInfo(&count, 2, TouchCmdButton, 10, 20, 30, 41));
    group.AddChildWidget(new CountedInfo(&count, 3, TouchCmdButton, 10, 20, 30, 40));
    CountedInfo probe(&count, 9, TouchCmdButton, 10, 20, 30, 40);

    // The list starts with a foreign pointer in it, so a look-up that merely appended would return
    // three entries instead of two.
    std::vector<UTouchpadAbsSpec*> out{&probe};
    group.GetSamePositionItems(out, &probe, false);
    ASSERT_EQ(out.size(), 2u) << "the list is emptied first";
    EXPECT_EQ(out[0], group.GetWidgetList()[0]);
    EXPECT_EQ(out[1], group.GetWidgetList()[2]);

    // With true the matches are returned as clones. The total becomes 3 children, the probe and 2
    // clones, which is 6; it also shows that the pointers left from the first look-up were dropped
    // without being deleted.
    group.GetSamePositionItems(out, &probe, true);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(count.live, 6);
    EXPECT_NE(out[0], group.GetWidgetList()[0]);
    EXPECT_EQ(static_cast<UTouchPadPresetWidgetInfo*>(out[1])->GetFuncid(), 3);
    for (UTouchpadAbsSpec* clone : out)
        delete clone;
    EXPECT_EQ(count.live, 4) << "the clones are the caller's; the group keeps its own";
    EXPECT_EQ(FuncIds(group.GetWidgetList()), (std::vector<int>{1, 2, 3}));

    // This one shares the id 2 with a child but neither its type nor its place, while the next has
    // a child's exact rectangle and type with the unused id 4. Together they show that the id
    // alone decides.
    CountedInfo same(&count, 2, TouchSpreadFolderButton, 0, 0, 1, 1);
    CountedInfo other(&count, 4, TouchCmdButton, 10, 20, 30, 40);
    EXPECT_TRUE(group.ContainsWidget(&same)) << "equal by function id";
    EXPECT_FALSE(group.ContainsWidget(&other));
    EXPECT_FALSE(group.ContainsWidget(nullptr));
}

TEST_F(GroupPresetInfosTest, SwitchGroupKeepsTheListedFunctionsInOrder)
{
    USwitchIndicatorTouchPadGroupInfo group(5, TouchNone, nullptr, -1, -1, 0, 0, 100, 50, "");
    // The group lets go of the infos it filters out, so the test keeps the pointers itself in
    // order to delete those.
    std::vector<UTouchPadPresetWidgetInfo*> made;
    for (int id : {1, 2, 3})
    {
        made.push_back(new CountedInfo(&count, id, TouchCmdButton, 0, 0, 10, 10));
        group.AddChildWidget(made.back());
    }
    // The ids are given as 3, 1 but the result is 1, 3: the list says which children stay, and
    // they keep the order in which the group held them.
    std::vector<int32_t> ids{3, 1};
    group.HandleBefore(&ids);
    EXPECT_EQ(FuncIds(group.GetWidgetList()), (std::vector<int>{1, 3}));
    EXPECT_EQ(count.live, 3) << "the one taken out is not destroyed";
    delete made[1];

    std::vector<UImgFuncDesc> descs{UImgFuncDesc(3, "three", nullptr)};
    // Filtering by descriptions follows the same rule as filtering by ids. Child 1 drops out and
    // now belongs to the test, which deletes it, while child 3 stays with the group.
    group.UpdateSubWidgetList(descs);
    EXPECT_EQ(FuncIds(group.GetWidgetList()), (std::vector<int>{3}));
    delete made[0];

    EXPECT_EQ(group.Create(TouchAppLayer()), nullptr);
    EXPECT_EQ(group.GetSelected(), 0);
    group.SetSelected(2);
    group.SetIsSubstitute(true);
    // The copy has to carry the state of the derived class, here the selected index and the
    // substitute flag, as well as the child list inherited from the plain group.
    std::unique_ptr<UWidgetInfo> copy(group.Clone());
    auto* switchCopy = dynamic_cast<USwitchIndicatorTouchPadGroupInfo*>(copy.get());
    ASSERT_NE(switchCopy, nullptr);
    EXPECT_EQ(switchCopy->GetSelected(), 2);
    EXPECT_TRUE(switchCopy->IsSubstitute());
    EXPECT_EQ(FuncIds(switchCopy->GetWidgetList()), (std::vector<int>{3}));
}

// The id joins both texts, the number, the function ids of the children in list order, and the x
// and y of the group, parted by dashes. Without children that part drops out: "SWImg-2-10-20"
// becomes "SWImg-2-5-9-10-20" with children 5 and 9. The id is also readable as a parameter.
TEST_F(GroupPresetInfosTest, SwitchButtonInfoId)
{
    USwitchIndicatorTouchPadGroupInfo empty(5, TouchNone, nullptr, -1, -1, 10, 20, 100, 50, "");
    EXPECT_EQ(empty.GetButtonInfoId(), "");
    empty.CreateButtonInfoId("SW", "Img", 2);
    EXPECT_EQ(empty.GetButtonInfoId(), "SWImg-2-10-20");
    EXPECT_EQ(empty.GetParam("SwButtonInfoId"), "SWImg-2-10-20");

    USwitchIndicatorTouchPadGroupInfo group(5, TouchNone, nullptr, -1, -1, 10, 20, 100, 50, "");
    group.AddChildWidget(new CountedInfo(&count, 5, TouchCmdButton, 0, 0, 1, 1));
    group.AddChildWidget(new CountedInfo(&count, 9, TouchCmdButton, 0, 0, 1, 1));
    group.CreateButtonInfoId("SW", "Img", 2);
    EXPECT_EQ(group.GetButtonInfoId(), "SWImg-2-5-9-10-20");
}

TEST_F(GroupPresetInfosTest, QuickSwitchTextsAndTitle)
{
    ScopedAssertRecorder asserts;
    ExamCaptionFormatter formatter;
    UTouchPadQuickSwitchButtonSpec spec(kNamedFunc, TouchQuickSwitchButton, &formatter, -1, -1, 5, 6, 80, 40);
    EXPECT_EQ(spec.GetText(), "Exam:") << "a missing exam mode is the empty text";
    spec.SetParam("ExamModeId", "ABD");
    EXPECT_EQ(spec.GetText(), "Exam:ABD");
    EXPECT_EQ(asserts.Count(), 0u);
    spec.SetParam("ExamModeId", "bad");
    EXPECT_EQ(spec.GetText(), "Invalid-exam-caption-abbr") << "reported, and returned all the same";
    EXPECT_EQ(asserts.Count(), 1u);
    // The valid id is put back because each case below copies this spec and expects "ABD" on the
    // button it creates.
    spec.SetParam("ExamModeId", "ABD");

    struct Case
    {
        const char* titleVisible; // null: key missing
        bool visible;
    };
    // The title is hidden by the exact lower-case "no". A missing key, "yes" and even "No" leave
    // it visible, so the comparison is case-sensitive and the default is to show.
    const Case cases[] = {{nullptr, true}, {"no", false}, {"No", true}, {"yes", true}};
    for (const Case& c : cases)
    {
        UTouchPadQuickSwitchButtonSpec item(spec);
        // Erasing first makes the null case really run without the key, whatever the copied spec
        // brought along.
        item.GetParamMap().erase("TitleVisible");
        if (c.titleVisible != nullptr)
            item.SetParam("TitleVisible", c.titleVisible);
        std::unique_ptr<UWidget> widget(item.Create(TouchAppLayer()));
        auto* button = dynamic_cast<UQuickSwitchTouchPadButton*>(widget.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsTitleVisable(), c.visible) << (c.titleVisible ? c.titleVisible : "(missing)");
        EXPECT_EQ(button->GetFuncId(), kNamedFunc);
        EXPECT_EQ(button->GetExamModeId(), "ABD");
        EXPECT_EQ(RelativeX(button), 5);
        EXPECT_EQ(button->GetWidth(), 80);
    }
}

// Equality rests on the probe id, the touch type and the exam mode. The function ids are 1 and 2
// throughout, so they play no part. Being the same widget asks for more: both must have an exam
// mode, so two equal specs without one are not the same widget.
TEST_F(GroupPresetInfosTest, QuickSwitchComparisons)
{
    UTouchPadQuickSwitchButtonSpec a(1, TouchQuickSwitchButton, nullptr, -1, -1, 0, 0, 1, 1);
    UTouchPadQuickSwitchButtonSpec b(2, TouchQuickSwitchButton, nullptr, -1, -1, 0, 0, 1, 1);
    a.SetProbeId(7);
    b.SetProbeId(7);
    EXPECT_TRUE(a.CheckWidgetInfo(7));
    EXPECT_FALSE(a.CheckWidgetInfo(8));
    EXPECT_TRUE(a.EqualWidgetInfo(&b)) << "no exam mode on either";
    EXPECT_FALSE(a.CheckSameWidget(&b)) << "equal but not the same widget";

    a.SetParam("ExamModeId", "X");
    EXPECT_FALSE(a.EqualWidgetInfo(&b)) << "only one has an exam mode";
    b.SetParam("ExamModeId", "X");
    EXPECT_TRUE(a.EqualWidgetInfo(&b));
    EXPECT_TRUE(a.CheckSameWidget(&b));
    b.SetProbeId(8);
    EXPECT_FALSE(a.EqualWidgetInfo(&b));
    EXPECT_FALSE(a.CheckSameWidget(&b));
    // The probe id is made equal again before the touch type changes, so that the type is the sole
    // reason for the next mismatch.
    b.SetProbeId(7);
    b.SetETouchType(TouchIPButton);
    EXPECT_FALSE(a.EqualWidgetInfo(&b)) << "the touch type counts";
    // This info has the same function id and touch type as the first spec but is of the base class
    // and has no exam mode, and both comparisons have to turn it down without failing.
    UTouchPadPresetWidgetInfo plain(1, TouchQuickSwitchButton, nullptr, -1, -1, 0, 0, 1, 1, -1, -1);
    EXPECT_FALSE(a.EqualWidgetInfo(&plain));
    EXPECT_FALSE(a.CheckSameWidget(&plain));
}

TEST_F(GroupPresetInfosTest, ExamModeGuidFromTheKey)
{
    ScopedAssertRecorder asserts;
    UTouchPadQuickSwitchButtonSpec spec(1, TouchQuickSwitchButton, nullptr, -1, -1, 0, 0, 1, 1);
    spec.FormateExamModeID();
    EXPECT_FALSE(spec.HasParam("ExamModeId")) << "no key, nothing stored";

    // The characters of the key become the leading bytes of the GUID and the rest is filled with
    // zeros: "AB" gives 'A', 'B' and fourteen zero bytes.
    const UGUID guid = spec.GenerateStdGUID("AB");
    const unsigned char* bytes = guid.BytePointer();
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[1], 'B');
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(asserts.Count(), 0u);

    // The key has 19 characters and a GUID 16 bytes, so "XYZ" is cut off. The excess is reported
    // once, and the first 16 characters are still used.
    const UGUID longer = spec.GenerateStdGUID("0123456789abcdefXYZ");
    EXPECT_EQ(std::memcmp(longer.BytePointer(), "0123456789abcdef", 16), 0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "strlen(sz_value) <= 16");

    // The key is read from one parameter and the GUID text is stored under another. The text has
    // 36 characters, so the 64-byte buffer leaves ample room for the terminator.
    spec.SetParam("ExamModeKey", "AB");
    spec.FormateExamModeID();
    char text[64];
    guid.GetString(text);
    EXPECT_EQ(spec.GetParam("ExamModeId"), text);
    EXPECT_EQ(spec.GetParam("ExamModeId").size(), 36u);
}

TEST_F(GroupPresetInfosTest, IPButtonsByTouchType)
{
    ExamCaptionFormatter formatter;
    UIPButtonSpec spec(kNamedFunc, TouchIPButton, &formatter, -1, -1, 1, 2, 90, 45, "Cardiac");
    spec.SetParam("AppField", "App");
    spec.SetParam("ExamModeId", "E1");
    EXPECT_EQ(spec.GetName(), "Cardiac");
    std::unique_ptr<UWidgetInfo> copy(spec.Clone());
    EXPECT_EQ(dynamic_cast<UIPButtonSpec*>(copy.get())->GetName(), "Cardiac");

    // Both touch types lead to the same button class, and one spec serves for both because the
    // type is read at each Create. The title comes from the "AppField" parameter, not from the
    // name "Cardiac".
    for (ETouchType type : {TouchIPButton, TouchShadowIPButton})
    {
        spec.SetETouchType(type);
        std::unique_ptr<UWidget> widget(spec.Create(TouchAppLayer()));
        auto* button = dynamic_cast<UTouchPadIPButton*>(widget.get());
        ASSERT_NE(button, nullptr) << type;
        EXPECT_EQ(button->GetTitle(), "App");
        EXPECT_EQ(button->GetExamModeId(), "E1");
        EXPECT_EQ(button->GetFuncId(), kNamedFunc);
    }
    spec.SetETouchType(TouchQuickSwitchButton);
    std::unique_ptr<UWidget> quick(spec.Create(TouchAppLayer()));
    EXPECT_NE(dynamic_cast<UQuickSwitchTouchPadButton*>(quick.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UTouchPadIPButton*>(quick.get()), nullptr) << "other types go to the quick switch";
}

// Each row gives the info's own type, the type of the info it is deformed by, the resulting type
// as a plain number, and whether the other's rectangle is taken over. Plain numbers make a
// renumbered enum show up here as well.
TEST_F(GroupPresetInfosTest, IndicatorDeform)
{
    struct Case
    {
        ETouchType own;
        ETouchType other;
        int expected;
        bool moves;
    };
    // The last two rows both end as 27 but differ in the rectangle: a fraction button hands over
    // its place, so x goes from 1 to 10 and the height from 4 to 40, while a command button
    // changes nothing.
    const Case cases[] = {
        {TouchImgAdjustButtonPartner, TouchGeneralImgIndicator, 27, true},
        {TouchGeneralImgIndicator, TouchGeneralImgIndicatorPartner, 28, true},
        {TouchGeneralImgIndicatorPartner, TouchGeneralImgIndicator, 27, true},
        {TouchGeneralImgIndicator, TouchImgAdjustButton, 21, true},
        {TouchFractionBottomButton, TouchImgAdjustButtonPartner, 20, true},
        {TouchImgAdjustButtonPartner, TouchImgAdjustButton, 21, true},
        {TouchGeneralImgIndicator, TouchFractionBottomButton, 27, true},
        {TouchGeneralImgIndicator, TouchCmdBottomButton, 27, false},
    };
    for (const Case& c : cases)
    {
        UTouchPadIndicatorButtonInfo info(1, c.own, nullptr, -1, -1, 1, 2, 3, 4);
        UTouchPadIndicatorButtonInfo other(2, c.other, nullptr, -1, -1, 10, 20, 30, 40);
        EXPECT_TRUE(info.CanBeDeform());
        // The return value does not tell whether anything happened, so a caller has to look at the
        // type and the rectangle afterwards.
        EXPECT_FALSE(info.Deform(&other)) << "false also after a change";
        EXPECT_EQ(info.GetETouchType(), c.expected) << c.own << " by " << c.other;
        EXPECT_EQ(info.GetX(), c.moves ? 10 : 1);
        EXPECT_EQ(info.GetHeight(), c.moves ? 40 : 4);
    }
}

TEST_F(GroupPresetInfosTest, IndicatorButtons)
{
    // With the function id -10 no control is made, although the touch type is one that yields a
    // button for the named function below.
    UTouchPadIndicatorButtonInfo none(-10, TouchCmdBottomButton, nullptr, -1, -1, 0, 0, 80, 40);
    EXPECT_EQ(none.Create(TouchAppLayer()), nullptr);

    UTouchPadIndicatorButtonInfo info(kNamedFunc, TouchCmdBottomButton, nullptr, -1, -1, 3, 4, 80, 40);
    EXPECT_FALSE(info.IsSubButtonInfoExist());
    EXPECT_EQ(info.GetProgressBarUiStyle(), 1);
    ExamCaptionFormatter sub;
    // The formatter is kept by pointer, as the address comparison below shows, so it has to
    // outlive the info. The same object serves the image-adjust buttons further down.
    info.SetSubButtonInfo(12, &sub);
    EXPECT_TRUE(info.IsSubButtonInfoExist());
    EXPECT_EQ(info.GetSubFuncId(), 12);
    EXPECT_EQ(info.GetSubParamToStr(), &sub);
    {
        std::unique_ptr<UWidget> widget(info.Create(TouchAppLayer()));
        auto* button = dynamic_cast<UCmdTouchpadBottomButton*>(widget.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetFuncId(), kNamedFunc);
    }

    // The fraction button takes its two switches from text parameters when it is created, so
    // changing a parameter later affects the next button made and not an existing one.
    UTouchPadIndicatorButtonInfo fraction(kNamedFunc, TouchFractionBottomButton, nullptr, -1, -1, 0, 0, 80, 40);
    fraction.SetParam("IsShowStr", "yes");
    fraction.SetParam("IsThreshhold", "yes");
    {
        std::unique_ptr<UWidget> widget(fraction.Create(TouchAppLayer()));
        auto* button = dynamic_cast<UFractionTouchPadBottomButton*>(widget.get());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->GetNeedShowString());
        EXPECT_TRUE(button->GetThreshholdState());
    }
    fraction.SetParam("IsShowStr", "Yes");
    {
        std::unique_ptr<UWidget> widget(fraction.Create(TouchAppLayer()));
        EXPECT_FALSE(static_cast<UFractionTouchPadBottomButton*>(widget.get())->GetNeedShowString())
            << "only the exact yes";
    }

    // Both types of the pair build the same class. The formatter and the two texts, style and
    // caption, must arrive on the button unchanged.
    for (ETouchType type : {TouchImgAdjustButton, TouchImgAdjustButtonPartner})
    {
        UTouchPadIndicatorButtonInfo adjust(kNamedFunc, type, &sub, -1, -1, 0, 0, 146, 76);
        adjust.SetParam("UiStyle", "3D/4D");
        adjust.SetParam("IndicatorStr", "Gain");
        std::unique_ptr<UWidget> widget(adjust.Create(TouchAppLayer()));
        auto* button = dynamic_cast<UTouchImgAdjustButton*>(widget.get());
        ASSERT_NE(button, nullptr) << type;
        EXPECT_EQ(button->GetFuncId(), kNamedFunc);
        EXPECT_EQ(button->GetParamToStr(), &sub);
        EXPECT_EQ(button->GetAppUiStyle(), "3D/4D");
        EXPECT_EQ(button->GetIndicatorCaption(), "Gain");
    }

    // The substitute flag outranks the touch type: this info built a command button above and now
    // gives an edit substitute that carries the info's id and stays hidden.
    info.SetIsSubstitute(true);
    info.SetId("ind-1");
    std::unique_ptr<UWidget> widget(info.Create(TouchAppLayer()));
    auto* substitute = dynamic_cast<UTouchpadEditSubstituteButton*>(widget.get());
    ASSERT_NE(substitute, nullptr);
    EXPECT_STREQ(substitute->GetButtonId(), "ind-1");
    EXPECT_FALSE(substitute->GetCanBeVisible());
    EXPECT_FALSE(substitute->IsVisible());
}

TEST_F(GroupPresetInfosTest, PacketSwitchListsChildrenItDoesNotOwn)
{
    // The children live on the stack, declared before the info that lists them so that they
    // outlive it. Were the info or its copy to delete them, memory that did not come from new
    // would be freed.
    CountedInfo first(&count, 1, TouchGeneralImgIndicator, 0, 0, 1, 1);
    CountedInfo second(&count, 2, TouchGeneralImgIndicator, 0, 0, 1, 1);
    UTouchPadPacketSwitchBtnInfo info(kNamedFunc, TouchNone, nullptr, -1, -1, 0, 0, 120, 60, 3, 4);
    EXPECT_EQ(info.GetPageIndex(), 3);
    EXPECT_EQ(info.GetPositionNumber(), 4);
    info.AddChildWidget(&first);
    info.AddChildWidget(&second);
    info.SetCurrentParamIndex(1);
    {
        std::unique_ptr<UWidgetInfo> copy(info.Clone());
        auto* packet = dynamic_cast<UTouchPadPacketSwitchBtnInfo*>(copy.get());
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->GetWidgetList()[0], &first) << "a copy lists the same children";
        EXPECT_EQ(packet->GetCurrentParamIndex(), 1);
    }
    // Still 2 after the copy is gone: it neither cloned the children nor destroyed them, unlike a
    // copy of a preset group.
    EXPECT_EQ(count.live, 2);
    EXPECT_EQ(info.Create(TouchAppLayer()), nullptr) << "other types make nothing";

    // The touch type is read at Create, so the same info with the same children yields a different
    // switch button for each of the two types.
    info.SetETouchType(TouchGeneralImgIndicatorSwitch);
    std::unique_ptr<UWidget> indicator(info.Create(TouchAppLayer()));
    EXPECT_NE(dynamic_cast<UGeneralImgIndicatorSwitchTouchPadBottomButton*>(indicator.get()), nullptr);
    info.SetETouchType(TouchSwitchGeneralImgFraction);
    std::unique_ptr<UWidget> fraction(info.Create(TouchAppLayer()));
    EXPECT_NE(dynamic_cast<USwitchUGeneralImgFractionTouchPadBottomButton*>(fraction.get()), nullptr);
}

TEST_F(GroupPresetInfosTest, PanelSpecPastesItsPicture)
{
    UTouchpadPanelSpec spec(4, 5, 60, 30);
    EXPECT_EQ(spec.GetETouchType(), 69);
    EXPECT_EQ(spec.GetFuncid(), -10);
    EXPECT_EQ(spec.GetId().size(), 36u);
    // The comparison covers the first 11 characters alone. The rest of the id is left open, and
    // the full text is printed on failure.
    EXPECT_EQ(spec.CreateDefaultStrId("Rect", 3).substr(0, 11), "Rect-3--45-") << spec.CreateDefaultStrId("Rect", 3);

    // Create has to run before the check for the key below, since it is the look-up during Create
    // that leaves an entry behind. Even so, the widget without a picture reports a null name
    // rather than an empty one.
    std::unique_ptr<UWidget> bare(spec.Create(TouchAppLayer()));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetPasteImgName(), nullptr) << "no picture without the key";
    EXPECT_TRUE(bare->GetMouseTransparent());
    EXPECT_TRUE(spec.HasParam("PasteImgName")) << "the look-up adds the key";
    EXPECT_EQ(bare->GetWidth(), 60);

    spec.SetParam("PasteImgName", "TouchPanel_Logo");
    std::unique_ptr<UWidget> pasted(spec.Create(TouchAppLayer()));
    EXPECT_STREQ(pasted->GetPasteImgName(), "TouchPanel_Logo");

    // The local struct supplies Clone and Create so that an object can be made. What is tested is
    // the answer to IsPackage that it inherits.
    struct Package : UTouchpadPackageSpec
    {
        UWidgetInfo* Clone() const override { return new Package(*this); }
        UWidget* Create(UGraphObject*) override { return nullptr; }
    } package;
    EXPECT_TRUE(package.IsPackage());
}

// Four children take three paths: the command and cycle types are built by the group code, the
// self-created type is asked to make its own control, and the spread-folder type is passed over.
// That leaves three items, in the order of the children.
TEST_F(GroupPresetInfosTest, GroupWidgetFromAGroupInfo)
{
    UTouchPadPresetGroupInfo info(5, TouchNone, nullptr, -1, -1, 0, 0, 300, 200, "Image");
    info.AddChildWidget(new CountedInfo(&count, kNamedFunc, TouchCmdButton, 10, 10, 60, 40));
    info.AddChildWidget(new CountedInfo(&count, kNamedFunc, TouchCycleLightingButton, 80, 10, 60, 40));
    // The raw pointers are kept merely to read the call tallies afterwards; the infos belong to
    // the group info once they are added.
    auto* self = new CountedInfo(&count, 3, TouchSelfCreatedInGroup, 150, 10, 60, 40);
    info.AddChildWidget(self);
    auto* unknown = new CountedInfo(&count, 4, TouchSpreadFolderButton, 220, 10, 60, 40);
    info.AddChildWidget(unknown);

    UTouchPadGroupWidget group(TouchAppLayer(), 0, 0, 0, 300, 200);
    // The temporary builder just lends access to the protected method. The children and the
    // caption come from the info passed in, and the finished controls go into the group widget.
    GroupBuilder().InitButtonInGroupWidget(&group, &info);
    ASSERT_EQ(group.GetItems().size(), 3u) << "nothing is added for an unknown kind";
    auto* cmd = dynamic_cast<UCmdTouchPadButton*>(group.GetItems()[0]);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetFuncId(), kNamedFunc);
    // The info carries no caption of its own, so this text must come from the function library
    // entry made in SetUp.
    EXPECT_STREQ(cmd->GetCaption(), "Gain");
    EXPECT_EQ(RelativeX(cmd), 10);
    auto* cycle = dynamic_cast<UCycleLightingTouchPadButton*>(group.GetItems()[1]);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->GetFuncId(), kNamedFunc);
    EXPECT_EQ(self->creates, 1);
    EXPECT_EQ(unknown->creates, 0);
    ASSERT_NE(group.GetCaptionLabel(), nullptr);
    EXPECT_STREQ(group.GetCaptionLabel()->GetCaption(), "Image");
}

// The page tool type turns the whole group into a single control. Its children are of the command
// type, yet they appear as child tool buttons, in list order and with their function ids and
// places kept: the second stands at x 60.
TEST_F(GroupPresetInfosTest, ToolButtonGroupMakesOneChildButtonPerChild)
{
    UTouchPadPresetGroupInfo info(5, TouchPageToolButton, nullptr, -1, -1, 0, 0, 200, 60, "Tools");
    info.AddChildWidget(new CountedInfo(&count, 21, TouchCmdButton, 0, 0, 50, 50));
    info.AddChildWidget(new CountedInfo(&count, 22, TouchCmdButton, 60, 0, 50, 50));
    std::unique_ptr<UWidget> widget(info.Create(TouchAppLayer()));
    auto* tool = dynamic_cast<UTouchPadPageToolButton*>(widget.get());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->GetTransparentToParent());
    EXPECT_STREQ(tool->GetCaption(), "Tools");
    ASSERT_EQ(tool->GetChildToolButtonList().size(), 2u);
    EXPECT_EQ(tool->GetChildToolButtonList()[0]->GetFuncId(), 21);
    EXPECT_EQ(tool->GetChildToolButtonList()[1]->GetFuncId(), 22);
    EXPECT_EQ(RelativeX(tool->GetChildToolButtonList()[1]), 60);
}
