// The special flows of a study: CPP region sizes and copies, the default
// measurement of the dual-image display, fetus count changes, the Keen
// follicle result and automatic EF.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StudyProbeController.h"
#include "TreeWalkingRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UMail.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDualImageModeDefStudy.h"
#include "UMeasKeenFLCController.h"
#include "UMeasParamMng.h"
#include "UMeasStudy.h"
#include "UMeasStudyDesc.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
namespace
{
constexpr int32_t kCppEllipse = 163911;
constexpr int32_t kCppCopy = 163912;
constexpr int32_t kAutoEF = 163914;
constexpr int32_t kDualDist = 100010;
constexpr int32_t kDualTrace = 100064;
constexpr int32_t kMergeContext = 163931;
constexpr int32_t kMergePseudo = 163932;

// Gives an address the integer form that messages and recorded answers carry. Where the receiver
// casts back to a base class, the caller has to convert to that class first, as the dual-image
// test does with UMeasStudy.
template <class T>
intptr_t FlowAddress(T* p_value)
{
    return reinterpret_cast<intptr_t>(p_value);
}

// Keeps the sizes in the order in which they were stored, so a test can tell a size that was never
// stored from one that was stored wrongly.
class CppSizePreset : public StepPresetAccessor
{
public:
    std::vector<std::pair<int32_t, std::pair<int16_t, int16_t>>> vecStored;
    void SetCPPROISize(int32_t n_op, int16_t n_first, int16_t n_second) override
    {
        vecStored.push_back({n_op, {n_first, n_second}});
    }
};

// An image side that supports automatic EF when asked to.
class AutoEFImage : public FakeMeasImgInterface
{
public:
    bool bSupported = true;
    int nEntered = 0;
    bool IsSupportAutoEF(std::string* p_reason) override
    {
        // The reason is written only on a refusal and only if the caller gave a place for it.
        if (p_reason != nullptr && !bSupported)
            *p_reason = "no heart";
        return bSupported;
    }
    // Counts the call and leaves bEntered alone. A test that needs the image side to be in
    // automatic EF sets bEntered itself.
    void EnterAutoEF() override { ++nEntered; }
    bool bEntered = false;
    int nExited = 0;
    bool IsEnterAutoEF() override { return bEntered; }
    void ExitAutoEF() override { ++nExited; }
};


class FlowStudy : public UMeasStudy
{
public:
    FlowStudy(UObject* p_parent, MEAS_VIEW_TYPE e_view) : UMeasStudy(p_parent, 2001, e_view) {}
    using UMeasStudy::OnMessage;
    using UMeasStudy::ProcessAutoEFMeasItem;
    using UMeasStudy::ProcessCPPCopyMeasItem;
    using UMeasStudy::ProcessStartInfoForAutoEF;
    using UMeasStudy::StartDualImageModeDefMeas;
    void Announce(UStepController* p_controller)
    {
        UChildMessage request{0, 26532, 0, FlowAddress(p_controller), 0};
        HandleChildRequest(&request);
    }
    // Handles the message at once and returns what the study left in Result. Messages that the
    // study posts in answer are not covered by this; they are looked up in the mailbox with
    // PostedCount.
    long long Send(int n_message, short n_wparam, long long n_lparam)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = n_wparam;
        msg.LParam = n_lparam;
        HandleMsg(&msg);
        return msg.Result;
    }
};

// Makes the protected PrepareOutputItems callable from FlowOutputs, which uses it as a static
// function without building a study.
class DualStudyProbe : public UMeasDualImageModeDefStudy
{
public:
    using UMeasDualImageModeDefStudy::UMeasDualImageModeDefStudy;
    using UMeasDualImageModeDefStudy::PrepareOutputItems;
};

// The meanings written for the op, and the items beside them.
std::pair<std::vector<int>, std::vector<int32_t>> FlowOutputs(int32_t n_op, int32_t n_ruler)
{
    // The array has room for the largest number of outputs and starts zeroed. Only the first
    // n_count entries are meant, and only those are copied into the returned vector.
    UMeasResult::VALUE_MEANING a_outputs[UMeasDualImageModeDefStudy::s_nMaxOutputs] = {};
    std::vector<int32_t> vec_items;
    const int32_t n_count = DualStudyProbe::PrepareOutputItems(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op),
                                                                n_ruler, a_outputs, vec_items);
    // The two lists are read side by side, so each meaning must have an entry in the item list,
    // even if that entry is 0.
    EXPECT_EQ(static_cast<size_t>(n_count), vec_items.size());
    return {std::vector<int>(a_outputs, a_outputs + n_count), vec_items};
}

std::vector<int> FlowMeanings(int32_t n_op, int32_t n_ruler) { return FlowOutputs(n_op, n_ruler).first; }
} // namespace

class StudyFlowTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("specialstudy/flow-ops.sql"));
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pHelp = std::make_unique<MeasRecorder>(16781326);
        m_pManager = std::make_unique<TreeWalkingRecorder>();
        m_pMenu = std::make_unique<MeasRecorder>(2474);
        // The last CPP op and its points sit in a singleton that outlives the test. They are saved
        // here and put back in TearDown, so that no test changes the starting point of the next
        // one.
        m_nSavedLastCpp = UMeasParamMng::GetInstance()->GetLastCPPOpId();
        m_vecSavedCppPoints = UMeasParamMng::GetInstance()->GetLastCPPOpPoints();
    }
    void TearDown() override
    {
        // The parent goes first, so the values restored next are not overwritten by anything done
        // during its destruction.
        m_pParent.reset();
        UMeasParamMng::GetInstance()->SetLastCPPOpId(m_nSavedLastCpp);
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints(m_vecSavedCppPoints);
        m_pMenu.reset();
        m_pManager.reset();
        m_pHelp.reset();
        StepControllerHarness::TearDown();
    }

    // Counts the posted messages that match both the receiver and the code. The mailbox is shared
    // by the whole process, so a test clears it just before the step whose posts it wants to
    // count.
    static int PostedCount(int n_receiver, int n_message)
    {
        int n_count = 0;
        for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
        {
            const UMessage& m = UMail::TheMailBox[i];
            n_count += (m.ReceiverId() == n_receiver && m.Message == n_message) ? 1 : 0;
        }
        return n_count;
    }

    std::unique_ptr<MeasRecorder> m_pHelp;
    std::unique_ptr<TreeWalkingRecorder> m_pManager;
    std::unique_ptr<MeasRecorder> m_pMenu;
    int m_nSavedLastCpp = -1;
    std::vector<UPoint> m_vecSavedCppPoints;
};

TEST_F(StudyFlowTest, CppRegionSizeIsStoredForTheCurrentItem)
{
    auto* p_preset = new CppSizePreset();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    auto* p_cpp = new StudyProbeController(p_study, kCppEllipse, 1);
    // The size message carries no op. The announced controller tells the study which op the size
    // is for.
    p_study->Announce(p_cpp);
    // Removes what the steps above may have posted, so that entry 0 is the message caused by the
    // size change.
    UMail::TheMailBox.Clear();

    // LParam is an index into the list of sizes. Index 7 is accepted and gives the pair -1, -1,
    // index 1 gives 10, 10, and index 8 is already past the end.
    p_study->Send(5407, 0, 7);
    ASSERT_EQ(p_preset->vecStored.size(), 1u);
    EXPECT_EQ(p_preset->vecStored[0], (std::pair<int32_t, std::pair<int16_t, int16_t>>{kCppEllipse, {-1, -1}}));
    EXPECT_EQ(p_cpp->nStartedRulerDeleted, 1);
    ASSERT_EQ(PostedCount(2471, 26136), 1);
    EXPECT_EQ(UMail::TheMailBox[0].WParam, -1);
    EXPECT_EQ(UMail::TheMailBox[0].LParam, kCppEllipse);

    p_study->Send(5407, 0, 8);
    // The index past the end is reported and nothing is stored, so the count stays at 1.
    EXPECT_EQ(p_preset->vecStored.size(), 1u);
    EXPECT_EQ(m_pAsserts->Reported(),
              std::vector<std::string>{"nROISizeIndex >= 0 && nROISizeIndex < vROISize.size()"});
    p_study->Send(5407, 0, 1);
    EXPECT_EQ(p_preset->vecStored.back().second, (std::pair<int16_t, int16_t>{10, 10}));
}

// The item is passed in and out. The result is true when a copy item was replaced by another op,
// and false when the item is left as it was. An ordinary CPP item is remembered on the way for the
// next copy; the distance is not, so it does not disturb the remembered op.
TEST_F(StudyFlowTest, CppCopyTakesTheLastCppItem)
{
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    // With no CPP op remembered, the copy item falls back to 120229.
    UMeasParamMng::GetInstance()->SetLastCPPOpId(-1);
    int32_t n_item = kCppCopy;
    EXPECT_TRUE(p_study->ProcessCPPCopyMeasItem(n_item));
    EXPECT_EQ(n_item, 120229);

    n_item = kCppEllipse;
    EXPECT_FALSE(p_study->ProcessCPPCopyMeasItem(n_item));
    EXPECT_EQ(n_item, kCppEllipse);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetLastCPPOpId(), kCppEllipse);
    n_item = kCppCopy;
    EXPECT_TRUE(p_study->ProcessCPPCopyMeasItem(n_item));
    EXPECT_EQ(n_item, kCppEllipse);

    n_item = step_ids::kDistOp;
    EXPECT_FALSE(p_study->ProcessCPPCopyMeasItem(n_item));
    EXPECT_EQ(n_item, step_ids::kDistOp);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetLastCPPOpId(), kCppEllipse);
}

TEST_F(StudyFlowTest, DualImageDefaultMeasurementOnlyForItsModesAndViews)
{
    auto* p_top = new FlowStudy(m_pParent.get(), MEAS_VIEW_M);
    // The study asks its parent for the study that is to hold the default measurement, and gets
    // p_top. The recorder hands the address back unchanged, hence the cast to UMeasStudy* before
    // it is stored.
    m_pParent->Answer(26581, FlowAddress(static_cast<UMeasStudy*>(p_top)));
    auto* p_study_c = new FlowStudy(m_pParent.get(), MEAS_VIEW_C);
    // Mode 0 is refused in view C, and mode 1 is refused in view M. Both refusals come before the
    // parent is asked, as the count of 0 shows.
    EXPECT_FALSE(p_study_c->StartDualImageModeDefMeas(0));
    EXPECT_FALSE(p_top->StartDualImageModeDefMeas(1));
    EXPECT_EQ(m_pParent->Count(26581), 0u);

    m_pLayer->nViewMask = 0xFFFF;
    p_top->StartDualImageModeDefMeas(2);
    EXPECT_EQ(m_pParent->Count(26581), 1u);
    UMeasDualImageModeDefStudy* p_default = nullptr;
    int n_defaults = 0;
    // The default study is looked for among the objects below p_top, which shows that it was
    // attached to the study the parent named.
    for (Level_Iterator it = p_top->LBegin(); it != p_top->LEnd(); ++it)
    {
        if (auto* p_child = dynamic_cast<UMeasDualImageModeDefStudy*>(*it))
        {
            p_default = p_child;
            ++n_defaults;
        }
    }
    ASSERT_NE(p_default, nullptr);
    EXPECT_EQ(p_default->GetMeasId(), 11000);
    EXPECT_EQ(p_default->GetViewType(), MEAS_VIEW_M);
    ASSERT_NE(p_default->GetCurController(), nullptr);
    EXPECT_EQ(p_default->GetCurController()->GetMeasId(), kDualDist);
    UStepController* p_made = p_default->GetCurController();

    // Again: the same study and controller.
    p_top->StartDualImageModeDefMeas(0);
    // Modes 2 and 0 both lead to kDualDist, so the second start has no reason to replace the
    // controller. The count starts again at 0 and must find a single default study.
    n_defaults = 0;
    for (Level_Iterator it = p_top->LBegin(); it != p_top->LEnd(); ++it)
        n_defaults += dynamic_cast<UMeasDualImageModeDefStudy*>(*it) != nullptr ? 1 : 0;
    EXPECT_EQ(n_defaults, 1);
    EXPECT_EQ(p_default->GetCurController(), p_made);
}

TEST_F(StudyFlowTest, DualImageDefaultControllerPerMode)
{
    m_pLayer->nViewMask = 0xFFFF;
    struct Case
    {
        int32_t nMode;
        int32_t nOp;
    };
    // Modes 3 and 6 give the trace, 0 and 7 the distance. Each round has a study of its own, so no
    // controller is carried over from the mode before.
    for (const Case& c : {Case{3, kDualTrace}, Case{6, kDualTrace}, Case{0, kDualDist}, Case{7, kDualDist}})
    {
        auto* p_study = new UMeasDualImageModeDefStudy(m_pParent.get(), 11000, MEAS_VIEW_M);
        UStepController* p_made = p_study->CreateDualImageModeDefaultController(c.nMode);
        ASSERT_NE(p_made, nullptr) << c.nMode;
        EXPECT_EQ(p_made->GetMeasId(), c.nOp) << c.nMode;
        EXPECT_EQ(p_study->GetCurController(), p_made);
        // Mode 9 changes nothing.
        EXPECT_EQ(p_study->CreateDualImageModeDefaultController(9), p_made);
        delete p_study;
    }
    // Mode 1's op is not in these definitions: no controller.
    auto* p_study = new UMeasDualImageModeDefStudy(m_pParent.get(), 11000, MEAS_VIEW_M);
    // The study is new and has no controller yet. One that already had a controller could hand
    // that back, as happens with mode 9 above.
    EXPECT_EQ(p_study->CreateDualImageModeDefaultController(1), nullptr);
    EXPECT_FALSE(p_study->StartDualImageModeDefMeasure(1));
}

TEST_F(StudyFlowTest, SettingTheHandlerAControllerHoldsKeepsIt)
{
    m_pLayer->nViewMask = 0xFFFF;
    auto* p_study = new UMeasDualImageModeDefStudy(m_pParent.get(), 11000, MEAS_VIEW_M);
    UStepController* p_made = p_study->CreateDualImageModeDefaultController(0);
    ASSERT_NE(p_made, nullptr);
    UMeasControllerDataHandler* p_handler = p_made->GetDataHandler();
    ASSERT_NE(p_handler, nullptr);
    // Drops the reports of the setup, so the count below belongs to SetDataHandler alone.
    m_pAsserts->Clear();
    // A setter that deleted the old handler before storing the new one would leave the controller
    // with a dead pointer here. The call is reported instead, and the handler stays.
    p_made->SetDataHandler(p_handler);
    EXPECT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(p_made->GetDataHandler(), p_handler);
    // Still alive: its type is read without a fault.
    p_made->GetDataHandlerType();
}

TEST_F(StudyFlowTest, OutputItemsByRulerType)
{
    EXPECT_EQ(FlowMeanings(kDualDist, 1), std::vector<int>{15});
    // The spectrum ruler takes one displayed result and adds the angle.
    EXPECT_EQ(FlowMeanings(kDualDist, 18), (std::vector<int>{15, 69}));
}

TEST_F(StudyFlowTest, PseudoOpOutputsTakeTheMeaningsOfTheirContextOp)
{
    const UBaseMeasOpDef* p_pseudo = UMeasDefManagerEx::GetInstance()->GetOpItemById(kMergePseudo);
    ASSERT_NE(p_pseudo, nullptr);
    // This bit marks a pseudo op. If it were missing, the merge with the context op would not be
    // tested at all, so the test stops.
    ASSERT_NE(p_pseudo->GetOpType() & 16, 0);
    struct Case
    {
        const char* szWhat;
        int32_t nOp;
        int32_t nRuler;
        std::vector<int> vecMeanings;
        std::vector<int32_t> vecItems;
    };
    const Case cases[] = {
        // Its own distance stays; D2 takes the context's meaning; the new
        // meaning of D1 is added without an item; the area's meaning is the
        // distance's, already there.
        {"pseudo op", kMergePseudo, 1, {15, 16, 20}, {step_ids::kDist, step_ids::kCrossD2, 0}},
        // The spectrum ruler merges nothing.
        {"pseudo op, spectrum ruler", kMergePseudo, 18, {15, 69}, {step_ids::kDist, 0}},
        // The context op itself is no pseudo op: its edges as they are.
        {"context op",
         kMergeContext,
         1,
         {15, 20, 16, 15},
         {step_ids::kDist, step_ids::kCrossD1, step_ids::kCrossD2, step_ids::kCrossArea}},
    };
    for (const Case& c : cases)
    {
        // The context op has the meanings 15, 20, 16, 15 for the distance, D1, D2 and the area. In
        // the merged list 20 comes last, because it is appended after the pseudo op's own two
        // outputs, and a 0 in the item list holds its place.
        const auto [vec_meanings, vec_items] = FlowOutputs(c.nOp, c.nRuler);
        EXPECT_EQ(vec_meanings, c.vecMeanings) << c.szWhat;
        EXPECT_EQ(vec_items, c.vecItems) << c.szWhat;
    }
}

TEST_F(StudyFlowTest, FetusCountChanges)
{
    struct Case
    {
        int16_t nCount;
        bool bPositive;
        bool bCleared;
    };
    // A count of 2 is passed on to the layer and 0 does nothing visible there. With -1 the layer
    // gets 26346 instead and the controllers of the study are deleted.
    for (const Case& c : {Case{2, true, false}, Case{0, false, false}, Case{-1, false, true}})
    {
        // The layer is shared by the three rounds, so messages of the round before have to go.
        m_pLayer->vecMessages.clear();
        auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
        auto* p_controller = new StudyProbeController(p_study, step_ids::kDistOp, 1);
        p_study->Send(26268, c.nCount, 0);
        const auto has = [this](int n_message) {
            for (const RecordedMessage& m : m_pLayer->vecMessages)
            {
                if (m.nMessage == n_message)
                    return true;
            }
            return false;
        };
        EXPECT_EQ(has(26268), c.bPositive) << c.nCount;
        EXPECT_EQ(has(26346), c.bCleared) << c.nCount;
        // After the count of -1 the controller is gone, and p_controller serves as an address to
        // look for and no more.
        EXPECT_EQ(p_study->IsSubControllerExist(p_controller), !c.bCleared) << c.nCount;
        delete p_study;
    }
}

TEST_F(StudyFlowTest, KeenFollicleResultIsTheLastControllersAnswer)
{
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    // No controller exists yet, so the answer is 0 and the path is not kept: "first.png" does not
    // turn up in the answers below.
    EXPECT_EQ(p_study->Send(5471, 0, FlowAddress("first.png")), 0);
    // The controller answers the picture path its ovary had stored.
    auto* p_first = new UMeasKeenFLCController(p_study, 1, step_ids::kDistOp, "", 1, nullptr, &m_saveStrategy, true,
                                               static_cast<CALCITEMMEASMETHOD>(1));
    // The controller is listed as the single node of the walked tree, which is set before the next
    // request.
    m_pManager->vecNodes = {p_first};
    // Each request stores its path and answers the one before it. The first answer is therefore
    // empty, and "a.png" comes back when "b.png" is sent.
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(p_study->Send(5471, 0, FlowAddress("a.png")))),
                 "");
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(p_study->Send(5471, 0, FlowAddress("b.png")))),
                 "a.png");
}

TEST_F(StudyFlowTest, AutomaticEFEntryAndRestart)
{
    auto* p_img = new AutoEFImage();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    // The first study of the process puts the common state in force, which
    // asks the parent to delete everything as well: only the requests of
    // the entry and the restart count here.
    const size_t n_deletes = m_pParent->Count(26554);
    int16_t n_ruler = 1;
    EXPECT_TRUE(p_study->ProcessStartInfoForAutoEF(kAutoEF, n_ruler));
    // The ruler passed in as 1 is replaced on success. When automatic EF is not supported, further
    // down, it keeps its value.
    EXPECT_EQ(n_ruler, 130);
    EXPECT_EQ(p_img->nEntered, 1);
    EXPECT_EQ(m_pMenu->Of(26191).size(), 1u);
    EXPECT_EQ(m_pParent->Count(26554), n_deletes + 1);

    // A restart neither tells the menu nor enters again.
    int16_t n_restart = -1;
    // Starts as false, so the true checked below can only have been set by the call.
    bool b_restart = false;
    EXPECT_TRUE(p_study->ProcessAutoEFMeasItem(kAutoEF, n_restart, b_restart));
    EXPECT_TRUE(b_restart);
    EXPECT_EQ(n_restart, 130);
    EXPECT_EQ(p_img->nEntered, 1);
    EXPECT_EQ(m_pMenu->Of(26191).size(), 1u);
    EXPECT_EQ(m_pParent->Count(26554), n_deletes + 2);

    p_img->bSupported = false;
    n_ruler = 1;
    EXPECT_FALSE(p_study->ProcessStartInfoForAutoEF(kAutoEF, n_ruler));
    EXPECT_EQ(n_ruler, 1);
    ASSERT_FALSE(m_pLayer->vecMessages.empty());
    // A refusal is told to the layer, and this message is the last one it gets.
    EXPECT_EQ(m_pLayer->vecMessages.back().nMessage, 26190);
    EXPECT_FALSE(p_study->ProcessAutoEFMeasItem(0, n_ruler, b_restart));
}

TEST_F(StudyFlowTest, LeavingAutomaticEF)
{
    auto* p_img = new AutoEFImage();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    // Not entered: nothing.
    p_study->Send(26204, 0, 0);
    EXPECT_EQ(p_img->nExited, 0);
    EXPECT_TRUE(m_pMenu->Of(26191).empty());

    // Set by hand, because the image side of this test only counts calls and does not change its
    // state.
    p_img->bEntered = true;
    auto* p_controller = new StudyProbeController(p_study, kAutoEF, 1, 7, "AutoEFController");
    p_study->Announce(p_controller);
    // The message looked for at the end must come from leaving, not from the announcement.
    m_pLayer->vecMessages.clear();
    p_study->Send(26204, 0, 0);
    EXPECT_EQ(p_img->nExited, 1);
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_FALSE(p_study->IsSubControllerExist(p_controller));
    EXPECT_EQ(m_pMenu->Of(26191).size(), 1u);
    // The whole list is searched, so the test does not depend on where the message stands among
    // the others.
    bool b_left = false;
    for (const RecordedMessage& m : m_pLayer->vecMessages)
        b_left = b_left || m.nMessage == 5364;
    EXPECT_TRUE(b_left);
}

TEST_F(StudyFlowTest, ProcedoRulerSwitchKeepsTheRulerForTheOp)
{
    MeasRecorder preset_service(2478);
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    p_study->PrepareMenuDesc(true);
    ASSERT_NE(p_study->GetMenuDesc(), nullptr);
    auto* p_controller = new StudyProbeController(p_study, 163915, 1);
    // This flag decides whether the study acts on the ruler message: the first switch finds an
    // unfinished controller, the second, after the flag is set to true, does not.
    p_controller->bCompleted = false;
    UMail::TheMailBox.Clear();
    p_study->Send(5399, 0, 1);
    EXPECT_EQ(p_controller->nStartedRulerDeleted, 1);
    EXPECT_EQ(preset_service.Of(26405).size(), 1u);
    EXPECT_EQ(m_pManager->Of(26157).size(), 1u);
    ASSERT_EQ(PostedCount(2471, 26136), 1);
    // The new ruler type arrives as LParam of the switch message and leaves as WParam of the
    // posted one, with the op of the unfinished controller in LParam.
    EXPECT_EQ(UMail::TheMailBox[0].WParam, 1);
    EXPECT_EQ(UMail::TheMailBox[0].LParam, 163915);
    RULER_TYPE e_ruler{};
    // The ruler is checked in the menu only if this op has an entry there.
    if (p_study->GetMenuDesc()->IsItemInMenuList(163915))
    {
        ASSERT_TRUE(p_study->GetMenuDesc()->GetRulerType(163915, e_ruler));
        EXPECT_EQ(e_ruler, 1);
    }

    // No unfinished controller: nothing.
    p_controller->bCompleted = true;
    p_study->Send(5399, 0, 62);
    // Still 1 from the first switch, so the second one deleted nothing.
    EXPECT_EQ(p_controller->nStartedRulerDeleted, 1);
}

TEST_F(StudyFlowTest, AngleQualifierReachesTheIMTEntries)
{
    // The angle is kept in the shared parameter manager and is restored in the last line. The
    // fatal checks stand before the value is changed and the later ones are not fatal, so a
    // failing check does not skip the restoring.
    const int n_saved = UMeasParamMng::GetInstance()->GetMeasAngleQualifier();
    auto* p_study = new FlowStudy(m_pParent.get(), MEAS_VIEW_B);
    p_study->PrepareMenuDesc(true);
    ASSERT_NE(p_study->GetMenuDesc(), nullptr);
    ASSERT_TRUE(p_study->GetMenuDesc()->IsItemInMenuList(163913));
    // The message does not carry the angle. The study reads it from the manager, so it has to be
    // set before the message is sent.
    UMeasParamMng::GetInstance()->SetMeasAngle(5);
    p_study->Send(5395, 1, 0);
    // Starts at a value other than 5, so the 5 has to come from the menu entry.
    int32_t n_angle = -1;
    EXPECT_TRUE(p_study->GetMenuDesc()->GetAngle(163913, n_angle));
    EXPECT_EQ(n_angle, 5);
    UMeasParamMng::GetInstance()->SetMeasAngle(n_saved);
}
} // namespace meas_test
