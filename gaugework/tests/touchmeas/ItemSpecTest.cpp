// The item specs of a measurement page: the lazy tree from the fixture
// studies and the function package (ids, captions, button kinds and button
// ids), studies without function items, the special buttons (position
// properties, heart cycles, intima-media angles, the mended empty angle
// list), place-holders, navigation along id paths, the current child, the
// mended index outside the children, and the package captions.

#include "TouchMeasScene.h"

#include "ScopedAssertRecorder.h"
#include "UMeasCmdButton.h"
#include "UTouchEditNullMeasButton.h"
#include "UTouchMeasExpandGroupButton.h"
#include "UTouchMeasItem.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchMeasSpreadButton.h"
#include "UTouchMeasSubTitleButton.h"
#include "UTouchPadMeasAddPanelStudyButton.h"
#include "USinglePtn.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace touchmeas_test;

namespace
{
// One row per child: "id caption kind func button-type button-id".
std::vector<std::string> Rows(UTouchStudyItem& study, const std::map<int32_t, int32_t>& funcs)
{
    // A function id counts as "func" only when the map has an entry for the child's id and both
    // values agree, so an unregistered child and a wrong id both show as "nofunc".
    std::vector<std::string> rows;
    for (int i = 0; i < study.GetChildCount(); ++i)
    {
        UTouchMeasItemBase* child = study.GetChild(i);
        // The caller owns what CreateButton returns. The spec can be asked again for a further
        // button, as the tests below do after Rows has run.
        std::unique_ptr<UTouchPadButton> button(child->CreateButton(nullptr));
        const auto it = funcs.find(child->GetMeasId());
        std::ostringstream row;
        // Streaming a null char pointer is undefined, so a missing caption gets a visible text
        // that a comparison can fail on.
        row << child->GetMeasId() << " " << (child->GetCaption() != nullptr ? child->GetCaption() : "<null>") << " "
            << (child->IsStudy() ? "study" : "item") << " "
            << (it != funcs.end() && it->second == child->GetFuncId() ? "func" : "nofunc") << " "
            << button->GetType() << " " << button->GetButtonId();
        rows.push_back(row.str());
    }
    return rows;
}

// Adds a package factory to the scene. A test first registers function items and sets the state or
// preset, then builds a package and asks for its children, since the child list depends on what is
// registered.
class ItemSpecTest : public TouchMeasScene
{
protected:
    // The defaults give the top study in application mode. 0xFFFF is the image type mask, which
    // descendants report back through GetRootImageTypeMask.
    std::unique_ptr<UTouchMeasItemPackageSpec> Package(int32_t n_study = kTop, bool b_app = true)
    {
        return std::make_unique<UTouchMeasItemPackageSpec>(n_study, 0xFFFF, 0, b_app, false);
    }
};
} // namespace

TEST_F(ItemSpecTest, TreeFollowsTheDefinitionsAndTheFunctionPackage)
{
    // The returned map leads from a measurement or study id to the function id registered for it,
    // so expected ids need no fixed numbers.
    const auto funcs = RegisterTree();
    auto root = Package();
    // Constructing a package reads no children. The first child query, made inside Rows, builds
    // them, so this check has to come before it.
    EXPECT_FALSE(root->IsChildrenBuilt());
    // Plain study 3105, the unlisted op and the special ops have no function
    // item: they are left out. Studies with parameter 6 become study specs,
    // whose buttons are extended command buttons.
    EXPECT_EQ(Rows(*root, funcs), (std::vector<std::string>{
                                      "181001 Len A item func 196 181001-0",
                                      "181002 Len B item func 196 181002-1",
                                      "3101 Touch Sub study func 196 3101-2",
                                      "3103 Touch Two study func 196 3103-3",
                                  }));
    // Index 2 is study 3101 in the rows above. The button id joins the measurement id and the
    // child index, which gives "3101-2", and the numbering starts again at 0 inside the sub-study.
    auto* sub = dynamic_cast<UTouchStudyItem*>(root->GetChild(2));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Rows(*sub, funcs), (std::vector<std::string>{
                                     "181003 Sub Len item func 196 181003-0",
                                     "3102 Touch Inner study func 196 3102-1",
                                 }));
    // The parent is a plain pointer to the package, so the package must outlive any child pointer
    // taken from it.
    EXPECT_EQ(sub->GetParent(), root.get());
    std::unique_ptr<UTouchPadButton> study_button(sub->CreateButton(nullptr));
    EXPECT_TRUE(static_cast<UMeasCmdButton*>(study_button.get())->IsExtended());
    std::unique_ptr<UTouchPadButton> item_button(root->GetChild(0)->CreateButton(nullptr));
    EXPECT_FALSE(static_cast<UMeasCmdButton*>(item_button.get())->IsExtended());
    EXPECT_EQ(item_button->GetFuncId(), funcs.at(kLenA));
    EXPECT_STREQ(item_button->GetCaption(), "Len A");

    // The index property is the child index.
    UWidget::PropertyPairs pairs;
    item_button->GenerateAddtionalPropertie(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_STREQ(pairs[0].first.CStr(), "ButtonIndex");
    EXPECT_STREQ(pairs[0].second.CStr(), "0");

    std::vector<int32_t> path;
    // The ancestor path starts at the parent, not at the item itself, and ends at the root. For
    // the first child of the inner study this gives inner, sub, top.
    static_cast<UTouchStudyItem*>(sub->GetChild(1))->GetChild(0)->GetAncestorPath(path);
    EXPECT_EQ(path, (std::vector<int32_t>{kInner, kSub, kTop}));
    EXPECT_EQ(sub->GetChild(0)->GetRootImageTypeMask(), 0xFFFF);
}

TEST_F(ItemSpecTest, CaliperStateMakesSubStudiesExpandGroups)
{
    const auto funcs = RegisterTree();
    // The state is set before the package exists. With the scene's initial state the same study
    // gives the extended command button seen in the previous test; with 2 it gives a group that
    // carries its children along.
    manager->state = 2;
    auto root = Package();
    auto* sub = dynamic_cast<UTouchStudyItem*>(root->GetChild(2));
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->IsExpandGroup());
    EXPECT_EQ(sub->GetHeight(), 510);
    std::unique_ptr<UTouchPadButton> button(sub->CreateButton(nullptr));
    auto* group = dynamic_cast<UTouchMeasExpandGroupButton*>(button.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupName(), "Touch Sub");
    EXPECT_EQ(group->GetExpandGroupFuncId(), funcs.at(kSub));
    // The group takes its captions and sub-buttons from the sub-study's own children, in child
    // order. Index 1 is therefore the nested study, and its sub-button carries that study's
    // function id.
    EXPECT_EQ(group->GetChildCaptions(), (std::vector<std::string>{"Sub Len", "Touch Inner"}));
    ASSERT_EQ(group->GetSubButtons().size(), 2u);
    EXPECT_EQ(group->GetSubButtons()[1]->GetFuncId(), funcs.at(kInner));
}

TEST_F(ItemSpecTest, StudyWithoutFunctionItemsIsEmptyUnlessEdited)
{
    RegisterTree();
    auto empty = Package(kEmpty);
    EXPECT_EQ(empty->GetChildCount(), 0);

    // A second package is used because the count query above has already built the children of the
    // first. The edit state is set before the new one is asked for any child.
    auto edited = Package(kEmpty);
    edited->SetEditState(3);
    ASSERT_EQ(edited->GetChildCount(), 2);
    // RegisterTree does give this measurement a function item, but for the top study. Under this
    // study it does not count, which is why the id below is -1.
    EXPECT_EQ(edited->GetChild(0)->GetMeasId(), kLenA);
    // Accepted without a function item: the function id stays -1.
    EXPECT_EQ(edited->GetChild(0)->GetFuncId(), -1);
}

TEST_F(ItemSpecTest, PositionPropertiesMakeASubTitleButton)
{
    // The arguments are measurement, study, order index, property value and caption, and the
    // result is the function id. Both items name the same measurement, so they end up as one child
    // whose button offers the positions.
    const int32_t prox = Register(kPosLen, kTop, 0, 5, "Pos Prox");
    const int32_t mid = Register(kPosLen, kTop, 1, 6, "Pos Mid");
    auto root = Package();
    ASSERT_EQ(root->GetChildCount(), 1);
    UTouchMeasItemBase* pos = root->GetChild(0);

    {
        std::unique_ptr<UTouchPadButton> button(pos->CreateButton(nullptr));
        auto* sub_title = dynamic_cast<UTouchMeasSubTitleButton*>(button.get());
        ASSERT_NE(sub_title, nullptr);
        // Values 7 and "none" have no item of their own: the package answers
        // with the measurement's first item for them.
        EXPECT_EQ(sub_title->GetChildFuncIds(), (std::vector<int32_t>{prox, mid, prox, prox}));
        // Nothing stored: the first value.
        EXPECT_EQ(sub_title->GetCurSel(), 0);
        EXPECT_EQ(sub_title->GetSubTitleText(), "Prox");
        EXPECT_EQ(sub_title->GetButtonId(), std::string("181007-0"));
    }
    // The stored position is read when a button is created, so the existing spec needs no rebuild.
    // Value 6 is the second position, which gives selection 1, the text "Mid" and the second
    // function id.
    UMeasParamMng::GetInstance()->SetPositionPropertyByMeasId(kPosLen, 6);
    std::unique_ptr<UTouchPadButton> button(pos->CreateButton(nullptr));
    auto* sub_title = dynamic_cast<UTouchMeasSubTitleButton*>(button.get());
    ASSERT_NE(sub_title, nullptr);
    EXPECT_EQ(sub_title->GetCurSel(), 1);
    EXPECT_EQ(sub_title->GetSubTitleText(), "Mid");
    EXPECT_EQ(sub_title->GetCurFuncId(), mid);
}

TEST_F(ItemSpecTest, FewerThanTwoPositionPropertiesGiveAPlainButton)
{
    // The property value -1 marks a function item that belongs to no particular position.
    const int32_t func = Register(kNoPos, kTop, 0, -1, "No Pos");
    auto root = Package();
    ASSERT_EQ(root->GetChildCount(), 1);
    std::unique_ptr<UTouchPadButton> button(root->GetChild(0)->CreateButton(nullptr));
    EXPECT_EQ(button->GetType(), UMeasCmdButton::kType);
    EXPECT_EQ(button->GetFuncId(), func);
}

TEST_F(ItemSpecTest, HeartRateWithoutStoredCountSelectsThePresetCount)
{
    // The preset holds a count, while the selection is an index from 0. A preset of 3 therefore
    // selects index 2, shows "3" and starts the third function.
    preset->cycle = 3;
    int32_t cycle_funcs[8];
    // Each count v is registered at index v - 1. All eight items share one measurement id, so the
    // package shows a single child.
    for (int v = 1; v <= 8; ++v)
        cycle_funcs[v - 1] = Register(kHeartRate, kTop, v - 1, v, std::to_string(v).c_str());
    auto root = Package();
    ASSERT_EQ(root->GetChildCount(), 1);
    std::unique_ptr<UTouchPadButton> button(root->GetChild(0)->CreateButton(nullptr));
    auto* spread = dynamic_cast<UTouchMeasSpreadButton*>(button.get());
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->GetChildSelected(), 2);
    EXPECT_EQ(spread->GetChildSelectedID(), cycle_funcs[2]);
    EXPECT_EQ(spread->GetChildText(), "3");
    EXPECT_FALSE(spread->IsContainerShow());

    // A count stored for the context (Len A) wins over the preset.
    UMeasParamMng::GetInstance()->SetHRCycle(kLenA, 5);
    std::unique_ptr<UTouchPadButton> stored(root->GetChild(0)->CreateButton(nullptr));
    EXPECT_EQ(static_cast<UTouchMeasSpreadButton*>(stored.get())->GetChildSelected(), 4);
}

TEST_F(ItemSpecTest, HeartRateWithoutFunctionItemsListsTexts)
{
    preset->cycle = 2;
    // This spec stands alone, without a package above it, so there are no function items to take
    // ids from. The button falls back to the counts as texts.
    UTouchMeasItem heart(kHeartRate);
    std::unique_ptr<UTouchPadButton> button(heart.CreateButton(nullptr));
    auto* spread = dynamic_cast<UTouchMeasSpreadButton*>(button.get());
    ASSERT_NE(spread, nullptr);
    EXPECT_TRUE(spread->GetChildFuncIds().empty());
    // The selection still works on texts alone: preset 2 gives index 1 and the text "2", while the
    // function list stays empty.
    EXPECT_EQ(spread->GetChildSelected(), 1);
    EXPECT_EQ(spread->GetChildText(), "2");
    // Texts only: nothing to start.
    EXPECT_EQ(spread->GetChildSelectedID(), UMeasCmdButton::kNoFunc);
}

TEST_F(ItemSpecTest, AngleButtonsWithAndWithoutAngles)
{
    // The order indexes 0 and 1 decide the child order, so child 0 is the measurement with angles
    // and child 1 the one without.
    Register(kImtAngles, kTop, 0, -1, "IMT Angles");
    Register(kImtBare, kTop, 1, -1, "IMT Bare");
    auto root = Package();
    ASSERT_EQ(root->GetChildCount(), 2);
    {
        std::unique_ptr<UTouchPadButton> button(root->GetChild(0)->CreateButton(nullptr));
        auto* sub_title = dynamic_cast<UTouchMeasSubTitleButton*>(button.get());
        ASSERT_NE(sub_title, nullptr);
        EXPECT_FALSE(sub_title->GetChildFuncIds().empty());
        // No study description: no current angle.
        EXPECT_EQ(sub_title->GetCurSel(), -1);
        EXPECT_EQ(sub_title->GetSubTitleText(), "");
    }
    // No angle at all: a sub-title button without children and with an
    // empty sub-title; its release would start nothing.
    std::unique_ptr<UTouchPadButton> button(root->GetChild(1)->CreateButton(nullptr));
    auto* bare = dynamic_cast<UTouchMeasSubTitleButton*>(button.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->GetChildFuncIds().empty());
    EXPECT_EQ(bare->GetSubTitleText(), "");
    // With no children to choose from, the current function must be the "no function" value, not a
    // read from an empty list.
    EXPECT_EQ(bare->GetCurFuncId(), UMeasCmdButton::kNoFunc);
    EXPECT_EQ(bare->GetButtonId(), std::string("181012-1"));
}

TEST_F(ItemSpecTest, PlaceHoldersAndAppendRules)
{
    RegisterTree();
    auto root = Package();
    // The four children built from the fixture take indexes 0 to 3, so the blanks appended next
    // land at 4 and 5.
    ASSERT_EQ(root->GetChildCount(), 4);
    EXPECT_FALSE(root->AppendChild(nullptr));
    // An accepted child passes to the package, which is why these are plain pointers that the test
    // does not delete.
    auto* blank1 = new UTouchMeasItem(-1);
    auto* blank2 = new UTouchMeasItem(-1);
    EXPECT_TRUE(root->AppendChild(blank1));
    // The duplicate rule does not apply to the id -1, so a page can hold several blanks.
    EXPECT_TRUE(root->AppendChild(blank2));
    EXPECT_EQ(blank2->GetChildIndex(), 5);
    EXPECT_EQ(blank1->GetParent(), root.get());
    // A refused child stays with the caller, so this one is kept in a unique_ptr and only lent to
    // AppendChild.
    auto dup = std::make_unique<UTouchMeasItem>(kLenB);
    EXPECT_FALSE(root->AppendChild(dup.get()));
    // With several blanks the search returns the first in child order.
    EXPECT_EQ(root->FindItem(-1), blank1);
    // No current child is no child, not a blank place.
    EXPECT_EQ(root->GetCurrentChildId(), -1);
    EXPECT_EQ(root->GetCurrentChild(), nullptr);
    // The search goes down through nested studies and also matches the package itself. An
    // operation left out for lack of a function item is not found.
    EXPECT_EQ(root->FindItem(kInnerLen)->GetMeasId(), kInnerLen);
    EXPECT_EQ(root->FindItem(kTop), root.get());
    EXPECT_EQ(root->FindItem(kUnlisted), nullptr);

    // A blank place makes a hidden blank button.
    std::unique_ptr<UTouchPadButton> button(blank1->CreateButton(nullptr));
    ASSERT_NE(dynamic_cast<UTouchEditNullMeasButton*>(button.get()), nullptr);
    EXPECT_FALSE(button->IsVisible());
    // The id is the blank's -1, a dash and its child index 4.
    EXPECT_EQ(button->GetButtonId(), std::string("-1-4"));

    // RemoveChild hands the detached child back to the caller, who must delete it. A second
    // removal of the same id finds nothing and returns null.
    std::unique_ptr<UTouchMeasItemBase> removed(root->RemoveChild(kLenB));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(root->ChildOf(kLenB), nullptr);
    EXPECT_EQ(root->RemoveChild(kLenB), nullptr);
}

TEST_F(ItemSpecTest, NavigateTwoLevelsDeep)
{
    RegisterTree();
    // The path is written from the target outwards and ends with the root's own id. Unlike
    // GetAncestorPath, it includes the target itself.
    const std::vector<int32_t> path{kInnerLen, kInner, kSub, kTop};
    {
        auto root = Package();
        // With the last flag set, the selection stops one level early: top selects sub and sub
        // selects inner, but inner selects nothing.
        EXPECT_TRUE(root->Navigate(path, true, true));
        EXPECT_EQ(root->GetCurrentChildId(), kSub);
        auto* sub = static_cast<UTouchStudyItem*>(root->ChildOf(kSub));
        EXPECT_EQ(sub->GetCurrentChildId(), kInner);
        EXPECT_EQ(static_cast<UTouchStudyItem*>(sub->ChildOf(kInner))->GetCurrentChildId(), -1);
    }
    auto root = Package();
    // A fresh package is needed because the selection made above is kept in the specs. Without the
    // last flag the target itself becomes current in its study.
    EXPECT_TRUE(root->Navigate(path, true, false));
    auto* inner = static_cast<UTouchStudyItem*>(root->FindItem(kInner));
    EXPECT_EQ(inner->GetCurrentChildId(), kInnerLen);
    // Without select nothing changes; wrong or missing entries report false.
    auto other = Package();
    // With the second flag off, the call only tests whether the path can be followed.
    EXPECT_TRUE(other->Navigate(path, false, false));
    EXPECT_EQ(other->GetCurrentChildId(), -1);
    EXPECT_FALSE(other->Navigate({}, true, false));
    // The last entry must be the id of the package the call is made on, so a path ending in
    // another study fails even if the rest exists.
    EXPECT_FALSE(other->Navigate({kInnerLen, kInner, kSub, kEmpty}, true, false));
    EXPECT_FALSE(other->Navigate({kUnlisted, kTop}, true, false));
    EXPECT_FALSE(other->Navigate({kLenA, -1, kTop}, true, false));
    // An item in the middle of the path is no study to follow.
    EXPECT_FALSE(other->Navigate({kInner, kLenA, kTop}, true, false));
    // A path holding only the root is valid and leaves nothing to select below it.
    EXPECT_TRUE(other->Navigate({kTop}, true, false));
}

TEST_F(ItemSpecTest, SetCurrentChildRules)
{
    RegisterTree();
    auto root = Package();
    // This makes sub current in the package and inner current in sub, so the checks below can tell
    // which levels a change resets.
    ASSERT_TRUE(root->Navigate({kInner, kSub, kTop}, true, false));
    auto* sub = static_cast<UTouchStudyItem*>(root->ChildOf(kSub));
    // The flag serves as a probe: it must survive choosing the same child again and be cleared by
    // a real change.
    root->SetSelectionConfirmed(true);
    // The current child again: false, and the sub-study keeps its choice.
    EXPECT_FALSE(root->SetCurrentChild(kSub));
    EXPECT_EQ(sub->GetCurrentChildId(), kInner);
    EXPECT_TRUE(root->IsSelectionConfirmed());
    // Not a child: refused.
    EXPECT_FALSE(root->SetCurrentChild(kInnerLen));
    // Another child: the previous study forgets its current child.
    EXPECT_TRUE(root->SetCurrentChild(kLenA));
    EXPECT_FALSE(root->IsSelectionConfirmed());
    EXPECT_EQ(sub->GetCurrentChildId(), -1);
    EXPECT_EQ(root->GetCurrentChild()->GetMeasId(), kLenA);
    // The id -1 clears the selection and counts as a change, so the result is true.
    EXPECT_TRUE(root->SetCurrentChild(-1));
    EXPECT_EQ(root->GetCurrentChild(), nullptr);
}

TEST_F(ItemSpecTest, IndexOutsideTheChildrenGivesNoChild)
{
    RegisterTree();
    auto root = Package();
    // An index outside the children reports an assert as well as returning null. The recorder
    // counts these reports, one for each of the two bad calls.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(root->GetChild(4), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(asserts.Count(), 2u);
    // Index 3 is the last of the four children, so the upper bound lies exactly between 3 and 4.
    EXPECT_NE(root->GetChild(3), nullptr);
}

TEST_F(ItemSpecTest, PackageCaptionsAndSoftKeys)
{
    auto app = Package();
    EXPECT_STREQ(app->GetCaption(), "Touch Top");
    EXPECT_TRUE(app->IsRoot());
    EXPECT_TRUE(app->IsPackage());
    // Outside application mode the caption is fixed, although the study is the same one that gives
    // "Touch Top" above. An unknown study falls back to a third text and has no children.
    auto caliper = Package(kTop, false);
    EXPECT_STREQ(caliper->GetCaption(), "Caliper");
    auto nothing = Package(999999);
    EXPECT_STREQ(nothing->GetCaption(), "Measurement");
    EXPECT_EQ(nothing->GetChildCount(), 0);

    app->SoftKeyLayout() = {{0, 11}, {3, 14}, {6, 17}, {9, 20}};
    // The map is filled in place. The caller's entry for key 3 stays 99 instead of becoming 14,
    // key 0 is added with 11, and keys 6 and 9 do not reach the map.
    std::map<int32_t, int32_t> keys{{3, 99}};
    app->GetSoftKeyMap(keys);
    EXPECT_EQ(keys, (std::map<int32_t, int32_t>{{0, 11}, {3, 99}}));
}

TEST_F(ItemSpecTest, StudyButtonOfTheAddPanel)
{
    RegisterTree();
    auto root = Package();
    // Child 0 is an item, and only a study answers this call with a button here. Callers must
    // expect null.
    std::unique_ptr<UTouchPadButton> none(root->GetChild(0)->CreateCustomAddButton(nullptr, 7, 0, 0, 146, 74));
    EXPECT_EQ(none, nullptr);
    UTouchMeasItemBase* sub = root->GetChild(2);
    std::unique_ptr<UTouchPadButton> button(sub->CreateCustomAddButton(nullptr, 7, 0, 0, 146, 74));
    auto* study = dynamic_cast<UTouchPadMeasAddPanelStudyButton*>(button.get());
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->GetStudyId(), kSub);
    ASSERT_NE(study->GetArrowPattern(), nullptr);
    // 146 - 17 - 16 + 20 and 74 - 13 - 16 + 5.
    UPoint at;
    study->GetArrowPattern()->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 133);
    EXPECT_EQ(at.GetY(), 50);
    // The caption is the full name (studies have no prefix).
    EXPECT_STREQ(study->GetCaption(), "Touch Sub");
}

TEST_F(ItemSpecTest, TotalSpecListsByOperationType)
{
    // Asking for the count through the base type is enough to build the list, so one helper serves
    // every total spec below.
    const auto ids = [](UTouchStudyItem& spec) {
        std::vector<int32_t> out;
        for (int i = 0; i < spec.GetChildCount(); ++i)
            out.push_back(spec.GetChild(i)->GetMeasId());
        return out;
    };
    // No function items are needed, and none are given.
    UTouchMeasItemPackageTotalSpec studies(kTop, 0xFFFF, 0, 8, false, 1);
    EXPECT_EQ(ids(studies), (std::vector<int32_t>{kSub, kTwo, kPlain}));
    EXPECT_EQ(studies.GetChild(0)->GetFuncId(), -1);
    UTouchMeasItemPackageTotalSpec measurements(kTop, 0xFFFF, 0, 2, false, 1);
    EXPECT_EQ(ids(measurements), (std::vector<int32_t>{kLenA, kLenB, kUnlisted, kPosLen, kNoPos, kHeartRate,
                                                       kImtAngles, kImtBare, kTrace}));
    // The flag set to true overrides the type filter. Type 8 alone gives 3 entries, and with the 9
    // measurements the list has 12.
    UTouchMeasItemPackageTotalSpec all(kTop, 0xFFFF, 0, 8, true, 1);
    EXPECT_EQ(all.GetChildCount(), 12);
}

TEST_F(ItemSpecTest, TotalSpecOfUserDefinedOperations)
{
    const auto ids = [](UTouchStudyItem& spec) {
        std::vector<int32_t> out;
        for (int i = 0; i < spec.GetChildCount(); ++i)
            out.push_back(spec.GetChild(i)->GetMeasId());
        return out;
    };
    // The fixture's user-made measurement (app region 3) qualifies for its
    // region; the user-made calculation has no measurement inside.
    UTouchMeasItemPackageTotalSpec region3(kTop, 0xFFFF, 0, 1, false, 3);
    EXPECT_EQ(ids(region3), (std::vector<int32_t>{10000030}));
    UTouchMeasItemPackageTotalSpec region5(kTop, 0xFFFF, 0, 1, false, 5);
    EXPECT_TRUE(ids(region5).empty());
    // Another region still lists the operations made under the study.
    UTouchMeasItemPackageTotalSpec own(10000020, 0xFFFF, 0, 1, false, 5);
    EXPECT_EQ(ids(own), (std::vector<int32_t>{10000030}));
}
