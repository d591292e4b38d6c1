// Saving the measurements on screen into a file's tree and rebuilding them:
// which controllers are saved, in which order, and which messages reach the
// manager, the layer, the result window and the automatic breast ruler.

#include "FrmScreenFixture.h"
#include "UMeasDefFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using frm_test::PublishedIds;
using frm_test::ScriptedController;
using meas_test::RecordedMessage;

// Runs saving and recovery against recorders placed at the ids of the screen's objects, and checks
// what is stored, what is rebuilt and which messages go out. Add puts scripted controllers on
// screen, the manager's hook for 26157 hands that list to the save, and its hook for 26338 notes
// the measurement id of each record to rebuild in m_vecRebuilt. WriteToGroup and ReadFromGroup
// take the whole way through a tree, while SaveMeas, RecoverMeas and SortControllers are called
// through the test access to look at one step alone. Recorders keep adding to their lists, so a
// test with a second step clears the lists it checks again.
class FrmSaveRecoverTest : public frm_test::FrmScreenFixture
{
};

TEST_F(FrmSaveRecoverTest, WriteThenReadRebuildsEveryRecordInSavedOrderWithTheMessagesOfBothSteps)
{
    Add(4, 7001);
    Add(2, 7005);
    // Only group 4 has a row in the result window, so group 2 counts as unshown and goes first
    // although it was added second.
    m_vecWindowRows = {4};
    // Both objects answer 1 in this test; without a hook these recorders answer 0. The messages
    // expected after the save are those sent with these answers in place.
    m_pActive->mapHooks[26123] = [](UMessage* msg) { msg->Result = 1; };
    m_pManager->mapHooks[26120] = [](UMessage* msg) { msg->Result = 1; };

    UGroupParaNode root("ImgApplication");
    ASSERT_TRUE(UFrmMeasDataVisitor::WriteToGroup(root, 1));
    ASSERT_NE(root.FindNode(frm_node::kMeasure), nullptr);

    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26161, 26272}));
    EXPECT_EQ(Ids(*m_pActive), (std::vector<int32_t>{26123, 26208}));
    EXPECT_EQ(m_pActive->vecMessages.back().nWParam, 2);
    // The order matters: 26336 fetches the measurement type, which the hook answers with 7, and
    // 26157 then collects the controllers to save.
    EXPECT_EQ(Ids(*m_pManager), (std::vector<int32_t>{26336, 26157, 26178, 26120}));
    EXPECT_EQ(Ids(*m_pWindow), (std::vector<int32_t>{26309}));
    EXPECT_EQ(Ids(*m_pBreast), (std::vector<int32_t>{5533}));
    ASSERT_EQ(m_pMouse->vecMessages.size(), 1u);
    EXPECT_EQ(m_pMouse->vecMessages[0], (RecordedMessage{16781364, 0, 0}));
    EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5578, 5490, 5579}));
    // Entry 1 is the 5490 from the list above; its parameter is 1 because file type 1 is saved.
    // The filter cases below expect 0 for other types.
    EXPECT_EQ(m_published.vecMessages[1].nWParam, 1);
    // Posted messages wait in the mailbox and do not reach the recorders, so they have to be taken
    // out here to be seen.
    const std::vector<UMessage> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Receiver, 2471);
    EXPECT_EQ(posted[0].Message, 26159);
    EXPECT_EQ(posted[0].WParam, -1);

    // The stored measurement type is the manager's answer.
    UFrmMeasData stored;
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadMeasFromFrm(&root, stored, ""));
    EXPECT_EQ(stored.m_nReserved, 7);

    // Empties the lists that are checked again after the read. m_vecRebuilt needs no clearing,
    // since the save sent no 26338.
    m_pLayer->vecMessages.clear();
    m_pManager->vecMessages.clear();
    m_pBreast->vecMessages.clear();
    m_published.vecMessages.clear();
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadFromGroup(root, "/img", 1));
    // Unshown group 2 first, then the window's row 4.
    EXPECT_EQ(m_vecRebuilt, (std::vector<int32_t>{7005, 7001}));
    EXPECT_EQ(Ids(*m_pManager), (std::vector<int32_t>{26337, 26338, 26338, 26305}));
    // The stored type travels back: the 7 answered during the save is the parameter of the first
    // message of the rebuild.
    EXPECT_EQ(m_pManager->vecMessages.front().nLParam, 7);
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26321}));
    EXPECT_TRUE(m_pBreast->vecMessages.empty());
    EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5580, 5444, 5581}));
}

// An invalid controller leaves nothing to store, so the tree stays without a node, yet the call
// returns true. Success of WriteToGroup therefore does not mean that a measure group exists.
TEST_F(FrmSaveRecoverTest, NothingValidWritesNoGroupButTheManagerStillHearsOfTheSave)
{
    Add(1, 7001)->bValid = false;
    UGroupParaNode root("ImgApplication");
    ASSERT_TRUE(UFrmMeasDataVisitor::WriteToGroup(root, 1));
    EXPECT_TRUE(root.GetNodeList().empty());
    EXPECT_EQ(Ids(*m_pManager), (std::vector<int32_t>{26336, 26157, 26178, 26120}));
    EXPECT_TRUE(m_pMouse->vecMessages.empty());
    // Posted keeps what it has taken out in m_vecPosted, so the second call still returns the same
    // message.
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0].Message, 26159);
}

// One row of the filter table: the answers given to the controller and the image interface, and
// whether the controller is expected in the record. The measurement id comes last with a default,
// so only the rows that need another one name it.
struct FilterCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* szName;
    int32_t nFileType;
    bool bVisible;
    bool bHidden;
    bool bNoRelativeRuler;
    bool bValid;
    bool bRealTime;
    bool bSaved;
    int32_t nMeasId = 7001;
};

class FrmSaveFilterTest : public FrmSaveRecoverTest, public ::testing::WithParamInterface<FilterCase>
{
};

// The cases pin one rule per file type. Type 1 takes a valid controller that is visible or whose
// result is not hidden; for id 3804 it has to be visible. Type 2 ignores visibility but drops
// controllers without a relative ruler and all of them while the image is live. Type 70 asks only
// for a valid value.
TEST_P(FrmSaveFilterTest, ControllerIsSavedOnlyWhenTheFileTypeAllowsIt)
{
    const FilterCase& c = GetParam();
    // The rows for 3804 mean something only while the facade puts that id, and not 7001, into the
    // special group; this stops the case if that changes.
    ASSERT_EQ(UMeasDefFacade::IsKeenPFOp(c.nMeasId), c.nMeasId == 3804);
    ScriptedController* p = Add(3, c.nMeasId);
    p->bVisible = c.bVisible;
    p->SetResultIsHidden(c.bHidden);
    p->bNoRelativeRuler = c.bNoRelativeRuler;
    p->bValid = c.bValid;
    // Has to come before the next line, as m_pImg is null until UseImages has created the
    // interface.
    UseImages({0});
    m_pImg->bRealTime = c.bRealTime;
    UFrmMeasData data;
    UFrmMeasDataVisitorTestAccess::SaveMeas(data, c.nFileType);
    EXPECT_EQ(data.m_vecController.size(), c.bSaved ? 1u : 0u);
    // The publications go out in full even when the filter leaves the record empty.
    EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5578, 5490, 5579}));
    EXPECT_EQ(m_published.vecMessages[1].nWParam, c.nFileType == 1 ? 1 : 0);
}

// Some rows differ in one value only, to show what decides. FrameNoRelativeRulerCounts and
// CineNoRelativeRuler have the same flags, but type 1 saves and type 2 does not.
// FrameNotVisibleResultShown and FramePelvicFloorNotVisible differ only in the id, 7001 against
// 3804, and only the first is saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrmSaveFilterTest,
    ::testing::Values(FilterCase{"FrameVisible", 1, true, false, false, true, false, true},
                      FilterCase{"FrameHiddenResultNotVisible", 1, false, true, false, true, false, false},
                      FilterCase{"FrameHiddenResultButVisible", 1, true, true, false, true, false, true},
                      FilterCase{"FrameNotVisibleResultShown", 1, false, false, false, true, false, true},
                      FilterCase{"FrameNoRelativeRulerCounts", 1, true, false, true, true, false, true},
                      FilterCase{"FrameInvalid", 1, true, false, false, false, false, false},
                      FilterCase{"CineNoRelativeRuler", 2, true, false, true, true, false, false},
                      FilterCase{"CineHiddenNotVisible", 2, false, true, false, true, false, true},
                      FilterCase{"CineLive", 2, true, false, false, true, true, false},
                      FilterCase{"FrameLiveIgnored", 1, true, false, false, true, true, true},
                      FilterCase{"OtherTypeNoFilter", 70, false, true, true, true, true, true},
                      FilterCase{"OtherTypeInvalid", 70, true, false, false, false, false, false},
                      FilterCase{"FramePelvicFloorNotVisible", 1, false, false, false, true, false, false, 3804},
                      FilterCase{"FramePelvicFloorVisible", 1, true, false, false, true, false, true, 3804},
                      FilterCase{"CinePelvicFloorNotVisible", 2, false, false, false, true, false, true, 3804}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.szName); });

// Groups 1, 3 and 4 are on channel 1 and group 2 on channel 2. Channel 1 gets one record, filled
// by group 1 and then by group 3, so its list is 1, 3 and its id is -7, the last one written.
// Records stand in the order in which their channels first appear.
TEST_F(FrmSaveRecoverTest, VolumeFlowControllersOfOneChannelShareOneRecordFilledInListOrder)
{
    // The elements of a braced list are evaluated from left to right, so m_vecOwned[3] below is
    // surely group 4.
    for (ScriptedController* p : {Add(1, -5, 1), Add(2, -6, 2), Add(3, -7, 1), Add(4, -8, 1)})
        p->bVolFlow = true;
    // Group 4 would be the third entry of channel 1's record; being invalid, it must not appear
    // there.
    m_vecOwned[3]->bValid = false;
    UFrmMeasData data;
    UFrmMeasDataVisitorTestAccess::SaveMeas(data, 1);
    ASSERT_EQ(data.m_vecController.size(), 2u);
    EXPECT_EQ(data.m_vecController[0]->m_vecResultList, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(data.m_vecController[0]->m_nMeasId, -7);
    EXPECT_EQ(data.m_vecController[1]->m_vecResultList, (std::vector<int32_t>{2}));

    // A positive id is saved on its own; a later negative one of its
    // channel counts as written with it.
    UFrmMeasData own;
    // Only the list on screen is emptied; the earlier controllers stay alive in m_vecOwned.
    m_vecOnScreen.clear();
    ScriptedController* p_own = Add(5, 7001, 1);
    p_own->bVolFlow = true;
    Add(6, -9, 1)->bVolFlow = true;
    UFrmMeasDataVisitorTestAccess::SaveMeas(own, 1);
    // Group 6 has id -9 on the same channel and leaves no trace: neither a second record nor an
    // entry in the list of group 5.
    ASSERT_EQ(own.m_vecController.size(), 1u);
    EXPECT_EQ(own.m_vecController[0]->m_vecResultList, (std::vector<int32_t>{5}));
}

// The model of the order: unshown controllers by group id, then the shown
// ones by the window's rows; controllers of one id compared as sets.
std::vector<std::set<UStepController*>> Blocks(const std::vector<UStepController*>& list,
                                                const std::vector<int>& rows)
{
    // Cuts the list into runs of equal group id and equal shown state: unshown ids 2, 2, 5 give a
    // block of two and a block of one. Entries are dereferenced, so the list must be free of
    // nulls.
    std::vector<std::set<UStepController*>> blocks;
    int n_last = -1;
    bool b_last_shown = false;
    for (UStepController* p : list)
    {
        const bool b_shown = std::find(rows.begin(), rows.end(), p->GetGroupId()) != rows.end();
        // The test for an empty result opens the first block whatever the start values of n_last
        // and b_last_shown are.
        if (blocks.empty() || p->GetGroupId() != n_last || b_shown != b_last_shown)
            blocks.emplace_back();
        blocks.back().insert(p);
        n_last = p->GetGroupId();
        b_last_shown = b_shown;
    }
    return blocks;
}

// Each of 200 rounds builds up to 40 entries with group ids 0 to 7, about one in five of them
// null, and compares the sorted list with one built here by plain searching.
TEST_F(FrmSaveRecoverTest, SortingMatchesTheModelOnRandomListsWithNullEntries)
{
    // A fixed seed lets a failing round come back on the next run.
    std::mt19937 rng(20261229);
    for (int n_round = 0; n_round < 200; ++n_round)
    {
        m_vecOwned.clear();
        m_vecOnScreen.clear();
        const int n_count = std::uniform_int_distribution<int>(0, 40)(rng);
        int n_nulls = 0;
        for (int i = 0; i < n_count; ++i)
        {
            if (rng() % 5 == 0)
            {
                m_vecOnScreen.push_back(nullptr);
                ++n_nulls;
            }
            else
            {
                Add(static_cast<int32_t>(rng() % 8), 7001);
            }
        }
        // No controller has id 9, so the window can also name a group that is not on screen.
        // Between 0 and 8 of the nine ids become rows, in shuffled order, which covers an empty
        // window and rows that do not ascend.
        std::vector<int> ids{0, 1, 2, 3, 4, 5, 6, 7, 9};
        std::shuffle(ids.begin(), ids.end(), rng);
        m_vecWindowRows.assign(ids.begin(), ids.begin() + static_cast<long>(rng() % ids.size()));

        std::vector<UStepController*> expected;
        for (UStepController* p : m_vecOnScreen)
        {
            if (p != nullptr &&
                std::find(m_vecWindowRows.begin(), m_vecWindowRows.end(), p->GetGroupId()) == m_vecWindowRows.end())
                expected.push_back(p);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](auto* a, auto* b) { return a->GetGroupId() < b->GetGroupId(); });
        // The rows decide the order here, not the ids: rows 5, 2 put group 5 before group 2. A row
        // without a controller adds nothing.
        for (int n_row : m_vecWindowRows)
        {
            for (UStepController* p : m_vecOnScreen)
            {
                if (p != nullptr && p->GetGroupId() == n_row)
                    expected.push_back(p);
            }
        }

        // Sorting works in place, so it gets a copy; the rows reach it through the window's hook
        // for 26309.
        std::vector<UStepController*> sorted = m_vecOnScreen;
        m_asserts.Clear();
        UFrmMeasDataVisitorTestAccess::SortControllers(sorted);
        // Nulls left in the list would make it longer than expected and end the test here, before
        // Blocks dereferences them.
        ASSERT_EQ(sorted.size(), expected.size()) << "round " << n_round;
        EXPECT_EQ(Blocks(sorted, m_vecWindowRows), Blocks(expected, m_vecWindowRows)) << "round " << n_round;
        // Each null entry is dropped with two recorded asserts, so three nulls give 6. The
        // recorder was cleared just before the sort to keep the count to this round.
        EXPECT_EQ(m_asserts.Count(), static_cast<size_t>(2 * n_nulls));
    }
}

// One row of the recovery table: the images at hand, the image each record's first ruler lies on,
// and the ids expected to be rebuilt.
struct RecoverCase
{
    const char* szName;
    std::vector<int> vecImageTypes; // of the images 100, 101, ...
    bool bElasto;
    // Per record: the image index of its first ruler (-1 none, -2 merge
    // view with type 130).
    std::vector<int> vecRulerImages;
    std::vector<int32_t> vecRebuilt; // meas ids 7001 + index
    // Tells whether 5581 is published at the end; the cases that rebuild nothing expect it to be
    // left out.
    bool bAfterPublished;
};

class FrmRecoverFilterTest : public FrmSaveRecoverTest, public ::testing::WithParamInterface<RecoverCase>
{
};

// For file type 2 a record is rebuilt when its first ruler lies on an image of type 0 or 3, or is
// a merge view ruler of type 130. A record without rulers is passed over, and with elastography on
// nothing is rebuilt.
TEST_P(FrmRecoverFilterTest, CineRecoveryRebuildsOnlyRecordsOnUsableImages)
{
    const RecoverCase& c = GetParam();
    UseImages(c.vecImageTypes);
    m_pImg->bElastoOn = c.bElasto;
    UFrmMeasData data;
    for (size_t i = 0; i < c.vecRulerImages.size(); ++i)
    {
        auto* p_record = new UFrmControllerData();
        p_record->m_nMeasId = 7001 + static_cast<int32_t>(i);
        if (c.vecRulerImages[i] != -1)
        {
            auto* p_ruler = new UFrmRulerData();
            if (c.vecRulerImages[i] == -2)
            {
                p_ruler->m_nRulerType = 130;
                p_ruler->m_imageId = UFrmRulerData::MERGE_VIEW_ID;
            }
            else
            {
                // Only the id is taken from this image. Its type is looked up among the registered
                // ones, so the 0 passed here does not make an image of type 2 usable.
                p_ruler->m_imageId = meas_test::FakeMeasImgInterface::MakeImg(100 + c.vecRulerImages[i], 0).id;
            }
            p_record->m_vecRuler.push_back(p_ruler);
        }
        data.m_vecController.push_back(p_record);
    }
    UFrmMeasDataVisitorTestAccess::RecoverMeas(data, 2);
    EXPECT_EQ(m_vecRebuilt, c.vecRebuilt);
    const std::vector<int32_t> published = PublishedIds(m_published);
    EXPECT_EQ(std::count(published.begin(), published.end(), 5581), c.bAfterPublished ? 1 : 0);
    // 5580 goes out first even when no image is usable.
    EXPECT_EQ(published.front(), 5580);
}

// In MergeViewRuler image 100 has type 2 and image 101 type 0. Record 7001 passes as a merge view,
// 7002 lies on image 100 and is dropped, and 7003 lies on image 101 and is rebuilt.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrmRecoverFilterTest,
    ::testing::Values(RecoverCase{"BAndType3Images", {0, 3, 2}, false, {0, 1, 2, -1}, {7001, 7002}, true},
                      RecoverCase{"NoUsableImage", {2, 5}, false, {0, 1}, {}, false},
                      RecoverCase{"NoImagesAtAll", {}, false, {-1}, {}, false},
                      RecoverCase{"ElastographyOn", {0}, true, {0}, {}, false},
                      RecoverCase{"MergeViewRuler", {2, 0}, false, {-2, 0, 1}, {7001, 7003}, true}),
    [](const ::testing::TestParamInfo<RecoverCase>& info) { return std::string(info.param.szName); });

// With file type 1 the image filter does not apply: 7001 and 7003 are rebuilt although they have
// no ruler and no images are set up. Records 1 and 3 carry the breast guid and never reach the
// manager.
TEST_F(FrmSaveRecoverTest, FrameRecoveryRebuildsEveryRecordAndHandsTheLastBreastRecordToTheBreastRuler)
{
    UFrmMeasData data;
    std::vector<UFrmRulerData*> breast_rulers;
    for (int i = 0; i < 4; ++i)
    {
        auto* p_record = new UFrmControllerData();
        p_record->m_nMeasId = 7001 + i;
        if (i == 1 || i == 3)
        {
            p_record->m_strGuid = frm_node::kBreastRulerGuid;
            breast_rulers.push_back(new UFrmRulerData());
            p_record->m_vecRuler.push_back(breast_rulers.back());
        }
        data.m_vecController.push_back(p_record);
    }
    UFrmMeasDataVisitorTestAccess::RecoverMeas(data, 1);
    EXPECT_EQ(m_vecRebuilt, (std::vector<int32_t>{7001, 7003}));
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26630}));
    ASSERT_EQ(Ids(*m_pBreast), (std::vector<int32_t>{5534}));
    // Compares addresses: the message must carry the ruler of record 3 itself, which is the second
    // one remembered. The pointer is good only while data lives.
    EXPECT_EQ(m_pBreast->vecMessages[0].nLParam, reinterpret_cast<intptr_t>(breast_rulers[1]));
    EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5580, 5444, 5581}));
}

// Compared with file type 1, the layer also receives 5365 and 26357 and the breast ruler 26509.
// The breast record is not handed to the manager here either.
TEST_F(FrmSaveRecoverTest, CineRecoveryOfABreastRecordLetsMouseInputPassAndFollowsTheFrame)
{
    UseImages({0});
    UFrmMeasData data;
    auto* p_record = new UFrmControllerData();
    p_record->m_strGuid = frm_node::kBreastRulerGuid;
    p_record->m_vecRuler.push_back(new UFrmRulerData());
    data.m_vecController.push_back(p_record);
    UFrmMeasDataVisitorTestAccess::RecoverMeas(data, 2);
    EXPECT_TRUE(m_vecRebuilt.empty());
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26630, 5365, 26357}));
    EXPECT_EQ(Ids(*m_pBreast), (std::vector<int32_t>{5534, 26509}));

    // Without a ruler record the breast steps are left out.
    m_pLayer->vecMessages.clear();
    m_pBreast->vecMessages.clear();
    UFrmMeasData bare;
    auto* p_bare = new UFrmControllerData();
    p_bare->m_strGuid = frm_node::kBreastRulerGuid;
    bare.m_vecController.push_back(p_bare);
    UFrmMeasDataVisitorTestAccess::RecoverMeas(bare, 2);
    // 26357 does not depend on the breast ruler and is still sent, while 26630 and 5365 are left
    // out.
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26357}));
    EXPECT_TRUE(m_pBreast->vecMessages.empty());
}

// ReadFromGroup returns true in both halves, so only the messages tell a failed read from an empty
// one: 26335 goes to the layer just after a failure, and 26321 in either case.
TEST_F(FrmSaveRecoverTest, AFailedReadEmptiesTheResultViewAndAnEmptyGroupRebuildsNothing)
{
    UGroupParaNode bad("root");
    // A measure group with nothing in it lacks even the version and size nodes, which makes the
    // read fail.
    auto* p_measure = new UGroupParaNode(frm_node::kMeasure);
    bad.AddNode(p_measure);
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadFromGroup(bad, "", 1));
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26335, 26321}));
    EXPECT_TRUE(m_pManager->vecMessages.empty());

    // A whole group without controller records.
    m_pLayer->vecMessages.clear();
    UGroupParaNode empty("root");
    UFrmMeasData none;
    // The writer adds the controller group with size 0, so this read succeeds with no records, and
    // recovery publishes nothing, not even 5580.
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&empty, none));
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadFromGroup(empty, "", 1));
    EXPECT_EQ(Ids(*m_pLayer), (std::vector<int32_t>{26321}));
    EXPECT_TRUE(m_published.vecMessages.empty());
}
} // namespace
