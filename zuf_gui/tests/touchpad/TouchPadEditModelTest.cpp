// The touch-panel edit data model: entering and leaving edit mode (refused
// while a dialog is open, while the touch image or shadow is shown and
// while editing), the end-of-edit publication, each edit operation with the
// command its factory makes (mode name, results, lists and who deletes the
// command), a data model without factory or command, and the add panel's
// owner.

#include "UTouchpadDataModal.h"

#include "RudevUrudev.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTouchpadAddCmd.h"
#include "UTouchpadCommitCmd.h"
#include "UTouchpadDeformCmd.h"
#include "UTouchpadDelCmd.h"
#include "UTouchpadEditCmdFactory.h"
#include "UTouchpadEditNullButton.h"
#include "UTouchpadInsertCmd.h"
#include "UTouchpadSwitchCmd.h"

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the recording commands did, kept by the factory that made them.
struct EmCmdLog
{
    // The log lives outside the commands because the model may delete a command before the test
    // looks at it. Comparing the run and deletion counts then shows who freed it.
    int made = 0;
    int done = 0;
    int deleted = 0;
    std::vector<std::string> modeNames;
    std::vector<std::string> kinds;
};

// A command of one kind that counts its runs and deletions, reports the
// chosen result and fills the lists it is asked for.
template <class Base> class EmCmd : public Base
{
public:
    // The command keeps a reference to the log, so the log must outlive it. The kind is copied
    // into a string and the result is fixed from here on.
    EmCmd(EmCmdLog& log, const char* kind, EDITERRCODE result) : m_Log(log), m_Kind(kind), m_Result(result)
    {
        ++m_Log.made;
    }
    // Counting here is what lets a test tell a command that was deleted once from one that was
    // left to its caller.
    ~EmCmd() override { ++m_Log.deleted; }
    void Do() override
    {
        ++m_Log.done;
        m_Log.kinds.push_back(m_Kind);
        // The mode name is read while the command runs, not afterwards. A recorded "Abdomen"
        // therefore shows that the model handed its name to the command before running it.
        m_Log.modeNames.push_back(this->GetModeName());
    }
    EDITERRCODE GetDoResult() override { return m_Result; }
    void GetAdditionalEditList(UStringArray& first, UStringArray& second) override
    {
        // The kind is part of each entry, so a list filled by the wrong command or with first and
        // second swapped is noticed: a switch gives "switch-first" and "switch-second".
        first.insert(UString((m_Kind + "-first").c_str()));
        second.insert(UString((m_Kind + "-second").c_str()));
    }
    void GetSplitSpecList(UStringArray& split) override { split.insert(UString("split")); }
    void GetMergeSpecList(UStringArray& merged, UString& text) override
    {
        // The merged list and the text are written together, so a test can check that a failed add
        // leaves both untouched.
        merged.insert(UString("merged"));
        text = UString("merged text");
    }

private:
    EmCmdLog& m_Log;
    std::string m_Kind;
    EDITERRCODE m_Result;
};

// The insert command has a class of its own because it also answers with a new id, which the
// shared template does not override.
class EmInsertCmd : public EmCmd<UTouchpadInsertCmd>
{
public:
    using EmCmd<UTouchpadInsertCmd>::EmCmd;
    std::string GetNewId() override { return "new-7"; }
};

// Makes recording commands; with `none` set it makes none.
class EmFactory : public UTouchpadEditCmdFactory
{
public:
    // Like the other factory methods, it reads `none` and `result` at the moment of the call. A
    // test must set both before it calls the model; a later change does not reach a command
    // already made. With `none` set, no command is constructed and the log's `made` stays as it
    // was.
    UTouchpadEditCommand* CreateSwitchCmd(const char*, const char*) override
    {
        return none ? nullptr : new EmCmd<UTouchpadSwitchCmd>(log, "switch", result);
    }
    UTouchpadInsertCmd* CreateInsertCmd(const char*, const char*) override
    {
        return none ? nullptr : new EmInsertCmd(log, "insert", result);
    }
    UTouchpadEditCommand* CreateDeformCmd(const char*, const char*) override
    {
        return none ? nullptr : new EmCmd<UTouchpadDeformCmd>(log, "deform", result);
    }
    UTouchpadEditCommand* CreateDelCmd(const char*) override
    {
        return none ? nullptr : new EmCmd<UTouchpadDelCmd>(log, "delete", result);
    }
    UTouchpadEditCommand* CreateAddCmd(UWidgetInfo*, const char*) override
    {
        return none ? nullptr : new EmCmd<UTouchpadAddCmd>(log, "add", result);
    }
    UTouchpadEditCommand* CreateCommitCmd() override
    {
        return none ? nullptr : new EmCmd<UTouchpadCommitCmd>(log, "commit", result);
    }

    // Commands refer to this log, so the factory has to stay alive until the last of them is
    // deleted. Resetting it by assignment keeps the same object and leaves such references valid.
    EmCmdLog log;
    EDITERRCODE result = EDITERR_NONE;
    bool none = false;
};

// A data model of the tests: it hands out the factory (or none), answers
// the preset question as told and notes its hooks.
class EmDataModal : public UTouchpadDataModal
{
public:
    EmDataModal() : UTouchpadDataModal(nullptr, 0) {}
    int GetModalKind() override { return 1; }
    UTouchpadEditCmdFactory* GetCmdFactory() override { return factory; }
    // Replaces the base answer, so a test can switch the running of commands off. The base version
    // is still reachable by a qualified call.
    bool IsOperatePreset() override { return operatePreset; }
    void UpdateUI() override { hooks.push_back("UpdateUI"); }
    void BeforeEnterEdit() override { hooks.push_back("BeforeEnterEdit"); }
    void AfterEnterEdit() override { hooks.push_back("AfterEnterEdit"); }
    void BeforeExitEdit() override { hooks.push_back("BeforeExitEdit"); }
    void BeforeOpenAddPanel() override { hooks.push_back("BeforeOpenAddPanel"); }
    void AfterCloseAddPanel() override { hooks.push_back("AfterCloseAddPanel"); }

    // Not owned: the fixture points it at its own factory, and a test may set it to null to play a
    // model without one.
    UTouchpadEditCmdFactory* factory = nullptr;
    bool operatePreset = true;
    // The hooks are kept in call order, so a test can compare the whole sequence, and a hook
    // called twice or too early shows up.
    std::vector<std::string> hooks;
};

// An empty place that counts how often its add panel opens.
class EmNullButton : public UTouchpadEditNullButton
{
public:
    using UTouchpadEditNullButton::UTouchpadEditNullButton;
    // Only counts and does not call the base, so no real panel has to be built to see that the
    // model reopened it.
    void OpenAddPanel() override { ++opened; }
    int opened = 0;
};

// Gives each test a model with a factory, a mode name and no open dialog. Tests about the messages
// to the screen use the derived fixture below instead.
class TouchPadEditModelTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The number of open dialogs is static state shared with other tests. It is saved here for
        // TearDown and set to 0, since a count above 0 would make the model refuse edit mode.
        m_SavedDialogs = RudevUrudev::GetOpenedDialogNumber();
        RudevUrudev::SetOpenedDialogNumber(0);
        model.factory = &factory;
        model.SetModeName("Abdomen");
    }
    void TearDown() override
    {
        // Put back before the scene is taken down, so neither the scene nor a later test sees the
        // count this test used.
        RudevUrudev::SetOpenedDialogNumber(m_SavedDialogs);
        TouchPadScene::TearDown();
    }
    // Sends the message as a publication from an unrelated object, so the model is reached through
    // its subscriptions and not by a direct call.
    void Publish(int message, short wParam = 0) { publisher.PublishMessage(message, wParam, 0); }

    // Declared before the model and so destroyed after it, which keeps the model's factory pointer
    // valid for the model's whole life.
    EmFactory factory;
    EmDataModal model;
    UObject publisher{nullptr, 0};

private:
    int m_SavedDialogs = 0;
};

// The screen's sync messages are noted by an object standing at its id for
// the test; the scene's screen is put aside meanwhile.
class TouchPadEditModeTest : public TouchPadEditModelTest
{
protected:
    void SetUp() override
    {
        TouchPadEditModelTest::SetUp();
        // The scene's screen has to go first, because the recorder takes over the same id and must
        // be the one object that receives the messages.
        touchScreen.reset();
        edits = std::make_unique<IdRecorder>(UTouchpadDataModal::ID_TOUCHPAD_SCREEN);
    }
    void TearDown() override
    {
        // The recorder gives up the screen's id before the base fixture tears down the scene.
        edits.reset();
        TouchPadEditModelTest::TearDown();
    }
    std::vector<int> EditMessages() const { return edits->Messages(); }

    std::unique_ptr<IdRecorder> edits;
};

TEST_F(TouchPadEditModeTest, EnterAndExitTellTheScreenOnceEach)
{
    // Entering twice and leaving twice must count once each. The second call of each pair finds
    // the model already in the wanted state and adds neither a message nor a hook, so two messages
    // and three hooks remain from four calls.
    model.EnterEditMode();
    model.EnterEditMode();
    EXPECT_TRUE(model.IsEditMode());
    model.ExitEditMode(true);
    model.ExitEditMode(false);
    EXPECT_FALSE(model.IsEditMode());
    EXPECT_EQ(EditMessages(), (std::vector<int>{UTouchpadDataModal::MSG_ENTER_EDIT, UTouchpadDataModal::MSG_EXIT_EDIT}));
    EXPECT_EQ(model.hooks, (std::vector<std::string>{"BeforeEnterEdit", "AfterEnterEdit", "BeforeExitEdit"}));
}

TEST_F(TouchPadEditModeTest, EnterIsRefusedWhileADialogIsOpenOrTheTouchPanelIsBusy)
{
    // Each case blocks edit mode for one reason only. For a zero message nothing is published, so
    // the dialog case works through the dialog count alone.
    struct Case
    {
        const char* name;
        int setBusy;   // published before, 0 for none
        int clearBusy; // published after the refusal, 0 for none
        int dialogs;
    };
    const Case cases[] = {
        {"dialog open", 0, 0, 1},
        {"shadow entered", UTouchpadDataModal::PUB_SHADOW_ENTERED, UTouchpadDataModal::PUB_SHADOW_LEFT, 0},
        {"touch image opened", UTouchpadDataModal::PUB_TOUCH_IMAGE_OPENED, UTouchpadDataModal::PUB_TOUCH_IMAGE_EXITED,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The pass before this one entered and left edit mode, which left messages in the
        // recorder. Without clearing them the check for silence after a refusal would fail.
        edits->m_Received.clear();
        RudevUrudev::SetOpenedDialogNumber(c.dialogs);
        // The busy state is set up before the attempt to enter. The model learns of it by
        // publication only, so the order matters.
        if (c.setBusy != 0)
            Publish(c.setBusy);
        model.EnterEditMode();
        EXPECT_FALSE(model.IsEditMode());
        // A refused entry must not reach the screen either, or the screen and the model would
        // disagree about the mode.
        EXPECT_TRUE(EditMessages().empty());
        // Both reasons are lifted before the next attempt. In the dialog case this line lifts the
        // refusal, in the other two the publication below does.
        RudevUrudev::SetOpenedDialogNumber(0);
        if (c.clearBusy != 0)
            Publish(c.clearBusy);
        EXPECT_FALSE(model.IsBusy());
        // The same call now succeeds, which shows that the refusal came from the case's condition
        // and does not outlast it.
        model.EnterEditMode();
        EXPECT_TRUE(model.IsEditMode());
        // Leaves edit mode again, so the next case starts outside it and its refusal can be seen
        // in IsEditMode.
        model.ExitEditMode(false);
    }
}

TEST_F(TouchPadEditModeTest, EndOfEditCommitsWithOneAndCancelsOtherwise)
{
    model.EnterEditMode();
    // With 1 the model runs a commit command and deletes it, but stays in edit mode. Publishing
    // the end with 1 is therefore not enough to leave the mode.
    Publish(UTouchpadDataModal::PUB_EXIT_EDIT_MODE, 1);
    EXPECT_EQ(factory.log.kinds, (std::vector<std::string>{"commit"}));
    EXPECT_EQ(factory.log.modeNames, (std::vector<std::string>{"Abdomen"}));
    EXPECT_EQ(factory.log.deleted, 1);
    EXPECT_TRUE(model.IsEditMode());

    // With 0 the model leaves edit mode itself, and the last hook it calls is the UI update.
    Publish(UTouchpadDataModal::PUB_EXIT_EDIT_MODE, 0);
    EXPECT_FALSE(model.IsEditMode());
    EXPECT_EQ(model.hooks.back(), "UpdateUI");
    // Cancelling does not tell the screen.
    EXPECT_EQ(EditMessages(), (std::vector<int>{UTouchpadDataModal::MSG_ENTER_EDIT}));
    // The model is already out of edit mode here, so a further end of edit, with a value that is
    // neither 0 nor 1, must not call one more hook.
    const size_t hooks = model.hooks.size();
    Publish(UTouchpadDataModal::PUB_EXIT_EDIT_MODE, 2);
    EXPECT_EQ(model.hooks.size(), hooks);
}

TEST_F(TouchPadEditModelTest, ListOperationsRunTheirCommandAndDeleteIt)
{
    // Switch and Deform share their argument list and their behaviour, so one body checks both.
    // Only the kind in the recorded strings differs.
    for (bool deform : {false, true})
    {
        SCOPED_TRACE(deform ? "deform" : "switch");
        // Starts the counts afresh for this pass. The command of the previous pass is deleted by
        // now, as the check at the end of the loop demands.
        factory.log = {};
        UStringArray first, second;
        if (deform)
            model.Deform("a", "b", first, second);
        else
            model.Switch("a", "b", first, second);
        const std::string kind = deform ? "deform" : "switch";
        EXPECT_EQ(factory.log.kinds, (std::vector<std::string>{kind}));
        EXPECT_EQ(factory.log.modeNames, (std::vector<std::string>{"Abdomen"}));
        // The size is asserted before the entry is read, because indexing an empty list in the
        // next line would be invalid.
        ASSERT_EQ(first.size(), 1);
        EXPECT_STREQ(first[0], (kind + "-first").c_str());
        ASSERT_EQ(second.size(), 1);
        EXPECT_STREQ(second[0], (kind + "-second").c_str());
        // The list entries were read after the command was deleted, so they have to be the lists'
        // own and not views into the command.
        EXPECT_EQ(factory.log.deleted, 1);
    }
}

TEST_F(TouchPadEditModelTest, AddAndDeleteFillTheirListsOnlyWhenDone)
{
    // The value 5 merely stands for a result other than EDITERR_NONE. Both calls then return false
    // and have to leave the caller's lists and text alone.
    for (EDITERRCODE result : {EDITERR_NONE, static_cast<EDITERRCODE>(5)})
    {
        SCOPED_TRACE(result);
        factory.log = {};
        factory.result = result;
        UStringArray merged, split;
        // A text that is not empty at the start shows whether a failed add overwrites it: it must
        // still read "old" with result 5 and become "merged text" on success.
        UString text("old");
        EXPECT_EQ(model.Add(nullptr, "Page-1", merged, text), result == EDITERR_NONE);
        EXPECT_EQ(model.Delete("Page-1", split), result == EDITERR_NONE);
        EXPECT_EQ(merged.size(), result == EDITERR_NONE ? 1 : 0);
        EXPECT_EQ(split.size(), result == EDITERR_NONE ? 1 : 0);
        EXPECT_STREQ(text.CStr(), result == EDITERR_NONE ? "merged text" : "old");
        // Both commands run and are deleted in either pass. A failing result only stops the lists
        // from being fetched.
        EXPECT_EQ(factory.log.kinds, (std::vector<std::string>{"add", "delete"}));
        EXPECT_EQ(factory.log.deleted, 2);
    }
}

TEST_F(TouchPadEditModelTest, InsertsReportTheirResultAndTheNewId)
{
    // Insert passes the command's own result through instead of turning it into true or false as
    // Add and Delete do, so a value other than EDITERR_NONE is used to make that visible.
    factory.result = static_cast<EDITERRCODE>(4);
    EXPECT_EQ(model.Insert("a", "b"), 4);
    std::string newId;
    EXPECT_EQ(model.Insert("a", "b", newId), 4);
    // The id is handed out although the result is 4. A caller therefore has to judge success by
    // the result and not by whether an id was filled in.
    EXPECT_EQ(newId, "new-7");
    EXPECT_EQ(factory.log.done, 2);
    EXPECT_EQ(factory.log.deleted, 2);
    EXPECT_EQ(factory.log.modeNames, (std::vector<std::string>{"Abdomen", "Abdomen"}));
}

TEST_F(TouchPadEditModelTest, WithoutPresetsNothingRunsButCommandsAreStillFreed)
{
    // The command results are set to 6 so that a success reported below cannot come from a
    // command: Add and Delete return true because nothing ran, not because something worked.
    model.operatePreset = false;
    factory.result = static_cast<EDITERRCODE>(6);
    UStringArray first, second, merged, split;
    UString text;
    model.Switch("a", "b", first, second);
    EXPECT_TRUE(model.Add(nullptr, "x", merged, text));
    EXPECT_TRUE(model.Delete("x", split));
    // The two forms of Insert differ here. The short one reports EDITERR_NONE, while the one with
    // an id reports EDITERR_NO_COMMAND and leaves the caller's id as it was.
    EXPECT_EQ(model.Insert("a", "b"), EDITERR_NONE);
    std::string newId = "kept";
    EXPECT_EQ(model.Insert("a", "b", newId), EDITERR_NO_COMMAND);
    EXPECT_EQ(newId, "kept");
    model.Commit();
    EXPECT_EQ(factory.log.done, 0);
    // Switch leaves its lists empty when its command did not run, unlike the two operations
    // checked next.
    EXPECT_EQ(first.size(), 0);
    // Add and Delete still ask their commands for the lists.
    EXPECT_EQ(merged.size(), 1);
    EXPECT_EQ(split.size(), 1);
    // Compared with the number made and not with a fixed count, so the check holds for whichever
    // of the calls above asked the factory for a command.
    EXPECT_EQ(factory.log.deleted, factory.log.made);
}

TEST_F(TouchPadEditModelTest, FlagFormOfDoCmdLeavesTheCommandToTheCallerWhenAsked)
{
    // Created by the test itself, because DoCmd takes a finished command and its flag decides who
    // deletes it. After the call with false the test still owns it and may run it again; after the
    // call with true the pointer must not be used any more.
    auto* cmd = new EmCmd<UTouchpadCommitCmd>(factory.log, "commit", EDITERR_NONE);
    EXPECT_EQ(model.DoCmd(cmd, false), EDITERR_NONE);
    EXPECT_EQ(factory.log.deleted, 0);
    EXPECT_EQ(model.DoCmd(cmd, true), EDITERR_NONE);
    EXPECT_EQ(factory.log.done, 2);
    EXPECT_EQ(factory.log.deleted, 1);
}

TEST_F(TouchPadEditModelTest, WithoutFactoryOrCommandNothingRuns)
{
    // There are two ways to end up without a command: no factory at all, or a factory that returns
    // null. Both must give the same answers.
    for (bool noFactory : {true, false})
    {
        SCOPED_TRACE(noFactory ? "no factory" : "no command");
        model.factory = noFactory ? nullptr : &factory;
        factory.none = true;
        // Made anew in each pass, so the reports of the first pass are not counted in the second.
        ScopedAssertRecorder asserts;
        UStringArray first, second, merged, split;
        UString text;
        model.Switch("a", "b", first, second);
        EXPECT_FALSE(model.Add(nullptr, "x", merged, text));
        EXPECT_FALSE(model.Delete("x", split));
        EXPECT_EQ(model.Insert("a", "b"), EDITERR_NO_COMMAND);
        std::string newId;
        EXPECT_EQ(model.Insert("a", "b", newId), EDITERR_NO_COMMAND);
        model.Commit();
        model.Deform("a", "b", first, second);
        // A single report is expected for all seven calls together, so most operations take a
        // missing command silently.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"cmd"}));
        EXPECT_EQ(first.size() + second.size() + merged.size() + split.size(), 0);
        EXPECT_EQ(factory.log.made, 0);
    }
}

TEST_F(TouchPadEditModelTest, DefaultsAndModeName)
{
    EmDataModal plain;
    // The qualified call reaches the base class's own answer. A plain call would return the test's
    // `operatePreset`, which says nothing about the default.
    EXPECT_TRUE(plain.UTouchpadDataModal::IsOperatePreset());
    EXPECT_TRUE(plain.IsSuportEdit());
    EXPECT_TRUE(plain.CanBeDelete("x"));
    EXPECT_FALSE(plain.CanBeDeform("x", "y"));
    EXPECT_EQ(plain.GetAddPanelType(), UTouchpadDataModal::kDefaultAddPanelType);
    EXPECT_EQ(plain.UTouchpadDataModal::GetCmdFactory(), nullptr);
    EXPECT_EQ(plain.GetNeedAddSpec("x"), nullptr);
    // A null name is ignored, so the name set by the fixture survives.
    model.SetModeName(nullptr);
    EXPECT_EQ(model.GetModeName(), "Abdomen");
    // The caller owns the button that is made, hence the unique_ptr. The arguments run parent, id,
    // x, y, width, height, so 30 is the width checked below.
    std::unique_ptr<UTouchpadEditNullButton> made(plain.CreatTouchpadEditNullButton(nullptr, 0, 1, 2, 30, 40));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWidth(), 30);
    EXPECT_EQ(made->GetType(), UTouchpadEditNullButton::kType);
}

TEST_F(TouchPadEditModelTest, AddPanelOwnerIsReopenedOnUpdate)
{
    // The model only points at the owner; the test creates it and deletes it at the end, once the
    // model has let go of it.
    auto* owner = new EmNullButton(TouchAppLayer(), 0, 0, 0, 40, 40);
    // Without an owner an update does nothing. The owner's count below would be 2 and not 1 if
    // this call had reached it.
    model.UpdateAddPanel();
    // Opening only notes the owner and calls the hook. The owner's own OpenAddPanel first runs at
    // the next update, so the count is 1 after both calls.
    model.OpenAddPanel(owner);
    EXPECT_EQ(model.GetAddPanelOwner(), owner);
    model.UpdateAddPanel();
    EXPECT_EQ(owner->opened, 1);
    model.CloseAddPanel();
    EXPECT_EQ(model.GetAddPanelOwner(), nullptr);
    model.UpdateAddPanel();
    // The count stays at 1 after closing, since the update no longer has an owner to reopen.
    EXPECT_EQ(owner->opened, 1);
    EXPECT_EQ(model.hooks, (std::vector<std::string>{"BeforeOpenAddPanel", "AfterCloseAddPanel"}));
    delete owner;
}
} // namespace
