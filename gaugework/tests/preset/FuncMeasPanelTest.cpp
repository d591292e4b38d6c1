// The function-key measurement panel on the GUI's memory screen over the
// preset tests' definition graph, with a parent that answers the key being
// set and the page type and notes when it is told the bindings changed,
// and a measurement definition service (object 2478) that keeps its rows
// in memory: loading and saving, which ids a save touches, chains checked
// at refresh, binding through the tree, key changes, the key library's
// bound, the pages' study questions, and a stored chain shown again.

#include "DialogTestSupport.h"
#include "FakeMeasImgInterface.h"
#include "FormDump.h"
#include "PlainFormFactory.h"
#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UFuncMeasPanel.h"
#include "UFuncMeasPanel_UIBuilder.h"
#include "UFunctionMeasPageBase.h"
#include "UKeyAndFootMeasPresetPanel.h"
#include "UMeasDefIterators.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"
#include "UMeasPackageQuery.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UMeasStudyDBService.h"
#include "UMessage.h"
#include "UPageCtrl.h"
#include "UPanelCtrl.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// "My Pack" (10000010): study 10000020 ("My Study": "My Op*", Liver and
// the nested study 2101) for 2D, 2002 (Liver) for Doppler, none for M.
constexpr int kCustomPack = 10000010;
constexpr int kPanelCustomStudy = 10000020;
constexpr int kCustomOp = 10000030;
constexpr int kDopplerStudy = 2002;
constexpr int kNestedStudy = 2101; // Cortex 3106, Pelvis 3107
constexpr int kFkCortex = 3106;
constexpr int kFkLiver = 3001;
constexpr int kItem = 6001; // a measurement item, no operation
// Stored chains may name the standard package 1001 and its study 2001,
// which this program's options do not offer.
constexpr int kStdPack = 1001;
constexpr int kPanelStdStudy = 2001;
constexpr int kEmptyPack = 10000220; // "Other Pack": no studies
// The key the host reports as being set. MakePanel pairs it with function id 5 by default, which
// is why refreshing or picking in the tree acts on binding 5.
constexpr int kKeyId = 77;
constexpr int kFkPanelId = 0x7D00;

using FkRow = std::tuple<int, int, int, std::string>; // function id, level, id, name

// Flattens a pair into a tuple so that whole rows can be compared by value with EXPECT_EQ.
FkRow FkRowOf(const UMeasShortkeyPair& pair)
{
    return FkRow{pair.m_Data.nFuncId, pair.m_Data.nLevel, pair.m_Data.nMeasId, pair.m_Data.strName};
}

// Level is the position in the chain, with the package at level 0. Function 5 bound to My Op* is
// three pairs: level 0 holds 10000010, level 1 holds 10000020 and level 2 holds 10000030.
UMeasShortkeyPair Pair(int n_func, int n_level, int n_id, const char* sz_name = "")
{
    UMeasShortkeyPair pair;
    pair.m_Data.nFuncId = n_func;
    pair.m_Data.nLevel = n_level;
    pair.m_Data.nMeasId = n_id;
    pair.m_Data.strName = sz_name;
    return pair;
}

template <class T>
T* Payload(UMessage* p_msg)
{
    // LParam carries the address of the sender's object as an integer; widening it to pointer size
    // first keeps the cast well formed. Nothing checks T, so it has to match what the message is
    // defined to carry.
    return reinterpret_cast<T*>(static_cast<intptr_t>(p_msg->LParam));
}

// Object 2478 as far as the panel uses it: the rows in memory, matched by
// function id and level, and every id list it was asked to delete.
class MemoryKeyService : public UObject
{
public:
    MemoryKeyService() : UObject(nullptr, UFuncMeasPanel::kServiceId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Logged before the message is handled and whether or not it is known, so a test can check
        // both which messages came and in what order.
        vecMessages.push_back(p_msg->Message);
        if (p_msg->Message == UMeasStudyDBService::MSG_ASK_ALL_FUNC_KEYS)
        {
            auto* p_out = Payload<std::vector<UMeasShortkeyPair>>(p_msg);
            // The map is sorted by function id and then level, so a chain is handed out from its
            // package downwards, in whatever order its rows were stored.
            for (const auto& [key, row] : mapRows)
                p_out->push_back(Pair(std::get<0>(row), std::get<1>(row), std::get<2>(row),
                                      std::get<3>(row).c_str()));
        }
        else if (p_msg->Message == UMeasStudyDBService::MSG_SET_FUNC_KEYS)
        {
            // Replaces rows level by level and removes none. Writing levels 0 to 2 over a chain
            // that had 0 to 3 would leave the old level 3 behind, unless the id was deleted first.
            for (const UMeasShortkeyPair& pair : *Payload<std::vector<UMeasShortkeyPair>>(p_msg))
                mapRows[{pair.m_Data.nFuncId, pair.m_Data.nLevel}] = FkRowOf(pair);
        }
        else if (p_msg->Message == UMeasStudyDBService::MSG_DELETE_FUNC_KEYS)
        {
            const auto& vec_ids = *Payload<std::vector<int32_t>>(p_msg);
            // An empty list is recorded too, which lets a test tell a delete request with no ids
            // from no request at all.
            vecDeleted.push_back(vec_ids);
            // Deletes every level of a function id. Erasing invalidates the iterator, so the loop
            // goes on from the one erase returns.
            for (int32_t n_id : vec_ids)
                for (auto it = mapRows.begin(); it != mapRows.end();)
                    it = it->first.first == n_id ? mapRows.erase(it) : std::next(it);
        }
    }
    // Fills the rows directly, without a message, so preparing a test leaves vecMessages and
    // vecDeleted untouched.
    void Store(const std::vector<UMeasShortkeyPair>& vec_pairs)
    {
        for (const UMeasShortkeyPair& pair : vec_pairs)
            mapRows[{pair.m_Data.nFuncId, pair.m_Data.nLevel}] = FkRowOf(pair);
    }
    std::vector<FkRow> Rows() const
    {
        std::vector<FkRow> rows;
        for (const auto& entry : mapRows)
            rows.push_back(entry.second);
        return rows;
    }

    // Keyed by function id and level, so each level of a binding has at most one row.
    std::map<std::pair<int, int>, FkRow> mapRows;
    std::vector<int> vecMessages;
    std::vector<std::vector<int32_t>> vecDeleted;
};

// The panel's parent: the key being set (26472), the page type (26474),
// and how often it was told the bindings changed (26473).
class KeyPageHost : public UPanelCtrl
{
public:
    explicit KeyPageHost(UObject* p_parent) : UPanelCtrl(p_parent, 0x7CF0, 0, 0, 1200, 900) {}
    // The result is written into the request itself, so the panel has its answer when the call
    // returns. Requests with other numbers go on to the base class.
    void HandleChildRequest(UChildMessage* p_request) override
    {
        switch (p_request->Message)
        {
        case 26472: p_request->Result = nKeyId; break;
        case 26474: p_request->Result = nPageType; break;
        case 26473: ++nChanged; break;
        default: UPanelCtrl::HandleChildRequest(p_request); break;
        }
    }
    int nKeyId = kKeyId;
    // Handed back by the panel's GetFuncMeasPageType, so the value there shows that the host was
    // asked.
    int nPageType = 4;
    // Tests set this to zero just before the step they watch, so that earlier notices don't count.
    int nChanged = 0;
};

// Runs the panel against real definitions with a fake service, host and image interface. SetUp
// swaps the process-wide control factory and the panel's static view creator, and TearDown puts
// both back, so that later tests don't inherit them.
class FuncMeasPanelTest : public DialogTest
{
protected:
    // Lets the definition fixture be used as a member, since the test class already derives from
    // DialogTest. The empty TestBody makes it a concrete class, and Up and Down open its SetUp and
    // TearDown to the outer fixture.
    class Definitions : public meas_test::MeasDefFixture
    {
    public:
        void TestBody() override {}
        void Up() { SetUp(); }
        void Down() { TearDown(); }
        UMeasDefManagerEx* Load() { return Manager(); }
        // Run once for the suite, so the tests share the definitions made from these two scripts.
        static void MakeSuite() { MakeSuiteDefinitions({"preset/preset.sql", "preset/funckey.sql"}); }
        static void DropSuite() { DropSuiteDefinitions(); }
    };

    static void SetUpTestSuite() { Definitions::MakeSuite(); }
    static void TearDownTestSuite() { Definitions::DropSuite(); }

    void SetUp() override
    {
        DialogTest::SetUp();
        m_Defs.Up();
        ASSERT_NE(m_Defs.Load(), nullptr);
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        // The earlier factory and view creator are read before they are replaced, as TearDown
        // needs them. Both replacements have to be in place before MakePanel, whose Init builds
        // the form.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Widgets);
        m_pSavedCreator = UFuncMeasPanel::m_pViewCreator;
        UFuncMeasPanel::m_pViewCreator = &UFuncMeasPanel_UIBuilder::Create;
        // The host's image interface (the holder owns it).
        m_pImg = new meas_test::FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pHost = new KeyPageHost(&m_Main);
        m_pHost->Show();
    }
    void TearDown() override
    {
        // The host goes first, while the factory, view creator and definitions it was built with
        // are still in place. The panel was created as its child and is only set to null here, not
        // deleted separately.
        delete m_pHost;
        m_pHost = nullptr;
        m_pPanel = nullptr;
        UFuncMeasPanel::m_pViewCreator = m_pSavedCreator;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        // Registering null takes the fake away from the holder, which owns it, so m_pImg must not
        // be used after this.
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_Defs.Down();
        DialogTest::TearDown();
    }

    // The key library is set before Init. Stored bindings are not read here: a test that wants
    // them calls Load itself.
    UFuncMeasPanel* MakePanel(const std::vector<UFuncMeasPanel::KeyFunc>& vec_keys = {{kKeyId, 5}})
    {
        m_pPanel = new UFuncMeasPanel(m_pHost, kFkPanelId, 10, 10, 900, 600);
        m_pPanel->InitKeyFuncLibrary(vec_keys.data(), static_cast<int>(vec_keys.size()));
        m_pPanel->Init();
        return m_pPanel;
    }
    // Chooses by package id, not by position. The choice matters for later binding:
    // BindMeas2FuncId takes only the ids below the package and puts the chosen package in front of
    // them.
    void SelectPackage(int n_pack_id)
    {
        UComboBox* p_combo = m_pPanel->GetPackageCombo();
        for (int i = 0; i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == n_pack_id)
            {
                p_combo->SetCurSel(i);
                return;
            }
        // Marks the test as failed but does not stop it; the earlier selection stays.
        ADD_FAILURE() << "no package " << n_pack_id;
    }
    // In tab order: 2D, M, Doppler. A page of another class would come out as a null entry instead
    // of being dropped, so the indexes still match the tabs.
    std::vector<UFunctionMeasPageBase*> Pages() const
    {
        std::vector<UFunctionMeasPageBase*> pages;
        for (UAbstractPage* p_page : UMeasPresetPageTools::PagesOf(m_pPanel->GetPageCtrl()))
            pages.push_back(dynamic_cast<UFunctionMeasPageBase*>(p_page));
        return pages;
    }
    // Gives an empty list when the function id has no binding.
    std::vector<int> ChainIds(int n_func) const
    {
        UMeasFunc2Meas::Chain chain;
        std::vector<int> ids;
        if (m_pPanel->GetBindings().Get(n_func, chain))
            for (const UMeasShortkeyPair& pair : chain)
                ids.push_back(pair.m_Data.nMeasId);
        return ids;
    }
    // The chain of the package and the ids, as the service keeps it.
    static std::vector<UMeasShortkeyPair> StoredChain(int n_func, const std::vector<int>& vec_ids)
    {
        // The name "stored" differs from the real captions, so a row rewritten by a save can be
        // told from one left alone: My Op* after a save, "stored" before it.
        std::vector<UMeasShortkeyPair> pairs;
        for (size_t i = 0; i < vec_ids.size(); ++i)
            pairs.push_back(Pair(n_func, static_cast<int>(i), vec_ids[i], "stored"));
        return pairs;
    }

    // The installed factory pointer refers to this member. It stays valid throughout, because
    // TearDown removes the pointer before the members are destroyed.
    PlainFormFactory m_Widgets;
    Definitions m_Defs;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    MemoryKeyService m_Service;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    UMeasPresetPageTools::ViewCreator m_pSavedCreator = nullptr;
    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
    KeyPageHost* m_pHost = nullptr;
    UFuncMeasPanel* m_pPanel = nullptr;
};

TEST_F(FuncMeasPanelTest, TheFormHoldsTheChooserOfEveryPackageAndAPagePerImageKind)
{
    meas_test::FakeMeasImgInterface* p_img = m_pImg;
    // Set before the panel is made, because Init uses the exam mode to choose the package first
    // shown.
    p_img->examMode = UGUID("C0000000-0000-0000-0000-00000000000C");
    MakePanel();
    ASSERT_NE(m_pPanel->GetPageCtrl(), nullptr);
    ASSERT_NE(m_pPanel->GetPackageCombo(), nullptr);
    ASSERT_EQ(Pages().size(), 3u);
    UComboBox* p_combo = m_pPanel->GetPackageCombo();
    std::vector<std::pair<int, std::string>> expected;
    UMeasPackIterator it(0, false);
    while (it.Next())
        expected.emplace_back(it.Current()->GetNodeId(), it.Current()->GetCaption());
    std::vector<std::pair<int, std::string>> shown;
    for (int i = 0; i < p_combo->GetCount(); ++i)
        shown.emplace_back(static_cast<int>(p_combo->GetData(i)), p_combo->GetString(i));
    EXPECT_EQ(shown, expected);
    // The second half of this test selects index 2, which needs at least three entries.
    ASSERT_GE(shown.size(), 3u);
    const int n_default = UMeasPackageQuery(p_img->examMode).GetDefaultMeasPack(true);
    ASSERT_GE(p_combo->GetCurSel(), 0);
    EXPECT_EQ(p_combo->GetData(p_combo->GetCurSel()), n_default);
    // The default must not be the first entry, or it could not be told from the fallback checked
    // below.
    EXPECT_NE(p_combo->GetCurSel(), 0);

    // An exam mode without a package of its own: the first entry.
    p_img->examMode = UGUID("D0000000-0000-0000-0000-00000000000D");
    // Moves the selection off the first entry, so that finding 0 afterwards is the work of Init.
    // The unchanged count then shows that a second Init refills the list instead of adding to it.
    p_combo->SetCurSel(2);
    m_pPanel->Init();
    EXPECT_EQ(p_combo->GetCurSel(), 0);
    EXPECT_EQ(p_combo->GetCount(), static_cast<int>(expected.size()));
}

TEST_F(FuncMeasPanelTest, TheFormMatchesItsGoldenListingAndBuildsEachTreeOnItsPagesFirstConstruction)
{
    MakePanel();
    const std::vector<UFunctionMeasPageBase*> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    // The first tab is shown, and so built, as it is added.
    EXPECT_NE(pages[0]->GetTreePanel(), nullptr);
    EXPECT_EQ(pages[1]->GetTreePanel(), nullptr);
    EXPECT_EQ(pages[2]->GetTreePanel(), nullptr);
    // Activating the third page builds its tree and leaves the second without one. The listing
    // below is taken in this state, so changing which pages are visited changes the dump.
    ASSERT_TRUE(m_pPanel->GetPageCtrl()->SetActivePage(pages[2]));
    ASSERT_NE(pages[2]->GetTreePanel(), nullptr);
    EXPECT_EQ(pages[2]->GetTreePanel()->Parent(), static_cast<UObjectData*>(pages[2]));
    EXPECT_EQ(pages[1]->GetTreePanel(), nullptr);
    const std::string str_dump = form_dump::Dump(m_pPanel);
    const std::string str_golden = std::string(TEST_DATA_DIR) + "/uibuilder/UFuncMeasPanel.dump";
    form_dump::WriteWhenAsked(str_golden, str_dump);
    EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden));
}

TEST_F(FuncMeasPanelTest, LoadAndSaveRoundTripThroughTheService)
{
    m_Service.Store(StoredChain(5, {kCustomPack, kPanelCustomStudy, kCustomOp}));
    // Too short: no binding is made of it.
    m_Service.Store(StoredChain(8, {kCustomPack, kPanelCustomStudy}));
    MakePanel();
    m_pPanel->Load();
    std::vector<int> vec_bound;
    m_pPanel->GetAllFuncIds(vec_bound);
    EXPECT_EQ(vec_bound, (std::vector<int>{5}));
    EXPECT_EQ(ChainIds(5), (std::vector<int>{kCustomPack, kPanelCustomStudy, kCustomOp}));

    SelectPackage(kCustomPack);
    // Three ids plus the chosen package make a chain of four, hence the four rows expected for
    // function 9, at levels 0 to 3.
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(9, {kPanelCustomStudy, kNestedStudy, kFkCortex}));
    m_pPanel->Save({5, 9});
    EXPECT_EQ(m_Service.vecDeleted.back(), (std::vector<int32_t>{5, 9}));
    const std::vector<FkRow> rows = m_Service.Rows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const FkRow& r) { return std::get<0>(r) == 9; }), 4);
    EXPECT_EQ(std::get<3>(m_Service.mapRows[{9, 0}]), "My Pack");
    EXPECT_EQ(std::get<2>(m_Service.mapRows[{9, 3}]), kFkCortex);
    EXPECT_EQ(std::get<3>(m_Service.mapRows[{9, 3}]), "Cortex");

    // Another panel reads back what was kept.
    UMeasFunc2Meas::Chain first;
    ASSERT_TRUE(m_pPanel->GetBindings().Get(9, first));
    // Gets its own id under the same host. Load is called without Init, as reading the bindings
    // needs neither the form nor the key library.
    auto* p_other = new UFuncMeasPanel(m_pHost, kFkPanelId + 1, 10, 10, 900, 600);
    p_other->Load();
    UMeasFunc2Meas::Chain again;
    ASSERT_TRUE(p_other->GetBindings().Get(9, again));
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(FkRowOf(again[i]), FkRowOf(first[i])) << i;
    EXPECT_TRUE(p_other->GetBindings().IsBind(5));
    EXPECT_STREQ(p_other->GetItemName(9), m_pPanel->GetItemName(9));
    // The two rows of function 8 are still in the service, since the save named only 5 and 9, but
    // they were too short to become a binding, so there is no name.
    EXPECT_EQ(p_other->GetItemName(8), nullptr);
    // Deleted here, ahead of the host that is its parent; the fixture keeps track only of the
    // first panel.
    delete p_other;
}

TEST_F(FuncMeasPanelTest, SavingAnEmptySetSendsAnEmptyIdListAndStoresNothing)
{
    m_Service.Store(StoredChain(5, {kCustomPack, kPanelCustomStudy, kCustomOp}));
    MakePanel();
    m_pPanel->Load();
    SelectPackage(kCustomPack);
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(9, {kPanelCustomStudy, kCustomOp}));
    const std::vector<FkRow> before = m_Service.Rows();
    // Forgets the messages of Load, so that the list below holds those of the save alone.
    m_Service.vecMessages.clear();
    // Function 9 is bound in memory but not named, so it isn't written. Both messages still go
    // out, the delete before the set.
    m_pPanel->Save({});
    EXPECT_EQ(m_Service.vecMessages, (std::vector<int>{UMeasStudyDBService::MSG_DELETE_FUNC_KEYS,
                                                       UMeasStudyDBService::MSG_SET_FUNC_KEYS}));
    ASSERT_EQ(m_Service.vecDeleted.size(), 1u);
    EXPECT_TRUE(m_Service.vecDeleted[0].empty());
    EXPECT_EQ(m_Service.Rows(), before);
}

TEST_F(FuncMeasPanelTest, IdsOutsideTheSavedSetAreNeitherWrittenNorDeleted)
{
    m_Service.Store(StoredChain(5, {kCustomPack, kPanelCustomStudy, kCustomOp}));
    m_Service.Store(StoredChain(6, {kStdPack, kPanelStdStudy, kFkLiver}));
    MakePanel();
    m_pPanel->Load();
    SelectPackage(kCustomPack);
    // Both rebound in memory; only 5 is saved.
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(6, {kPanelCustomStudy, kNestedStudy, kFkCortex}));
    m_pPanel->Save({5});
    EXPECT_EQ(m_Service.vecDeleted.back(), (std::vector<int32_t>{5}));
    std::vector<FkRow> rows6;
    std::vector<FkRow> rows5;
    // Rows of any id other than 6 land in rows5, so a stray row would make that comparison fail as
    // well.
    for (const FkRow& r : m_Service.Rows())
        (std::get<0>(r) == 6 ? rows6 : rows5).push_back(r);
    // Function 6 keeps its old package and the name "stored" although memory now holds another
    // chain for it; function 5 has the real captions because it was written anew.
    EXPECT_EQ(rows6, (std::vector<FkRow>{{6, 0, kStdPack, "stored"}, {6, 1, kPanelStdStudy, "stored"},
                                       {6, 2, kFkLiver, "stored"}}));
    EXPECT_EQ(rows5, (std::vector<FkRow>{{5, 0, kCustomPack, "My Pack"}, {5, 1, kPanelCustomStudy, "My Study"},
                                       {5, 2, kCustomOp, "My Op*"}}));
}

TEST_F(FuncMeasPanelTest, AChainOfPackageAndStudyIsRemovedAtRefreshAndTheParentIsTold)
{
    MakePanel();
    SelectPackage(kCustomPack);
    // Binding accepts a chain that stops at the study: here 10000010 and 10000020, with no
    // operation. It is the refresh that checks and removes it.
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy}));
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(6, {kPanelCustomStudy}));
    m_pHost->nChanged = 0;
    // The host reports key 77, the library turns that into function 5, and so 5 is checked while
    // the equally short chain of 6 is left.
    m_pPanel->RefreshPage();
    EXPECT_FALSE(m_pPanel->GetBindings().IsBind(5));
    // Only the current key's binding is looked at.
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(6));
    EXPECT_EQ(m_pHost->nChanged, 1);
    // A valid chain stays, and nobody is told.
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    // The count stays at 1 over both the new binding and this refresh, so a direct call to
    // BindMeas2FuncId doesn't notify the host either.
    m_pPanel->RefreshPage();
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(5));
    EXPECT_EQ(m_pHost->nChanged, 1);
}

TEST_F(FuncMeasPanelTest, AChainThroughAnItemFailsAndKeepsTheEarlierBinding)
{
    MakePanel();
    SelectPackage(kCustomPack);
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    m_Asserts.Clear();
    // Item 6001 is not an operation, so the chain is refused as a whole, with one assertion whose
    // recorded text is "false". The earlier chain has to survive this.
    EXPECT_FALSE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kFkLiver, kItem}));
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"false"});
    m_Asserts.Clear();
    EXPECT_EQ(ChainIds(5), (std::vector<int>{kCustomPack, kPanelCustomStudy, kCustomOp}));
    // The general root operation is allowed.
    EXPECT_TRUE(m_pPanel->BindMeas2FuncId(7, {101}));
    EXPECT_EQ(ChainIds(7), (std::vector<int>{kCustomPack, 101}));
    // Without a package there is nothing to bind to.
    m_pPanel->GetPackageCombo()->Clear();
    EXPECT_FALSE(m_pPanel->BindMeas2FuncId(8, {kPanelCustomStudy, kCustomOp}));
    EXPECT_FALSE(m_pPanel->GetBindings().IsBind(8));
}

TEST_F(FuncMeasPanelTest, AKeyMovingToAnotherFunctionIdDropsTheOldBindingOnlyWhenTheNewIdHasNone)
{
    MakePanel();
    SelectPackage(kCustomPack);
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    // The same id on both sides is no change, and the binding must not be dropped.
    m_pPanel->OnKey2FuncIdChanged(5, 5);
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(5));
    // The binding of 5 is discarded, not carried over: 6 had none before and has none afterwards.
    m_pPanel->OnKey2FuncIdChanged(5, 6);
    EXPECT_FALSE(m_pPanel->GetBindings().IsBind(5));
    EXPECT_FALSE(m_pPanel->GetBindings().IsBind(6));

    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(6, {kPanelCustomStudy, kFkLiver}));
    // Now 6 has a chain of its own, so nothing is dropped and both bindings remain.
    m_pPanel->OnKey2FuncIdChanged(5, 6);
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(5));
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(6));
    std::map<int, std::string> map_names;
    m_pPanel->GetAllFuncIds(map_names);
    EXPECT_EQ(map_names.size(), 2u);
    EXPECT_EQ(map_names[6], m_pPanel->GetItemName(6));
}

// Fifty pairs are offered, running from key 100 with function 500 to key 149 with function 549.
// With room for 42, the last one kept is key 141 with function 541.
TEST_F(FuncMeasPanelTest, TheKeyLibraryTakesTheFirstFortyTwoPairs)
{
    std::vector<UFuncMeasPanel::KeyFunc> vec_keys;
    for (int i = 0; i < 50; ++i)
        vec_keys.emplace_back(100 + i, 500 + i);
    MakePanel(vec_keys);
    const auto& library = m_pPanel->GetKeyFuncLibrary();
    for (int i = 0; i < UFuncMeasPanel::kKeyFuncCount; ++i)
        EXPECT_EQ(library[static_cast<size_t>(i)], vec_keys[static_cast<size_t>(i)]) << i;
    SelectPackage(kCustomPack);
    // Key 141, the 42nd, has its function id; key 142 none.
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(541, {kPanelCustomStudy}));
    m_pHost->nKeyId = 141;
    m_pPanel->RefreshPage();
    EXPECT_FALSE(m_pPanel->GetBindings().IsBind(541));
    m_Asserts.Clear();
    m_pHost->nKeyId = 142;
    m_pPanel->RefreshPage();
    // Key 142 was cut off, so the lookup ends in this assertion. The text is compared exactly,
    // spelling included.
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"There is no avaliable FuncId for the KeyId"});
    m_Asserts.Clear();
    EXPECT_EQ(m_pPanel->GetFuncMeasPageType(), 4);
}

TEST_F(FuncMeasPanelTest, EachPageIsAnsweredTheStudyOfItsImageKindAndAForeignWidgetThe2DOne)
{
    MakePanel();
    SelectPackage(kCustomPack);
    const std::vector<UFunctionMeasPageBase*> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), kPanelCustomStudy);
    // My Pack has no study for M, and the answer for that is -1, not the 2D study.
    EXPECT_EQ(pages[1]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), -1);
    EXPECT_EQ(pages[2]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), kDopplerStudy);
    // A child of the panel that is not one of its pages. It is a local object, so it is gone
    // before TearDown deletes the host and the panel.
    UPanelCtrl foreign(m_pPanel, 0x7D40, 0, 0, 10, 10);
    EXPECT_EQ(foreign.RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), kPanelCustomStudy);
    // A package without studies, and none at all.
    SelectPackage(kEmptyPack);
    EXPECT_EQ(pages[0]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), -1);
    EXPECT_EQ(pages[2]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), -1);
    SelectPackage(kCustomPack);
    m_pPanel->GetPackageCombo()->Clear();
    EXPECT_EQ(pages[0]->RequestToParent(MSG_PRESET_GET_VIEW_TYPE, 0, 0), -1);
}

TEST_F(FuncMeasPanelTest, PickingANodeInTheTreeBindsItsChainAndTellsTheParent)
{
    MakePanel();
    SelectPackage(kCustomPack);
    m_pPanel->Appear(true);
    UFunctionMeasPageBase* p_page = Pages()[0];
    ASSERT_NE(p_page->GetTreePanel(), nullptr);
    UTreeView* p_tree = p_page->GetTreePanel()->GetTreeView();
    ASSERT_NE(p_tree->GetRoot(), nullptr);
    EXPECT_EQ(UMeasPresetTreeStyle::IdOf(p_tree->GetRoot()), kPanelCustomStudy);
    // Opens the tree along the ids from the root and leaves the last one, Cortex, as the current
    // node; the notice sent below depends on that selection.
    p_page->ExpandNode({kPanelCustomStudy, kNestedStudy, kFkCortex});
    ASSERT_NE(p_tree->GetCurSel(), nullptr);
    ASSERT_EQ(UMeasPresetTreeStyle::IdOf(p_tree->GetCurSel()), kFkCortex);
    m_pHost->nChanged = 0;
    // Only the notice is sent by hand, since the node is already current. The binding is checked
    // after the tree panel has handled one more, zeroed message.
    p_tree->MailToParent(UTreeView::MSG_NODE_SELECTED, 0);
    UMessage idle{};
    p_page->GetTreePanel()->HandleMessage(&idle);
    // The chosen package followed by the path from the tree's root to the node, four ids in all.
    EXPECT_EQ(ChainIds(5), (std::vector<int>{kCustomPack, kPanelCustomStudy, kNestedStudy, kFkCortex}));
    EXPECT_EQ(m_pHost->nChanged, 1);
}

TEST_F(FuncMeasPanelTest, ABoundChainSelectsItsPackageAndPageAndOpensTheTreeAlongIt)
{
    MakePanel();
    SelectPackage(kCustomPack);
    ASSERT_TRUE(m_pPanel->BindMeas2FuncId(5, {kDopplerStudy, kFkLiver}));
    // Moves away from the bound package while the 2D page is still active, so that the package and
    // the page both have to change when the binding is shown.
    SelectPackage(kEmptyPack);
    ASSERT_EQ(m_pPanel->GetPageCtrl()->GetActivePage(), Pages()[0]);
    // Shown through the publication that asks for a refresh.
    UMessage refresh{};
    refresh.Message = UFuncMeasPanel::kMsgRefresh;
    // Calls the handler directly. The refresh takes the first id of the chain for the chooser,
    // 2002 to find the Doppler page, and the rest to open its tree.
    m_pPanel->HandleSyncMessage(&refresh);
    UComboBox* p_combo = m_pPanel->GetPackageCombo();
    EXPECT_EQ(p_combo->GetData(p_combo->GetCurSel()), kCustomPack);
    UFunctionMeasPageBase* p_doppler = Pages()[2];
    EXPECT_EQ(m_pPanel->GetPageCtrl()->GetActivePage(), p_doppler);
    ASSERT_NE(p_doppler->GetTreePanel(), nullptr);
    UTreeView* p_tree = p_doppler->GetTreePanel()->GetTreeView();
    ASSERT_NE(p_tree->GetRoot(), nullptr);
    EXPECT_EQ(UMeasPresetTreeStyle::IdOf(p_tree->GetRoot()), kDopplerStudy);
    ASSERT_NE(p_tree->GetCurSel(), nullptr);
    EXPECT_EQ(UMeasPresetTreeStyle::IdOf(p_tree->GetCurSel()), kFkLiver);
    // Showing the chain must not cost it: package, study and operation are enough to pass the
    // check made at refresh.
    EXPECT_TRUE(m_pPanel->GetBindings().IsBind(5));
}

TEST_F(FuncMeasPanelTest, WithoutItsFormThePanelHasNothingToWorkOn)
{
    // Has to be cleared before MakePanel, or Init would build the form. TearDown restores the
    // creator that was there before SetUp.
    UFuncMeasPanel::m_pViewCreator = nullptr;
    MakePanel();
    EXPECT_EQ(m_pPanel->GetPageCtrl(), nullptr);
    EXPECT_EQ(m_pPanel->GetPackageCombo(), nullptr);
    // With no page control or chooser, these calls have to return quietly, and the binding below
    // has to fail with a plain false; the empty list at the end shows that no assertion was raised
    // on the way.
    m_pPanel->RefreshPage();
    m_pPanel->Appear(true);
    m_pPanel->Appear(false);
    EXPECT_FALSE(m_pPanel->BindMeas2FuncId(5, {kPanelCustomStudy, kCustomOp}));
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
}
} // namespace
