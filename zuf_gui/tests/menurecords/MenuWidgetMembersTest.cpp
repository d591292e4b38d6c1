/*
 * Builds menu, tool bar and tool button widgets, with the specs and values that describe them, and
 * checks what their getters return after construction, setting, copying and moving. Each test
 * makes its own objects on the stack or in unique_ptr, so no test depends on another or on their
 * order. Widgets get a null first argument, and where a resource applicant is needed the address
 * of a local int stands in for it, so such a pointer may be compared but not dereferenced. Where
 * an index is out of range on purpose, a ScopedAssertRecorder counts the asserts raised.
 */
#include "MenuCtrlGlyphs.h"
#include "ScopedAssertRecorder.h"
#include "UCascadingMenu.h"
#include "UCursorToolButton.h"
#include "UCursorToolButtonSpec.h"
#include "UExpandSysToolBar.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonSpec.h"
#include "UFuncToolButtonValue.h"
#include "UMenuCmdSelectableItem.h"
#include "UMenuParamItem.h"
#include "UMenuSelectableParamItem.h"
#include "UMenuSelectableTitle.h"
#include "UMenuStaticItem.h"
#include "UMultiButtonElem.h"
#include "UPopParamMultiButton.h"
#include "UPopupMenuItem.h"
#include "USingleSelectedMenuCell.h"
#include "UToolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The numeric codes are spelled out, so renumbering a type fails here. UToolButton and
// UFuncToolButton both report 43: the type code cannot tell them apart, only the class name can.
TEST(MenuWidgetMembers, TypeCodesAndClassNames)
{
    struct Case
    {
        std::unique_ptr<UWidget> widget;
        int type;
        const char* className;
    };
    // A plain array is filled in place. A std::vector built from the same braces would have to
    // copy the unique_ptr members, which does not compile.
    Case cases[] = {
        {std::make_unique<UMenuItemElem>(nullptr, 1, 0, 0, 10, 10), 33, "UMenuItemElem"},
        {std::make_unique<UMenuCmdSelectableItem>(nullptr, 1, 0, 0, 10, 10), 35, "UMenuCmdSelectableItem"},
        {std::make_unique<UMenuSelectableTitle>(nullptr, 1, 0, 0, 10, 10), 36, "UMenuSelectableTitle"},
        {std::make_unique<UCascadingMenu>(nullptr, 1, nullptr), 37, "UCascadingMenu"},
        {std::make_unique<UMenuParamItem>(nullptr, 1, 0, 0, 10, 10), 38, "UMenuParamItem"},
        {std::make_unique<UMenuSelectableParamItem>(nullptr, 1, 0, 0, 10, 10), 39, "UMenuSelectableParamItem"},
        {std::make_unique<UMenuStaticItem>(nullptr, 1, 0, 0, 10, 10), 40, "UMenuStaticItem"},
        {std::make_unique<USingleSelectedMenuCell>(nullptr, 1, 0, 0, 10, 10), 41, "USingleSelectedMenuCell"},
        {std::make_unique<UPopupMenuItem>(nullptr, 1, 0, 0, 10, 10), 87, "UPopupMenuItem"},
        {std::make_unique<UMultiButtonElem>(-10), 119, "UMultiButtonElem"},
        {std::make_unique<UToolButton>(nullptr, 1, 0, 0, 10, 10), 43, "UToolButton"},
        {std::make_unique<UFuncToolButton>(nullptr, 1, 0, 0, 10, 10), 43, "UFuncToolButton"},
        {std::make_unique<UCursorToolButton>(nullptr, 1, 0, 0, 10, 10), 48, "UCursorToolButton"},
        {std::make_unique<UToolBar>(nullptr, 1, 0, 0, 10, 10, 10, 10, 0, 0, 0, 0), 66, "UToolBar"},
        {std::make_unique<UExpandSysToolBar>(nullptr, 1, 0, 0, 10, 10, 10, 10, 0, 0), 67, "UExpandSysToolBar"},
    };
    // By reference, because a Case holding a unique_ptr cannot be copied. The class name is
    // streamed into the type check since the code alone, such as 43, does not identify the failing
    // row.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.type, c.widget->GetType()) << c.className;
        EXPECT_STREQ(c.className, c.widget->GetClassName());
    }
}

// The menu element id and the item id are separate values: SetMenuElemId(5) leaves the item id at
// -1, and the lookup further down relies on that.
TEST(MenuWidgetMembers, MenuElementAndItemMembers)
{
    UMenuItemElem item(nullptr, 1, 0, 0, 40, 22);
    EXPECT_EQ(-1, item.GetItemId());
    // The key has no influence for a plain item: 7 and -1 both give the constructed height of 22.
    EXPECT_EQ(22, item.GetHeightByKey(7));
    EXPECT_EQ(22, item.GetHeightByKey(-1));
    item.SetMenuElemId(5);
    // The repeated call covers setting the value already held, which must leave it at 5.
    item.SetMenuElemId(5);
    EXPECT_EQ(5, item.GetMenuElemId());
    item.SetEnGross(true);
    item.SetNeedtoRemainSpace(true);
    EXPECT_TRUE(item.GetEngross());
    EXPECT_TRUE(item.GetNeedtoRemainSpace());

    EXPECT_FALSE(item.IsSink());
    // The second argument is the right button and the first the left. Either one alone makes the
    // item sink, and it rises again only when both are up.
    item.SetMouseDown(false, true);
    EXPECT_TRUE(item.IsSink());
    EXPECT_TRUE(item.BeMouseRBDown());
    EXPECT_FALSE(item.BeMouseLBDown());
    item.SetMouseDown(true, false);
    EXPECT_TRUE(item.IsSink());
    item.SetMouseDown(false, false);
    EXPECT_FALSE(item.IsSink());
    // The search goes by item id, not by menu element id. Looking for 5 finds nothing although the
    // element id is 5, while -1 matches the item itself.
    EXPECT_EQ(nullptr, item.FindAppointedMenuItem(5));
    EXPECT_EQ(&item, item.FindAppointedMenuItem(-1)) << "the default delegate compares the item ids";

    UMenuParamItem param(nullptr, 1, 0, 0, 10, 10);
    EXPECT_FALSE(param.BeParamToIcon());
    EXPECT_FALSE(param.GetIsChildOfTitle());
    param.SetIsChildOfTitle(true);
    EXPECT_TRUE(param.GetIsChildOfTitle());
    EXPECT_FALSE(param.Locked());
    EXPECT_TRUE(param.GetParamString().IsEmpty());

    UMenuCmdSelectableItem cmd(nullptr, 1, 0, 0, 10, 10);
    EXPECT_EQ(DownCtrl, cmd.GetMarkGlyph());
    UMenuSelectableParamItem selectable(nullptr, 1, 0, 0, 10, 10);
    EXPECT_EQ(DownCtrl, selectable.GetMarkGlyph());

    UCascadingMenu menu(nullptr, 1, nullptr);
    EXPECT_TRUE(menu.GetBodyItemList().empty());
    EXPECT_TRUE(menu.GetChildMenuList().empty());
}

TEST(MenuWidgetMembers, MultiButtonMembers)
{
    // Declared before the button so that it is in place during the button's construction and is
    // destroyed after it.
    ScopedAssertRecorder asserts;
    UPopParamMultiButton button(-10, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false);
    // The pointer arguments were null, yet the name comes back as an empty string. EXPECT_STREQ
    // tells the two apart, so a null result would fail.
    EXPECT_STREQ("", button.GetClipImgName());
    EXPECT_TRUE(button.GetDisplayImageName().IsEmpty());
    button.SetItemIndex(4);
    EXPECT_EQ(4, button.GetItemIndex());
    button.SetMultiButtonDisplayType(UMultiButtonDisplayType(2));
    EXPECT_EQ(2, button.GetMultiButtonDisplayType());
    EXPECT_FALSE(button.IsModifying());
    EXPECT_FALSE(button.IsPressing());
    button.SetRotate(true);
    EXPECT_TRUE(button.IsRotate());
}

// Key() has a different source in each class: the constructor id for a plain button, the function
// id for a function button and the applicant's address for a cursor button.
TEST(MenuWidgetMembers, ToolButtonKeys)
{
    UToolButton plain(nullptr, 77, 0, 0, 10, 10);
    EXPECT_EQ(77, plain.Key());
    EXPECT_EQ(nullptr, plain.GetPicName());
    plain.SetPicName("Tool_Save");
    EXPECT_STREQ("Tool_Save", plain.GetPicName());
    plain.SetCount(3);
    EXPECT_EQ(3, plain.GetCount());
    EXPECT_FALSE(plain.IsIconAnimating());

    UFuncToolButton func(nullptr, 78, 0, 0, 10, 10);
    // The key must be this function id and not the constructor's 78. The value lies 15 below the
    // largest signed 32-bit number, so it must pass through unchanged near that limit.
    func.SetFuncId(0x7FFFFFF0);
    EXPECT_EQ(int64_t{0x7FFFFFF0}, func.Key());
    func.SetIconAnimating(true);
    // Set through the derived class and read through the base, so both must look at the same flag.
    EXPECT_TRUE(static_cast<UToolButton&>(func).IsIconAnimating());

    UCursorToolButton cursor(nullptr, 79, 0, 0, 10, 10);
    int applicant = 0;
    cursor.SetResApp(reinterpret_cast<UResourceApplicant*>(&applicant));
    // The pointer goes through intptr_t and is then widened, so the expected value has the 64-bit
    // type of the key on 32-bit builds too.
    EXPECT_EQ(static_cast<int64_t>(reinterpret_cast<intptr_t>(&applicant)), cursor.Key());

    UExpandSysToolBar bar(nullptr, 1, 0, 0, 10, 10, 10, 10, 0, 0);
    bar.SetWarnFuncid(12);
    EXPECT_EQ(12, bar.GetWarnFuncid());
    bar.SetHorizontal(false);
    EXPECT_FALSE(bar.IsHorizontal());
}

TEST(MenuWidgetMembers, ToolButtonSpecsCopyEveryField)
{
    UFuncToolButtonSpec spec;
    spec.SetIsBeAddToolBar(true);
    spec.SetCanBeExpand(true);
    spec.SetButtonSize(40, 30);
    int data = 0;
    spec.SetData(&data);
    spec.SetValue(9);
    spec.SetGroupIndex(2);
    spec.SetBitmapMaskColor(0xFF00FF, 17);
    spec.SetItemMouseTransparent(true);
    spec.SetFuncId(55);

    // Constructed first and assigned afterwards, because writing both in one statement would run
    // the copy constructor instead of the assignment operator.
    UFuncToolButtonSpec target;
    target = spec;
    EXPECT_TRUE(target.CanBeAddToolBar());
    EXPECT_TRUE(target.CanBeExpand());
    // This flag was not set on the source. It must stay false beside two flags that are true,
    // which shows up a copy that mixes the flags.
    EXPECT_FALSE(target.CanBeShowInToolBar());
    EXPECT_TRUE(target.IssizeSpecified());
    EXPECT_EQ(40, target.GetWidth());
    EXPECT_EQ(30, target.GetHeight());
    EXPECT_EQ(&data, target.GetData());
    EXPECT_EQ(9, target.GetValue());
    EXPECT_EQ(2, target.GetGroupIndex());
    EXPECT_EQ(0xFF00FFu, target.GetBitmapMaskColor(17));
    // Only entry 17 was given a colour, so entry 0 still shows the default 0x10101 after the
    // assignment.
    EXPECT_EQ(0x10101u, target.GetBitmapMaskColor(0));
    EXPECT_TRUE(target.IsItemMouseTransparent());
    EXPECT_EQ(55, target.GetFuncId());

    std::unique_ptr<UAbstractToolButtonSpec> clone(spec.Clone());
    // Clone is declared on the abstract spec. The cast succeeds only if the copy is a real
    // UFuncToolButtonSpec and was not cut down to a base class.
    auto* funcClone = dynamic_cast<UFuncToolButtonSpec*>(clone.get());
    ASSERT_NE(nullptr, funcClone);
    EXPECT_EQ(55, funcClone->GetFuncId());

    // Created this late so that only the next two calls are counted. Index 18 is one past the last
    // valid entry and -1 is below the first; together they raise two asserts, and the bad read
    // gives 0.
    ScopedAssertRecorder asserts;
    spec.SetBitmapMaskColor(1, 18);
    EXPECT_EQ(0u, spec.GetBitmapMaskColor(-1));
    EXPECT_EQ(2u, asserts.Count());
}

TEST(MenuWidgetMembers, CursorSpecSitsOnTheToolButtonSpec)
{
    UCursorToolButtonSpec spec(3, "Pic", "Tip", 11);
    EXPECT_EQ(3, spec.GetGroupIndex());
    UToolButtonSpec& base = spec;
    base.SetIsBeAddToolBar(true);
    int app = 0;
    spec.m_pResApp = reinterpret_cast<UResourceApplicant*>(&app);
    // Starts with values that differ from the source, so 11, 3 and "Pic" can only have come from
    // the assignment.
    UCursorToolButtonSpec target(0, nullptr, nullptr, 0);
    target = spec;
    EXPECT_EQ(11, target.GetId());
    EXPECT_EQ(3, target.GetGroupIndex());
    EXPECT_TRUE(target.CanBeAddToolBar());
    // The pointer itself is copied: both specs then refer to the same applicant.
    EXPECT_EQ(spec.m_pResApp, target.m_pResApp);
    EXPECT_EQ("Pic", target.GetPicName());
}

TEST(MenuWidgetMembers, FuncToolButtonValueMoves)
{
    UFuncToolButtonValue empty;
    EXPECT_TRUE(empty.GetName().IsEmpty());
    EXPECT_EQ(0, empty.GetValue());
    UFuncToolButtonValue value(UString("Zoom"), 4);
    UFuncToolButtonValue copy(value);
    EXPECT_STREQ("Zoom", copy.GetName().CStr());
    UFuncToolButtonValue moved(std::move(value));
    EXPECT_STREQ("Zoom", moved.GetName().CStr());
    EXPECT_EQ(4, moved.GetValue());
    // Reading a moved-from object is intended here. The class promises an empty name after a move,
    // which is more than C++ asks of moved-from objects in general; "Zoom" passes from value to
    // moved and then to assigned.
    EXPECT_TRUE(value.GetName().IsEmpty());
    UFuncToolButtonValue assigned;
    assigned = std::move(moved);
    EXPECT_STREQ("Zoom", assigned.GetName().CStr());
    EXPECT_TRUE(moved.GetName().IsEmpty());
}
