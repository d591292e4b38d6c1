// The measurement page's edit commands and add-panel lists: the commands
// find the edit data by its fixed id (failing without it), report refused
// changes and new ids, the commit saves; the addable list resets the add
// panel outside the edit data's own listing, and the tool-button list
// follows what the add panel lists.

#include "EditDataScene.h"

#include "UMeasAddPanelToolButtonIterator.h"
#include "UTouchMeasItem.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchPadMeasAddPanelReturnBtnInfo.h"
#include "UTouchpadAddMeasCmdImp.h"
#include "UTouchpadCommitMeasCmdImp.h"
#include "UTouchpadDelMeasCmdImp.h"
#include "UTouchpadEditMeasCmdFactoryImp.h"
#include "UTouchpadInsertMeasCmdImp.h"
#include "USaveSpecButtonMeasIterator.h"

#include <gtest/gtest.h>

namespace editdata_test
{
namespace
{
// Each test starts with the edit data built but not yet at the fixed id; a test that needs the
// commands to find it calls Enter() first. Factory() asks the edit data directly, so it works
// before that too.
class EditCommandsTest : public EditDataScene
{
protected:
    // The edit data takes the fixed id as the page editor's entering does.
    void Enter() { data->AfterEnterEdit(); }
    UTouchpadEditCmdFactory* Factory() { return data->GetCmdFactory(); }

    // Recorders at the ids the edit data sends its notices to. As members they exist before
    // SetUp() builds the edit data and go only after TearDown() has destroyed it.
    IdRecorder manager{2471};
    IdRecorder layer{2469};
    IdRecorder centre{0x1000002};
    IdRecorder builder{2484};
};

TEST_F(EditCommandsTest, TheFactoryMakesTheMeasurementCommands)
{
    UTouchpadEditCmdFactory* p_factory = Factory();
    ASSERT_NE(dynamic_cast<UTouchpadEditMeasCmdFactoryImp*>(p_factory), nullptr);
    // Switching and deforming have no measurement command: the factory answers null, so a caller
    // has to check the pointer before Do().
    EXPECT_EQ(p_factory->CreateSwitchCmd("1", "2"), nullptr);
    EXPECT_EQ(p_factory->CreateDeformCmd("1", "2"), nullptr);
    std::unique_ptr<UTouchpadInsertCmd> p_insert(p_factory->CreateInsertCmd("1", "2"));
    std::unique_ptr<UTouchpadEditCommand> p_del(p_factory->CreateDelCmd("1"));
    std::unique_ptr<UTouchpadEditCommand> p_commit(p_factory->CreateCommitCmd());
    UTouchMeasItem info(kRatio);
    info.SetId("4001-3");
    std::unique_ptr<UTouchpadEditCommand> p_add(p_factory->CreateAddCmd(&info, "10000020-0"));
    EXPECT_NE(dynamic_cast<UTouchpadInsertMeasCmdImp*>(p_insert.get()), nullptr);
    EXPECT_NE(dynamic_cast<UTouchpadDelMeasCmdImp*>(p_del.get()), nullptr);
    EXPECT_NE(dynamic_cast<UTouchpadCommitMeasCmdImp*>(p_commit.get()), nullptr);
    auto* p_add_cmd = dynamic_cast<UTouchpadAddMeasCmdImp*>(p_add.get());
    ASSERT_NE(p_add_cmd, nullptr);
    // The command keeps both button ids whole: "4001-3" is not cut down to the measurement id 4001
    // here.
    EXPECT_EQ(p_add_cmd->GetItemButtonId(), "4001-3");
    EXPECT_EQ(p_add_cmd->GetStudyButtonId(), "10000020-0");
}

TEST_F(EditCommandsTest, WithoutEditDataAtTheFixedIdTheCommandsFail)
{
    // Enter() is left out on purpose of this check: the lookup by the fixed id has to come back
    // empty for the failures below.
    ASSERT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), nullptr);
    UTouchMeasItem info(kRatio);
    info.SetId("4001-3");
    std::vector<std::unique_ptr<UTouchpadEditCommand>> cmds;
    cmds.emplace_back(Factory()->CreateInsertCmd(S(kMyOp).c_str(), S(kSub).c_str()));
    cmds.emplace_back(Factory()->CreateDelCmd(S(kMyOp).c_str()));
    cmds.emplace_back(Factory()->CreateAddCmd(&info, "10000020-0"));
    for (auto& p_cmd : cmds)
    {
        // The recorder collects reports until it is cleared, so clearing before each command ties
        // the pair "mng", "p_mng" to that one Do().
        asserts->Clear();
        p_cmd->Do();
        EXPECT_EQ(p_cmd->GetDoResult(), EDITERR_NO_COMMAND);
        EXPECT_EQ(asserts->Reported(), (std::vector<std::string>{"mng", "p_mng"}));
    }
    asserts->Clear();
    UTouchpadCommitMeasCmdImp commit;
    commit.Do();
    // Unlike the other three, the commit reports the absent edit data once and still answers
    // EDITERR_NONE, so its result alone does not tell that something was saved.
    EXPECT_EQ(commit.GetDoResult(), EDITERR_NONE);
    EXPECT_EQ(asserts->Reported(), (std::vector<std::string>{"mng"}));
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    EXPECT_FALSE(data->IsModified());
}

TEST_F(EditCommandsTest, InsertReportsTheNewIdOrNone)
{
    Enter();
    // A user-defined op keeps its id.
    std::unique_ptr<UTouchpadInsertCmd> p_keep(Factory()->CreateInsertCmd(S(kMyOp).c_str(), S(kSub).c_str()));
    p_keep->Do();
    EXPECT_EQ(p_keep->GetDoResult(), EDITERR_NONE);
    // An empty new id with EDITERR_NONE means that the old id is still good; only together with
    // EDITERR_NO_COMMAND does it mean that nothing moved.
    EXPECT_EQ(p_keep->GetNewId(), "");
    // A standard op placed again becomes a copy with an id of its own.
    std::unique_ptr<UTouchpadInsertCmd> p_copy(
        Factory()->CreateInsertCmd(S(kLiver).c_str(), (S(kPage) + ".Last_posi_id").c_str()));
    p_copy->Do();
    EXPECT_EQ(p_copy->GetDoResult(), EDITERR_NONE);
    // This has to be an ASSERT: std::stoi below throws on an empty text.
    ASSERT_FALSE(p_copy->GetNewId().empty());
    EXPECT_NE(std::stoi(p_copy->GetNewId()), kLiver);
    EXPECT_NE(spec->FindItem(std::stoi(p_copy->GetNewId())), nullptr);
    // A refused move: failure and no id.
    std::unique_ptr<UTouchpadInsertCmd> p_refused(
        Factory()->CreateInsertCmd(S(kSub).c_str(), (S(kSub) + ".Last_posi_id").c_str()));
    // The sub-study is asked to go to the end of its own child list, that is into itself.
    p_refused->Do();
    EXPECT_EQ(p_refused->GetDoResult(), EDITERR_NO_COMMAND);
    EXPECT_EQ(p_refused->GetNewId(), "");
}

TEST_F(EditCommandsTest, DeleteAndAddReportWhatTheEditDataDid)
{
    Enter();
    std::unique_ptr<UTouchpadEditCommand> p_del(Factory()->CreateDelCmd(S(kMyOp).c_str()));
    p_del->Do();
    EXPECT_EQ(p_del->GetDoResult(), EDITERR_NONE);
    std::unique_ptr<UTouchpadEditCommand> p_missing(Factory()->CreateDelCmd("999"));
    // No item has the id 999, so the command runs, finds nothing to delete and reports the failure
    // through its result.
    p_missing->Do();
    EXPECT_EQ(p_missing->GetDoResult(), EDITERR_NO_COMMAND);

    UTouchMeasItem info(kRatio);
    info.SetId("4001-3");
    std::unique_ptr<UTouchpadEditCommand> p_add(Factory()->CreateAddCmd(&info, "10000020-0"));
    p_add->Do();
    EXPECT_EQ(p_add->GetDoResult(), EDITERR_NONE);
    std::unique_ptr<UTouchpadEditCommand> p_again(Factory()->CreateAddCmd(&info, "10000020-0"));
    // The first add made 4001 a child of the page, so the same request is now a duplicate and is
    // refused.
    p_again->Do();
    EXPECT_EQ(p_again->GetDoResult(), EDITERR_NO_COMMAND);
    // The deleted op leaves a blank (-1) in place 0, and 4001 stands at the end once, not twice.
    EXPECT_EQ(SpecChildren(kPage), (Ids{-1, kLiver, kLenB, kSub, kLV, kRatio}));
}

TEST_F(EditCommandsTest, TheCommitSavesThePreset)
{
    Enter();
    std::unique_ptr<UTouchpadEditCommand> p_del(Factory()->CreateDelCmd(S(kLenB).c_str()));
    p_del->Do();
    ASSERT_EQ(p_del->GetDoResult(), EDITERR_NONE);
    std::unique_ptr<UTouchpadEditCommand> p_commit(Factory()->CreateCommitCmd());
    p_commit->Do();
    EXPECT_EQ(p_commit->GetDoResult(), EDITERR_NONE);
    // The reload reads the presets from the file again, so the check below sees what the commit
    // wrote and not the edited definitions in memory.
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    // Only 181002 is gone. 10000050 is stored in the study though the page does not show it, and
    // saving must not lose it.
    EXPECT_EQ(StoredChildren(kPage), (Ids{kMyOp, kLiver, 10000050, kSub, kLV}));
}

TEST_F(EditCommandsTest, ANewAddableListResetsTheAddPanel)
{
    // Two steps take the panel away from its starting state: the next operation type turns the
    // filter from 2 to 4, then the study message lists 3101. Without them the reset below could
    // not be told from no change.
    UMessage next{};
    next.Message = UTouchpadMeasSaveSpecManager::MSG_OP_TYPE;
    next.WParam = UTouchpadMeasSaveSpecManager::REQ_NEXT;
    data->HandleSyncMessage(&next);
    UMessage study{};
    study.Message = UTouchpadMeasSaveSpecManager::MSG_STUDY;
    study.LParam = kSub;
    data->HandleSyncMessage(&study);
    ASSERT_EQ(data->GetAddPanelSpec()->GetMeasId(), kSub);

    auto* p_list = dynamic_cast<USaveSpecButtonMeasIterator*>(data->GetCanBeAddedSpecs());
    ASSERT_NE(p_list, nullptr);
    // The panel spec is fetched again after the list was asked for, because that request is what
    // puts it back: study 3101 to 3100, filter 4 to 2, show-all off.
    UTouchMeasItemPackageTotalSpec* p_panel = data->GetAddPanelSpec();
    ASSERT_NE(p_panel, nullptr);
    EXPECT_EQ(p_panel->GetMeasId(), kTop);
    EXPECT_EQ(p_panel->GetOpTypeFilter(), 2);
    EXPECT_FALSE(p_panel->IsShowAll());
    // The entries are the add-panel spec's children, in order.
    ASSERT_EQ(p_list->Count(), p_panel->GetChildCount());
    // With an empty list the loop below would compare nothing and still pass.
    ASSERT_GT(p_list->Count(), 0);
    int n_seen = 0;
    for (p_list->First(); !p_list->IsDone(); p_list->Next(), ++n_seen)
        EXPECT_EQ(p_list->Current(), p_panel->GetChild(n_seen));
    EXPECT_EQ(n_seen, p_list->Count());
    // Past the last entry the iterator answers null rather than the last item.
    EXPECT_EQ(p_list->CurrentItem(), nullptr);
    // The next list replaces it.
    EXPECT_NE(data->GetCanBeAddedSpecs(), nullptr);
}

TEST_F(EditCommandsTest, TheToolButtonsFollowTheListing)
{
    {
        // Without edit data at the fixed id the list stays empty.
        std::unique_ptr<UMeasAddPanelToolButtonIterator> p_list(new UMeasAddPanelToolButtonIterator(data.get()));
        // The iterator is given the edit data's pointer, yet it depends on the object at the fixed
        // id: with none there it reports "m_pMng" and counts zero.
        EXPECT_EQ(p_list->Count(), 0);
        EXPECT_EQ(asserts->Reported(), (std::vector<std::string>{"m_pMng"}));
    }
    Enter();
    UAddPanelToolButtonIteratorBase* p_region = data->GetAddPanelToolBtns();
    // A region listing has no tool buttons, and First() on the empty list must already be done, or
    // a loop over it would read a missing entry.
    EXPECT_EQ(p_region->Count(), 0);
    p_region->First();
    EXPECT_TRUE(p_region->IsDone());
    UMessage study{};
    study.Message = UTouchpadMeasSaveSpecManager::MSG_STUDY;
    study.LParam = kSub;
    data->HandleSyncMessage(&study);
    UAddPanelToolButtonIteratorBase* p_study = data->GetAddPanelToolBtns();
    // Listing a study adds one button, the one that leads back.
    ASSERT_EQ(p_study->Count(), 1);
    p_study->First();
    EXPECT_NE(static_cast<UTouchPadMeasAddPanelReturnBtnInfo*>(p_study->CurrentItem()), nullptr);
    // The static_cast above can only show that the entry is not null; this dynamic_cast on
    // Current() proves its type.
    EXPECT_NE(dynamic_cast<UTouchPadMeasAddPanelReturnBtnInfo*>(
                  static_cast<UMeasAddPanelToolButtonIterator*>(p_study)->Current()),
              nullptr);
    p_study->Next();
    EXPECT_TRUE(p_study->IsDone());
}
} // namespace
} // namespace editdata_test
