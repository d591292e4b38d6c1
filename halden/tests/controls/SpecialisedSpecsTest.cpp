// The control specs that make one specific kind of control: cycle lighting
// buttons read from layout elements, fraction bottom-bar buttons and their
// bar column, fraction progress widgets (plain or volume, bound to their
// function's owner), next-page buttons, group buttons and group widget
// holders.

#include "UCycleLightingTouchPadButton.h"
#include "UCycleLightingTouchPadButtonSpec.h"
#include "UCurProgressParam.h"
#include "UFractionProgressTouchPadWidget.h"
#include "UFractionProgressTouchPadWidgetSpec.h"
#include "UFractionTouchPadBottomButton.h"
#include "UFractionTouchPadBottomButtonSpec.h"
#include "UGroupTouchPadButton.h"
#include "UGroupTouchPadButtonSpec.h"
#include "UNextTouchPadButton.h"
#include "UNextTouchPadButtonSpec.h"
#include "UParamMultiButtonSpec.h"
#include "UTouchPadGroupWidgetSpec.h"
#include "UTouchPadProgressBar.h"
#include "UVolumeFractionProgressTouchPadWidget.h"
#include "UProgressTouchPadUnit.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include "FakeParamOwner.h"
#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Reads one element and keeps the document alive with it.
class Element
{
public:
    // The parse result is kept so that Root can tell a failed parse from a good one. The text is
    // read once, at construction.
    explicit Element(const std::string& xml) { m_bParsed = m_Parser.ParseString(xml.c_str()); }
    // The node belongs to the parser's document, so the Element must outlive every use of the
    // pointer. A test that passed a temporary Element and kept the node would hold a dangling
    // pointer. Text that does not parse gives null.
    UXmlNode* Root() { return m_bParsed ? m_Parser.GetDocument()->GetRootNode() : nullptr; }

private:
    UXMLParser m_Parser;
    bool m_bParsed = false;
};

// Stands at the multi-function button manager and copies what each spec
// it is handed says while the spec still lives.
class MultiButtonManager : public IdRecorder
{
public:
    // The values are copied out because the spec is only relied on during the message. The format
    // stays a pointer, so compare it but do not follow it later.
    struct Seen
    {
        short column;
        int funcId;
        const UParamToStr* format;
        int progressType;
        int clickFuncId;
        bool showCaption;
        bool showParam;
    };

    MultiButtonManager() : IdRecorder(UFractionTouchPadBottomButtonSpec::ID_MULTI_BUTTON_MANAGER) {}

    // Runs inside CreateCtrl of the button spec, since the tests look at the seen list directly
    // after that call. The base handler goes first, so its own handling takes place for messages
    // that are then ignored here too.
    void HandleSyncMessage(UMessage* msg) override
    {
        IdRecorder::HandleSyncMessage(msg);
        if (msg->Message != UFractionTouchPadBottomButtonSpec::MSG_ADD_MULTI_BUTTON)
            return;
        // LParam carries the address of the spec as an integer. Going through intptr_t gives the
        // cast an integer of pointer width.
        const auto* spec = reinterpret_cast<const UParamMultiButtonSpec*>(static_cast<intptr_t>(msg->LParam));
        // A fatal assertion only leaves this handler, not the test that caused the message. The
        // entry is then missing from the list, and the caller's size check stops that test before
        // it indexes.
        ASSERT_NE(spec, nullptr);
        // The values must stand in the order of Seen's fields, as nothing names them here. WParam
        // is the column. Braces forbid narrowing, so a WParam type wider than short would not
        // compile.
        seen.push_back({msg->WParam, spec->GetFuncId(), spec->GetParamToStr(),
                        static_cast<int>(spec->GetProgressType()), spec->GetClickFuncId(), spec->IsShowCaption(),
                        spec->IsShowParam()});
    }

    std::vector<Seen> seen;
};

// Counts its destructions, to check who frees a group's members.
class CountedSpec : public UTouchPadCtrlSpec
{
public:
    // The counter is borrowed and is written in the destructor, so it must be declared before, and
    // outlive, every spec that points to it.
    explicit CountedSpec(int* deaths) : UTouchPadCtrlSpec(1, 0, 0, 10, 10), m_pDeaths(deaths) {}
    ~CountedSpec() override { ++*m_pDeaths; }

private:
    int* m_pDeaths;
};

// A fraction progress widget spec whose kind knows its progress style.
class StyledWidgetSpec : public UFractionProgressTouchPadWidgetSpec
{
public:
    // Clone is not overridden, so a copy is a plain UFractionProgressTouchPadWidgetSpec. The style
    // must therefore travel as data and not through this type.
    StyledWidgetSpec(const std::string& style) : UFractionProgressTouchPadWidgetSpec(0, 0, 0, 600, 134)
    {
        SetProgressUiStyle(style);
    }
};

// GoogleTest builds a new fixture for each test, so functions registered in one test are not seen
// through this member in the next. Members are destroyed before the base scene, and a test's local
// widgets go before both.
class SpecialisedSpecsTest : public touchtest::TouchPadScene
{
protected:
    static constexpr int kFunc = 4711;
    static constexpr int kOwner = 0x5A01;

    ScopedMenuFuncLibrary functions;
};
} // namespace

// Checks the column that the button's spec is filed under, worked out from the button's x and
// width. C++ integer division cuts toward zero, so a small negative numerator still lands in
// column 0: -1 / 2 is 0, while rounding down would give -1.
TEST_F(SpecialisedSpecsTest, FractionButtonHandsItsSpecToTheBarColumn)
{
    struct Case
    {
        int x, width;
        short column;
    };
    // The last two would give -1 with a rounding-down division.
    const Case cases[] = {{183, 166, 1}, {7, 0, 0}, {345, 30, 2}, {0, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        // A new manager for each case keeps the expected count at one. It is declared before the
        // widget, so it is destroyed after it and still stands at its id while the widget goes
        // away.
        MultiButtonManager manager;
        UFractionTouchPadBottomButtonSpec spec(9, c.x, 0, c.width, 60);
        spec.SetFuncID(kFunc);
        std::unique_ptr<UWidget> widget(spec.CreateCtrl(TouchAppLayer()));
        auto* button = dynamic_cast<UFractionTouchPadBottomButton*>(widget.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetId(), 9);
        EXPECT_EQ(button->GetFuncId(), kFunc);
        // Must be fatal: the lines below index the first entry, which would be out of bounds if no
        // message had come.
        ASSERT_EQ(manager.seen.size(), 1u) << c.x;
        EXPECT_EQ(manager.seen[0].column, c.column) << c.x << " " << c.width;
        EXPECT_EQ(manager.seen[0].funcId, kFunc);
        // This and the checks below expect the values of a spec for which the test set only the
        // function id: no format, caption and value both shown.
        EXPECT_EQ(manager.seen[0].progressType, 1);
        EXPECT_EQ(manager.seen[0].clickFuncId, -20);
        EXPECT_EQ(manager.seen[0].format, nullptr);
        EXPECT_TRUE(manager.seen[0].showCaption);
        EXPECT_TRUE(manager.seen[0].showParam);
    }
}

// The style is compared with its case, so "indicator" gets the same plain bar as an empty style.
TEST_F(SpecialisedSpecsTest, IndicatorLookOnlyForTheExactStyle)
{
    // One manager serves all cases here, because its list is not read. It only stands at its id
    // while the buttons are made.
    MultiButtonManager manager;
    struct Case
    {
        const char* style;
        int barType;
    };
    // 216 is the bar of style 1 (the indicator look), 215 the plain one.
    const Case cases[] = {{"Indicator", 216}, {"indicator", 215}, {"", 215}};
    for (const Case& c : cases)
    {
        UFractionTouchPadBottomButtonSpec spec(0, 10, 0, 160, 60);
        spec.SetProgressUiStyle(c.style);
        std::unique_ptr<UTouchPadCtrlSpec> copy(spec.Clone());
        EXPECT_EQ(copy->GetSpecType(), "UFractionTouchPadBottomButtonSpec");
        // The button is made from the clone, so a Clone that dropped the style would give bar 215
        // in the first case and fail.
        std::unique_ptr<UWidget> widget(copy->CreateCtrl(TouchAppLayer()));
        auto* button = dynamic_cast<UFractionTouchPadBottomButton*>(widget.get());
        ASSERT_NE(button, nullptr) << c.style;
        EXPECT_EQ(button->GetProgressTouchPadUnit()->GetProgressBar()->GetType(), c.barType) << c.style;
    }
}

// The id and height passed to the spec do not reach the button: 77 becomes the fixed id and 80
// becomes 58. Position and width do pass through, so 12, 30 and 110 come back unchanged. Going
// through Clone first checks the copy as well.
TEST_F(SpecialisedSpecsTest, NextPageButtonHasItsOwnIdAndHeight)
{
    UNextTouchPadButtonSpec spec(77, 12, 30, 110, 80);
    std::unique_ptr<UTouchPadCtrlSpec> copy(spec.Clone());
    EXPECT_EQ(copy->GetSpecType(), "UNextTouchPadButtonSpec");
    std::unique_ptr<UWidget> widget(copy->CreateCtrl(TouchAppLayer()));
    auto* button = dynamic_cast<UNextTouchPadButton*>(widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 0x100402A);
    EXPECT_EQ(button->GetHeight(), 58);
    EXPECT_EQ(button->GetWidth(), 110);
    UPoint at;
    button->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 12);
    EXPECT_EQ(at.GetY(), 30);
    EXPECT_EQ(button->GetTextHAlign(), Align_HCenter);
    EXPECT_EQ(button->GetTextVAlign(), Align_VCenter);
    EXPECT_EQ(static_cast<int>(button->GetUIStyleType()), 2);
}

// Guards the ownership rule of groups: a spec added to a group belongs to that group alone. Copies
// carry the page index and the parameter map but no members, because two groups holding the same
// pointers would free them twice.
TEST_F(SpecialisedSpecsTest, GroupCopiesStartEmptyAndTheSourceFreesItsMembersOnce)
{
    // Declared outside the inner block, so it is still valid when the last spec in there is
    // destroyed and can be read once more afterwards.
    int deaths = 0;
    {
        auto source = std::make_unique<UGroupTouchPadButtonSpec>(3, 1, 2, 100, 50);
        source->AddCtrlSpec(new CountedSpec(&deaths));
        source->AddCtrlSpec(new CountedSpec(&deaths));
        // A null member is dropped, which is why three calls leave two members.
        source->AddCtrlSpec(nullptr);
        source->SetParmMap({{"k", "v"}});
        source->SetPageIndex(4);
        ASSERT_EQ(source->GetCtrlSpecs().size(), 2u);

        UGroupTouchPadButtonSpec copy(*source);
        EXPECT_TRUE(copy.GetCtrlSpecs().empty());
        EXPECT_TRUE(copy.GetCaption().empty());
        EXPECT_EQ(copy.GetPageIndex(), 4);
        EXPECT_EQ(copy.GetParamMap().at("k"), "v");
        std::unique_ptr<UTouchPadCtrlSpec> clone(source->Clone());
        ASSERT_NE(dynamic_cast<UGroupTouchPadButtonSpec*>(clone.get()), nullptr);
        EXPECT_TRUE(static_cast<UGroupTouchPadButtonSpec*>(clone.get())->GetCtrlSpecs().empty());
        EXPECT_EQ(clone->GetSpecType(), "UGroupTouchPadButtonSpec");

        // The source goes first, while the copy and the clone still live, so both deaths are its
        // own doing. The check after the block then shows that the copies freed nothing more: a
        // shared list would push the count past 2 or crash.
        source.reset();
        EXPECT_EQ(deaths, 2);
    }
    EXPECT_EQ(deaths, 2);
}

// The place given to the constructor wins over the element: x stays 2 although the element says
// 50. UFractionProgressTouchPadWidgetSpec does the opposite and takes its place from the element.
TEST_F(SpecialisedSpecsTest, GroupButtonTakesItsGridPlaceAndStaysEmpty)
{
    UGroupTouchPadButtonSpec spec(6, 2, 3, 90, 40);
    Element element(R"(<Widget x="50" y="60"/>)");
    spec.InitSpecByXmlNode(element.Root());
    EXPECT_EQ(spec.GetX(), 2);
    std::unique_ptr<UWidget> widget(spec.CreateCtrl(TouchAppLayer()));
    auto* button = dynamic_cast<UGroupTouchPadButton*>(widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 6);
    EXPECT_TRUE(button->GetItems().empty());
}

// Callers must expect null from CreateCtrl of this spec. Reading an element is reported with one
// assertion and changes nothing, so x stays 1 and not 50.
TEST_F(SpecialisedSpecsTest, GroupWidgetSpecMakesNothingAndReadsNothing)
{
    UTouchPadGroupWidgetSpec spec(5, 1, 1, 20, 20);
    EXPECT_EQ(spec.GetSpecType(), "UTouchPadGroupWidgetSpec");
    EXPECT_EQ(spec.CreateCtrl(TouchAppLayer()), nullptr);
    std::unique_ptr<UTouchPadCtrlSpec> clone(spec.Clone());
    ASSERT_NE(dynamic_cast<UTouchPadGroupWidgetSpec*>(clone.get()), nullptr);
    // Starts after the creation and the clone, so the count of one covers only the parsing and the
    // read below.
    ScopedAssertRecorder asserts;
    Element element(R"(<Widget x="50"/>)");
    spec.InitSpecByXmlNode(element.Root());
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(spec.GetX(), 1);
}

// A spec that never read an element keeps its constructor state, with title and value both hidden.
// Reading even an element without these attributes turns both on, as the next test shows. The
// button also gets id 0 and not the spec's 44, and subscribes to the owner registered for its
// function.
TEST_F(SpecialisedSpecsTest, HandMadeCycleSpecPaintsNeitherCaptionNorValue)
{
    functions.AddOwned(kFunc, ScopedMenuFuncLibrary::ParamFunc, "Focus", kOwner, 0x5B01, 0x5B02);
    UCycleLightingTouchPadButtonSpec spec(44, 3, 4, 80, 50);
    spec.SetFuncID(kFunc);
    std::unique_ptr<UWidget> widget(spec.CreateCtrl(TouchAppLayer()));
    auto* button = dynamic_cast<UCycleLightingTouchPadButton*>(widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 0);
    EXPECT_FALSE(button->IsTitleVisable());
    EXPECT_FALSE(button->IsParamVisible());
    EXPECT_FALSE(button->GetCheckEnableState());
    EXPECT_EQ(button->GetFuncId(), kFunc);
    EXPECT_EQ(button->GetSubscribeId(), kOwner);
    EXPECT_EQ(button->GetWidth(), 80);
}

TEST_F(SpecialisedSpecsTest, CycleSpecReadsItsListsAndFlags)
{
    struct Case
    {
        const char* xml;
        bool dynamic;
        int index;
        std::vector<int64_t> params;
        std::vector<int64_t> lighting;
        bool check, title, param;
    };
    // The lists are split at each space and an empty piece counts as 0: "1 2  3" gives 1, 2, 0, 3,
    // and the trailing space in "0 1 " adds a last 0. With DynamicParse the param list is left
    // empty and the index is used instead, where -4 and a missing index both become 0. Without it
    // the index stays -1. Yes and no are accepted in any of the cases tried, and "maybe" leaves
    // the title at its default of true.
    const Case cases[] = {
        {R"(<W param="1 2  3" lighting="0 1 " IsCheckEnable="Yes"/>)", false, -1, {1, 2, 0, 3}, {0, 1, 0}, true, true,
         true},
        {R"(<W DynamicParse="YES" index="-4" param="5 6"/>)", true, 0, {}, {}, false, true, true},
        {R"(<W DynamicParse="yes" index="3"/>)", true, 3, {}, {}, false, true, true},
        {R"(<W DynamicParse="yes"/>)", true, 0, {}, {}, false, true, true},
        {R"(<W TitleVisible="maybe" ParamVisible="NO" param="-7"/>)", false, -1, {-7}, {}, false, true, false},
        {R"(<W TitleVisible="no"/>)", false, -1, {}, {}, false, false, true},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so the count of exactly one report holds for a single read.
        ScopedAssertRecorder asserts;
        Element element(c.xml);
        UCycleLightingTouchPadButtonSpec spec(0, 0, 0, 10, 10);
        spec.InitSpecByXmlNode(element.Root());
        EXPECT_EQ(spec.IsDynamicParse(), c.dynamic) << c.xml;
        EXPECT_EQ(spec.GetRequestIndex(), c.index) << c.xml;
        EXPECT_EQ(spec.GetParamList(), c.params) << c.xml;
        EXPECT_EQ(spec.GetLightingList(), c.lighting) << c.xml;
        EXPECT_EQ(spec.IsCheckEnable(), c.check) << c.xml;
        EXPECT_EQ(spec.IsTitleVisible(), c.title) << c.xml;
        EXPECT_EQ(spec.IsParamVisible(), c.param) << c.xml;
        // The param level's function destination is reported, not read.
        EXPECT_EQ(asserts.Count(), 1u) << c.xml;
    }
    // No element: the built state stays.
    UCycleLightingTouchPadButtonSpec spec(0, 0, 0, 10, 10);
    {
        ScopedAssertRecorder asserts;
        // The flags tell whether anything was read: the title would be visible after a read of any
        // element that does not switch it off, so false here means that null left the spec
        // untouched.
        spec.InitSpecByXmlNode(nullptr);
    }
    EXPECT_FALSE(spec.IsTitleVisible());
    EXPECT_EQ(spec.GetRequestIndex(), -1);
    EXPECT_TRUE(spec.GetParamList().empty());
}

// Follows the state from element to spec to clone to button, so a field lost at any step shows up
// at the end. The title is visible though the element does not mention it, because that is the
// default after a read. The icon and the type come from the nested Param elements, not from
// attributes.
TEST_F(SpecialisedSpecsTest, CycleSpecHandsItsReadStateToTheButton)
{
    Element element(R"(<W x="5" y="6" width="70" height="40" param="10 20" lighting="20" ParamVisible="no">)"
                    R"(<Param Key="ICOFileName" Value="focus.png"/><Param Key="UiStyle" Value="3D/4D"/></W>)");
    UCycleLightingTouchPadButtonSpec spec(0, 0, 0, 0, 0);
    {
        ScopedAssertRecorder asserts;
        spec.InitSpecByXmlNode(element.Root());
    }
    std::unique_ptr<UTouchPadCtrlSpec> clone(spec.Clone());
    EXPECT_EQ(clone->GetSpecType(), "UCycleLightingTouchPadButtonSpec");
    std::unique_ptr<UWidget> widget(clone->CreateCtrl(TouchAppLayer()));
    auto* button = dynamic_cast<UCycleLightingTouchPadButton*>(widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{10, 20}));
    EXPECT_EQ(button->GetLightingList(), (std::vector<int64_t>{20}));
    EXPECT_TRUE(button->IsTitleVisable());
    EXPECT_FALSE(button->IsParamVisible());
    EXPECT_EQ(button->GetIconFileName(), "focus.png");
    EXPECT_EQ(button->GetType(), UCycleLightingTouchPadButton::kType3D4D);
    EXPECT_EQ(button->GetWidth(), 70);
}

// IsShowStr is matched exactly, so "Yes" counts as no, unlike the flags of the cycle lighting
// spec. It decides only whether the progress record gets the text. The widget's own parameter
// string is "v4" in all three cases.
TEST_F(SpecialisedSpecsTest, FractionWidgetSpecBindsItsWidgetToTheOwner)
{
    // An object id of the framework's range, which the id map serves.
    constexpr int kParamOwner = 0x1001490, kIn = 0x2701, kOut = 0x2702;
    functions.UseStaticTable();
    functions.AddOwned(kFunc, ScopedMenuFuncLibrary::ParamFunc, "Frame", kParamOwner, kIn, kOut);
    // Uses the same owner id and the same two codes as the registered function. If they differed,
    // the widget's request would not match this owner.
    FakeParamOwner owner(kParamOwner, kIn, kOut);
    owner.m_Value = 4;
    owner.m_Total = 10;
    owner.m_Current = 4;
    owner.m_Percentage = 40;
    // Puts its prefix before the value, so 4 reads "v4". The spec is given a pointer to it, so it
    // is declared outside the loop and outlives each spec and widget.
    MenuTestParamToStr format("v");
    struct Case
    {
        const char* xml;
        bool showString;
    };
    const Case cases[] = {
        {R"(<W x="10" y="20" width="600" height="134"><Param Key="IsShowStr" Value="yes"/></W>)", true},
        {R"(<W x="10" y="20" width="600" height="134"><Param Key="IsShowStr" Value="Yes"/></W>)", false},
        {R"(<W x="10" y="20" width="600" height="134"/>)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        Element element(c.xml);
        UFractionProgressTouchPadWidgetSpec spec(0, 0, 0, 0, 0);
        spec.InitSpecByXmlNode(element.Root());
        EXPECT_EQ(spec.GetX(), 10);
        EXPECT_EQ(spec.GetHeight(), 134);
        spec.SetFuncID(kFunc);
        spec.SetParamToStr(&format);
        // Clears the codes left by the case before, so that a non-empty list after CreateCtrl
        // proves that this widget asked the owner.
        owner.TakeCodes();
        std::unique_ptr<UWidget> made(spec.CreateCtrl(TouchAppLayer()));
        auto* widget = dynamic_cast<UFractionProgressTouchPadWidget*>(made.get());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(dynamic_cast<UVolumeFractionProgressTouchPadWidget*>(widget), nullptr);
        EXPECT_EQ(widget->GetWidth(), 600);
        EXPECT_EQ(widget->GetFuncId(), kFunc);
        EXPECT_EQ(widget->GetSubscribeId(), kParamOwner);
        EXPECT_EQ(widget->IsNeedShowString(), c.showString);
        // Set up: the owner was asked, the value shows, the record is filled.
        EXPECT_FALSE(owner.TakeCodes().empty());
        EXPECT_STREQ(widget->GetParamStr(), "v4");
        EXPECT_EQ(widget->GetProgressRecord()->GetTotal(), 10);
        EXPECT_EQ(widget->GetProgressRecord()->GetParamText(), c.showString ? "v4" : "");
    }
}

// Only the exact "Volume" selects the volume widget; "volume" and an empty style give the plain
// one. The application style is set to "Volume" in every case, so a mix-up of the two styles would
// fail the last two cases.
TEST_F(SpecialisedSpecsTest, FractionWidgetSpecVolumeOnlyForTheExactStyle)
{
    struct Case
    {
        const char* style;
        bool volume;
    };
    const Case cases[] = {{"Volume", true}, {"volume", false}, {"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        StyledWidgetSpec spec(c.style);
        // The application style leaves the progress style alone.
        spec.SetAppUiStyle("Volume");
        EXPECT_EQ(spec.GetProgressUiStyle(), c.style);
        std::unique_ptr<UTouchPadCtrlSpec> copy(spec.Clone());
        EXPECT_EQ(copy->GetSpecType(), "UFractionProgressTouchPadWidgetSpec");
        EXPECT_EQ(static_cast<UFractionProgressTouchPadWidgetSpec*>(copy.get())->GetProgressUiStyle(), c.style);
        std::unique_ptr<UWidget> made(copy->CreateCtrl(TouchAppLayer()));
        ASSERT_NE(dynamic_cast<UFractionProgressTouchPadWidget*>(made.get()), nullptr);
        // The volume widget also passes the cast to the plain type above, so only this second cast
        // tells the two apart.
        EXPECT_EQ(dynamic_cast<UVolumeFractionProgressTouchPadWidget*>(made.get()) != nullptr, c.volume);
    }
}
