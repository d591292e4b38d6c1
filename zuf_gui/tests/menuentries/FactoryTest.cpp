// The element creators registered at start-up (one line per data kind),
// the item factory, the system menu factory and the spec-name factory.
#include "MenuEntryTestSupport.h"

#include "FakeParamOwner.h"
#include "UCmdSelectableItemData.h"
#include "UExpandCmdSelectableItemData.h"
#include "UMenuFactory.h"
#include "UMenuCmdSelectableItem.h"
#include "UMenuItemFactory.h"
#include "UMenuParamItem.h"
#include "USingleSelectedMenu.h"
#include "UMenuPopupItemData.h"
#include "UMenuSelectableTitleData.h"
#include "UOnOffItemData.h"
#include "UParamItemData.h"
#include "USelectableParamItemData.h"
#include "USeparatorData.h"
#include "UShareFuncItemData.h"
#include "USingleSelectedData.h"
#include "UStaticItemData.h"
#include "USysMenuFactory.h"
#include "USystemMenu.h"
#include "ZufGuiInit.h"

#include <functional>
#include <memory>

namespace
{
// Checks how three factories turn data or names into menu objects, and what they return and report
// when they cannot. The element test runs a table of data kinds through the registered creators
// and compares class, parent, id and caption. The system menu test registers two plain functions
// under one key and reads from a global record which one was called and with what. The factories
// are singletons, so SetUp() and TearDown() reset the system menu factory around each test.
UGraphObject* FactoryNoted(UCascadingMenuData*, UObject* parent, short x, short y, short w, short h,
                           MenuResUserInfo*, bool);
// Records nothing on purpose: if it ever replaced FactoryNoted under key 0, the record's parent
// would stay null and the test would fail.
UGraphObject* FactoryOther(UCascadingMenuData*, UObject*, short, short, short, short, MenuResUserInfo*, bool)
{
    return nullptr;
}

// The arguments FactoryNoted last received. A plain function pointer carries no state of its own,
// so they have to go into a global.
struct FactoryCall
{
    UObject* parent;
    short x, y, w, h;
};
FactoryCall g_FactoryCall{};

UGraphObject* FactoryNoted(UCascadingMenuData*, UObject* parent, short x, short y, short w, short h,
                           MenuResUserInfo*, bool)
{
    g_FactoryCall = {parent, x, y, w, h};
    // Create() hands this null on to its caller, so a registered function that returns null does
    // not lead to the default menu.
    return nullptr;
}
} // namespace

class FactoryTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        // These two sizes are the fallback for the system menu: the width when the data gives none
        // above 0, the height in every case tested here.
        m_Keys.Set("MenuAreaWidth", "220");
        m_Keys.Set("MenuAreaHeight", "300");
        // The start-up's creators in place of the tests' own, for the scope.
        ZufGuiInit init(nullptr);
        init.InitMenuManager();
        // A key keeps the first function it is given, so one left over under key 0 would keep
        // FactoryNoted from being registered.
        USysMenuFactory::Instance()->ResetForTesting();
    }
    void TearDown() override
    {
        USysMenuFactory::Instance()->ResetForTesting();
        MenuEntryTest::TearDown();
    }
};

// One line per kind: the element class the start-up's creator builds and
// the values it hands over.
TEST_F(FactoryTest, EveryKindThroughTheStartUpCreators)
{
    MakeOwner(0x1000710, 0x1000711, 0x1000712, 1)->m_Values = {0, 1};
    MenuTestParamToStr text("t");
    // The rows that get their caption from the function show "N" and the id, as in "N22" for 22.
    // Id 26 is left out because that entry draws on the library functions 301 and 302, and 27
    // brings its own caption "Half".
    for (int64_t id : {21, 22, 23, 24, 25, 27, 28})
        OwnedRow(id, ("N" + std::to_string(id)).c_str());
    m_Lib.Add(301, ScopedMenuFuncLibrary::CmdFunc, "First");
    m_Lib.Add(302, ScopedMenuFuncLibrary::CmdFunc, "Second");
    // Static arrays need no capture, which is why the kind 11 lambda can use funcs although it
    // captures only this.
    static const int32_t funcs[] = {301, 302};
    static const int32_t values[] = {0, 1};
    // make is a function so that each data object is built only when its row runs. An item id of
    // -1 belongs to the kinds whose data is given no id, and an empty caption means that the
    // caption is not compared.
    struct Case
    {
        int kind;
        std::function<UCtrlData*()> make;
        const char* className;
        int64_t itemId;
        const char* caption;
    };
    const Case cases[] = {
        {5, [] { auto* d = new UStaticItemData(); d->SetName("Label"); return d; }, "UMenuStaticItem", -1, "Label"},
        {6, [this] { return new UCmdItemData(21, false, nullptr, &m_Del); }, "UMenuCmdItem", 21, "N21"},
        {7, [&] { auto* d = new UParamItemData(22, &text, &m_Del); d->SetIsChildOfTitle(true); return d; },
         "UMenuParamItem", 22, "N22"},
        {8, [&] { return new UOnOffItemData(23, &text, &m_Del); }, "UOnOffMenuItem", 23, "N23"},
        {9,
         [&] {
             // The constructor takes just a name here, and the id, text and delegate follow
             // through setters. The entry's caption is still the function's "N24", not "sel".
             auto* d = new USelectableParamItemData("sel");
             d->SetItemId(24);
             d->SetParamToStr(&text);
             d->SetFuncDel(&m_Del);
             return d;
         },
         "UMenuSelectableParamItem", 24, "N24"},
        {10, [&] { return new USingleSelectedData(25, &text, values, nullptr, 2, &m_Del); }, "USingleSelectedMenu", 25,
         ""},
        {11,
         [this] {
             // The 1 passed as alignment comes back from GetListTextAlign(), and selection 1 picks
             // the second function, 302, whose text is "Second".
             auto* d = new UCmdSelectableItemData(funcs, 2, "Pick", 26, nullptr, LayoutHAlign(1));
             d->SetFuncDel(&m_Del);
             d->SetCurSel(1);
             return d;
         },
         "UMenuCmdSelectableItem", 26, "Pick"},
        {14, [] { return new USeparatorData(); }, "UMenuSeparator", -1, ""},
        {15, [this] { return new UShareFuncItemData(27, "Half", 2, &m_Del); }, "UMenuShareFuncItem", 27, "Half"},
        {16, [this]() -> UCtrlData* { return Data(Entries({1, 2}))->Clone(); }, "UCascadingMenu", -1, ""},
        {17,
         [this] {
             auto* d = new UMenuPopupItemData("More");
             d->SetChildPackage(Entries({3}));
             return d;
         },
         "UMenuPopupItem", -1, "More"},
        {18,
         [this] {
             auto* d = new UMenuSelectableTitleData("Mode");
             d->SetChildPackage(Entries({4}));
             return d;
         },
         "UMenuSelectableTitle", -1, "Mode"},
        {13, [this]() -> UCtrlData* { auto* d = new UTitleData("Head"); d->ResetNaviItems(Entries({5})); return d; }, "UMenuTitle",
         -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // The data is deleted at the end of each round; for kind 16 that is the clone, not the
        // object Data() returned.
        std::unique_ptr<UCtrlData> data(c.make());
        // The later checks choose their casts by kind, so a wrong type ends the test before any of
        // them runs.
        ASSERT_EQ(c.kind, data->GetType());
        // The cast gives null for the cascading menu and the title, kinds 16 and 13, and that
        // result selects the route by which the element is created.
        auto* elemData = dynamic_cast<UElemData*>(data.get());
        // The flag has to be set before creation, because the creator copies it from the data to
        // the element.
        if (elemData != nullptr)
            elemData->SetNeedtoRemainSpace(true);
        // Element data goes through the item factory, menus and titles
        // through their creators.
        UMenuElement* element =
            elemData != nullptr ? UMenuItemFactory::Instance()->CreateItem(m_pParent, elemData)
                                : UMenuCreatorManager::Instance()->GetCreator(c.kind)->CreateElem(m_pParent, data.get());
        ASSERT_NE(nullptr, element);
        EXPECT_STREQ(c.className, element->GetClassName());
        EXPECT_EQ(m_pParent, element->Parent());
        EXPECT_EQ(c.itemId, element->GetItemId());
        // Elements that are not widgets, and rows with an empty caption, skip this check without a
        // failure.
        if (auto* widget = dynamic_cast<UWidget*>(element); widget != nullptr && c.caption[0] != '\0')
        {
            EXPECT_STREQ(c.caption, widget->GetCaption());
        }
        if (elemData != nullptr)
        {
            EXPECT_TRUE(element->GetNeedtoRemainSpace()) << "the data's keep-space flag";
        }
        if (c.kind == 7)
        {
            EXPECT_TRUE(dynamic_cast<UMenuParamItem*>(element)->GetIsChildOfTitle());
        }
        if (c.kind == 11)
        {
            auto* cmd = dynamic_cast<UMenuCmdSelectableItem*>(element);
            EXPECT_EQ(1, cmd->GetCurIndex());
            EXPECT_STREQ("Second", cmd->GetSelectionText().CStr());
            EXPECT_EQ(1, cmd->GetListTextAlign());
        }
        if (c.kind == 10)
        {
            EXPECT_EQ(2u, dynamic_cast<USingleSelectedMenu*>(element)->GetCells().size());
        }
        // The element goes first and its data after it, at the end of the round, so no element
        // outlives the data it was built from. It also leaves the shared parent before the next
        // row adds its own.
        delete element;
    }
}

// Kinds without a creator (the package, the expandable selectable command)
// give null after the registry's report.
TEST_F(FactoryTest, KindsWithoutCreator)
{
    static const int32_t funcs[] = {301};
    UExpandCmdSelectableItemData data(funcs, 1, Entries({1}), "X", 30, nullptr, LayoutHAlign(0));
    EXPECT_EQ(12, data.GetType());
    EXPECT_EQ(nullptr, UMenuItemFactory::Instance()->CreateItem(m_pParent, &data));
    // The registry's check fails with the text "0". Exactly one report is expected for the one
    // look-up of kind 12.
    EXPECT_EQ(std::vector<std::string>{"0"}, Checks());
    EXPECT_EQ(nullptr, UMenuItemFactory::Instance()->CreateItem(m_pParent, nullptr));
}

// The system menu factory: a key keeps its first function; the width comes
// from the data unless 0 or less; null data is reported and gives null.
TEST_F(FactoryTest, SystemMenuFactory)
{
    USysMenuFactory* factory = USysMenuFactory::Instance();
    // Both functions are offered for key 0 in this order; the second call must leave the first
    // function in place.
    factory->SetMenuCreatorEx(&FactoryNoted, 0);
    factory->SetMenuCreatorEx(&FactoryOther, 0);
    struct Case
    {
        int areaWidth;
        short width;
    };
    // 0 and -5 both fall back to the 220 of MenuAreaWidth, while 300 is taken from the data as it
    // stands.
    for (const Case& c : {Case{0, 220}, Case{300, 300}, Case{-5, 220}})
    {
        UCascadingMenuData* data = Data(Entries({1}));
        data->SetMenuAreaWidth(c.areaWidth);
        // Cleared in each round, so that values from the round before cannot satisfy the checks.
        g_FactoryCall = {};
        EXPECT_EQ(nullptr, factory->Create(m_pParent, data, nullptr, 7, 9, true, 0));
        EXPECT_EQ(m_pParent, g_FactoryCall.parent) << "the first function of key 0";
        EXPECT_EQ(c.width, g_FactoryCall.w);
        EXPECT_EQ(300, g_FactoryCall.h);
        EXPECT_EQ(7, g_FactoryCall.x);
        EXPECT_EQ(9, g_FactoryCall.y);
    }
    // Another key has no function: the default builds the system menu.
    UGraphObject* menu = factory->Create(m_pParent, Data(Entries({1, 2})), nullptr, 5, 6, true, 3);
    // A null or different object ends the test here, before the lines below use the pointer.
    ASSERT_NE(nullptr, dynamic_cast<USystemMenu*>(menu));
    EXPECT_EQ(0x1001029, menu->GetId());
    EXPECT_FALSE(menu->IsFocusEnabled());
    // This data sets no width, so the menu gets the 220 from the key.
    EXPECT_EQ(220, menu->GetWidth());
    EXPECT_EQ(300, menu->GetHeight());
    // The x of 5 passed to Create() is relative to the parent, so the parent's own position is
    // subtracted before comparing.
    EXPECT_EQ(5, menu->GetPosi()->GetX() - m_pParent->GetPosi()->GetX());
    delete menu;
    // Key 3 has no function of its own, so this null reaches the factory's own handling and not
    // FactoryNoted.
    EXPECT_EQ(nullptr, factory->Create(m_pParent, nullptr, nullptr, 0, 0, true, 3));
    EXPECT_EQ(std::vector<std::string>{"p_data"}, Checks());
}

// The spec-name factory: no name is registered, so every look-up is null;
// a null or empty name is reported.
TEST_F(FactoryTest, SpecNameFactory)
{
    EXPECT_EQ(nullptr, UMenuFactory::Instance()->Create("UMenuCmdItemSpec", nullptr));
    // An unknown but well-formed name gives null silently. That separates it from the two calls
    // below, which also return null but are reported.
    EXPECT_TRUE(Checks().empty());
    EXPECT_EQ(nullptr, UMenuFactory::Instance()->Create("", nullptr));
    EXPECT_EQ(nullptr, UMenuFactory::Instance()->Create(nullptr, nullptr));
    // The empty name fails the length test and the null one fails the pointer test before strlen
    // is reached; both leave the same text.
    EXPECT_EQ((std::vector<std::string>{"type && 0<strlen(type)", "type && 0<strlen(type)"}), Checks());
}
