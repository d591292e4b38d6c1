/*
 * Checks how the menu records behave as values: what a copy duplicates, what it shares, which
 * defaults a fresh record has and how packages take in entries. The tests share a fixture that
 * sets the visible-row limit, builds small packages of command entries and reads their ids back.
 * Copy tests mostly follow one path: fill a source, copy or assign it, destroy or change the
 * source, then read the copy, so leftover sharing shows up as a wrong value or a read of freed
 * memory. Widget descriptions are tracked through a live-instance counter, which also reveals
 * leaks and double deletes.
 */
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "UCascadingMenuData.h"
#include "UCascadingShadowData.h"
#include "UAbstractDataAdapter.h"
#include "UCmdItemData.h"
#include "UCmdSelectableItemData.h"
#include "UElemPackagetData.h"
#include "UExpandCmdSelectableItemData.h"
#include "UExpandItemData.h"
#include "UMenuElementVistor.h"
#include "UMenuItemDefaultFuncDel.h"
#include "UMenuPopupItemData.h"
#include "UMenuSelectableTitleData.h"
#include "UMultiButtonPackageSpec.h"
#include "UOnOffItemData.h"
#include "UParamItemData.h"
#include "UParamMultiButtonInfo.h"
#include "USelectableParamItemData.h"
#include "USeparatorData.h"
#include "UShareFuncItemData.h"
#include "USingleSelectedData.h"
#include "UStaticItemData.h"
#include "UTitleData.h"
#include "UWidgetInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// A widget description that counts the live instances.
class MenuRecordsWidgetInfo : public UWidgetInfo
{
public:
    // The tag is the identity that survives cloning, so a test can recognise a clone although its
    // address differs.
    explicit MenuRecordsWidgetInfo(int tag) : mTag(tag) { ++Live(); }
    // Clone() goes through this constructor, so it has to count as well. With an implicit copy
    // constructor, one original and one clone would count 1, and destroying both would end at -1.
    MenuRecordsWidgetInfo(const MenuRecordsWidgetInfo& other) : UWidgetInfo(other), mTag(other.mTag) { ++Live(); }
    ~MenuRecordsWidgetInfo() override { --Live(); }
    // Returns a new heap object that the caller has to delete; until then it stays in the live
    // count.
    UWidgetInfo* Clone() const override { return new MenuRecordsWidgetInfo(*this); }
    // The records only copy descriptions; nothing here is built or placed.
    UWidget* Create(UGraphObject*) override { return nullptr; }
    std::string GetId() const override { return std::to_string(mTag); }
    int GetX() const override { return 0; }
    int GetY() const override { return 0; }
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    int Tag() const { return mTag; }
    // The counter is one static shared by all instances and it outlives a single test. Checks for
    // exact numbers such as 3 or 5 therefore hold only if earlier tests have released their
    // descriptions and the count starts at 0.
    static int& Live()
    {
        static int live = 0;
        return live;
    }

private:
    int mTag;
};

class MenuRecordsTest : public ::testing::Test
{
protected:
    // Menu data reads this key when it is constructed, so it must be set before a test body
    // creates its first menu. A test may set the key again to change the limit for menus built
    // later.
    void SetUp() override { mKeys.Set(UCascadingMenuData::VisibleMaxNumKey, "16"); }

    // Returns a package that nobody owns yet. The caller must hand it to a record that takes it
    // over, such as a menu through SetBodySpec, or hold it in a unique_ptr. The entries carry an
    // icon name so that copies of owned text can be checked too.
    static UElemPackagetData* Package(std::initializer_list<int64_t> ids, const char* name = nullptr)
    {
        auto* package = new UElemPackagetData(name);
        for (int64_t id : ids)
            package->Append(new UCmdItemData(id, true, "Icon", nullptr));
        return package;
    }

    // Visits each entry in order and calls into it, so besides comparing ids it touches the memory
    // of the entries themselves. That is what exposes entries still shared with a destroyed
    // source.
    static std::vector<int64_t> Ids(const UElemPackagetData* package)
    {
        std::vector<int64_t> ids;
        for (int i = 0; i < package->GetChildCount(); ++i)
            ids.push_back(package->GetChildAt(i)->GetItemId());
        return ids;
    }

    ScopedLayoutKeys mKeys;
};
} // namespace

TEST_F(MenuRecordsTest, MenuAssignmentCopiesHeaderBodyAndFooterDeeply)
{
    auto source = std::make_unique<UCascadingMenuData>();
    source->SetHeaderSpec(new UTitleData("Title"));
    // A package below the header adds a second level, so copying only the title record itself
    // would not be enough.
    source->GetHeaderSpec()->ResetChild(Package({7}));
    source->SetBodySpec(Package({1, 2, 3}, "Body"));
    source->SetFooterSpec(Package({9}));
    source->SetKey(4);
    source->SetColumnNum(2);
    source->SetMenuAreaWidth(120);

    UCascadingMenuData target;
    // The target already has a footer with entry 5, so the assignment has to replace an existing
    // part and not just fill an empty slot. Afterwards the footer must read {9}, not {5} or {5,
    // 9}.
    target.SetFooterSpec(Package({5}));
    target = *source;

    EXPECT_NE(target.GetBodySpec(), source->GetBodySpec());
    EXPECT_NE(target.GetHeaderSpec(), source->GetHeaderSpec());
    EXPECT_NE(target.GetFooterSpec(), source->GetFooterSpec());
    // Different package addresses alone would still allow both packages to list the same entries,
    // so an entry's address is compared too.
    EXPECT_NE(target.GetBodySpec()->GetChildAt(0), source->GetBodySpec()->GetChildAt(0));
    EXPECT_EQ(4, target.GetKey());
    EXPECT_EQ(2, target.GetColumnNum());
    EXPECT_EQ(120, target.GetMenuAreaWidth());

    // The source is freed before its copy is walked: under ASan a shared
    // package would be read after free here.
    source.reset();
    EXPECT_EQ((std::vector<int64_t>{1, 2, 3}), Ids(target.GetBodySpec()));
    EXPECT_STREQ("Body", target.GetBodySpec()->GetName().CStr());
    EXPECT_EQ((std::vector<int64_t>{9}), Ids(target.GetFooterSpec()));
    EXPECT_STREQ("Title", target.GetHeaderSpec()->GetCaption().CStr());
    EXPECT_EQ((std::vector<int64_t>{7}), Ids(target.GetHeaderSpec()->GetChildPks()));
    EXPECT_STREQ("Icon", static_cast<UCmdItemData*>(target.GetBodySpec()->GetChildAt(0))->GetIconName());
}

// Counterpart to the deep copies: delegates, converters and adapters are collaborators that the
// record only points to, so source and target must hold the same addresses.
TEST_F(MenuRecordsTest, AssignmentKeepsDelegatesConvertersAndAdaptersShared)
{
    struct Adapter : UAbstractDataAdapter
    {
        void OnDataChanged(UCtrlData*) override { ++calls; }
        int calls = 0;
    } adapter;
    UMenuItemDefaultFuncDel* funcDel = UMenuItemDefaultFuncDel::GetInstance();
    // The adapter's address merely stands in as a distinct converter pointer. It is no real
    // converter, so nothing in this test may call through it.
    const auto* converter = reinterpret_cast<const UParamToStr*>(&adapter);
    UParamItemData source(12, converter, funcDel);
    source.AttachAdapter(&adapter);
    UParamItemData target;
    target = source;
    EXPECT_EQ(funcDel, target.GetFuncDel());
    EXPECT_EQ(converter, target.GetParamToStr());
    // The adapter was attached to the source only, so a call through the target proves that the
    // assignment carried the pointer over. A count of exactly 1 also shows that neither attaching
    // nor assigning notifies the adapter.
    target.Update();
    EXPECT_EQ(1, adapter.calls);
    EXPECT_EQ(12, target.GetItemId());
}

TEST_F(MenuRecordsTest, SelfAssignmentChangesNothing)
{
    UElemPackagetData package("Named");
    package.Append(new UCmdItemData(1, false, nullptr, nullptr));
    package.Append(new UCmdItemData(2, false, nullptr, nullptr));
    // Remembering the entry's address makes the check stricter: freeing and recloning the entries
    // would keep the ids 1 and 2 but change this pointer.
    UElemData* first = package.GetChildAt(0);
    // Assigning through a reference avoids the warning some compilers give for a plain
    // self-assignment, while still passing the same object on both sides.
    UElemPackagetData& alias = package;
    package = alias;
    EXPECT_STREQ("Named", package.GetName().CStr());
    EXPECT_EQ(first, package.GetChildAt(0));
    EXPECT_EQ((std::vector<int64_t>{1, 2}), Ids(&package));

    const int32_t ids[] = {30, 31};
    const char* icons[] = {"a", "b"};
    UCmdSelectableItemData selectable(ids, 2, "Cap", 5, icons, Align_Left);
    UCmdSelectableItemData& selfSelectable = selectable;
    // The record owns its caption, ids and icon names. An assignment that released them before
    // copying would read its own freed memory here.
    selectable = selfSelectable;
    EXPECT_STREQ("Cap", selectable.GetCaption());
    EXPECT_STREQ("b", selectable.GetIconFiles()[1]);
    EXPECT_EQ(31, selectable.GetFuncIds()[1]);

    UCascadingShadowData shadow;
    shadow.SetTopAppSepcs({});
    {
        // The description dies at the end of this block, so the tag read after the self-assignment
        // must come from the record's own clone.
        MenuRecordsWidgetInfo info(3);
        shadow.SetTopAppSepcs({&info});
    }
    UCascadingShadowData& selfShadow = shadow;
    shadow = selfShadow;
    ASSERT_EQ(1u, shadow.GetAppSpecs().size());
    EXPECT_EQ(3, static_cast<MenuRecordsWidgetInfo*>(shadow.GetAppSpecs()[0])->Tag());

    UCascadingMenuData menu;
    menu.SetBodySpec(Package({4}));
    // As with the package above, the body must stay the same object, not become an equal copy.
    UElemPackagetData* body = menu.GetBodySpec();
    UCascadingMenuData& selfMenu = menu;
    menu = selfMenu;
    EXPECT_EQ(body, menu.GetBodySpec());
    EXPECT_EQ((std::vector<int64_t>{4}), Ids(menu.GetBodySpec()));
}

TEST_F(MenuRecordsTest, OwnedArraysAndTextsAreCopiedOnAssignment)
{
    const int32_t ids[] = {10, 11, 12};
    const char* icons[] = {"i0", "i1", "i2"};
    auto source = std::make_unique<UCmdSelectableItemData>(ids, 3, "Caption", 8, icons, Align_HCenter);
    source->SetCurSel(2);
    // The target starts with one id and no icons, while the source has three of each. Reading
    // index 2 afterwards works only if the arrays were reallocated to the new size and the missing
    // icon array was created.
    const int32_t otherIds[] = {1};
    UCmdSelectableItemData target(otherIds, 1, "Old", 1, nullptr, Align_Left);
    target = *source;
    // Compares the addresses of the texts and arrays, not their contents; the contents are checked
    // once the source is gone.
    EXPECT_NE(source->GetCaption(), target.GetCaption());
    EXPECT_NE(source->GetIconFiles(), target.GetIconFiles());
    source.reset();
    EXPECT_EQ(3, target.GetNum());
    EXPECT_EQ(12, target.GetFuncIds()[2]);
    EXPECT_STREQ("i2", target.GetIconFiles()[2]);
    EXPECT_STREQ("Caption", target.GetCaption());
    EXPECT_EQ(2, target.GetCurSel());
    EXPECT_EQ(Align_HCenter, target.GetListTextHAlign());

    const int32_t values[] = {3, 4};
    const char* names[] = {"n3", "n4"};
    auto single = std::make_unique<USingleSelectedData>(5, nullptr, values, names, 2, nullptr);
    // Covers the copy constructor, which has no earlier contents to release, unlike the
    // assignments around it.
    USingleSelectedData singleCopy(*single);
    single.reset();
    EXPECT_EQ(4, singleCopy.GetParamList()[1]);
    EXPECT_STREQ("n4", singleCopy.GetIconNames()[1]);

    auto cmd = std::make_unique<UCmdItemData>(2, true, "Pic", nullptr);
    UCmdItemData cmdCopy;
    cmdCopy = *cmd;
    cmd.reset();
    EXPECT_STREQ("Pic", cmdCopy.GetIconName());

    UElemData options;
    const int32_t optionIds[] = {40, 41};
    options.InitOptions(optionIds, 2);
    auto elemCopy = std::make_unique<UElemData>();
    *elemCopy = options;
    // Here the source is refilled instead of destroyed. The copy must keep its two ids {40, 41}
    // while the source moves on to {10, 11, 12}.
    options.InitOptions(ids, 3);
    EXPECT_EQ(2, elemCopy->GetOptionNum());
    EXPECT_EQ(41, elemCopy->GetOptionIds()[1]);
}

TEST_F(MenuRecordsTest, ChildMenusAndShadowPartsAreDeepCopies)
{
    auto expand = std::make_unique<UExpandItemData>(3, Package({1, 2}), nullptr);
    UExpandItemData expandCopy;
    // The child package is reached through a menu that wraps it, so the copy has to go three
    // levels down: menu, body package and entries.
    expandCopy = *expand;
    ASSERT_NE(nullptr, expandCopy.GetChildPackage());
    EXPECT_NE(expand->GetChildPackage(), expandCopy.GetChildPackage());
    expand.reset();
    EXPECT_EQ((std::vector<int64_t>{1, 2}), Ids(expandCopy.GetChildPackage()->GetBodySpec()));

    const int32_t ids[] = {1};
    auto expandCmd = std::make_unique<UExpandCmdSelectableItemData>(ids, 1, Package({6}), "c", 2, nullptr,
                                                                     Align_Left);
    UExpandCmdSelectableItemData expandCmdCopy(*expandCmd);
    // The copy constructor has already given the target a child menu, so this assignment also
    // exercises replacing one that exists.
    expandCmdCopy = *expandCmd;
    expandCmd.reset();
    EXPECT_EQ((std::vector<int64_t>{6}), Ids(expandCmdCopy.GetChildPackage()->GetBodySpec()));

    auto popup = std::make_unique<UMenuPopupItemData>("Popup");
    popup->SetChildPackage(Package({8}));
    UMenuPopupItemData popupCopy;
    popupCopy = *popup;
    popup.reset();
    EXPECT_STREQ("Popup", popupCopy.GetName().CStr());
    EXPECT_EQ((std::vector<int64_t>{8}), Ids(popupCopy.GetChildPackage()->GetBodySpec()));

    {
        UCascadingMenuData menu;
        menu.SetBodySpec(Package({11}));
        UMultiButtonPackageSpec buttons;
        // The menu and the buttons are locals passed by address, so the record must not delete
        // them. This differs from the packages passed to SetBodySpec, which the receiver takes
        // over.
        auto shadow = std::make_unique<UCascadingShadowData>(&menu, &buttons, true);
        MenuRecordsWidgetInfo info(5);
        // The same description is listed twice and cloned once per listing: the local plus two
        // clones makes 3 live instances. Assigning the record below clones both again, which gives
        // 5.
        shadow->SetTopAppSepcs({&info, &info});
        EXPECT_EQ(3, MenuRecordsWidgetInfo::Live());
        UCascadingShadowData shadowCopy;
        shadowCopy = *shadow;
        EXPECT_EQ(5, MenuRecordsWidgetInfo::Live());
        EXPECT_NE(shadow->GetData(), shadowCopy.GetData());
        EXPECT_NE(shadow->GetBottomSpecs(), shadowCopy.GetBottomSpecs());
        EXPECT_NE(shadow->GetAppSpecs()[0], shadowCopy.GetAppSpecs()[0]);
        shadow.reset();
        EXPECT_TRUE(shadowCopy.GetSyncCurItem());
        EXPECT_EQ((std::vector<int64_t>{11}), Ids(shadowCopy.GetData()->GetBodySpec()));
        EXPECT_EQ(5, static_cast<MenuRecordsWidgetInfo*>(shadowCopy.GetAppSpecs()[1])->Tag());
    }
    // Leaving the block destroys the local description and the clones held by the copy. A positive
    // count here would mean a leak, a negative one a double delete.
    EXPECT_EQ(0, MenuRecordsWidgetInfo::Live());
}

TEST_F(MenuRecordsTest, DefaultFormsReadTheVisibleLimitOnEachConstruction)
{
    EXPECT_EQ(16, UCascadingMenuData().ItemsNumPerPage());
    // The limit works as a cap: a requested 99 is cut to 16, while the 5 below it is kept.
    EXPECT_EQ(16, UCascadingMenuData(nullptr, 99).ItemsNumPerPage());
    EXPECT_EQ(5, UCascadingMenuData("m", 5).ItemsNumPerPage());
    // Menus built from here on must see 9. A limit cached on first use would still give 16.
    mKeys.Set(UCascadingMenuData::VisibleMaxNumKey, "9");
    UCascadingMenuData menu;
    EXPECT_EQ(9, menu.ItemsNumPerPage());
    // A value of -1 passes through unchanged because the limit only caps from above; 40 is cut to
    // 9.
    menu.SetVisibleItemNumPerPage(-1);
    EXPECT_EQ(-1, menu.ItemsNumPerPage());
    menu.SetVisibleItemNumPerPage(40);
    EXPECT_EQ(9, menu.ItemsNumPerPage());
    EXPECT_EQ(9, UMenuPopupItemData().GetChildPackage()->ItemsNumPerPage());

    EXPECT_EQ(-1, menu.GetKey());
    EXPECT_EQ(1, menu.GetColumnNum());
    EXPECT_EQ(-1, menu.GetMenuAreaWidth());
    EXPECT_EQ(nullptr, menu.GetHeaderSpec());
    EXPECT_EQ(nullptr, menu.GetFooterSpec());
    // A default menu has an empty body package, while header and footer are null, so readers must
    // check those two before use.
    ASSERT_NE(nullptr, menu.GetBodySpec());
    EXPECT_EQ(0, menu.GetBodySpec()->GetChildCount());

    UCascadingShadowData shadow;
    EXPECT_EQ(nullptr, shadow.GetData());
    EXPECT_EQ(nullptr, shadow.GetBottomSpecs());
    EXPECT_FALSE(shadow.GetSyncCurItem());
    EXPECT_TRUE(shadow.GetAppSpecs().empty());

    EXPECT_TRUE(UElemPackagetData().GetName().IsEmpty());
    EXPECT_EQ(1, UElemPackagetData().GetColumn());
    EXPECT_TRUE(UMenuPopupItemData().GetName().IsEmpty());
    EXPECT_TRUE(UMenuSelectableTitleData().GetName().IsEmpty());
    EXPECT_EQ(0, UMenuSelectableTitleData().GetItemId());
}

TEST_F(MenuRecordsTest, TypeCodesOfEveryRecord)
{
    const int32_t ids[] = {1};
    const int32_t values[] = {1};
    struct Case
    {
        // Holding the records by base pointer means GetType() and Clone() are reached through
        // virtual calls, and deletion goes through the base class as well.
        std::unique_ptr<UElemData> record;
        int type;
    };
    Case cases[] = {
        {std::make_unique<UElemData>(), 1},
        {std::make_unique<UFuncItemData>(), 2},
        {std::make_unique<UExpandItemData>(), 4},
        {std::make_unique<UStaticItemData>(), 5},
        {std::make_unique<UCmdItemData>(), 6},
        {std::make_unique<UParamItemData>(), 7},
        {std::make_unique<UOnOffItemData>(), 8},
        {std::make_unique<USelectableParamItemData>("s"), 9},
        {std::make_unique<USingleSelectedData>(1, nullptr, values, nullptr, 1, nullptr), 10},
        {std::make_unique<UCmdSelectableItemData>(ids, 1, "c", 1, nullptr, Align_Left), 11},
        {std::make_unique<UExpandCmdSelectableItemData>(ids, 1, new UCascadingMenuData(), "c", 1, nullptr,
                                                        Align_Left),
         12},
        {std::make_unique<USeparatorData>(), 14},
        {std::make_unique<UShareFuncItemData>(1, "t", 0, nullptr), 15},
        {std::make_unique<UMenuPopupItemData>(), 17},
        {std::make_unique<UMenuSelectableTitleData>(), 18},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.type, c.record->GetType());
        // Clone() returns a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<UElemData> clone(c.record->Clone());
        EXPECT_EQ(c.type, clone->GetType()) << "the clone keeps the most derived class";
    }
    EXPECT_EQ(3, UElemPackagetData().GetType());
    EXPECT_EQ(13, UTitleData("t").GetType());
    EXPECT_EQ(16, UCascadingMenuData().GetType());
}

TEST_F(MenuRecordsTest, AccessorsAndDefaults)
{
    EXPECT_EQ(-10, UFuncItemData().GetItemId());
    EXPECT_EQ(0, USeparatorData().GetItemId());
    // A command entry given a null delegate falls back to the shared default one, while the plain
    // base record and the popup record report null.
    EXPECT_EQ(UMenuItemDefaultFuncDel::GetInstance(), UCmdItemData(3, false, nullptr, nullptr).GetFuncDel());
    EXPECT_EQ(nullptr, UElemData().GetFuncDel());
    EXPECT_EQ(nullptr, UMenuPopupItemData().GetFuncDel());

    // With the icon flag false the given name is dropped, so GetIconName() returns null even
    // though "Icon" was passed.
    UCmdItemData hidden(1, false, "Icon", nullptr);
    EXPECT_FALSE(hidden.IsAddedIcon());
    EXPECT_EQ(nullptr, hidden.GetIconName());

    UParamItemData param;
    EXPECT_FALSE(param.BeparamToIcon());
    EXPECT_FALSE(param.GetIsChildOfTitle());
    param.SetIsChildOfTitle(true);
    param.SetParamToIcon(true);
    EXPECT_TRUE(param.GetIsChildOfTitle());
    EXPECT_TRUE(param.BeparamToIcon());

    UOnOffItemData onOff;
    EXPECT_FALSE(onOff.GetOnOffState());
    onOff.SetOnOffState(true);
    EXPECT_TRUE(UOnOffItemData(onOff).GetOnOffState());

    UShareFuncItemData share(4, "Shared", 2, nullptr);
    EXPECT_STREQ("Shared", share.GetText().CStr());
    EXPECT_EQ(2, share.GetIndex());
    // A null text is accepted and reads back as an empty string, as does the null name set further
    // down.
    EXPECT_TRUE(UShareFuncItemData(4, nullptr, 0, nullptr).GetText().IsEmpty());

    UTitleData title("a");
    title.SetCaption(UString("b"));
    EXPECT_STREQ("b", title.GetCaption().CStr());
    title.SetCaption("c");
    EXPECT_STREQ("c", title.GetCaption().CStr());
    EXPECT_EQ(-1, title.GetCurModeIndex());

    UElemData elem;
    elem.SetNeedtoRemainSpace(true);
    EXPECT_TRUE(elem.NeedtoRemainSpace());
    elem.SetName(nullptr);
    EXPECT_TRUE(elem.GetName().IsEmpty());

    const int32_t ids[] = {20, 21, 22};
    UCmdSelectableItemData selectable(ids, 3, "c", 99, nullptr, Align_Right);
    EXPECT_EQ(nullptr, selectable.GetIconFiles());
    EXPECT_TRUE(selectable.IsMe(22));
    // Read right after IsMe(22), the selection is 2, the position of 22 in {20, 21, 22}.
    EXPECT_EQ(2, selectable.GetCurSel());
    // 99 is the record's own id, not one of its functions. IsMe() looks at the function ids only
    // and rejects it, while FindAppointedMenuItem() accepts it.
    EXPECT_FALSE(selectable.IsMe(99));
    EXPECT_TRUE(selectable.FindAppointedMenuItem(99));

    // Only the pointer value matters: the visitor must hand back the same address after copying
    // and assigning. The object behind it is no message and must not be read as one.
    UMessage* message = reinterpret_cast<UMessage*>(&elem);
    UMenuElementVistor visitor(message);
    UMenuElementVistor copied(visitor);
    UMenuElementVistor assigned;
    assigned = visitor;
    EXPECT_EQ(message, copied.GetMessage());
    EXPECT_EQ(message, assigned.GetMessage());

    const auto* first = reinterpret_cast<const UParamToStr*>(&elem);
    const auto* second = reinterpret_cast<const UParamToStr*>(&title);
    // Neighbouring arguments of the same kind get different values, such as 7 and 8 or true and
    // false, so that two swapped fields would be noticed.
    UParamMultiButtonInfo info(7, first, 8, second, static_cast<UCurProgressParam::ProgressType>(1), true, false);
    UParamMultiButtonInfo infoCopy(info);
    EXPECT_EQ(7, infoCopy.GetId());
    EXPECT_EQ(first, infoCopy.GetParamToStr());
    EXPECT_EQ(8, infoCopy.GetValue());
    EXPECT_EQ(second, infoCopy.GetSecondParamToStr());
    EXPECT_EQ(1, static_cast<int>(infoCopy.GetProgressType()));
    EXPECT_TRUE(infoCopy.GetFirstFlag());
    EXPECT_FALSE(infoCopy.GetSecondFlag());
}

TEST_F(MenuRecordsTest, AppendPreparesAndOwnsEntries)
{
    UElemPackagetData package;
    package.Append(static_cast<UElemData*>(nullptr));
    package.Append(static_cast<const UElemPackagetData*>(nullptr));
    // Null entries and null packages are ignored, so the indexes used below start at 0 with the
    // first real entry.
    EXPECT_EQ(0, package.GetChildCount());
    package.SetNeedtoRemainSpace(true);
    // Options and the remain-space flag are set on the package before an entry is added; Append
    // then passes both on to that entry.
    const int32_t options[] = {3, 4};
    package.InitOptions(options, 2);
    package.Append(new UCmdItemData(1, false, nullptr, nullptr));
    UElemData* first = package.GetChildAt(0);
    EXPECT_TRUE(first->NeedtoRemainSpace());
    ASSERT_EQ(2, first->GetOptionNum());
    EXPECT_EQ(4, first->GetOptionIds()[1]);

    // Appending a package copies its entries, so the caller keeps ownership of the original. Its
    // entries must stay unflagged, because only the copies take on the settings of the receiving
    // package.
    auto other = std::unique_ptr<UElemPackagetData>(Package({5, 6}));
    package.Append(other.get());
    EXPECT_EQ(2, other->GetChildCount());
    EXPECT_FALSE(other->GetChildAt(0)->NeedtoRemainSpace());
    EXPECT_NE(other->GetChildAt(0), package.GetChildAt(1));
    other.reset();
    EXPECT_EQ((std::vector<int64_t>{1, 5, 6}), Ids(&package));
    EXPECT_TRUE(package.GetChildAt(2)->NeedtoRemainSpace());
    EXPECT_EQ(2, package.GetChildAt(2)->GetOptionNum());

    package.Append(&package);
    // Appending a package to itself doubles the three entries once. A loop that rechecked the
    // growing list's size would keep finding new entries and not end.
    EXPECT_EQ((std::vector<int64_t>{1, 5, 6, 1, 5, 6}), Ids(&package));

    // The recorder must exist before the out-of-range call so that it catches the report.
    ScopedAssertRecorder asserts;
    // Six entries make 0 to 5 the valid indexes, so 6 is the first one past the end. The call
    // reports the failed condition once and returns null.
    EXPECT_EQ(nullptr, package.GetChildAt(6));
    ASSERT_EQ(1u, asserts.Count());
    EXPECT_EQ("0<=index && (unsigned int)index<mElemList.size()", asserts.Reported()[0]);
}

TEST_F(MenuRecordsTest, ChildMenusBuiltAroundAPackage)
{
    auto* package = new UElemPackagetData();
    package->Append(new UCmdItemData(1, false, nullptr, nullptr));
    UExpandItemData expand(2, package, nullptr);
    ASSERT_NE(nullptr, expand.GetChildPackage());
    // The same address shows that the package is adopted as the body of the new child menu, not
    // copied. The test therefore must not delete it.
    EXPECT_EQ(package, expand.GetChildPackage()->GetBodySpec());

    ScopedAssertRecorder asserts;
    // A null package is reported once, yet the child menu is still built. Its body stays null,
    // unlike that of a default-constructed menu, which gets an empty package.
    UExpandItemData empty(2, static_cast<UElemPackagetData*>(nullptr), nullptr);
    ASSERT_NE(nullptr, empty.GetChildPackage());
    EXPECT_EQ(nullptr, empty.GetChildPackage()->GetBodySpec());
    EXPECT_EQ(1, empty.GetChildPackage()->GetColumnNum());
    ASSERT_EQ(1u, asserts.Count());
    EXPECT_EQ("child", asserts.Reported()[0]);
}
