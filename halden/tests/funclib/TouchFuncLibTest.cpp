// The touch function library: what the touch type of an item decides, the
// composite and group items, the listings filtered by probe and state
// masks, the first of two items sharing an id, and the controls an element
// item makes.

#include "UTouchCompositeFuncItem.h"
#include "UTouchElementFuncItem.h"
#include "UTouchFuncLibBase.h"
#include "UTouchGroupFuncItem.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UBoolTouchPadButton.h"
#include "UBothsideTouchPadButton.h"
#include "UCmdTouchPadButton.h"
#include "UCycleTouchPadButton.h"
#include "UParamToStr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Returns a raw pointer that the caller must take over, either through InsertItem or a unique_ptr.
// Status comes before probe here, while GetItems takes the probe mask first. The touch type is a
// plain int cast without a check, so tables can pass numbers such as 0 or 11.
UTouchElementFuncItem* Element(int funcId, int touchType, int status = 1, int probe = 1, bool figure = true,
                               EParse_type parse = Parse_Normal, UParamToStr* formatter = nullptr,
                               int subscribee = 0)
{
    return new UTouchElementFuncItem(funcId, static_cast<ETouchType>(touchType), formatter, subscribee, "icon",
                                     status, probe, figure, parse);
}

// Order and duplicates are kept, so comparing the result also checks the order of a listing.
std::vector<int> Ids(const std::vector<UTouchPresetInfo>& infos)
{
    std::vector<int> ids;
    for (const UTouchPresetInfo& info : infos)
        ids.push_back(info.FuncId);
    return ids;
}

// A library as an application derives one.
class SampleLibrary : public UTouchFuncLibBase
{
public:
    void Initialize() override
    {
        InsertItem(Element(100, 1, 0x1, 0x1));
        InsertItem(Element(101, 2, 0x2, 0x1));
        // Both masks are full, so the id alone keeps this item out of the listings.
        InsertItem(Element(UTouchFuncItem::kUnlistedId, 1, 0xFF, 0xFF));
        InsertItem(Element(102, 3, 0x1, 0x4));
        // The masks equal those of the first item, so its absence from GetItems comes from
        // Parse_Hidden. GetAllItems still lists it.
        InsertItem(Element(103, 1, 0x1, 0x1, true, Parse_Hidden));
        // Status is 0x3 and probe 0x5. The group is listed under its own id -111, and the item 200
        // inside it does not appear in the library's listings.
        auto* group = new UTouchGroupFuncItem("Group", 0x3, 0x5);
        group->InsertItem(Element(200, 0));
        InsertItem(group);
        // Repeats id 100 with another type and other masks. Listings show both entries, while a
        // lookup by id stops at the first.
        InsertItem(Element(100, 5, 0x4, 0x4));
        // A null is dropped without taking a place: of the seven real items six are listed, the
        // unlisted one being left out.
        InsertItem(nullptr);
    }
};
} // namespace

TEST(TouchFuncItemTest, TouchTypeDecidesSizeFunctionTypeAndFigure)
{
    struct Row
    {
        int touchType;
        ETouch_Size size;
        ETouchFuncType funcType;
        bool figure;
    };
    // Element is called with figure set to true for each row, so the false for type 3 comes from
    // the type. Type 2 is the one with the double size, and types 0, 5 and 11 end up as
    // TouchFunc_Other.
    const Row rows[] = {
        {1, TouchSize_Normal, TouchFunc_Param, true},  {2, TouchSize_Double, TouchFunc_Param, true},
        {3, TouchSize_Normal, TouchFunc_Bool, false},  {5, TouchSize_Normal, TouchFunc_Other, true},
        {9, TouchSize_Normal, TouchFunc_Param, true},  {10, TouchSize_Normal, TouchFunc_Param, true},
        {0, TouchSize_Normal, TouchFunc_Other, true},  {11, TouchSize_Normal, TouchFunc_Other, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.touchType);
        // Status 3 and probe 5 differ so that swapped arguments would show up in the getters.
        std::unique_ptr<UTouchElementFuncItem> item(Element(7, row.touchType, 3, 5, true, Parse_Type1, nullptr, 42));
        EXPECT_EQ(item->GetItemSize(), row.size);
        EXPECT_EQ(item->GetFuncType(), row.funcType);
        EXPECT_EQ(item->IsFigure(), row.figure);
        EXPECT_EQ(item->GetSubscribee(), 42);
        EXPECT_EQ(item->GetStatusAttr(), 3);
        EXPECT_EQ(item->GetProbeAttr(), 5);
        EXPECT_EQ(item->GetParseType(), Parse_Type1);
        EXPECT_EQ(item->GetIconName(), "icon");
        EXPECT_EQ(item->GetPresetInfo(), (UTouchPresetInfo{7, row.touchType, row.size, -1, -1}));
    }
    // With type 1 the constructor's flag counts: true gave a figure in the table above, false
    // gives none here.
    std::unique_ptr<UTouchElementFuncItem> plain(Element(7, 1, 3, 5, false));
    EXPECT_FALSE(plain->IsFigure());
}

TEST(TouchFuncItemTest, CompositeAndGroupItemsOwnTheirItems)
{
    UTouchCompositeFuncItem composite(55, "Both", 1, 2);
    EXPECT_EQ(composite.GetItemType(), 18);
    EXPECT_EQ(composite.GetFuncType(), TouchFunc_Other);
    EXPECT_EQ(composite.GetParseType(), Parse_Normal);
    EXPECT_TRUE(composite.IsFigure());
    EXPECT_EQ(composite.GetParamDesc(), nullptr);
    EXPECT_EQ(composite.GetCaption(), "Both");
    composite.InsertItem(Element(1, 1));
    // The null takes no index, so the item with id 2 lands at index 1 and the count stays at 2.
    composite.InsertItem(nullptr);
    composite.InsertItem(Element(2, 3));
    EXPECT_EQ(composite.GetFuncIdNum(), 2);
    EXPECT_EQ(composite.GetTouchFuncItem(1)->GetFuncId(), 2);
    EXPECT_EQ(composite.GetTouchFuncItem(2), nullptr);
    EXPECT_EQ(composite.GetTouchFuncItem(-1), nullptr);

    UTouchGroupFuncItem group("Set", 1, 2);
    EXPECT_EQ(group.GetPresetInfo(), (UTouchPresetInfo{-111, 7, 0, -1, -1}));
    EXPECT_EQ(group.GetSubscribee(), 0);
    group.InsertItem(Element(3, 2));
    // A group takes a composite as well as element items, and counts it as one entry whatever it
    // holds.
    group.InsertItem(new UTouchCompositeFuncItem(4, "inner", 1, 1));
    EXPECT_EQ(group.GetFuncIdNum(), 2);
    EXPECT_EQ(group.GetTouchFuncItem(0)->GetItemSize(), TouchSize_Double);
    EXPECT_EQ(group.GetTouchFuncItem(5), nullptr);
}

TEST(TouchFuncLibTest, ListingsFollowTheMasks)
{
    SampleLibrary library;
    library.Initialize();
    // Starts with a stale entry to show that a listing replaces the vector's content instead of
    // appending to it. The rows below reuse the same vector for that reason too.
    std::vector<UTouchPresetInfo> out{{1, 1, 1, 1, 1}};

    EXPECT_EQ(library.GetAllItems(out), 6);
    EXPECT_EQ(Ids(out), (std::vector<int>{100, 101, 102, 103, -111, 100}));
    EXPECT_EQ(out[4], (UTouchPresetInfo{-111, 7, 0, -1, -1}));
    EXPECT_EQ(out[1].ItemSize, 1);

    struct Row
    {
        int probe, status;
        std::vector<int> ids;
    };
    // An item is listed when it shares a bit with both masks. For probe 0x4 and status 0x4 the
    // group passes the probe (0x5 & 0x4) but fails the status (0x3 & 0x4 is 0), and 102 fails the
    // status as well, which leaves the second 100. A zero mask therefore matches nothing.
    const Row rows[] = {
        {0x1, 0x1, {100, -111}},
        {0x1, 0x3, {100, 101, -111}},
        {0x4, 0x1, {102, -111}},
        {0x4, 0x4, {100}},
        {0xFF, 0xFF, {100, 101, 102, -111, 100}},
        {0, 0xFF, {}},
        {0xFF, 0, {}},
        {0x8, 0xFF, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.probe) + "/" + std::to_string(row.status));
        const int n = library.GetItems(out, row.probe, row.status);
        EXPECT_EQ(Ids(out), row.ids);
        EXPECT_EQ(n, static_cast<int>(row.ids.size()));
    }
}

TEST(TouchFuncLibTest, GetItemGivesTheFirstOfAnIdAndNullForNone)
{
    SampleLibrary library;
    library.Initialize();
    const UTouchFuncItem* item = library.GetItem(100);
    ASSERT_NE(item, nullptr);
    // Type 1 tells the first item with id 100 from the later one, which has type 5.
    EXPECT_EQ(item->GetItemType(), 1);
    EXPECT_EQ(library.GetItem(-111)->GetItemType(), 7);
    EXPECT_EQ(library.GetItem(999), nullptr);
    // The base library starts empty.
    UTouchFuncLibBase empty;
    empty.Initialize();
    std::vector<UTouchPresetInfo> out;
    EXPECT_EQ(empty.GetAllItems(out), 0);
}

namespace
{
class ElementCtrlTest : public touchtest::TouchPadScene
{
protected:
    // The base scene is set up before the function table is filled. Id 305 is not added, as its
    // item makes no control.
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        for (int id : {301, 302, 303, 304})
            functions.Add(id, ScopedMenuFuncLibrary::ParamFunc, "Gain");
    }
    ScopedMenuFuncLibrary functions;
};

class FixedText : public UParamToStr
{
public:
    // Each call allocates a new array and keeps no pointer to it, so the caller has to release it
    // with delete[].
    char* Execute(long long) const override
    {
        char* out = new char[2];
        out[0] = 'x';
        out[1] = '\0';
        return out;
    }
};
} // namespace

TEST_F(ElementCtrlTest, ControlsFollowTheTouchType)
{
    // Declared ahead of the items and controls because they hold its address; locals are destroyed
    // in reverse order, so it outlives them.
    FixedText format;
    std::unique_ptr<UTouchElementFuncItem> cmd(Element(301, 0, 1, 1, true, Parse_Normal, &format, 9));
    std::unique_ptr<UFuncTouchPadButton> made(cmd->CreateTouchCtrl());
    // dynamic_cast of a null pointer gives null, so this catches a missing control as well as one
    // of the wrong kind.
    ASSERT_NE(dynamic_cast<UCmdTouchPadButton*>(made.get()), nullptr);
    EXPECT_EQ(made->GetFuncId(), 301);

    struct Row
    {
        int funcId, touchType;
        // Lambdas without captures convert to plain function pointers, which lets each row carry
        // its own type check.
        bool (*isRightKind)(UFuncTouchPadButton*);
    };
    const Row rows[] = {
        {302, 1, [](UFuncTouchPadButton* b) { return dynamic_cast<UCycleTouchPadButton*>(b) != nullptr; }},
        {303, 2, [](UFuncTouchPadButton* b) { return dynamic_cast<UBothsideTouchPadButton*>(b) != nullptr; }},
        {304, 3, [](UFuncTouchPadButton* b) { return dynamic_cast<UBoolTouchPadButton*>(b) != nullptr; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.touchType);
        std::unique_ptr<UTouchElementFuncItem> item(Element(row.funcId, row.touchType, 1, 1, true, Parse_Normal, &format, 9));
        std::unique_ptr<UFuncTouchPadButton> ctrl(item->CreateTouchCtrl());
        ASSERT_NE(ctrl, nullptr);
        EXPECT_TRUE(row.isRightKind(ctrl.get()));
        // The three kinds share this base, through which the subscribed id and the formatter can
        // be read back.
        auto* param = dynamic_cast<UParamTouchPadButton*>(ctrl.get());
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->GetFuncId(), row.funcId);
        EXPECT_EQ(param->GetSubscribeId(), 9);
        EXPECT_EQ(param->GetParamToStr(), &format);
        // The size is the same for all three rows, even for type 2, whose item size is double.
        EXPECT_EQ(param->GetWidth(), UTouchElementFuncItem::kCtrlWidth);
        EXPECT_EQ(param->GetHeight(), UTouchElementFuncItem::kCtrlHeight);
    }

    std::unique_ptr<UTouchElementFuncItem> other(Element(305, 5));
    // Created just before the call, so the single count belongs to the refused type 5 and not to
    // the controls made earlier.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(other->CreateTouchCtrl(), nullptr);
    EXPECT_EQ(asserts.Count(), 1u);
}
