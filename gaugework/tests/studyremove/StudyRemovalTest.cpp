// How controllers leave a study (by channel, name, group, item and
// qualifier, by the user, passively), how the study hands channels out and
// takes them back, and how it rebuilds controllers from frame records and
// from what an automatic trace hands it. The tree is a test root (standing
// for the root element: it walks the whole tree on 26552) with real
// studies below it; a manager stand-in at 2471 records what reaches it and
// walks the tree on 26157.

#include "ControllerParentFake.h"
#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StudyProbeController.h"
#include "UChannelMng.h"
#include "UChildMessage.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMail.h"
#include "UMeasControllerGenerator.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasStepController.h"
#include "UMeasStudy.h"
#include "UMeasStudyState.h"
#include "UMessage.h"
#include "URulerController.h"
#include "UShapePersistObject.h"
#include "UStudyStateSet.h"
#include "UTravelFunctor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
constexpr int32_t kRemovalStudyA = 2001;
constexpr int32_t kRemovalStudyB = 2002;
constexpr int32_t kRemovalLVStudy = 169000;
constexpr int32_t kRemovalRVIDdOp = 169001;
constexpr int32_t kRemovalIVSTdOp = 169002;
constexpr int32_t kRemovalLVPWdOp = 169003;
// These are the outputs that result records carry, while 169001 to 169003 are the ops that can be
// selected. A record of 169011 therefore corresponds to the selected item 169001.
constexpr int32_t kRemovalRVIDd = 169011;
constexpr int32_t kRemovalIVSTd = 169012;
constexpr int32_t kRemovalLVPWd = 169013;
constexpr int32_t kRemovalMarkOp = 169100;
// The custom op of the definition fixture and the GUID it is kept under.
constexpr int32_t kRemovalCustomOp = 10000030;
// A frame record with this GUID is rebuilt as an ordinary controller; one with another GUID for
// the same op becomes a frame controller.
constexpr const char* kRemovalCustomGuid = "{0F1E2D3C-0000-0000-0000-000010000030}";

// The inverse of RemovalParam. Nothing checks the type, so T must be the type the sender put in.
template <class T>
T* RemovalFrom(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <class T>
long long RemovalParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// Stands for the root element: walks the whole tree on 26552 and records
// every request, as the parent fake does.
class RemovalRoot : public ControllerParentFake
{
public:
    RemovalRoot() : ControllerParentFake(0) {}
    void Walk(UTravelFunctor& functor) { Travel(this, functor); }
    void HandleChildRequest(UChildMessage* p_request) override
    {
        // Walks before recording. A request without a functor is recorded too, but starts no walk.
        if (p_request->Message == 26552 && p_request->LParam != 0)
            Walk(*RemovalFrom<UTravelFunctor>(p_request->LParam));
        ControllerParentFake::HandleChildRequest(p_request);
    }
};

// Stands for the measurement manager: records and walks on 26157.
class RemovalManager : public MeasRecorder
{
public:
    // The test may put a new root in place; the manager walks the one there.
    explicit RemovalManager(const std::unique_ptr<RemovalRoot>* p_root) : MeasRecorder(2471), m_pRoot(p_root) {}
    // Keeps the address of the fixture's unique_ptr rather than that of the root. The pointer is
    // followed when 26157 arrives, so a root must be in place at that time.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (p_msg->Message == 26157 && p_msg->LParam != 0)
            (*m_pRoot)->Walk(*RemovalFrom<UTravelFunctor>(p_msg->LParam));
    }
    // Counts since vecMessages was last cleared, so a table that reuses the manager clears it for
    // each case.
    size_t Count(int32_t n_message) const { return Of(n_message).size(); }

private:
    const std::unique_ptr<RemovalRoot>* m_pRoot;
};

// A preset accessor that says whether contents and rulers go together.
class RemovalPreset : public StepPresetAccessor
{
public:
    bool bCoherent = true;
    bool IsContentAndRulerCoherent() override { return bCoherent; }
};

// A study that notes what its removal hooks were told.
class RemovalStudy : public UMeasStudy
{
public:
    RemovalStudy(UObject* p_parent, int32_t n_id) : UMeasStudy(p_parent, n_id, MEAS_VIEW_B) {}
    // Item id and channel of each deletion the hook was told of, in order of the calls.
    std::vector<std::pair<int32_t, int16_t>> vecDeleted;
    // Replaces the base hook and does not call it, so whatever the base does there does not happen
    // in these tests.
    void HandleRelativeControllerDeleted(int32_t n_item_id, int16_t n_channel) override
    {
        vecDeleted.emplace_back(n_item_id, n_channel);
    }
    using UMeasStudy::ClearNoRulerResult;
};

using RemovalCtl = StudyProbeController;

// An image side for the automatic EF and the automatic trace.
class RemovalImg : public FakeMeasImgInterface
{
public:
    bool bInAutoEF = false;
    int nAutoEFCleared = 0;
    UGUID image{0};
    bool IsEnterAutoEF() override { return bInAutoEF; }
    void ClearAutoEF() override { ++nAutoEFCleared; }
    // Reports success whatever image holds, so a test decides by that field alone which image
    // counts as shown.
    bool GetCurrentMeasDImgId(UGUID& id) override
    {
        id = image;
        return true;
    }
};

// The ids of the study's own step controllers, in child order.
std::vector<UStepController*> RemovalControllersOf(UMeasStudy* p_study)
{
    std::vector<UStepController*> vec_out;
    // A study may have lost its last controller, so the level iterators are not touched when there
    // are no children.
    if (!p_study->HasChildren())
        return vec_out;
    for (Level_Iterator it = p_study->LBegin(); it != p_study->LEnd(); ++it)
    {
        // Sub studies are children as well; the cast leaves them out, and their own controllers
        // are not listed because the loop stays on one level.
        if (auto* p = dynamic_cast<UStepController*>(*it))
            vec_out.push_back(p);
    }
    return vec_out;
}

UUnivMeasData RemovalRecord(int32_t n_item, float f_value, const std::string& str_qualifier = "", bool b_valid = true)
{
    // The same builder serves for other items than the cross ones. Validity is set afterwards, so
    // an invalid record differs from a valid one in that flag alone.
    UUnivMeasData data = CrossRecord(n_item, f_value, str_qualifier);
    data.m_bValid = b_valid;
    return data;
}

// Runs the posted mail of the main task and tells how many messages with
// the id went to the receiver.
int RemovalPosted(int n_receiver, int n_message)
{
    int n_count = 0;
    UMessage m{};
    // Empties the whole mailbox and delivers nothing. Mail with other ids is lost as well, so a
    // second call for another id would find nothing.
    while (UMail::TheMailBox.Get(m))
        n_count += (m.ReceiverId() == n_receiver && m.Message == n_message) ? 1 : 0;
    return n_count;
}

class StudyRemovalTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        // Both scripts go into one call, so their items are available together to the tests of the
        // suite.
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/studyremove-items.sql"));
    }

    void SetUp() override
    {
        // Comes first, since the lines below already use the harness's m_pLayer and m_pAsserts.
        StepControllerHarness::SetUp();
        m_pImg = new RemovalImg();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        // B and D images are shown.
        m_pLayer->nViewMask = (1 << 0) | (1 << 3);
        m_pRoot = std::make_unique<RemovalRoot>();
        // Gets the address of the member, so a test may replace the root without telling the
        // manager.
        m_pManager = std::make_unique<RemovalManager>(&m_pRoot);
        m_pRemovalPreset = new RemovalPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pRemovalPreset);
        // The accessor registered above is now the one in force. Clearing the harness's pointer
        // keeps a test from setting an answer on the former one.
        m_pPreset = nullptr;
        m_pHelp = std::make_unique<MeasRecorder>(16781326);
        // The states are shared by the studies and outlive a test, so they are reset before the
        // first study exists.
        UStudyStateSet::Instance().Reset();
        m_pStudyA = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        m_pStudyB = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
        // The first study puts the common state in force.
        UMeasStudyState* p_common = UStudyStateSet::Instance().GetState(0);
        // The state in force is static, not a member of one study, so it may already be the common
        // one; the switch is made just when it is not.
        if (UMeasStudy::GetCurState() != p_common)
            m_pStudyA->Switch2State(p_common);
        // Tests compare the number of reports with 0 or 1, so anything reported during set-up must
        // not count.
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The tree goes first, while the manager, the help recorder and the harness can still take
        // what its destructors send.
        m_pRoot.reset();
        m_pManager.reset();
        m_pHelp.reset();
        StepControllerHarness::TearDown();
    }

    // The channel manager belongs to the layer and not to the tree. Channels taken in one table
    // case stay taken when the root is replaced, unless the test resets them.
    UChannelMng* Channels() { return m_pLayer->channels.GetCommChannelMng(); }

    // Makes the controller the study's current one, as its ruler would.
    static void MakeCurrent(UMeasStudy* p_study, UStepController* p_controller)
    {
        // The sender id is left at 0, since the study finds the controller through LParam.
        UChildMessage req{0, 26532, 0, RemovalParam(p_controller), 0};
        p_study->HandleChildRequest(&req);
        ASSERT_EQ(p_study->GetCurController(), p_controller);
    }

    // The result of the message is dropped here. Tests that need msg.Result build the message
    // themselves.
    static void Send(UMeasStudy* p_study, int n_message, short n_wparam, long long n_lparam)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = n_wparam;
        msg.LParam = n_lparam;
        p_study->OnMessage(&msg);
    }

    RemovalImg* m_pImg = nullptr;
    RemovalPreset* m_pRemovalPreset = nullptr;
    std::unique_ptr<RemovalRoot> m_pRoot;
    std::unique_ptr<RemovalManager> m_pManager;
    std::unique_ptr<MeasRecorder> m_pHelp;
    // The root owns both studies. A test that puts a new root in place leaves these two pointers
    // dangling and has to work with the studies it creates itself.
    RemovalStudy* m_pStudyA = nullptr;
    RemovalStudy* m_pStudyB = nullptr;
};
} // namespace

TEST_F(StudyRemovalTest, RemoversTakeOnlyTheStudysOwnMatchingControllers)
{
    // Five controllers of study A, one of them current; study B and a sub
    // study of A hold controllers that match every remover.
    struct Case
    {
        const char* szName;
        // Receives the study and its current controller, which is the one at index 1; most
        // removers here have no use for the second argument.
        std::function<void(UMeasStudy*, RemovalCtl*)> fnRemove;
        // Indexes into the five controllers of A that stay.
        std::vector<int> vecKept;
        // Index 1 is expected to stay if it is listed in vecKept or if this flag is set. The flag
        // also decides whether the study must still name it as current.
        bool bCurrentKept;
    };
    // The five controllers have channels 1, 2, 3, 2, 5 and groups 7, 8, 9, 9, 10. Channel 2 thus
    // hits indexes 1 and 3, and the groups 8 and 9 hit 1, 2 and 3, which leaves 0 and 4.
    // RemoveController spares the current one when it is passed in, whereas DeleteController
    // spares it unasked.
    const std::vector<Case> cases = {
        {"channel, current excluded", [](UMeasStudy* s, RemovalCtl* c) { s->RemoveController(2, c); }, {0, 2, 4}, true},
        {"channel, nothing excluded", [](UMeasStudy* s, RemovalCtl*) { s->RemoveController(2, nullptr); }, {0, 2, 4}, false},
        {"controller name", [](UMeasStudy* s, RemovalCtl*) { s->RemoveControllerByControlName("Named"); }, {0, 1, 3, 4}, true},
        {"no name", [](UMeasStudy* s, RemovalCtl*) { s->RemoveControllerByControlName(nullptr); }, {0, 1, 2, 3, 4}, true},
        {"groups", [](UMeasStudy* s, RemovalCtl*) { s->RemoveControllerByGroupId({8, 9}); }, {0, 4}, false},
        {"items", [](UMeasStudy* s, RemovalCtl*) { s->RemoveControllerById({ids::kCrossOp}, false); }, {0, 2, 4}, false},
        {"items on the active image", [](UMeasStudy* s, RemovalCtl*) { s->RemoveControllerById({ids::kCrossOp}, true); },
         {0, 1, 2, 4}, true},
        {"all but current", [](UMeasStudy* s, RemovalCtl*) { s->ClearAllControllers(false); }, {}, true},
        {"all", [](UMeasStudy* s, RemovalCtl*) { s->ClearAllControllers(true); }, {}, false},
        {"deleted on the channel", [](UMeasStudy* s, RemovalCtl*) { s->DeleteController(2); }, {0, 2, 4}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pRoot = std::make_unique<RemovalRoot>();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        auto* p_other = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
        // Shares the id of the other study but hangs below the study under test, so a remover that
        // went down into sub studies would be caught.
        auto* p_sub = new RemovalStudy(p_study, kRemovalStudyB);
        std::vector<RemovalCtl*> vec_a = {
            new RemovalCtl(p_study, ids::kDistOp, 1, 7),
            new RemovalCtl(p_study, ids::kCrossOp, 2, 8),
            new RemovalCtl(p_study, ids::kDistOp, 3, 9, "Named"),
            new RemovalCtl(p_study, ids::kCrossOp, 2, 9),
            new RemovalCtl(p_study, ids::kPwOp, 5, 10),
        };
        // Of the two cross controllers just this one lies on the active image, so the item removal
        // limited to that image takes it and leaves index 1.
        vec_a[3]->bImgActive = true;
        auto* p_in_other = new RemovalCtl(p_other, ids::kCrossOp, 2, 8, "Named");
        auto* p_in_sub = new RemovalCtl(p_sub, ids::kCrossOp, 2, 9, "Named");
        MakeCurrent(p_study, vec_a[1]);

        c.fnRemove(p_study, vec_a[1]);

        std::vector<UStepController*> vec_expected;
        // Built in index order, which is child order, because the comparison below checks the
        // sequence as well as the members.
        for (int k = 0; k < 5; ++k)
        {
            const bool b_listed = std::find(c.vecKept.begin(), c.vecKept.end(), k) != c.vecKept.end();
            if (b_listed || (k == 1 && c.bCurrentKept))
                vec_expected.push_back(vec_a[k]);
        }
        EXPECT_EQ(RemovalControllersOf(p_study), vec_expected);
        EXPECT_EQ(p_study->GetCurController(), c.bCurrentKept ? vec_a[1] : nullptr);
        EXPECT_EQ(RemovalControllersOf(p_other), std::vector<UStepController*>{p_in_other});
        EXPECT_EQ(RemovalControllersOf(p_sub), std::vector<UStepController*>{p_in_sub});
    }
}

TEST_F(StudyRemovalTest, QualifierRemovalLooksAtTheFirstResultOnly)
{
    auto* p_left = new RemovalCtl(m_pStudyA, ids::kCrossOp, 1);
    p_left->SetResult(RemovalRecord(ids::kCrossD1, 1.0F, "Loc=1"));
    // Its second result carries the wanted qualifier and its first does not, so it must stay.
    auto* p_second_left = new RemovalCtl(m_pStudyA, ids::kCrossOp, 2);
    p_second_left->SetResult(RemovalRecord(ids::kCrossD1, 1.0F, "Loc=2"));
    p_second_left->SetResult(RemovalRecord(ids::kCrossD2, 1.0F, "Loc=1"));
    // Without a result there is no qualifier to compare; the controller must survive and cause no
    // failure.
    auto* p_empty = new RemovalCtl(m_pStudyA, ids::kCrossOp, 3);
    auto* p_other_item = new RemovalCtl(m_pStudyA, ids::kDistOp, 4);
    p_other_item->SetResult(RemovalRecord(ids::kDist, 1.0F, "Loc=1"));

    // A null qualifier matches nothing and does not mean "whatever the qualifier": all four
    // controllers stay.
    m_pStudyA->RemoveControllerWithQualifier(ids::kCrossOp, nullptr);
    EXPECT_EQ(RemovalControllersOf(m_pStudyA).size(), 4U);
    m_pStudyA->RemoveControllerWithQualifier(ids::kCrossOp, "Loc=1");
    EXPECT_EQ(RemovalControllersOf(m_pStudyA), (std::vector<UStepController*>{p_second_left, p_empty, p_other_item}));
}

TEST_F(StudyRemovalTest, RulerlessResultsGoExceptTheCurrentAndAutomaticEF)
{
    auto* p_with_ruler = new RemovalCtl(m_pStudyA, ids::kDistOp, 1);
    auto* p_rulerless = new RemovalCtl(m_pStudyA, ids::kDistOp, 2);
    p_rulerless->bNoRuler = true;
    // Rulerless like the one before it, but saved by its controller name.
    auto* p_auto_ef = new RemovalCtl(m_pStudyA, ids::kDistOp, 3, 7, "AutoEFController");
    p_auto_ef->bNoRuler = true;
    // Rulerless as well; being current is what saves it.
    auto* p_current = new RemovalCtl(m_pStudyA, ids::kDistOp, 4);
    p_current->bNoRuler = true;
    MakeCurrent(m_pStudyA, p_current);
    // The published clearing reaches the study as a synchronous message.
    UMessage msg{};
    msg.Message = 5481;
    m_pStudyA->HandleSyncMessage(&msg);
    EXPECT_EQ(RemovalControllersOf(m_pStudyA),
              (std::vector<UStepController*>{p_with_ruler, p_auto_ef, p_current}));
}

TEST_F(StudyRemovalTest, UserDeletionReleasesTheChannelAndTellsTheManager)
{
    auto* p_ctl = new RemovalCtl(m_pStudyA, ids::kDistOp, 3);
    auto* p_keep = new RemovalCtl(m_pStudyA, ids::kDistOp, 4);
    MakeCurrent(m_pStudyA, p_ctl);
    // The test takes the channel itself, because creating the probe does not. Without this the
    // release could not be seen.
    ASSERT_TRUE(Channels()->UseChannel(3, false));
    Send(m_pStudyA, 26582, 0, RemovalParam(p_ctl));
    EXPECT_EQ(RemovalControllersOf(m_pStudyA), std::vector<UStepController*>{p_keep});
    EXPECT_EQ(m_pStudyA->GetCurController(), nullptr);
    EXPECT_FALSE(Channels()->IsChannelUsed(3));
    // The hook gets the item and channel of the controller although the controller itself is gone
    // by now.
    EXPECT_EQ(m_pStudyA->vecDeleted, (std::vector<std::pair<int32_t, int16_t>>{{ids::kDistOp, 3}}));
    EXPECT_EQ(m_pManager->Count(26305), 1U);
    EXPECT_EQ(m_pRoot->Count(26552), 0U) << "an ordinary controller walks nothing";

    // A null controller is reported and changes nothing.
    Send(m_pStudyA, 26582, 0, 0);
    EXPECT_EQ(m_pAsserts->Count(), 1U);
    EXPECT_EQ(m_pManager->Count(26305), 1U);
}

TEST_F(StudyRemovalTest, DeletedVolumeFlowFrameControllerTakesItsChannelFromEveryStudy)
{
    auto* p_frm = new RemovalCtl(m_pStudyA, ids::kDistOp, 2);
    // This flag is what extends the deletion beyond the study's own controller; the ordinary
    // controller of the preceding test triggers no walk.
    p_frm->bVolFlowFrm = true;
    auto* p_same_a = new RemovalCtl(m_pStudyA, ids::kCrossOp, 2);
    auto* p_same_b = new RemovalCtl(m_pStudyB, ids::kCrossOp, 2);
    auto* p_other_b = new RemovalCtl(m_pStudyB, ids::kCrossOp, 5);
    (void)p_same_a;
    (void)p_same_b;
    m_pStudyA->DeleteAssignController(p_frm);
    // The walk starts at the root, which is how the controller on channel 2 in study B is reached.
    // The one on channel 5 is out of its range.
    EXPECT_EQ(m_pRoot->Count(26552), 1U);
    EXPECT_TRUE(RemovalControllersOf(m_pStudyA).empty());
    EXPECT_EQ(RemovalControllersOf(m_pStudyB), std::vector<UStepController*>{p_other_b});
}

TEST_F(StudyRemovalTest, DeletedAutomaticEFEndsTheAutomaticEF)
{
    struct Case
    {
        bool bCompleted;
        bool bInAutoEF;
        int nCleared;
        int nPosted;
    };
    // A completed controller ends the automatic EF directly, and just if the image is in it. One
    // that is not completed leaves that alone and posts 26204 to the manager, whether or not the
    // image is in automatic EF.
    const Case cases[] = {{true, true, 1, 0}, {true, false, 0, 0}, {false, true, 0, 1}, {false, false, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bCompleted << c.bInAutoEF);
        // Mail left from set-up or from the case before would be counted below.
        UMail::TheMailBox.Clear();
        m_pImg->nAutoEFCleared = 0;
        m_pImg->bInAutoEF = c.bInAutoEF;
        auto* p_ef = new RemovalCtl(m_pStudyA, ids::kDistOp, 1, 7, "AutoEFController");
        p_ef->bCompleted = c.bCompleted;
        m_pStudyA->DeleteAssignController(p_ef);
        EXPECT_EQ(m_pImg->nAutoEFCleared, c.nCleared);
        // The notice is posted, not sent, so it is looked for in the mailbox and not in the
        // manager's record.
        EXPECT_EQ(RemovalPosted(2471, 26204), c.nPosted);
        EXPECT_TRUE(RemovalControllersOf(m_pStudyA).empty());
    }
}

TEST_F(StudyRemovalTest, PassiveDeletionFollowsThePreset)
{
    struct Case
    {
        const char* szName;
        bool bCoherent;
        bool bNoRetain;
        bool bDeleted;
        size_t nNotices;
    };
    // Either reason alone leads to full deletion, which the manager hears of twice. When just the
    // ruler is dropped, the controller stays and there is one notice.
    const Case cases[] = {
        {"coherent preset", true, false, true, 2},
        {"no retaining without ruler", false, true, true, 2},
        {"ruler dropped only", false, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pManager->vecMessages.clear();
        m_pRemovalPreset->bCoherent = c.bCoherent;
        auto* p_ctl = new RemovalCtl(m_pStudyA, ids::kDistOp, 1);
        p_ctl->bNoRetain = c.bNoRetain;
        // The controller's own mail, wParam 0 for a full deletion.
        UChildMessage mail{0, 26555, 0, RemovalParam(p_ctl), 0};
        m_pStudyA->HandleChildMessage(&mail);
        const bool b_there = !RemovalControllersOf(m_pStudyA).empty();
        EXPECT_EQ(b_there, !c.bDeleted);
        // The probe may be looked into only if the study still has it; in the other cases it has
        // been destroyed.
        if (b_there)
        {
            EXPECT_EQ(p_ctl->nStartedRulerDeleted, 1);
            // The retained controller is removed by hand, or the next case would find it and take
            // its own controller for kept.
            delete p_ctl;
        }
        EXPECT_EQ(m_pManager->Count(26305), c.nNotices);
    }
}

TEST_F(StudyRemovalTest, PassiveDeletionLeavesTheCurrentAndOtherStudiesControllers)
{
    // A coherent preset would allow full deletion, so what holds it back in the three calls is
    // that the controller is current, belongs to another study or is null.
    m_pRemovalPreset->bCoherent = true;
    auto* p_current = new RemovalCtl(m_pStudyA, ids::kDistOp, 1);
    auto* p_foreign = new RemovalCtl(m_pStudyB, ids::kDistOp, 2);
    MakeCurrent(m_pStudyA, p_current);
    // Making the controller current may already have reached the manager, and the count below has
    // to start from zero.
    m_pManager->vecMessages.clear();
    m_pStudyA->DeletePassively(true, p_current);
    m_pStudyA->DeletePassively(true, p_foreign);
    m_pStudyA->DeletePassively(true, nullptr);
    EXPECT_EQ(RemovalControllersOf(m_pStudyA), std::vector<UStepController*>{p_current});
    EXPECT_EQ(RemovalControllersOf(m_pStudyB), std::vector<UStepController*>{p_foreign});
    EXPECT_EQ(m_pManager->Count(26305), 0U);
    EXPECT_EQ(p_current->nStartedRulerDeleted + p_foreign->nStartedRulerDeleted, 0);
    EXPECT_TRUE(m_pStudyA->IsSubControllerExist(p_current));
    EXPECT_FALSE(m_pStudyA->IsSubControllerExist(p_foreign));
}

TEST_F(StudyRemovalTest, CurrentControllerMovesToTheChannelTheStateOffers)
{
    // Channel 1 is the first free one; the state offers it.
    struct Case
    {
        const char* szName;
        int16_t nChannel;
        bool bNoRuler;
        bool bTemp;
        // Sent as wParam of 26305. With 1 the move also clears the other controllers from the new
        // channel.
        short nApply;
        int16_t nChannelAfter;
        int nNotified;
    };
    // A controller on channel 4 moves to 1 if it is rulerless or temporary, and is notified once.
    // With a ruler and not temporary it stays on 4. If it is on 1 already there is no move and no
    // notice.
    const Case cases[] = {
        {"offered its own channel", 1, true, false, 0, 1, 0},
        {"has a ruler", 4, false, false, 0, 4, 0},
        {"no ruler", 4, true, false, 0, 1, 1},
        {"temporary", 4, false, true, 0, 1, 1},
        {"applied", 4, true, false, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pRoot = std::make_unique<RemovalRoot>();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        auto* p_ctl = new RemovalCtl(p_study, ids::kDistOp, c.nChannel);
        // Sits on channel 1 without taking it in the channel manager, so 1 is still offered as
        // free.
        auto* p_on_one = new RemovalCtl(p_study, ids::kCrossOp, 1);
        p_ctl->bNoRuler = c.bNoRuler;
        p_ctl->bTemp = c.bTemp;
        MakeCurrent(p_study, p_ctl);
        Send(p_study, 26305, c.nApply, 0);
        EXPECT_EQ(p_ctl->GetChannel(), c.nChannelAfter);
        EXPECT_EQ(p_ctl->nNotified, c.nNotified);
        // Among these cases it goes in the applied one alone; a plain move leaves two controllers
        // on channel 1.
        const bool b_on_one_kept = c.nApply == 0 || c.nChannel == 1;
        EXPECT_EQ(p_study->IsSubControllerExist(p_on_one), b_on_one_kept);
    }
    // Without a current controller nothing happens.
    auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
    // Rulerless and sent the applied form, so the missing current controller is the one thing that
    // keeps it on channel 4.
    auto* p_idle = new RemovalCtl(p_study, ids::kDistOp, 4);
    p_idle->bNoRuler = true;
    Send(p_study, 26305, 1, 0);
    EXPECT_EQ(p_idle->GetChannel(), 4);
}

TEST_F(StudyRemovalTest, ChannelAndGroupRenewalGivesTheCurrentControllerANewGroup)
{
    auto* p_ctl = new RemovalCtl(m_pStudyA, ids::kDistOp, 3, 7);
    MakeCurrent(m_pStudyA, p_ctl);
    // With channel 1 taken the next free one is 2, so the controller has to move there from 3.
    ASSERT_TRUE(Channels()->UseChannel(1, false));
    // Read before the message, as the generator hands out the present value and then counts on:
    // the new group equals n_next.
    const int n_next = UMeasSequenceIdGenerator::mNextId;
    UMessage msg{};
    msg.Message = 5462;
    m_pStudyA->HandleSyncMessage(&msg);
    EXPECT_EQ(p_ctl->GetGroupId(), n_next);
    EXPECT_EQ(p_ctl->GetChannel(), 2);
    EXPECT_EQ(p_ctl->nWindowCleared, 1);

    // Without a current controller a number is still taken.
    auto* p_idle = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
    const int n_before = UMeasSequenceIdGenerator::mNextId;
    p_idle->HandleSyncMessage(&msg);
    EXPECT_EQ(UMeasSequenceIdGenerator::mNextId, n_before + 1);
}

TEST_F(StudyRemovalTest, ChannelManagersOfEveryStateAreReset)
{
    ASSERT_TRUE(Channels()->UseChannel(1, false));
    ASSERT_TRUE(Channels()->UseChannel(2, false));
    // A second manager beside the common one; resetting just the manager of the state in force
    // would leave its channel 1 taken.
    UChannelMng* p_hist = m_pLayer->channels.GetHistProfChannelMng();
    ASSERT_TRUE(p_hist->UseChannel(1, false));
    UMeasStudy::ResetChannelMng();
    EXPECT_FALSE(Channels()->IsChannelUsed(1));
    EXPECT_FALSE(Channels()->IsChannelUsed(2));
    EXPECT_FALSE(p_hist->IsChannelUsed(1));
    // Besides freeing the channels, the reset puts the current channel back to the first.
    EXPECT_EQ(Channels()->GetCurrentChannel(), Channels()->GetFirstChannel());
}

TEST_F(StudyRemovalTest, LeftVentricleProgressMovesTheSelectedItemAlongTheOutputs)
{
    auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalLVStudy);
    auto* p_lv = new RemovalCtl(p_study, kRemovalRVIDdOp, 1);
    p_lv->bLV = true;
    MakeCurrent(p_study, p_lv);
    MeasSubscriber begin_end({5451});
    auto progress = [&]() {
        // The request carries no data; the study reads the results of its current controller.
        UChildMessage req{0, 26562, 0, 0, 0};
        p_study->HandleChildRequest(&req);
    };
    // An empty set first makes the size seen before this test 0.
    progress();
    // Drops the notices of the run with the empty set, which is there to settle the starting size.
    begin_end.vecMessages.clear();
    EXPECT_EQ(p_study->GetSelectedItemId(), kRemovalRVIDdOp);

    struct Step
    {
        std::vector<UUnivMeasData> vecResults;
        int32_t nSelected;
        size_t nNotices;
    };
    // The study acts when the number of counted results differs from the time before. The sizes
    // are 1, 2, 2, 2, 3, 3, 2. A move is announced with two notices; step one changes the size but
    // lands on the op already selected, so it has none. In the last step 169012 is missing, so the
    // walk ends at 169011 although 169013 has a value.
    const Step steps[] = {
        // The first output: its op is the one selected already.
        {{RemovalRecord(kRemovalRVIDd, 1.0F)}, kRemovalRVIDdOp, 0},
        {{RemovalRecord(kRemovalRVIDd, 1.0F), RemovalRecord(kRemovalIVSTd, 1.0F)}, kRemovalIVSTdOp, 2},
        // Same size: nothing.
        {{RemovalRecord(kRemovalRVIDd, 2.0F), RemovalRecord(kRemovalIVSTd, 3.0F)}, kRemovalIVSTdOp, 0},
        // An invalid record, a value without value and an item that is no
        // output of the study are not counted.
        {{RemovalRecord(kRemovalRVIDd, 1.0F), RemovalRecord(kRemovalIVSTd, 1.0F),
          RemovalRecord(kRemovalLVPWd, 1.0F, "", false), RemovalRecord(ids::kCrossD1, 1e16F)},
         kRemovalIVSTdOp, 0},
        {{RemovalRecord(kRemovalRVIDd, 1.0F), RemovalRecord(kRemovalIVSTd, 1.0F), RemovalRecord(kRemovalLVPWd, 1.0F)},
         kRemovalLVPWdOp, 2},
        // Same size with another member: the size alone decides, nothing moves.
        {{RemovalRecord(kRemovalRVIDd, 1.0F), RemovalRecord(kRemovalIVSTd, 1.0F), RemovalRecord(ids::kCrossD1, 1.0F)},
         kRemovalLVPWdOp, 0},
        // A gap stops the walk at the last output before it.
        {{RemovalRecord(kRemovalRVIDd, 1.0F), RemovalRecord(kRemovalLVPWd, 1.0F)}, kRemovalRVIDdOp, 2},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.nSelected);
        // Results add up in the controller, so each step starts from none and states its whole
        // set.
        p_lv->ClearResult();
        for (const UUnivMeasData& d : s.vecResults)
            p_lv->SetResult(d);
        // Setting the results is not what is being measured, so the record is emptied just before
        // the request.
        begin_end.vecMessages.clear();
        progress();
        EXPECT_EQ(p_study->GetSelectedItemId(), s.nSelected);
        EXPECT_EQ(begin_end.vecMessages.size(), s.nNotices);
        if (s.nNotices == 2)
        {
            // A 0 opens the change and a 1 closes it; the order matters to whoever listens.
            EXPECT_EQ(begin_end.vecMessages[0].nWParam, 0);
            EXPECT_EQ(begin_end.vecMessages[1].nWParam, 1);
        }
    }
    // A temporary measurement or a controller that is no LV controller
    // makes no progress.
    p_lv->ClearResult();
    // The results are empty from here on. First the temporary flag and then the missing LV flag
    // must keep the selection where the last step left it.
    p_lv->bTemp = true;
    progress();
    p_lv->bTemp = false;
    p_lv->bLV = false;
    progress();
    EXPECT_EQ(p_study->GetSelectedItemId(), kRemovalRVIDdOp);
    // With both obstacles gone, an empty set runs through the full path and must raise no report.
    p_lv->bLV = true;
    progress();
    EXPECT_EQ(m_pAsserts->Count(), 0U);
}

TEST_F(StudyRemovalTest, FrameRecordsWrittenByControllersAreRebuilt)
{
    // A controller of the distance op saves itself as a frame file would.
    UMeasControllerGenerator generator;
    // Made below the harness's parent and not below study A, so the one controller found there
    // later is the rebuilt one.
    UStepController* p_source = generator.CreateMeasController(m_pParent.get(), ids::kDistOp, 1, 3, true,
                                                               static_cast<CALCITEMMEASMETHOD>(1), &m_saveStrategy);
    ASSERT_NE(p_source, nullptr);
    p_source->SetResult(RemovalRecord(ids::kDist, 4.0F));
    UFrmControllerData record;
    p_source->Save(record);
    ASSERT_EQ(record.m_nMeasId, ids::kDistOp);
    // A group id the generator has not given out here, so it shows when the record is overwritten
    // with the new group.
    record.m_resultGroup.m_nGroupId = 99999;

    MeasSubscriber auto_calc({5441});
    Send(m_pStudyA, 26338, 0, RemovalParam(&record));
    std::vector<UStepController*> vec_built = RemovalControllersOf(m_pStudyA);
    ASSERT_EQ(vec_built.size(), 1U);
    UStepController* p_built = vec_built[0];
    EXPECT_EQ(p_built->GetMeasId(), ids::kDistOp);
    // "FrmController" is the name of the substitute used when the op cannot be matched; here the
    // op exists, so the ordinary controller must come back.
    EXPECT_STRNE(p_built->GetControllerName(), "FrmController");
    EXPECT_EQ(p_built->GetChannel(), 3);
    EXPECT_TRUE(p_built->IsLoadedFromFrame());
    EXPECT_EQ(p_built->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(record.m_resultGroup.m_nGroupId, p_built->GetGroupId()) << "the record takes the new group";
    EXPECT_TRUE(Channels()->IsChannelUsed(3));
    EXPECT_TRUE(auto_calc.vecMessages.empty());
    // Rebuilding from a frame must not change which controller the user is working with.
    EXPECT_NE(m_pStudyA->GetCurController(), p_built);
}

TEST_F(StudyRemovalTest, RecordsOfGoneOrChangedOpsBecomeFrameControllers)
{
    struct Case
    {
        const char* szName;
        int32_t nOp;
        std::string strGuid;
        bool bFrame;
        bool bVFDiam;
    };
    // Op 987654 is not defined. For the custom op the GUID decides: a different one gives a frame
    // controller, the matching one an ordinary controller. The 5441 notice follows the VF diameter
    // flag of the record.
    const Case cases[] = {
        {"op no longer there", 987654, "", true, true},
        {"custom op of another make", kRemovalCustomOp, "{00000000-0000-0000-0000-000000000001}", true, false},
        {"custom op as made", kRemovalCustomOp, kRemovalCustomGuid, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pRoot = std::make_unique<RemovalRoot>();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        MeasSubscriber auto_calc({5441});
        // A new record for each case, because the study writes the group it assigns back into it.
        UFrmControllerData record;
        record.m_nMeasId = c.nOp;
        record.m_nChannel = 2;
        record.m_strGuid = c.strGuid;
        record.m_bVFDiamOp = c.bVFDiam;
        Send(p_study, 26338, 0, RemovalParam(&record));
        std::vector<UStepController*> vec_built = RemovalControllersOf(p_study);
        ASSERT_EQ(vec_built.size(), 1U);
        EXPECT_EQ(std::string(vec_built[0]->GetControllerName()) == "FrmController", c.bFrame);
        EXPECT_EQ(vec_built[0]->GetMeasId(), c.nOp);
        EXPECT_EQ(auto_calc.vecMessages.size(), c.bVFDiam ? 1U : 0U);
    }
    m_pAsserts->Clear();
    auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
    Send(p_study, 26338, 0, 0);
    ASSERT_EQ(m_pAsserts->Count(), 1U);
    // The report holds the text of the checked expression, so renaming that parameter in the study
    // changes what is expected here.
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_controller_data");
}

TEST_F(StudyRemovalTest, PersistedVolumeFlowShapeIsChosenByOp)
{
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecOps;
        // Index of the expected controller, -1 for none.
        int nChosen;
        // Index of the controller deleted, -1 for none.
        int nDeleted;
    };
    // Op 114366 is the first trace, 114176 the second and 114175 the base. With all three present,
    // index 2 is chosen and index 1 is destroyed; the base remains. The second trace is destroyed
    // only when the first is there to replace it.
    const Case cases[] = {
        {"first trace wins and the second goes", {114175, 114176, 114366}, 2, 1},
        {"second trace before the base", {114175, 114176}, 1, -1},
        {"base only", {114175}, 0, -1},
        {"none of the three", {ids::kDistOp}, -1, -1},
        {"last controller of an op counts", {114175, 114175}, 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pRoot = std::make_unique<RemovalRoot>();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        std::vector<UStepController*> vec_list;
        for (int32_t n_op : c.vecOps)
            vec_list.push_back(new RemovalCtl(p_study, n_op, 1));
        // The call takes the deleted controller out of vec_list, so the checks need a copy made
        // beforehand.
        const std::vector<UStepController*> vec_made = vec_list;
        UStepController* p_chosen = p_study->GetVolFlowPersistShap(vec_list);
        EXPECT_EQ(p_chosen, c.nChosen >= 0 ? vec_made[c.nChosen] : nullptr);
        for (size_t k = 0; k < vec_made.size(); ++k)
        {
            const bool b_gone = static_cast<int>(k) == c.nDeleted;
            EXPECT_EQ(p_study->IsSubControllerExist(vec_made[k]), !b_gone) << k;
            EXPECT_EQ(std::find(vec_list.begin(), vec_list.end(), vec_made[k]) != vec_list.end(), !b_gone) << k;
        }
    }
}

TEST_F(StudyRemovalTest, AutomaticTraceShapeBecomesADoneController)
{
    m_pImg->image = UGUID();
    const UGUID shown = m_pImg->image;
    struct Case
    {
        const char* szName;
        int32_t nOp;
        bool bAnswer;
        bool bPoint;
        bool bBuilt;
        const char* szAssert;
    };
    // The trace is asked once in all three cases, even for the op that is no spectrum mark, so the
    // ruler type is checked after the answer. That case must yield a report and no controller.
    const Case cases[] = {
        {"no trace answers", kRemovalMarkOp, false, false, false, nullptr},
        {"not a spectrum mark", ids::kDistOp, true, true, false, "RULER_ABSTRACT_SPECTRUM_MARK == p_meas_op->GetRulerType()"},
        {"velocity point", kRemovalMarkOp, true, true, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pRoot = std::make_unique<RemovalRoot>();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        auto* p_old = new RemovalCtl(p_study, ids::kCrossOp, 1);
        // Read now because p_old may be destroyed by the message.
        const int16_t n_old_channel = p_old->GetChannel();
        m_pAsserts->Clear();
        // The automatic trace of the shown image answers 5447.
        struct TraceFake : UObject
        {
            explicit TraceFake(const UGUID& image) : UObject(nullptr, 0), own(image) { SubscribeMessage(5447); }
            // The fake lives for one pass of the loop; it must leave the subscription list before
            // its memory goes.
            ~TraceFake() override { UnSubscribeAll(); }
            void HandleSubscribedMessage(UMessage* p_msg) override
            {
                // One pair serves both ways. On arrival first points to the id of the wanted
                // image; on return it tells whether there is a point, and second holds the shape.
                auto* p_request = RemovalFrom<std::pair<void*, UShapePersistObject*>>(p_msg->LParam);
                ++nAsked;
                // For another image the pair stays untouched, so the asker sees no shape.
                if (!bAnswer || p_request == nullptr || *static_cast<UGUID*>(p_request->first) != own)
                    return;
                // Handed over to the asker; the fake keeps no pointer and does not free it.
                p_request->second = new UShapePersistObject();
                // The 1 is no address, just something other than null; this overwrites the image
                // id, which has been compared by now.
                p_request->first = bPoint ? reinterpret_cast<void*>(1) : nullptr;
            }
            UGUID own;
            bool bAnswer = false;
            bool bPoint = false;
            int nAsked = 0;
        } trace(shown);
        trace.bAnswer = c.bAnswer;
        trace.bPoint = c.bPoint;
        UMessage msg{};
        msg.Message = 26180;
        msg.LParam = c.nOp;
        p_study->OnMessage(&msg);
        EXPECT_EQ(trace.nAsked, 1);
        // The built controller comes back as a number in Result, and 0 means that none was built.
        auto* p_built = RemovalFrom<UStepController>(msg.Result);
        EXPECT_EQ(p_built != nullptr, c.bBuilt);
        if (c.szAssert != nullptr)
        {
            ASSERT_EQ(m_pAsserts->Count(), 1U);
            EXPECT_EQ(m_pAsserts->Reported()[0], c.szAssert);
        }
        if (p_built != nullptr)
        {
            EXPECT_EQ(p_built->GetMeasId(), c.nOp);
            EXPECT_EQ(p_built->GetCurState(), UStepController::DONE_STATE);
            EXPECT_TRUE(Channels()->IsChannelUsed(p_built->GetChannel()));
            // The old controller goes just if the new one ends up on its channel.
            EXPECT_EQ(p_study->IsSubControllerExist(p_old), n_old_channel != p_built->GetChannel());
            EXPECT_FALSE(m_pLayer->Of(26323).empty()) << "the result window is shown";
        }
        // Gives back the channel taken by the built controller, since replacing the root would not
        // do so.
        Channels()->Reset();
    }
}

TEST_F(StudyRemovalTest, RebuiltVolumeFlowControllerJoinsAPartnerOnItsChannel)
{
    for (bool b_partner : {true, false})
    {
        SCOPED_TRACE(b_partner);
        m_pRoot = std::make_unique<RemovalRoot>();
        Channels()->Reset();
        m_pManager->vecMessages.clear();
        auto* p_study = new RemovalStudy(m_pRoot.get(), kRemovalStudyA);
        auto* p_other = new RemovalStudy(m_pRoot.get(), kRemovalStudyB);
        // Placed in another study, so it cannot be found among the children of the one that
        // rebuilds. On channel 6 it is no partner for a record on channel 2.
        auto* p_partner = new RemovalCtl(p_other, ids::kLVOTDiamOp, b_partner ? 2 : 6, 4321);
        p_partner->bVolFlow = true;
        UFrmControllerData record;
        record.m_nMeasId = ids::kVFDiamOp;
        record.m_nChannel = 2;
        // Differs from the partner's 4321, so joining shows: the rebuilt controller must end up in
        // group 4321, and the record with it.
        record.m_resultGroup.m_nGroupId = 777;
        Send(p_study, 26338, 0, RemovalParam(&record));
        std::vector<UStepController*> vec_built = RemovalControllersOf(p_study);
        ASSERT_EQ(vec_built.size(), 1U);
        UStepController* p_built = vec_built[0];
        ASSERT_TRUE(p_built->IsVolFlowController());
        EXPECT_TRUE(p_built->IsVolFlowFrmController());
        EXPECT_EQ(m_pManager->Count(26157), 1U) << "the partner is looked for over the whole tree";
        EXPECT_EQ(p_built->GetChannel(), 2);
        EXPECT_EQ(record.m_resultGroup.m_nGroupId, p_built->GetGroupId());
        EXPECT_EQ(p_built->GetGroupId() == 4321, b_partner);
        // Only a controller without a partner takes its channel.
        EXPECT_EQ(Channels()->IsChannelUsed(2), !b_partner);
    }
}

TEST_F(StudyRemovalTest, AssignedVolumeFlowTakesTheSourceShapeOnTheNextChannel)
{
    auto* p_base = new RemovalCtl(m_pStudyB, 114175, 1, 55);
    const UMeasResult::VALUE_MEANING a_outputs[1] = {static_cast<UMeasResult::VALUE_MEANING>(15)};
    p_base->SetRulerController(new URulerController(p_base, 61, 1, static_cast<RULER_TYPE>(34), 1, a_outputs, 0));
    // The index operator creates the entry. Its id, type and channel repeat what the ruler
    // controller above was given, so that the two describe the same ruler.
    FakeRuler& ruler = m_pLayer->mapRulers[61];
    ruler.nId = 61;
    ruler.nType = 34;
    ruler.nChannel = 1;
    ruler.nShapeCount = 1;
    // Sits where the new controller will end up, and in another study than the one that builds it.
    auto* p_on_two = new RemovalCtl(m_pStudyB, ids::kCrossOp, 2);

    // The key is the op to be built and the list holds the controllers its shape may come from.
    // The map lives on the stack, which is enough because the message is handled before OnMessage
    // returns.
    const std::map<int32_t, std::vector<UStepController*>> map_source = {{ids::kVFDiamOp, {p_base}}};
    UMessage msg{};
    msg.Message = 26611;
    msg.LParam = RemovalParam(&map_source);
    m_pStudyA->OnMessage(&msg);
    auto* p_built = RemovalFrom<UStepController>(msg.Result);
    ASSERT_NE(p_built, nullptr);
    EXPECT_EQ(p_built->Parent(), m_pStudyA);
    EXPECT_EQ(p_built->GetMeasId(), ids::kVFDiamOp);
    // The new controller was offered channel 1, the source's; it moves on.
    EXPECT_EQ(p_built->GetChannel(), 2);
    EXPECT_EQ(p_built->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(Channels()->IsChannelUsed(2));
    EXPECT_FALSE(m_pStudyB->IsSubControllerExist(p_on_two)) << "the others on its channel go";
    EXPECT_TRUE(m_pStudyB->IsSubControllerExist(p_base));
    // The ruler restored for the new controller is the source's shape on the
    // source's channel.
    bool b_restored = false;
    // The new ruler's id is not known here, so it is found by the restored mark.
    for (const auto& [n_id, r] : m_pLayer->mapRulers)
    {
        if (r.bRestored)
        {
            b_restored = true;
            EXPECT_EQ(r.nChannel, 1);
            EXPECT_TRUE(r.bVisible);
            EXPECT_EQ(r.nShapeCount, 1);
        }
    }
    EXPECT_TRUE(b_restored);

    // Nothing to assign from: no controller.
    const std::map<int32_t, std::vector<UStepController*>> map_empty;
    msg.LParam = RemovalParam(&map_empty);
    // Preset to something other than 0, so the check proves that the study writes the result and
    // does not just leave it.
    msg.Result = 5;
    m_pStudyA->OnMessage(&msg);
    EXPECT_EQ(msg.Result, 0);
}

TEST_F(StudyRemovalTest, RemovedControllersGiveTheirChannelsBack)
{
    auto* p_two = new RemovalCtl(m_pStudyA, ids::kDistOp, 2);
    auto* p_three = new RemovalCtl(m_pStudyA, ids::kCrossOp, 3, 12);
    // Channel 4 belongs to no controller; it shows that removal frees single channels and does not
    // reset the manager.
    for (short n_channel : {2, 3, 4})
    {
        ASSERT_TRUE(Channels()->UseChannel(n_channel, false));
    }
    m_pStudyA->RemoveController(2, nullptr);
    EXPECT_FALSE(Channels()->IsChannelUsed(2));
    EXPECT_TRUE(Channels()->IsChannelUsed(3));
    m_pStudyA->RemoveControllerByGroupId({12});
    EXPECT_FALSE(Channels()->IsChannelUsed(3));
    EXPECT_TRUE(Channels()->IsChannelUsed(4)) << "a channel no controller held stays taken";
    EXPECT_FALSE(m_pStudyA->IsSubControllerExist(p_two));
    EXPECT_FALSE(m_pStudyA->IsSubControllerExist(p_three));
}

TEST_F(StudyRemovalTest, DeletingAnotherStudysCurrentControllerLeavesItNoDanglingCurrent)
{
    auto* p_foreign = new RemovalCtl(m_pStudyB, ids::kDistOp, 2);
    MakeCurrent(m_pStudyB, p_foreign);
    // Sent to study A although the controller is in study B; it is deleted all the same, and B
    // must then let go of its current one.
    Send(m_pStudyA, 26582, 0, RemovalParam(p_foreign));
    EXPECT_TRUE(RemovalControllersOf(m_pStudyB).empty());
    EXPECT_EQ(m_pStudyB->GetCurController(), nullptr);
    // The hook is called on the study that got the request, not on the one that held the
    // controller.
    EXPECT_TRUE(m_pStudyA->vecDeleted.size() == 1U && m_pStudyA->vecDeleted[0].first == ids::kDistOp);
}

TEST_F(StudyRemovalTest, SecondTraceOfAnotherStudyGoesWithoutLeavingACurrentBehind)
{
    auto* p_first = new RemovalCtl(m_pStudyB, 114366, 1);
    auto* p_second = new RemovalCtl(m_pStudyB, 114176, 2);
    MakeCurrent(m_pStudyB, p_second);
    // The second trace comes first in the list, so the choice must follow the op and not the
    // position.
    std::vector<UStepController*> vec_list = {p_second, p_first};
    // Asked of study A while both controllers are in B. The second trace is also B's current one,
    // so its deletion has to clear that pointer in the study that owns it.
    EXPECT_EQ(m_pStudyA->GetVolFlowPersistShap(vec_list), p_first);
    EXPECT_EQ(m_pStudyB->GetCurController(), nullptr);
    EXPECT_EQ(vec_list, std::vector<UStepController*>{p_first});
    EXPECT_EQ(RemovalControllersOf(m_pStudyB), std::vector<UStepController*>{p_first});
}
