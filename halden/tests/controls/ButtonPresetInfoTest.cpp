// The button preset infos: the texts and comparisons of the cycle infos,
// copies, the buttons each info makes and what it hands them, the touch
// types that make nothing, and the layout editor's hidden placeholders.

#include "UCmdTouchPadButtonVolume.h"
#include "UCycleLightingTouchPadButton.h"
#include "UExpandCycleLightingDynIconTouchPadButton.h"
#include "UExpandCycleLightingSpreadTouchPadButton.h"
#include "UExpandCycleLightingTouchPadButton.h"
#include "URotationTouchPadButton.h"
#include "UTouchPadPresetCycleButtonInfo.h"
#include "UTouchPadPresetCycleVolumeButtonInfo.h"
#include "UTouchPadPresetExpandCycleButtonInfo.h"
#include "UTouchPadPresetExpandCycleDynIconButtonInfo.h"
#include "UTouchPadPresetExpandCycleSpreadButtonInfo.h"
#include "UTouchPadRotationButtonInfo.h"
#include "UTouchPadSpreadButton.h"
#include "UTouchPadSpreadButtonInfo.h"
#include "UTouchPadSpreadFolderButton.h"
#include "UTouchPadSpreadLandscapeButton.h"
#include "UTouchPadSpreadLandscapeButtonSpec.h"
#include "UTouchPadSpreadLightingButton.h"
#include "UTouchPadSpreadLightingButtonInfo.h"
#include "UTouchPadSpreadVolumeButton.h"
#include "UTouchPadSpreadVolumeButtonInfo.h"
#include "UTouchpadEditNullButtonForInsertSpec.h"
#include "UTouchpadEditNullButtonSpec.h"
#include "UTouchpadEditTGCNullButtonSpec.h"

#include "ListParamOwner.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadEditNullTGCButton.h"
#include "UTouchpadEditNullButton.h"
#include "UTouchpadEditNullButtonForInsert.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds button infos by hand, has them compare, clone or create, and reads the results back
// through casts and getters. The fixture registers one function with a fake owner, and a created
// button initialises itself from that owner, so a test sets the owner's fields before it calls
// Create. Infos carry plain settings until Create turns them into a widget on the fixture's page.
// The test body holds what Create and Clone return in unique_ptrs, so the widgets are gone before
// TearDown deletes the page.
constexpr int kInfoFunc = 93;
// SetUp registers no library entry for this id. The tests only store it in infos, compare it and
// read it back, so nothing may ask the owner through it.
constexpr int kInfoSubFunc = 94;
// The owner id and the two message ids go both to the function entry and to the fake owner. They
// have to agree in both places, or a button's questions would not reach the owner.
constexpr int kInfoOwnerId = 0x1001340;
constexpr int kInfoMsgIn = 0x2401;
constexpr int kInfoMsgOut = 0x2402;

// Accepts 36 characters in groups of 8, 4, 4, 4 and 12 with dashes between them, hex letters in
// upper case only. The length is checked first, so a dash position is never missing and trailing
// text is refused.
bool IsGuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // A dash position takes only a dash, any other position only 0-9 or A-F, so a dash at
        // index 7 fails just as a digit at index 8 does. The cast is needed because isdigit is
        // undefined for a negative char.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

class ButtonPresetInfoTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        // The base scene comes first, because the page below is placed on the touch layer that
        // TouchAppLayer returns.
        TouchPadScene::SetUp();
        keys.Set("TouchpadPopupListItemHeight", "20");
        functions.UseStaticTable();
        functions.AddOwned(kInfoFunc, ScopedMenuFuncLibrary::ParamFunc, "Gain", kInfoOwnerId, kInfoMsgIn,
                           kInfoMsgOut);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        // The page's canned answer to this request is in place before the page shows and before
        // any test creates a button on it.
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
    }
    void TearDown() override
    {
        // Tears down in reverse: the page goes while the owner still exists, then the owner, and
        // the base scene last because the page sits on its layer.
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }

    // Returns a fresh info by value on each call, so a test can change it freely. The last four
    // numbers are x, y, width and height; the initialisation test reads them back from the button
    // as 4, 6, 146 and 76.
    UTouchPadPresetCycleButtonInfo CycleInfo()
    {
        return UTouchPadPresetCycleButtonInfo(kInfoFunc, TouchCycleLightingButton, &formatter, 1, 2, 4, 6, 146, 76);
    }

    ScopedMenuFuncLibrary functions;
    // Infos take the address of this formatter and the buttons return that same address, so it is
    // a fixture member that outlives everything a test body makes.
    MenuTestParamToStr formatter{""};
    // Built with the fixture, before SetUp runs. It is a pointer so that TearDown can end the
    // owner before the base scene.
    std::unique_ptr<ListParamOwner> owner = std::make_unique<ListParamOwner>(kInfoOwnerId, kInfoMsgIn, kInfoMsgOut);
    touchtest::TouchPadTestPage* page = nullptr;
};

// The caption part and the value part, each only when it shows, joined
// without a separator.
TEST_F(ButtonPresetInfoTest, CycleInfoTexts)
{
    struct Row
    {
        const char* name;
        bool caption;
        bool value;
        std::vector<int64_t> list;
        const char* text;
    };
    // The value part is the first entry of the list only: {3, 4} gives "3", and after the
    // registered name "Gain" it gives "Gain3". With no values the text is empty even though the
    // value is set to show.
    const Row rows[] = {
        {"value only, no values", false, true, {}, ""},
        {"both, values 3 and 4", true, true, {3, 4}, "Gain3"},
        {"caption only", true, false, {3, 4}, "Gain"},
        {"value only", false, true, {3, 4}, "3"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadPresetCycleButtonInfo info = CycleInfo();
        info.m_bShowCaption = row.caption;
        info.m_bParamVisible = row.value;
        info.m_ParamList = row.list;
        EXPECT_EQ(info.GetText(), row.text);
    }
}

// The request index and the dynamic flag do not count; the flags and both
// lists do, and so does the kind of info.
TEST_F(ButtonPresetInfoTest, CycleInfoEquality)
{
    UTouchPadPresetCycleButtonInfo base = CycleInfo();
    // Both lists are filled so that the rows can alter them. Changing the last lighting value
    // leaves the length equal, {1, 2} against {1, 3}, so the comparison must reach the final
    // entry; the extra value leaves the beginning equal, so it must also see the length.
    base.m_ParamList = {1, 2};
    base.m_LightingList = {1, 2};
    struct Row
    {
        const char* name;
        void (*change)(UTouchPadPresetCycleButtonInfo&);
        bool equal;
    };
    // Each row makes one change to a copy of the base. A flag row tells something only if it sets
    // the opposite of the default: caption and value start out shown, the enable check starts out
    // off.
    const Row rows[] = {
        {"request index", [](UTouchPadPresetCycleButtonInfo& i) { i.m_nRequestIndex = 5; }, true},
        {"dynamic parse", [](UTouchPadPresetCycleButtonInfo& i) { i.m_bDynamicParse = true; }, true},
        {"last lighting value", [](UTouchPadPresetCycleButtonInfo& i) { i.m_LightingList.back() = 3; }, false},
        {"one value more", [](UTouchPadPresetCycleButtonInfo& i) { i.m_ParamList.push_back(3); }, false},
        {"check enable", [](UTouchPadPresetCycleButtonInfo& i) { i.m_bCheckEnable = true; }, false},
        {"show caption", [](UTouchPadPresetCycleButtonInfo& i) { i.m_bShowCaption = false; }, false},
        {"value visible", [](UTouchPadPresetCycleButtonInfo& i) { i.m_bParamVisible = false; }, false},
        {"touch type", [](UTouchPadPresetCycleButtonInfo& i) { i.SetETouchType(TouchExpandCycleLightingButton); },
         false},
        {"function", [](UTouchPadPresetCycleButtonInfo& i) { i.SetFuncId(kInfoSubFunc); }, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadPresetCycleButtonInfo other = base;
        row.change(other);
        // Compared from both sides, because a comparison that only looked at one object's fields
        // or kind could answer differently when the two are swapped.
        EXPECT_EQ(base.EqualWidgetInfo(&other), row.equal);
        EXPECT_EQ(other.EqualWidgetInfo(&base), row.equal);
    }
    // Same function, touch type and placement as the base info, but of the general kind. A cycle
    // info has to refuse it, and has to answer false for null instead of reading through it.
    const UTouchPadPresetWidgetInfo plain(kInfoFunc, TouchCycleLightingButton, nullptr, 1, 2, 4, 6, 146, 76, -1, -1);
    EXPECT_FALSE(base.EqualWidgetInfo(&plain));
    EXPECT_FALSE(base.EqualWidgetInfo(nullptr));
}

// A clone is of the same kind and keeps its own lists.
TEST_F(ButtonPresetInfoTest, ClonesStandAlone)
{
    UTouchPadPresetExpandCycleButtonInfo info(kInfoFunc, kInfoSubFunc, TouchExpandCycleLightingButton, &formatter, 1,
                                              2, 4, 6, 146, 76);
    info.m_ParamList = {1, 2};
    info.m_bDynamicParse = true;
    info.m_nRequestIndex = 4;
    // Clone hands ownership to the caller as a base pointer. The cast below shows that the copy
    // kept its derived kind and was not cut down to the base.
    std::unique_ptr<UWidgetInfo> copy(info.Clone());
    auto* clone = dynamic_cast<UTouchPadPresetExpandCycleButtonInfo*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The source grows after the copy was taken. A list shared between the two would now read {1,
    // 2, 3} in the clone as well.
    info.m_ParamList.push_back(3);
    EXPECT_EQ(clone->m_ParamList, (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(clone->m_bDynamicParse);
    EXPECT_EQ(clone->m_nRequestIndex, 4);
    EXPECT_EQ(clone->GetSubFuncId(), kInfoSubFunc);

    UTouchPadRotationButtonInfo rotation(kInfoFunc, TouchNone, &formatter, 1, 2, 0, 0, 200, 50, 0, 1);
    rotation.SetParamList({0, 90});
    std::unique_ptr<UWidgetInfo> rotationCopy(rotation.Clone());
    rotation.SetParamList({});
    EXPECT_EQ(dynamic_cast<UTouchPadRotationButtonInfo*>(rotationCopy.get())->GetParamList(),
              (std::vector<int64_t>{0, 90}));
}

// A cycle info makes a lighting button with what its parameters, lists and
// flags say, and initialises it.
TEST_F(ButtonPresetInfoTest, CycleInfoInitialisesItsButton)
{
    // Create initialises the button, so the owner's value must be set before it. 20 sits at index
    // 1 of {10, 20} and is also in the lighting list {20}, which gives the stored index 1, the
    // text "20" and the lit state 7 checked below.
    owner->m_Value = 20;
    UTouchPadPresetCycleButtonInfo info = CycleInfo();
    // These three named parameters reach the button as its icon file name, its own UI style and
    // its indicator caption.
    info.SetParam("ICOFileName", "GainIcon");
    info.SetParam("UiStyle", "3D/4D");
    info.SetParam("IndicatorStr", "dB");
    info.m_ParamList = {10, 20};
    info.m_LightingList = {20};
    // All three flags are set against the info's defaults, so the states read from the button
    // cannot come from an info left as it was built.
    info.m_bShowCaption = false;
    info.m_bCheckEnable = true;
    info.m_bParamVisible = false;
    owner->m_Lists[0] = {10, 20};
    std::unique_ptr<UWidget> made(info.Create(page));
    auto* button = dynamic_cast<UCycleLightingTouchPadButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetIconFileName(), "GainIcon");
    EXPECT_EQ(button->GetOwnAppUiStyle(), "3D/4D");
    EXPECT_EQ(button->GetType(), 221);
    EXPECT_EQ(button->GetIndicatorCaption(), "dB");
    EXPECT_EQ(button->GetFuncId(), kInfoFunc);
    EXPECT_EQ(button->GetSubscribeId(), kInfoOwnerId);
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{10, 20}));
    EXPECT_EQ(button->GetLightingList(), (std::vector<int64_t>{20}));
    EXPECT_TRUE(button->GetCheckEnableState());
    EXPECT_FALSE(button->IsTitleVisable());
    EXPECT_FALSE(button->IsParamVisible());
    EXPECT_EQ(button->GetId(), 0);
    UPoint at;
    button->GetRelativePosi(at);
    EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), button->GetWidth(), button->GetHeight()}),
              (std::vector<int>{4, 6, 146, 76}));
    // Initialised: index, text and lit state from the owner.
    EXPECT_EQ(button->GetStoredIndex(), 1);
    EXPECT_STREQ(button->GetParamStr(), "20");
    EXPECT_EQ(static_cast<int>(button->GetStoredState()), 7);

    // With dynamic parsing the lists come from the owner, the info's are
    // not handed over.
    owner->m_Lists[1] = {5, 6};
    // Slot 1 supplies the values and slot 2 the lighting values. Both differ from the info's own
    // {10, 20} and {20}, so a button that still received the info's lists would fail the last two
    // checks.
    owner->m_Lists[2] = {6};
    info.m_bDynamicParse = true;
    info.m_nRequestIndex = 3;
    std::unique_ptr<UWidget> dynamic(info.Create(page));
    auto* dynButton = dynamic_cast<UCycleLightingTouchPadButton*>(dynamic.get());
    ASSERT_NE(dynButton, nullptr);
    EXPECT_TRUE(dynButton->IsDynamicParse());
    EXPECT_EQ(dynButton->GetDynamicRequestIndex(), 3);
    EXPECT_EQ(dynButton->GetParamList(), (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(dynButton->GetLightingList(), (std::vector<int64_t>{6}));
}

// Each cycle kind makes its own class, with the second function where it
// has one; dynamic-icon infos make nothing for other touch types.
TEST_F(ButtonPresetInfoTest, CycleKindsMakeTheirButtons)
{
    struct Row
    {
        const char* name;
        // Owning the info makes a row movable but not copyable. The table is therefore filled with
        // push_back, since an initializer list would have to copy its rows.
        std::unique_ptr<UTouchPadPresetWidgetInfo> info;
        bool (*isKind)(UWidget*);
        // -10 stands for no second function. The volume row expects it, and so does the base 61
        // row, although its info is given one: for that touch type the second function is not
        // handed on.
        int subFunc;
    };
    std::vector<Row> rows;
    rows.push_back({"volume",
                    std::make_unique<UTouchPadPresetCycleVolumeButtonInfo>(kInfoFunc, TouchCycleLightingButton,
                                                                           &formatter, 1, 2, 0, 0, 146, 76),
                    [](UWidget* w) { return dynamic_cast<UCmdTouchPadButtonVolume*>(w) != nullptr; }, -10});
    rows.push_back({"expand",
                    std::make_unique<UTouchPadPresetExpandCycleButtonInfo>(
                        kInfoFunc, kInfoSubFunc, TouchExpandCycleLightingButton, &formatter, 1, 2, 0, 0, 146, 76),
                    [](UWidget* w) { return dynamic_cast<UExpandCycleLightingTouchPadButton*>(w) != nullptr; },
                    kInfoSubFunc});
    rows.push_back({"expand spread",
                    std::make_unique<UTouchPadPresetExpandCycleSpreadButtonInfo>(
                        kInfoFunc, kInfoSubFunc, TouchExpandCycleLightingButton, &formatter, 1, 2, 0, 0, 146, 76),
                    [](UWidget* w) { return dynamic_cast<UExpandCycleLightingSpreadTouchPadButton*>(w) != nullptr; },
                    kInfoSubFunc});
    rows.push_back({"dynamic icon 51",
                    std::make_unique<UTouchPadPresetExpandCycleDynIconButtonInfo>(
                        kInfoFunc, kInfoSubFunc, TouchExpandCycleLightingDynIcon, &formatter, 1, 2, 0, 0, 146, 76),
                    [](UWidget* w) { return dynamic_cast<UExpandCycleLightingDynIconTouchPadButton*>(w) != nullptr; },
                    kInfoSubFunc});
    rows.push_back({"dynamic icon base 61",
                    std::make_unique<UTouchPadPresetExpandCycleDynIconButtonInfo>(
                        kInfoFunc, kInfoSubFunc, TouchExpandCycleLightingDynIconBase, &formatter, 1, 2, 0, 0, 146, 76),
                    [](UWidget* w) {
                        // The dynamic icon button also passes a cast to its base class, so the
                        // second cast has to fail to prove that the plain base was made.
                        return dynamic_cast<UExpandCycleLightingDynIconTouchPadButtonBase*>(w) != nullptr &&
                               dynamic_cast<UExpandCycleLightingDynIconTouchPadButton*>(w) == nullptr;
                    },
                    -10});
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<UWidget> made(row.info->Create(page));
        // Stops the test when Create returned null or another class, because the lines below use
        // the cycle button pointer unchecked. They also rely on each kind in the table being a
        // cycle lighting button.
        ASSERT_TRUE(row.isKind(made.get()));
        auto* cycle = dynamic_cast<UCycleLightingTouchPadButton*>(made.get());
        EXPECT_EQ(cycle->GetSubFuncId(), row.subFunc);
        EXPECT_EQ(cycle->GetFuncId(), kInfoFunc);
        EXPECT_EQ(cycle->GetParamToStr(), &formatter);
    }
    // The plain cycle type is among these on purpose: it is valid for a cycle info, yet a
    // dynamic-icon info has no button for it and returns null.
    for (ETouchType type : {TouchSelfCreatedInGroup, TouchCycleLightingButton, TouchNone})
    {
        SCOPED_TRACE(static_cast<int>(type));
        UTouchPadPresetExpandCycleDynIconButtonInfo info(kInfoFunc, kInfoSubFunc, type, &formatter, 1, 2, 0, 0, 146,
                                                         76);
        EXPECT_EQ(info.Create(page), nullptr);
    }
}

// The spread infos hand function, formatter and the owner's values to
// their buttons; the volume info sets the query flag before the button
// asks its owner.
TEST_F(ButtonPresetInfoTest, SpreadInfosMakeTheirButtons)
{
    // Set before any Create, as the buttons read the owner while they are made. The current value
    // 30 is the third of {10, 20, 30}, hence index 2 for the plain spread button.
    owner->m_Values = {10, 20, 30};
    owner->m_Value = 30;
    UTouchPadSpreadButtonInfo spreadInfo(kInfoFunc, TouchNone, &formatter, 1, 2, 0, 0, 200, 80, 0, 1);
    spreadInfo.m_bTitleVisible = false;
    std::unique_ptr<UWidget> spreadMade(spreadInfo.Create(page));
    auto* spread = dynamic_cast<UTouchPadSpreadButton*>(spreadMade.get());
    ASSERT_NE(spread, nullptr);
    // A plain spread info must not produce the lighting kind, which the successful cast above
    // would not rule out by itself.
    EXPECT_EQ(dynamic_cast<UTouchPadSpreadLightingButton*>(spread), nullptr);
    EXPECT_FALSE(spread->IsTitleVisable());
    EXPECT_EQ(spread->GetValues(), (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(spread->GetCurrentIndex(), 2);

    UTouchPadSpreadLightingButtonInfo lightingInfo(kInfoFunc, TouchNone, &formatter, 1, 2, 0, 0, 200, 80, 0, 1);
    std::unique_ptr<UWidget> lightingMade(lightingInfo.Create(page));
    auto* lighting = dynamic_cast<UTouchPadSpreadLightingButton*>(lightingMade.get());
    ASSERT_NE(lighting, nullptr);
    EXPECT_TRUE(lighting->IsTitleVisable());

    // The owner's value is still 30, which would select index 2. The answer 1 names the entry 20
    // instead, so index 1 and the text "20" can only come from the query.
    owner->m_ValueAnswers[0] = 1;
    UTouchPadSpreadVolumeButtonInfo volumeInfo(kInfoFunc, TouchNone, &formatter, 1, 2, 0, 0, 200, 80, 0, 1);
    volumeInfo.m_bSelectNeedQuery = true;
    std::unique_ptr<UWidget> volumeMade(volumeInfo.Create(page));
    auto* volume = dynamic_cast<UTouchPadSpreadVolumeButton*>(volumeMade.get());
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->GetSelectNeedQuery());
    // The owner named index 1: the flag was set when the button asked.
    EXPECT_EQ(volume->GetCurrentIndex(), 1);
    EXPECT_STREQ(volume->GetParamStr(), "20");
}

// A rotation info hands function and formatter only; its five values stay
// with the info.
TEST_F(ButtonPresetInfoTest, RotationInfoKeepsItsValues)
{
    UTouchPadRotationButtonInfo info(kInfoFunc, TouchNone, &formatter, 1, 2, 0, 0, 200, 50, 0, 1);
    info.SetParamList({0, 90, 180, 270, 360});
    std::unique_ptr<UWidget> made(info.Create(page));
    auto* rotation = dynamic_cast<URotationTouchPadButton*>(made.get());
    ASSERT_NE(rotation, nullptr);
    // The button starts with an empty list, so whoever creates a strip from this info has to give
    // it the values separately.
    EXPECT_TRUE(rotation->GetParamList().empty());
    EXPECT_EQ(rotation->GetFuncId(), kInfoFunc);
    EXPECT_EQ(info.GetParamList().size(), 5u);
}

// The landscape spec makes a landscape (62) or folder (66) button, nothing
// for other types, and owns and clones its children.
TEST_F(ButtonPresetInfoTest, LandscapeSpecKindsAndChildren)
{
    struct Row
    {
        ETouchType type;
        int madeType;
    };
    // A made type of -1 marks the row where Create returns null; that row leaves the loop before
    // the cast. The folder button passes the same landscape cast, so only the type codes 146 and
    // 147 tell the two apart.
    const Row rows[] = {{TouchSpreadLandscapeButton, 146}, {TouchSpreadFolderButton, 147}, {TouchNone, -1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.type));
        UTouchPadSpreadLandscapeButtonSpec spec(kInfoFunc, row.type, &formatter, 1, 2, 0, 0, 120, 90);
        std::unique_ptr<UWidget> made(spec.Create(page));
        if (row.madeType < 0)
        {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        auto* button = dynamic_cast<UTouchPadSpreadLandscapeButton*>(made.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetType(), row.madeType);
        EXPECT_EQ(button->GetFuncId(), kInfoFunc);
        EXPECT_EQ(button->GetParamToStr(), &formatter);
    }
    UTouchPadSpreadLandscapeButtonSpec spec(kInfoFunc, TouchSpreadLandscapeButton, &formatter, 1, 2, 0, 0, 120, 90);
    // The spec takes over the raw pointer, so the test does not delete it. The null added next is
    // ignored, which is why the count stays at 1.
    spec.AddChildWidget(new UTouchpadEditNullButtonSpec(0, 0, 10, 10));
    spec.AddChildWidget(nullptr);
    ASSERT_EQ(spec.GetChildWidgets().size(), 1u);
    UTouchPadSpreadLandscapeButtonSpec copy = spec;
    ASSERT_EQ(copy.GetChildWidgets().size(), 1u);
    // The addresses must differ: each spec frees its own children, so a shared child would be
    // freed twice when both go out of scope.
    EXPECT_NE(copy.GetChildWidgets()[0], spec.GetChildWidgets()[0]);
    UTouchPadSpreadLandscapeButtonSpec assigned(kInfoFunc, TouchNone, nullptr, 0, 0, 0, 0, 1, 1);
    // The target gets a child of its own first, so the assignment has to replace it. Appending
    // would leave 2 children instead of 1.
    assigned.AddChildWidget(new UTouchpadEditNullButtonSpec(0, 0, 5, 5));
    assigned = spec;
    EXPECT_EQ(assigned.GetChildWidgets().size(), 1u);
    EXPECT_EQ(assigned.GetETouchType(), TouchSpreadLandscapeButton);
}

// The placeholders: no function, a GUID id, touch type 39 (67 for TGC),
// the base default id, and a hidden button that never shows; the TGC one
// takes its function from "TGCFuncId".
TEST_F(ButtonPresetInfoTest, PlaceholderSpecs)
{
    UTouchpadEditNullButtonSpec plain(10, 20, 158, 80);
    EXPECT_EQ(plain.GetFuncid(), -10);
    EXPECT_EQ(plain.GetParamToStr(), nullptr);
    EXPECT_EQ(plain.GetETouchType(), TouchEditNullButton);
    EXPECT_EQ(plain.GetPageIndex(), -1);
    EXPECT_TRUE(IsGuidText(plain.GetId()));
    const std::string id = plain.CreateDefaultStrId("Rect", 3);
    // The prefix ends with x 10 and y 20 written together as "1020". It is 13 characters long, so
    // the GUID starts at offset 13.
    EXPECT_EQ(id.substr(0, 13), "Rect-3--1020-");
    EXPECT_TRUE(IsGuidText(id.substr(13)));

    UTouchpadEditNullButtonForInsertSpec insert(0, 0, 158, 80);
    // The insert placeholder shares its touch type with the plain one. The type alone cannot tell
    // them apart; the class of the created button does.
    EXPECT_EQ(insert.GetETouchType(), TouchEditNullButton);
    EXPECT_NE(insert.GetId(), plain.GetId());
    UTouchpadEditTGCNullButtonSpec tgc(0, 0, 158, 80);
    EXPECT_EQ(tgc.GetETouchType(), TouchEditNullTGCButton);

    std::unique_ptr<UWidget> plainMade(plain.Create(page));
    std::unique_ptr<UWidget> insertMade(insert.Create(page));
    ASSERT_NE(dynamic_cast<UTouchpadEditNullButton*>(plainMade.get()), nullptr);
    ASSERT_NE(dynamic_cast<UTouchpadEditNullButtonForInsert*>(insertMade.get()), nullptr);
    for (UWidget* made : {plainMade.get(), insertMade.get()})
    {
        EXPECT_FALSE(made->GetCanBeVisible());
        EXPECT_FALSE(made->IsVisible());
    }

    // Has to be checked before the first Create, because Create itself adds the parameter to the
    // spec. Until a function is set, the button reports -10.
    EXPECT_FALSE(tgc.HasParam("TGCFuncId"));
    std::unique_ptr<UWidget> tgcWithout(tgc.Create(page));
    EXPECT_EQ(dynamic_cast<UTouchPadEditNullTGCButton*>(tgcWithout.get())->GetTGCFuncId(), -10);
    EXPECT_TRUE(tgc.HasParam("TGCFuncId"));
    EXPECT_EQ(tgc.GetParam("TGCFuncId"), "");
    // The number is kept as the text parameter "123", and Create turns it back into the function
    // id 123 for the next button.
    tgc.SetTGCFuncId(123);
    EXPECT_EQ(tgc.GetParam("TGCFuncId"), "123");
    std::unique_ptr<UWidget> tgcMade(tgc.Create(page));
    auto* tgcButton = dynamic_cast<UTouchPadEditNullTGCButton*>(tgcMade.get());
    ASSERT_NE(tgcButton, nullptr);
    EXPECT_EQ(tgcButton->GetTGCFuncId(), 123);
    EXPECT_FALSE(tgcButton->IsVisible());
    std::unique_ptr<UWidgetInfo> clone(tgc.Clone());
    EXPECT_NE(dynamic_cast<UTouchpadEditTGCNullButtonSpec*>(clone.get()), nullptr);
}
} // namespace
