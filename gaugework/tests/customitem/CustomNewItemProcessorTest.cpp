/*
 * Runs the creation of custom measurement items from a source op to its visible effects: the new
 * op's result items, the template they are put into and the change notices sent out. One message
 * recorder answers the processor's template queries and another one collects the notices, so a
 * test can compare what was asked and announced. The definitions are loaded once for the suite,
 * while the recorders, the current template and the definition manager are dropped after each
 * test. A test that needs a current template has to call UseCustomTemplate before Generate;
 * without it the query for the current template is answered with 0.
 */
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UBaseMeasOpDef.h"
#include "UCustomCreateItemData.h"
#include "UCustomNewItemProcessor.h"
#include "UMatchHelperWrapper.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace meas_test;

namespace
{
// The source ops below have to be among the definitions loaded in SetUpTestSuite, because Generate
// passes their ids straight to the processor.
constexpr int32_t kProcPack = 1301;
constexpr int32_t kProcLenOp = 170100;
constexpr int32_t kProcDepthOp = 170200;
constexpr int32_t kProcRatioOp = 160600;
constexpr int32_t kProcSpecOp = 170300;
constexpr int32_t kProcIMTOp = 170400;
// This id comes from no script: UseCustomTemplate builds the study and adds it to the definition
// manager itself.
constexpr int32_t kProcRptStudy = 180001;

// The study definition database service: it answers the exam mode's
// current template with one it keeps.
class ProcStudyService : public MeasRecorder
{
public:
    // Recording under the service's own id is what brings the processor's template queries to the
    // handler below.
    ProcStudyService() : MeasRecorder(UCustomNewItemProcessor::s_nStudyDBServiceId) {}

    // Borrowed from the fixture's m_template; null makes the query for the current template answer
    // 0.
    UReportTemplate* pCurrent = nullptr;
    // The ids of the templates asked for by id; each answer is a new
    // template that the asker owns.
    std::vector<std::string> vecAskedIds;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Recorded before anything is answered, so vecMessages also shows which queries were made;
        // FailedCreationLeavesTemplatesAlone depends on that.
        MeasRecorder::HandleSyncMessage(p_msg);
        if (p_msg->Message == UCustomNewItemProcessor::s_nMsgTemplateOfExam)
            p_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(pCurrent));
        if (p_msg->Message == UCustomNewItemProcessor::s_nMsgTemplateById)
        {
            // LParam carries the address of a C string. The text is copied so that the test can
            // compare it later without depending on the sender's buffer.
            vecAskedIds.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(p_msg->LParam)));
            auto* p_template = new UReportTemplate();
            // The new template gets the id just asked for and nothing else; no report study is set
            // on it.
            p_template->SetId(vecAskedIds.back().c_str());
            p_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(p_template));
        }
    }
};

class CustomNewItemProcessorTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/roottree-packages.sql") +
                           ReadTestScript("definition/customitem-ops.sql"));
    }
    void SetUp() override
    {
        // The harness is set up first and torn down last, so both recorders live entirely within
        // it.
        StepControllerHarness::SetUp();
        m_pService = std::make_unique<ProcStudyService>();
        m_pNotified = std::make_unique<MeasRecorder>(UCustomNewItemProcessor::s_nNotifyId);
    }
    void TearDown() override
    {
        // The order matters: the service goes before the template it points to, and the template
        // goes before the manager to which its study was added. Releasing the manager makes the
        // next test start without the custom ops and the study of this one.
        m_pNotified.reset();
        m_pService.reset();
        m_template.reset();
        UMeasDefManagerEx::ReleaseInstance();
        StepControllerHarness::TearDown();
    }

    // A current template whose one report study is a custom one.
    void UseCustomTemplate(const char* sz_id)
    {
        auto* p_study = new UMeasRptStudyDefCustom(kProcRptStudy, "Custom report", false);
        // A failing ASSERT leaves this helper but not the calling test, which would then go on
        // with no current template.
        ASSERT_TRUE(UMeasDefManagerEx::GetInstance()->AddCustomRptStudyDef(p_study));
        m_template = std::make_unique<UReportTemplate>();
        m_template->SetId(sz_id);
        m_template->SetRptStudy(p_study);
        // The service gets a bare pointer, so whoever resets m_template has to clear pCurrent or
        // drop the service first.
        m_pService->pCurrent = m_template.get();
    }

    // Copies the op n_src under a new name into the package kProcPack and returns the new op's id,
    // or -1 if the creation fails. Each call uses a new processor, but m_data belongs to the
    // fixture, so what one call leaves in its id maps is still there for the next.
    int32_t Generate(const char* sz_name, int32_t n_src)
    {
        m_data.m_nSrcOpId = n_src;
        UCustomNewItemProcessor processor;
        return processor.GenerateCustomItem(sz_name, kProcPack, m_data, nullptr);
    }

    std::unique_ptr<ProcStudyService> m_pService;
    std::unique_ptr<MeasRecorder> m_pNotified;
    std::unique_ptr<UReportTemplate> m_template;
    UCustomCreateItemData m_data;
};
} // namespace

TEST_F(CustomNewItemProcessorTest, NewOpItsItemsGoToTheCustomTemplate)
{
    UseCustomTemplate("MyTemplate");
    const int32_t n_op = Generate("Span", kProcLenOp);
    ASSERT_GT(n_op, 0);
    // Generate sets just the source id, so the package id found here was written by
    // GenerateCustomItem.
    EXPECT_EQ(m_data.m_nPackId, kProcPack);
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op), nullptr);

    std::vector<int32_t> vec_items;
    UMeasOpResultTools::GetAllResultList(n_op, vec_items);
    // An empty list would let the loop below pass without checking a single item.
    ASSERT_FALSE(vec_items.empty());
    for (int32_t n_item : vec_items)
    {
        EXPECT_TRUE(m_template->IsItemExist(n_item)) << n_item;
    }
    // Items were added, then the creation is announced.
    EXPECT_EQ(m_pNotified->Of(UCustomNewItemProcessor::s_nMsgCustomItemChanged),
              (std::vector<RecordedMessage>{{UCustomNewItemProcessor::s_nMsgCustomItemChanged, 1, 1},
                                            {UCustomNewItemProcessor::s_nMsgCustomItemChanged, 1, 0}}));
}

TEST_F(CustomNewItemProcessorTest, TemplatesThatTakeNoItems)
{
    // With these two template ids the op is created as usual, but its items stay out of the
    // template although its report study is a custom one.
    for (const char* sz_id : {"IVFReportTemplate", "EM_OB"})
    {
        SCOPED_TRACE(sz_id);
        UseCustomTemplate(sz_id);
        const int32_t n_op = Generate("Span", kProcLenOp);
        ASSERT_GT(n_op, 0);
        std::vector<int32_t> vec_items;
        UMeasOpResultTools::GetAllResultList(n_op, vec_items);
        for (int32_t n_item : vec_items)
        {
            EXPECT_FALSE(m_template->IsItemExist(n_item)) << n_item;
        }
        // One notice, ending in 0, for the creation. The notice ending in 1 that comes first for
        // "MyTemplate" is absent, since no items were added.
        EXPECT_EQ(m_pNotified->Of(UCustomNewItemProcessor::s_nMsgCustomItemChanged),
                  (std::vector<RecordedMessage>{{UCustomNewItemProcessor::s_nMsgCustomItemChanged, 1, 0}}));
        // A fresh graph and record for the next template.
        m_pNotified->vecMessages.clear();
        // Cleared before the template is freed, so that the service does not keep a dangling
        // pointer.
        m_pService->pCurrent = nullptr;
        m_template.reset();
        // UseCustomTemplate adds a study with the same id on each turn, so the manager holding the
        // previous one has to go first.
        UMeasDefManagerEx::ReleaseInstance();
        // The id maps sit in m_data and outlive the released manager; what the first turn left in
        // them is cleared as well.
        m_data.m_pItemIdMap->Clear();
        m_data.m_pOpIdMap->Clear();
    }
}

TEST_F(CustomNewItemProcessorTest, FailedCreationLeavesTemplatesAlone)
{
    UseCustomTemplate("MyTemplate");
    // With a source id that yields no op the processor gives up early: a custom template is
    // current, yet not even the query for it is sent, and no notice goes out.
    EXPECT_EQ(Generate("Span", 999999), -1);
    EXPECT_TRUE(m_pService->vecMessages.empty());
    EXPECT_TRUE(m_pNotified->vecMessages.empty());
}

TEST_F(CustomNewItemProcessorTest, ExistingCustomOpFoundByName)
{
    // No template is current in this test, and the creation succeeds all the same.
    const int32_t n_op = Generate("Span", kProcLenOp);
    ASSERT_GT(n_op, 0);
    UBaseMeasOpDef* p_found = UCustomNewItemProcessor::FindNameRepeatOp("Span", kProcLenOp);
    ASSERT_NE(p_found, nullptr);
    EXPECT_EQ(p_found->GetNodeId(), n_op);
    EXPECT_EQ(UCustomNewItemProcessor::FindNameRepeatOp("Other", kProcLenOp), nullptr);

    // The copy can take a measurement of its source: it is reused.
    UBaseMeasOpDef* p_src = UMeasDefManagerEx::GetInstance()->GetOpItemById(kProcLenOp);
    // The condition for the reuse checked below: an equal name is not enough, the found op also
    // has to match the source.
    ASSERT_TRUE(UMatchHelperWrapper::IsMatch(p_src, p_found, {}));
    // A separate data object, so the lookup works from its own source id and not from what
    // Generate left in m_data.
    UCustomCreateItemData data;
    data.m_nSrcOpId = kProcLenOp;
    EXPECT_EQ(UCustomNewItemProcessor::GetExsitingMeasItem("Span", kProcPack, data), n_op);
    // A name taken by a custom op that cannot take the measurement: the
    // copy of the depth op is named "Gap" alone, as a copy of the one-result
    // spectrum op would be.
    const int32_t n_gap = Generate("Gap", kProcDepthOp);
    ASSERT_GT(n_gap, 0);
    // The search is made with the spectrum op as source and still finds the copy of the depth op,
    // because both sources lead to the same name for "Gap".
    UBaseMeasOpDef* p_gap = UCustomNewItemProcessor::FindNameRepeatOp("Gap", kProcSpecOp);
    ASSERT_NE(p_gap, nullptr);
    EXPECT_EQ(p_gap->GetNodeId(), n_gap);
    ASSERT_FALSE(UMatchHelperWrapper::IsMatch(UMeasDefManagerEx::GetInstance()->GetOpItemById(kProcSpecOp), p_gap, {}));
    data.m_nSrcOpId = kProcSpecOp;
    // The name is found but the match fails, which gives the same -1 as finding nothing.
    EXPECT_EQ(UCustomNewItemProcessor::GetExsitingMeasItem("Gap", kProcPack, data), -1);
    // Two more ways to get -1: a name that no custom op has, and a source id that yields no op,
    // even though "Span" itself exists.
    data.m_nSrcOpId = kProcDepthOp;
    EXPECT_EQ(UCustomNewItemProcessor::GetExsitingMeasItem("Other", kProcPack, data), -1);
    data.m_nSrcOpId = 999999;
    EXPECT_EQ(UCustomNewItemProcessor::GetExsitingMeasItem("Span", kProcPack, data), -1);
}

TEST_F(CustomNewItemProcessorTest, StandardOpsFoundInTheirStudies)
{
    UMeasStudyDefEx* p_study = UMeasDefManagerEx::GetInstance()->GetStudyDef(2001);
    ASSERT_NE(p_study, nullptr);
    UBaseMeasOpDef* p_found = UCustomNewItemProcessor::FindMeasOpByNameInStudy("GEN Len", p_study);
    ASSERT_NE(p_found, nullptr);
    EXPECT_EQ(p_found->GetNodeId(), kProcLenOp);
    // The name has to agree to the last character; a trailing asterisk is not ignored.
    EXPECT_EQ(UCustomNewItemProcessor::FindMeasOpByNameInStudy("GEN Len*", p_study), nullptr);
    // A calculation op's sub ops are tried when the op's own name is free.
    const int32_t n_op = Generate("R", kProcRatioOp);
    ASSERT_GT(n_op, 0);
    UBaseMeasOpDef* p_repeat = UCustomNewItemProcessor::FindNameRepeatOp("R", kProcRatioOp);
    ASSERT_NE(p_repeat, nullptr);
    // The lookup returns the calculation op itself, the one whose id Generate gave back, and not
    // one of its sub ops.
    EXPECT_EQ(p_repeat->GetNodeId(), n_op);
}

TEST_F(CustomNewItemProcessorTest, IntimaMediaCopiesReachTheIMTTemplate)
{
    // The IMT template current: the op goes there and nowhere else.
    UseCustomTemplate("IMTReportTemplate");
    const int32_t n_imt = Generate("Wall", kProcIMTOp);
    ASSERT_GT(n_imt, 0);
    std::vector<int32_t> vec_items;
    UMeasOpResultTools::GetAllResultList(n_imt, vec_items);
    // Exactly one item, so checking front() below covers the whole list.
    ASSERT_EQ(vec_items.size(), 1u);
    EXPECT_TRUE(m_template->IsItemExist(vec_items.front()));
    // The IMT template is already the current one, so the processor does not ask for it by id.
    EXPECT_TRUE(m_pService->vecAskedIds.empty());
    // One notice here, where a length op with "MyTemplate" current brings two.
    EXPECT_EQ(m_pNotified->Of(UCustomNewItemProcessor::s_nMsgCustomItemChanged).size(), 1u);

    // A non-IMT op leaves the IMT template alone.
    const int32_t n_len = Generate("Span", kProcLenOp);
    ASSERT_GT(n_len, 0);
    std::vector<int32_t> vec_len_items;
    UMeasOpResultTools::GetAllResultList(n_len, vec_len_items);
    for (int32_t n_item : vec_len_items)
    {
        EXPECT_FALSE(m_template->IsItemExist(n_item)) << n_item;
    }
}

TEST_F(CustomNewItemProcessorTest, IntimaMediaCopiesAlsoGoToTheCurrentTemplate)
{
    // The current template is not the IMT one, so the copy has two targets: this template and the
    // one the processor asks for by id.
    UseCustomTemplate("MyTemplate");
    const int32_t n_imt = Generate("Wall", kProcIMTOp);
    ASSERT_GT(n_imt, 0);
    // The IMT template was asked for (and freed, as ASan checks).
    EXPECT_EQ(m_pService->vecAskedIds, (std::vector<std::string>{"IMTReportTemplate"}));
    std::vector<int32_t> vec_items;
    UMeasOpResultTools::GetAllResultList(n_imt, vec_items);
    ASSERT_EQ(vec_items.size(), 1u);
    EXPECT_TRUE(m_template->IsItemExist(vec_items.front()));
}
