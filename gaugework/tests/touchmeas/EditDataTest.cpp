// The measurement page edit data: adds, moves and deletes applied to the
// preset and to the spec tree, their refusals and messages, the insert
// position, the published ids, commit and roll-back against the preset
// read back from the file, the edit's messages and fixed id, and the add
// panel's region, operation-type and study listing.

#include "EditDataScene.h"

#include "UCurProgressParam.h"
#include "UMeasConfig.h"
#include "UMeasZuvavirAccessor.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchPadPresetGroupInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace editdata_test
{
namespace
{
using Prompt = meas_test::ScopedRecordingPrompts::Prompt;

// The ids at which single tests put an IdRecorder to see what the edit data sends there. A test
// creates only the recorders it checks.
constexpr int kIdMeasManager = 2471, kIdLayer = 2469, kIdUiCentre = 0x1000002, kIdBuilder = 2484;

// Only the named packages are licensed.
class LicensedPackages : public UMeasZuvavirAccessor
{
public:
    explicit LicensedPackages(std::set<std::string> names) : m_Names(std::move(names)) {}
    // The question comes as a package number while the set holds names, so each name is turned
    // into its number first. A number that matches none of them is unlicensed, and an empty set
    // licenses nothing.
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        for (const std::string& str_name : m_Names)
            if (UMeasConfig::GetPackNumber(str_name.c_str()) == n_number)
                return true;
        return false;
    }

private:
    std::set<std::string> m_Names;
};

// Adds to the scene a snapshot of the stored page, a recorder for the five published notices and
// short ways to save, to ask and to read notices. Refusal tests compare against the snapshot and
// an empty recorder.
class EditDataTest : public EditDataScene
{
protected:
    void SetUp() override
    {
        // The scene comes first, since the snapshot needs the started preset service. The recorder
        // is made last, so that a test begins with an empty list of its own.
        EditDataScene::SetUp();
        before = StoredChildren(kPage);
        published = std::make_unique<PublishRecorder>(std::initializer_list<int>{
            UTouchpadMeasSaveSpecManager::MSG_ADDED, UTouchpadMeasSaveSpecManager::MSG_DELETED,
            UTouchpadMeasSaveSpecManager::MSG_MOVED, UTouchpadMeasSaveSpecManager::MSG_REGION,
            UTouchpadMeasSaveSpecManager::MSG_OP_TYPE});
    }
    void TearDown() override
    {
        published.reset();
        // Runs whether or not the test registered a licence accessor, so that one test's licences
        // do not reach the next.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        EditDataScene::TearDown();
    }
    // The stored preset after the edit data's own save.
    Ids CommittedChildren(int32_t n_study)
    {
        // The save goes through the edit data and not through the scene's MSG_SAVE_PRESETS. The
        // reload then replaces the definitions in memory, so the answer is what the file holds.
        data->UpdateToPreset();
        Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
        return StoredChildren(n_study);
    }
    // Picks one kind of notice in order of arrival. wParam is read as 16 unsigned bits: for 181005
    // that is 181005 - 2 * 65536 = 49933, where a signed reading would give -15603. The whole id
    // travels in lParam.
    std::vector<std::pair<int, long long>> Publications(int n_msg) const
    {
        std::vector<std::pair<int, long long>> out;
        for (const PublishRecorder::Received& p : published->m_Received)
            if (p.message == n_msg)
                out.emplace_back(static_cast<uint16_t>(p.wParam), p.lParam);
        return out;
    }
    // Hands the message straight to the edit data and returns its Result. The message starts
    // zeroed, so a request that sets no answer gives 0. Pointers travel in l_param as integers.
    long long Ask(int n_msg, short w_param, long long l_param = 0)
    {
        UMessage msg{};
        msg.Message = n_msg;
        msg.WParam = w_param;
        msg.LParam = l_param;
        data->HandleSyncMessage(&msg);
        return msg.Result;
    }

    Ids before;
    std::unique_ptr<PublishRecorder> published;
};

TEST_F(EditDataTest, TheEditedPageShowsTheStudyAsStored)
{
    // The store holds six children and the page shows five: 10000050 has no menu item registered
    // by the scene and is absent from the spec. Positions in the two lists therefore differ from
    // the third place on.
    ASSERT_EQ(before, (Ids{kMyOp, kLiver, 10000050, kLenB, kSub, kLV}));
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    EXPECT_EQ(data->GetLevelId(), S(kPage));
    ASSERT_NE(data->GetAddPanelSpec(), nullptr);
    EXPECT_EQ(data->GetAddPanelSpec()->GetMeasId(), kTop);
    // Region 1 is what the scene's RegionPreset names; filter 2 is where the operation types
    // start.
    EXPECT_EQ(data->GetAddPanelSpec()->GetAppRegion(), 1);
    EXPECT_EQ(data->GetAddPanelSpec()->GetOpTypeFilter(), 2);
    EXPECT_FALSE(data->GetAddPanelSpec()->IsShowAll());
    EXPECT_TRUE(asserts->Reported().empty());
}

TEST_F(EditDataTest, RefusedAddsChangeNothing)
{
    struct Case
    {
        const char* szWhy;
        int32_t nStudy;
        int32_t nMeas;
        std::vector<Prompt> prompts;
    };
    // The first three refusals are silent; the last two tell the user why. The histogram is
    // refused only because of the sub-study: the next test adds the same one to the page.
    const std::vector<Case> cases = {
        {"no such study", 999, kTwoLen, {}},
        {"not a study", kLiver, kTwoLen, {}},
        {"already a child", kPage, kLenB, {}},
        {"standard LV study", kLV, kTwoLen, {{"message", "Item cannot be add to standard LV study", "Warning"}}},
        {"histogram in a sub-study", kSub, kHist, {{"message", "HistoGram Or Profile Can Not Be Child Of Study", "Warning"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        prompts.Clear();
        // A marker text: a refused add must leave the caller's string alone, and an empty string
        // could not show that it had been overwritten.
        std::string str_new = "caller's";
        EXPECT_FALSE(data->AddFromPanel(S(c.nStudy), S(c.nMeas), str_new));
        EXPECT_EQ(str_new, "caller's");
        EXPECT_EQ(prompts.Prompts(), c.prompts);
    }
    // Checked once after all the cases, so a single refusal that touched the spec, the store or
    // the notices would show here.
    EXPECT_FALSE(data->IsModified());
    EXPECT_TRUE(published->m_Received.empty());
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    EXPECT_EQ(StoredChildren(kPage), before);
}

TEST_F(EditDataTest, AddsKeepOrGetTheirIdsAndReachTheStoredPreset)
{
    // A calculation goes in as it is: the caller's text stays.
    std::string str_same = "caller's";
    // The arguments are the study first, then the measurement. Success with the text untouched
    // means that the item went in under the id that was asked for.
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kRatio), str_same));
    EXPECT_EQ(str_same, "caller's");
    // A standard measurement goes in as an editable copy with an id of its
    // own, above 65535: the notice's wParam keeps the low 16 bits.
    std::string str_copy;
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kTwoLen), str_copy));
    ASSERT_FALSE(str_copy.empty());
    const int32_t n_copy = std::stoi(str_copy);
    EXPECT_NE(n_copy, kTwoLen);
    EXPECT_GT(n_copy, 65535);
    // A histogram may stand on the package's own level.
    std::string str_hist;
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kHist), str_hist));
    // The histogram may go in under its own id or a new one; an empty text stands for its own. The
    // checks below work with either.
    const int32_t n_hist = str_hist.empty() ? kHist : std::stoi(str_hist);
    EXPECT_TRUE(prompts.Prompts().empty());

    // wParam carries the id that was asked for and lParam the id that went in, so the copy shows
    // as 49933 with its new number.
    EXPECT_EQ(Publications(UTouchpadMeasSaveSpecManager::MSG_ADDED),
              (std::vector<std::pair<int, long long>>{
                  {kRatio, kRatio}, {kTwoLen & 0xFFFF, n_copy}, {kHist & 0xFFFF, n_hist}}));
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV, kRatio, n_copy, n_hist}));
    // An added copy is marked 3; an op moved within its study is marked 2 in the move test below.
    EXPECT_EQ(spec->FindItem(n_copy)->GetEditState(), 3);
    EXPECT_TRUE(data->IsModified());

    // Built from the stored list and not from the shown one, so that 10000050 is expected in its
    // old place, with the three additions behind the six old children.
    Ids expected = before;
    expected.insert(expected.end(), {kRatio, n_copy, n_hist});
    EXPECT_EQ(CommittedChildren(kPage), expected);
}

TEST_F(EditDataTest, AMeasurementWhoseCopyIsThereAlreadyIsNotAddedAgain)
{
    std::string str_copy;
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kTwoLen), str_copy));
    const Ids vec_after = SpecChildren(kPage);
    std::string str_again = "caller's";
    // The page holds the copy under another id than 181005, so comparing ids alone would not find
    // the duplicate. The refusal is silent and the caller's text stays.
    EXPECT_FALSE(data->AddFromPanel(S(kPage), S(kTwoLen), str_again));
    EXPECT_EQ(str_again, "caller's");
    EXPECT_TRUE(prompts.Prompts().empty());
    EXPECT_EQ(SpecChildren(kPage), vec_after);
    EXPECT_EQ(Publications(UTouchpadMeasSaveSpecManager::MSG_ADDED).size(), 1U);
}

TEST_F(EditDataTest, AddingByButtonIdsTakesBothIdsFromTheButtons)
{
    std::string str_new;
    // A button id is the measurement id, a dash and the button's place.
    ASSERT_TRUE(data->AddByButtonIds(S(kRatio) + "-7", S(kPage) + "-0", str_new));
    // "4001-7" became 4001 and "10000020-0" became the page. The item comes first here, the
    // reverse of AddFromPanel's order.
    EXPECT_EQ(SpecChildren(kPage).back(), kRatio);
}

TEST_F(EditDataTest, TheInsertPositionNamesThePlaceTheItemTakes)
{
    struct Case
    {
        const char* szWhy;
        int32_t nItem;
        std::string strPosition;
        bool bAnswer;
        std::string strExpected;
    };
    // The shown order is 10000030, 3001, 181002, 3101, 3110. Taking 10000030 out shifts the rest
    // down by one, so to stand where 181002 was it has to go before 3101. An item that moves up
    // shifts nothing in front of its goal, so the goal itself is named. Empty means the end.
    const std::vector<Case> cases = {
        {"a later sibling: the one after it", kMyOp, S(kLenB), true, S(kSub)},
        {"an earlier sibling: its own place", kLV, S(kLiver), true, S(kLiver)},
        {"the last sibling: the end", kMyOp, S(kLV), true, ""},
        {"nothing named", kMyOp, "", true, ""},
        {"another study's item", kSubLen, S(kLenB), true, S(kSub)},
        {"no such place", kMyOp, "999", false, "999"},
        {"no such item", 999, S(kLenB), false, S(kLenB)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        // The text is both question and answer, so each case works on a copy. When the answer is
        // false it must come back as it was.
        std::string str_position = c.strPosition;
        EXPECT_EQ(data->GetInsertPosition(S(c.nItem), str_position), c.bAnswer);
        EXPECT_EQ(str_position, c.strExpected);
    }
    EXPECT_FALSE(data->IsModified());
}

TEST_F(EditDataTest, MovingWithinTheStudyPutsTheItemBeforeThePlace)
{
    std::string str_new = "caller's";
    // MoveItem puts the item before the named one. With 3101 named, the op goes from place 0 to
    // place 2, right behind 181002.
    ASSERT_TRUE(data->MoveItem(S(kMyOp), S(kSub), str_new));
    // A user-defined op keeps its id.
    EXPECT_EQ(str_new, "caller's");
    EXPECT_EQ(SpecChildren(kPage), (Ids{kLiver, kLenB, kMyOp, kSub, kLV}));
    EXPECT_EQ(spec->FindItem(kMyOp)->GetEditState(), 2);
    // Both halves name the same op, as it kept its id: 10000030 - 152 * 65536 = 38558 in wParam,
    // the whole id in lParam.
    EXPECT_EQ(Publications(UTouchpadMeasSaveSpecManager::MSG_MOVED),
              (std::vector<std::pair<int, long long>>{{kMyOp & 0xFFFF, kMyOp}}));
    // In the store the op also passes 10000050, which the page does not show and which stays
    // between 3001 and 181002.
    EXPECT_EQ(CommittedChildren(kPage), (Ids{kLiver, 10000050, kLenB, kMyOp, kSub, kLV}));
}

TEST_F(EditDataTest, MovingToTheEndOfTheOwnStudyKeepsTheSpecOrder)
{
    std::string str_new;
    // The study's id, a dot and the last-position tag name the end of that study, for which there
    // is no item to stand before.
    ASSERT_TRUE(data->MoveItem(S(kMyOp), S(kPage) + "." + UTouchpadMeasSaveSpecManager::kLastPositionTag, str_new));
    EXPECT_TRUE(str_new.empty());
    // The spec tree keeps the op in front while the stored study has it last, so after such a move
    // the order of the spec must not be taken for the stored one.
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    EXPECT_EQ(CommittedChildren(kPage), (Ids{kLiver, 10000050, kLenB, kSub, kLV, kMyOp}));
}

TEST_F(EditDataTest, MovingIntoAnotherStudyAppendsTheSpec)
{
    std::string str_new;
    ASSERT_TRUE(data->MoveItem(S(kLenB), S(kSubLen), str_new));
    // The move may or may not give a new id; an empty text means that 181002 is still the id.
    const int32_t n_moved = str_new.empty() ? kLenB : std::stoi(str_new);
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kSub, kLV}));
    // The place named was 181003, the first child, yet the spec goes behind 3102 as the third
    // child, index 2.
    EXPECT_EQ(SpecChildren(kSub), (Ids{kSubLen, kInner, n_moved}));
    EXPECT_EQ(spec->FindItem(n_moved)->GetParent()->GetMeasId(), kSub);
    EXPECT_EQ(spec->FindItem(n_moved)->GetChildIndex(), 2);
    // wParam still names the item as it was called before the move (181002 gives 49930); lParam
    // has the id to use from now on.
    EXPECT_EQ(Publications(UTouchpadMeasSaveSpecManager::MSG_MOVED),
              (std::vector<std::pair<int, long long>>{{kLenB & 0xFFFF, n_moved}}));
    const Ids vec_page = CommittedChildren(kPage);
    EXPECT_EQ(std::count(vec_page.begin(), vec_page.end(), kLenB), 0);
}

TEST_F(EditDataTest, RefusedMovesChangeNothing)
{
    // A histogram moved into a sub-study may not come back to the package.
    std::string str_hist;
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kHist), str_hist));
    const int32_t n_hist = str_hist.empty() ? kHist : std::stoi(str_hist);
    std::string str_in_sub;
    // Adding a histogram straight to the sub-study is refused, so it is brought there by way of
    // the page.
    ASSERT_TRUE(data->MoveItem(S(n_hist), S(kSub) + ".Last_posi_id", str_in_sub));
    const int32_t n_hist_sub = str_in_sub.empty() ? n_hist : std::stoi(str_in_sub);
    ASSERT_EQ(SpecChildren(kSub).back(), n_hist_sub);
    // A calculation both on the page and, found first, in the sub-study.
    std::string str_calc;
    // The sub-study gets the calculation before the page does. The assertion below then makes sure
    // that FindItem(4001) means the one in the sub-study; otherwise the duplicate case would be a
    // move within the page.
    ASSERT_TRUE(data->AddFromPanel(S(kSub), S(kRatio), str_calc));
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kRatio), str_calc));
    ASSERT_EQ(spec->FindItem(kRatio)->GetParent()->GetMeasId(), kSub);
    // The preparation sent notices of its own; they have to go before the empty list below can
    // prove anything.
    published->Clear();
    prompts.Clear();
    const Ids vec_page = SpecChildren(kPage);
    const Ids vec_sub = SpecChildren(kSub);
    const Ids vec_stored = StoredChildren(kPage);

    struct Case
    {
        const char* szWhy;
        int32_t nItem;
        std::string strPosition;
        std::vector<Prompt> prompts;
    };
    // A place on the page makes the page the target study. So 4001 at 181002 would put a second
    // 4001 there, and the histogram would come back to the package level. Only the histogram case
    // shows a message.
    const std::vector<Case> cases = {
        {"into itself", kSub, S(kSub) + ".Last_posi_id", {}},
        {"into a study that holds it already", kRatio, S(kLenB), {}},
        {"no such place", kMyOp, "999", {}},
        {"no such item", 999, S(kLenB), {}},
        {"a histogram to the package", n_hist_sub, S(kLenB),
         {{"message", "HistoGram Or Profile Can Not Be Child Of Study", "Warning"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        prompts.Clear();
        std::string str_new = "caller's";
        EXPECT_FALSE(data->MoveItem(S(c.nItem), c.strPosition, str_new));
        EXPECT_EQ(str_new, "caller's");
        EXPECT_EQ(prompts.Prompts(), c.prompts);
    }
    EXPECT_TRUE(published->m_Received.empty());
    EXPECT_EQ(SpecChildren(kPage), vec_page);
    EXPECT_EQ(SpecChildren(kSub), vec_sub);
    EXPECT_EQ(StoredChildren(kPage), vec_stored);
}

TEST_F(EditDataTest, DeletingLeavesABlankPlace)
{
    ASSERT_TRUE(data->DeleteItem(S(kMyOp)));
    // The blank keeps the other items in their places: 3001 stays at index 1 instead of sliding to
    // 0.
    EXPECT_EQ(SpecChildren(kPage), (Ids{-1, kLiver, kLenB, kSub, kLV}));
    // A delete puts nothing in wParam; the removed id is in lParam alone.
    EXPECT_EQ(Publications(UTouchpadMeasSaveSpecManager::MSG_DELETED),
              (std::vector<std::pair<int, long long>>{{0, kMyOp}}));
    EXPECT_TRUE(asserts->Reported().empty());
    // The blank belongs to the spec only: the stored study simply has one child fewer.
    EXPECT_EQ(CommittedChildren(kPage), (Ids{kLiver, 10000050, kLenB, kSub, kLV}));
}

TEST_F(EditDataTest, DeletingInAStandardSubStudyEditsItsCopy)
{
    ASSERT_TRUE(data->DeleteItem(S(kSubLen)));
    const Ids vec_page = SpecChildren(kPage);
    // The size is asserted before place 3, where 3101 stood, is read below.
    ASSERT_EQ(vec_page.size(), 5U);
    // The standard sub-study was replaced by a user-defined copy, which the
    // spec follows; the standard study itself stays as it was.
    const int32_t n_copy = vec_page[3];
    EXPECT_NE(n_copy, kSub);
    EXPECT_EQ(SpecChildren(n_copy), (Ids{-1, kInner}));
    // The standard study is shared by its id, so its own list must still hold both children; the
    // deletion shows only in the copy.
    EXPECT_EQ(StoredChildren(kSub), (Ids{kSubLen, kInner}));
    const Ids vec_stored = CommittedChildren(kPage);
    EXPECT_NE(std::find(vec_stored.begin(), vec_stored.end(), n_copy), vec_stored.end());
    EXPECT_EQ(StoredChildren(n_copy), (Ids{kInner}));
    EXPECT_TRUE(asserts->Reported().empty());
}

TEST_F(EditDataTest, RefusedDeletesChangeNothing)
{
    EXPECT_FALSE(data->DeleteItem("999"));
    // The edited page is the root of the spec tree and cannot be deleted from within itself.
    EXPECT_FALSE(data->DeleteItem(S(kPage)));
    EXPECT_TRUE(prompts.Prompts().empty());
    // 181001 exists but lies in the standard LV study 3110. Here the user is told, in a prompt of
    // the kind "warning" without a title, unlike the titled "message" of a refused add.
    EXPECT_FALSE(data->DeleteItem(S(kLenA)));
    EXPECT_EQ(prompts.Prompts(), (std::vector<Prompt>{{"warning", "Standard LV study cannot be edit", ""}}));
    EXPECT_FALSE(data->IsModified());
    EXPECT_EQ(SpecChildren(kLV), (Ids{kLenA}));
    EXPECT_TRUE(published->m_Received.empty());
}

TEST_F(EditDataTest, ARollBackLeavesThePresetAsBeforeTheEdit)
{
    IdRecorder manager(kIdMeasManager), layer(kIdLayer), centre(kIdUiCentre);
    std::string str_new;
    // One edit of each kind, the last one moving an item into another study, so that the roll-back
    // has an add, a delete and a move to undo.
    ASSERT_TRUE(data->AddFromPanel(S(kPage), S(kTwoLen), str_new));
    ASSERT_TRUE(data->DeleteItem(S(kLiver)));
    ASSERT_TRUE(data->MoveItem(S(kMyOp), S(kLV), str_new));
    data->UpdateUI();
    // Read without a reload: the definitions in memory must already be back, 10000050 included.
    EXPECT_EQ(StoredChildren(kPage), before);
    EXPECT_EQ(layer.Messages(), (std::vector<int>{5429}));
    EXPECT_EQ(centre.Messages(), (std::vector<int>{0x100101D}));
    ASSERT_EQ(centre.m_Received.size(), 1U);
    EXPECT_EQ(centre.m_Received[0].lParam, static_cast<long long>(reinterpret_cast<intptr_t>(data.get())));
    UMessage posted{};
    // This notice is posted and not sent, so it waits in the mail box and has to be fetched from
    // there rather than from the manager's recorder.
    ASSERT_TRUE(UMail::TheMailBox.Get(posted));
    EXPECT_EQ(posted.Message, 26142);
    EXPECT_EQ(posted.ReceiverId(), kIdMeasManager);
    EXPECT_EQ(posted.LParam, 1);
}

TEST_F(EditDataTest, SavingWithoutChangeLeavesThePresetAlone)
{
    IdRecorder manager(kIdMeasManager), centre(kIdUiCentre);
    data->UpdateToPreset();
    // The manager and the centre are told even when there was nothing to save, so these messages
    // do not mean that the preset changed.
    EXPECT_EQ(manager.Messages(), (std::vector<int>{26158}));
    EXPECT_EQ(centre.Messages(), (std::vector<int>{0x100101D}));
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    EXPECT_EQ(StoredChildren(kPage), before);
}

TEST_F(EditDataTest, TheEditHoldsTheFixedIdAndMasksTheFunctions)
{
    IdRecorder manager(kIdMeasManager), layer(kIdLayer), centre(kIdUiCentre), builder(kIdBuilder);
    const int n_own = data->GetId();
    // Building the edit data does not claim the fixed id; only AfterEnterEdit() does.
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), nullptr);
    data->AfterEnterEdit();
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), data.get());
    EXPECT_EQ(manager.Messages(), (std::vector<int>{26158}));
    EXPECT_EQ(layer.Messages(), (std::vector<int>{5372}));
    EXPECT_EQ(centre.Messages(), (std::vector<int>{0x100101C}));

    // A second edit data does not take the id while this one holds it.
    UTouchpadMeasSaveSpecManager other(nullptr, nullptr, nullptr);
    // The second one enters in the usual way but finds the id taken. It must neither replace the
    // holder nor believe that it holds the id.
    other.AfterEnterEdit();
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), data.get());
    EXPECT_FALSE(other.HoldsEditId());
    other.BeforeExitEdit();

    data->BeforeOpenAddPanel();
    ASSERT_EQ(builder.Messages(), (std::vector<int>{26237}));

    data->BeforeExitEdit();
    // Leaving frees the fixed id, and the edit data stays reachable under another id that is not
    // zero. That id is not required to be the one it had before entering.
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), nullptr);
    EXPECT_NE(data->GetId(), UTouchpadMeasSaveSpecManager::ID_EDIT_DATA);
    EXPECT_NE(data->GetId(), 0);
    EXPECT_EQ(UObject::GetDestObj(data->GetId()), data.get());
    (void)n_own;
}

TEST_F(EditDataTest, TheDataModalAnswers)
{
    EXPECT_EQ(data->GetAddPanelType(), 135);
    EXPECT_FALSE(data->IsSuportEdit());
    EXPECT_EQ(data->GetModalKind(), 1);
    UWidgetInfo* p_blank = data->GetBlankPageInfo();
    ASSERT_NE(p_blank, nullptr);
    // The second call has to give the same object, so the blank-page info is made once and kept.
    EXPECT_EQ(data->GetBlankPageInfo(), p_blank);
    EXPECT_EQ(Ask(UTouchpadMeasSaveSpecManager::MSG_GET_FACTORY, 0),
              static_cast<long long>(reinterpret_cast<intptr_t>(data->GetCmdFactory())));
    EXPECT_NE(data->GetCmdFactory(), nullptr);
    EXPECT_NE(Ask(UTouchpadMeasSaveSpecManager::MSG_GET_ADDABLE, 0), 0);
    // The result is not looked at; the test only shows that the request is taken.
    Ask(UTouchpadMeasSaveSpecManager::MSG_RUN_CALLABLE, 0);
}

TEST_F(EditDataTest, RegionsStepThroughTheUsableOnesAndWrap)
{
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(
        new LicensedPackages({"Abdominal Package", "Gynecological Package"}));
    using M = UTouchpadMeasSaveSpecManager;
    EXPECT_EQ(Ask(M::MSG_REGION, M::REQ_QUERY), 1);
    // Three regions are usable, General and the two licensed ones. The first of them gives 1 * 100
    // / 3 = 33, while the progress record counts from zero and says 0 of 3.
    EXPECT_EQ(Ask(M::MSG_REGION, M::REQ_PERCENT), 33);
    UCurProgressParam progress;
    Ask(M::MSG_REGION, M::REQ_PROGRESS, static_cast<long long>(reinterpret_cast<intptr_t>(&progress)));
    EXPECT_EQ(progress.GetParamText(), "General");
    EXPECT_EQ(progress.GetTotal(), 3);
    EXPECT_EQ(progress.GetCurrentValue(), 0);

    // The filter chosen before stays across region changes.
    Ask(M::MSG_OP_TYPE, M::REQ_NEXT);
    ASSERT_EQ(data->GetAddPanelSpec()->GetOpTypeFilter(), 4);
    std::vector<int32_t> vec_regions;
    for (int i = 0; i < 3; ++i)
    {
        Ask(M::MSG_REGION, M::REQ_NEXT);
        vec_regions.push_back(Ask(M::MSG_REGION, M::REQ_QUERY));
        EXPECT_EQ(data->GetAddPanelSpec()->GetOpTypeFilter(), 4);
    }
    // The order is 1, 9, 5, and from 5 the next step wraps to 1. One step back from 1 therefore
    // lands on 5, the third of three, which makes 100 percent.
    EXPECT_EQ(vec_regions, (std::vector<int32_t>{9, 5, 1}));
    Ask(M::MSG_REGION, M::REQ_PREVIOUS);
    EXPECT_EQ(Ask(M::MSG_REGION, M::REQ_QUERY), 5);
    EXPECT_EQ(data->GetAddPanelSpec()->GetMeasId(), kTwo);
    EXPECT_EQ(Ask(M::MSG_REGION, M::REQ_PERCENT), 100);
    // Each change is announced: the region, then the filter.
    const std::vector<std::pair<int, long long>> vec_regions_published = Publications(M::MSG_REGION);
    // Five region notices for four region steps: the change of operation type at the start
    // announced the region as well.
    ASSERT_EQ(vec_regions_published.size(), 5U);
    EXPECT_EQ(vec_regions_published.back(), (std::pair<int, long long>{25, 5}));
    EXPECT_EQ(Publications(M::MSG_OP_TYPE).back(), (std::pair<int, long long>{25, 4}));
    EXPECT_FALSE(data->IsKeepListing());

    // A progress request without its record is reported.
    Ask(M::MSG_REGION, M::REQ_PROGRESS, 0);
    // A zero lParam leaves no record to fill; the edit data reports it through its check and goes
    // on.
    EXPECT_EQ(asserts->Reported(), (std::vector<std::string>{"p_progress_param"}));
}

TEST_F(EditDataTest, OperationTypesCycle)
{
    using M = UTouchpadMeasSaveSpecManager;
    EXPECT_EQ(Ask(M::MSG_OP_TYPE, M::REQ_QUERY), 2);
    // Stepping back from the first type wraps to the last one, filter 1, which the names below
    // show to be "User Defined". The step forward returns to the start for the loop.
    Ask(M::MSG_OP_TYPE, M::REQ_PREVIOUS);
    EXPECT_EQ(Ask(M::MSG_OP_TYPE, M::REQ_QUERY), 1);
    Ask(M::MSG_OP_TYPE, M::REQ_NEXT);
    EXPECT_EQ(Ask(M::MSG_OP_TYPE, M::REQ_QUERY), 2);
    std::vector<long long> vec_percents;
    std::vector<std::string> vec_names;
    for (int i = 0; i < 5; ++i)
    {
        vec_percents.push_back(Ask(M::MSG_OP_TYPE, M::REQ_PERCENT));
        UCurProgressParam progress;
        Ask(M::MSG_OP_TYPE, M::REQ_PROGRESS, static_cast<long long>(reinterpret_cast<intptr_t>(&progress)));
        vec_names.push_back(progress.GetParamText());
        EXPECT_EQ(progress.GetTotal(), 5);
        EXPECT_EQ(progress.GetCurrentValue(), i);
        Ask(M::MSG_OP_TYPE, M::REQ_NEXT);
    }
    // Each value is (i + 1) * 100 / 5. The percentage and the record are read before the step, so
    // round 0 describes filter 2.
    EXPECT_EQ(vec_percents, (std::vector<long long>{20, 40, 60, 80, 100}));
    EXPECT_EQ(vec_names, (std::vector<std::string>{"Measurement", "Calculate", "Study", "All", "User Defined"}));
}

TEST_F(EditDataTest, AStudyListingAndTheWayBack)
{
    using M = UTouchpadMeasSaveSpecManager;
    Ask(M::MSG_OP_TYPE, M::REQ_NEXT);
    // lParam names the study to list. The whole study is shown, yet the filter 4 chosen before is
    // kept for the way back.
    Ask(M::MSG_STUDY, 0, kSub);
    ASSERT_NE(data->GetAddPanelSpec(), nullptr);
    EXPECT_EQ(data->GetAddPanelSpec()->GetMeasId(), kSub);
    EXPECT_TRUE(data->GetAddPanelSpec()->IsShowAll());
    EXPECT_EQ(data->GetAddPanelSpec()->GetOpTypeFilter(), 4);
    // -1 stands for no study and brings back the region's own listing.
    Ask(M::MSG_STUDY, 0, -1);
    EXPECT_EQ(data->GetAddPanelSpec()->GetMeasId(), kTop);
    EXPECT_FALSE(data->GetAddPanelSpec()->IsShowAll());
    EXPECT_EQ(data->GetAddPanelSpec()->GetOpTypeFilter(), 4);
    // One notice each for the filter step, the study listing and the return.
    EXPECT_EQ(Publications(M::MSG_REGION).size(), 3U);
}

TEST_F(EditDataTest, TheCaliperPackageListsTheGeneralRegionOnly)
{
    UTouchMeasItemPackageSpec caliper(kTop, kImageMask, 0, false, false);
    // A separate edit over the package 3100 itself, which leaves the scene's own edit data out of
    // it.
    UTouchpadMeasSaveSpecManager edit(nullptr, &caliper, &caliper);
    UMessage msg{};
    msg.Message = UTouchpadMeasSaveSpecManager::MSG_REGION;
    msg.WParam = UTouchpadMeasSaveSpecManager::REQ_NEXT;
    edit.HandleSyncMessage(&msg);
    // With a single region there is nothing to step to, so REQ_NEXT must not announce a change.
    EXPECT_TRUE(published->m_Received.empty());
    msg.WParam = UTouchpadMeasSaveSpecManager::REQ_PERCENT;
    edit.HandleSyncMessage(&msg);
    // The only region is the first of one: 1 * 100 / 1 = 100, with the zero-based position still
    // 0.
    EXPECT_EQ(msg.Result, 100);
    UCurProgressParam progress;
    msg.WParam = UTouchpadMeasSaveSpecManager::REQ_PROGRESS;
    msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&progress));
    edit.HandleSyncMessage(&msg);
    EXPECT_EQ(progress.GetTotal(), 1);
    EXPECT_EQ(progress.GetCurrentValue(), 0);
}
} // namespace
} // namespace editdata_test
