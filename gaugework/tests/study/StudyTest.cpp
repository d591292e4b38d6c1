// The study node: its factory, its data strategy and its message paths,
// over the step-controller fixture graph (study 2001 "Abdomen B" with the
// step ops below it).

#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "UMeasDBData.h"
#include "UMeasEmptyStudy.h"
#include "UMeasQualifier.h"
#include "UMeasStudy.h"
#include "UMeasStudyFactory.h"
#include "UMessage.h"
#include "UStudyDataStrategy.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
namespace
{
// The tests build real UMeasStudy nodes below the harness parent, drive them through the factory,
// a data strategy or raw messages, and then check the returned values, the messages recorded by
// fakes and the reported asserts. StudyKeepingResults puts a known result list behind the
// strategy, so a value can be traced from the study to the caller's row. The assert recorder is
// shared by all steps of a test, so a step that expects one report relies on the count being zero
// before it.
constexpr int32_t kStudyAbdomen = 2001;
constexpr int kStudyHelpResMng = 16781326;

// A study that keeps one result per item and records what it was asked to
// save, standing for the integrating study that serves its data.
class StudyKeepingResults : public UMeasStudy
{
public:
    StudyKeepingResults(UObject* p_parent, int32_t n_id) : UMeasStudy(p_parent, n_id, MEAS_VIEW_B) {}

    std::vector<UMeasDBData> vecResults;
    int nSaved = 0;

    bool GetResult(std::vector<UMeasDBData*>& vec_data, bool) override
    {
        // The first entry is both the search key and the place for the answer, so an empty list or
        // a null first pointer has nothing to match. Entries after the first are neither read nor
        // changed.
        if (vec_data.empty() || vec_data.front() == nullptr)
            return false;
        for (const UMeasDBData& r : vecResults)
        {
            // Item and qualifier must both match, and the first stored row that does is copied
            // over the caller's row, including its value.
            if (r.GetItemId() == vec_data.front()->GetItemId() &&
                r.GetQualifier() == vec_data.front()->GetQualifier())
            {
                *vec_data.front() = r;
                return true;
            }
        }
        // On a miss the caller's row is still as it came in, which the strategy test relies on.
        return false;
    }
    bool SaveData(UUnivMeasData*) override
    {
        // Only the call is counted. The data pointer is never read, so a default-built object is
        // enough for the caller.
        ++nSaved;
        return true;
    }
};

UMeasDBData StudyRow(int32_t n_item, const std::string& str_qualifier, const std::string& str_value)
{
    UMeasDBData row;
    row.SetItemId(n_item);
    row.SetQualifier(str_qualifier);
    row.m_strValue = str_value;
    return row;
}
} // namespace

class StudyTest : public StepControllerHarness
{
protected:
    void SetUp() override
    {
        // The harness must be set up first, because the tests hang their studies below its
        // m_pParent.
        StepControllerHarness::SetUp();
        m_pHelp = std::make_unique<MeasRecorder>(kStudyHelpResMng);
        m_pManager = std::make_unique<MeasRecorder>(2471);
    }
    void TearDown() override
    {
        // The parent goes before the two recorders, so they still exist while its tree is taken
        // down. The harness comes last.
        m_pParent.reset();
        m_pManager.reset();
        m_pHelp.reset();
        StepControllerHarness::TearDown();
    }

    std::unique_ptr<MeasRecorder> m_pHelp;
    std::unique_ptr<MeasRecorder> m_pManager;
};

TEST_F(StudyTest, FactoryMakesStudiesOnlyForStudyOps)
{
    UMeasStudy* p_study = UMeasStudyFactory::CreateStudy(m_pParent.get(), kStudyAbdomen, MEAS_VIEW_B);
    ASSERT_NE(p_study, nullptr);
    EXPECT_STREQ(p_study->GetClassName(), "MeasStudy");
    EXPECT_EQ(p_study->GetMeasId(), kStudyAbdomen);
    EXPECT_EQ(p_study->GetViewType(), MEAS_VIEW_B);
    // Below a package the level stays the study's own.
    EXPECT_EQ(p_study->GetCascadingLevel(), 1);

    // The same op id is used again, but the parent is now a study, so the level rises from 1 to 2.
    UMeasStudy* p_sub = UMeasStudyFactory::CreateStudy(p_study, kStudyAbdomen, MEAS_VIEW_M);
    ASSERT_NE(p_sub, nullptr);
    EXPECT_EQ(p_sub->GetCascadingLevel(), 2);
    // With no report so far, the count of 1 further down can only come from the refused
    // calculation op.
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // A calculation op is no study.
    EXPECT_EQ(UMeasStudyFactory::CreateStudy(m_pParent.get(), step_ids::kCalcsOp, MEAS_VIEW_B), nullptr);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_NE(m_pAsserts->Reported()[0].find("IsStudyOp"), std::string::npos);
    // Without this the next count would be 2 and entry 0 would still be the IsStudyOp report.
    m_pAsserts->Clear();
    // This id fails earlier than the calculation op: the report names the definition itself, not
    // its kind.
    EXPECT_EQ(UMeasStudyFactory::CreateStudy(m_pParent.get(), 999999999, MEAS_VIEW_B), nullptr);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_op_def");
}

TEST_F(StudyTest, DataStrategyReadsAndSavesThroughItsStudy)
{
    auto* p_study = new StudyKeepingResults(m_pParent.get(), kStudyAbdomen);
    p_study->vecResults.push_back(StudyRow(step_ids::kDist, "", "12.5"));
    UStudyDataStrategy strategy;
    EXPECT_EQ(strategy.GetStrategyType(), MEAS_DATA_STRATEGY_STUDY);
    strategy.SetDataSource(p_study);
    // The clone is taken after the source is set and points to the same study, not to a copy of
    // it. The unique_ptr takes over the raw pointer that Clone returns.
    std::unique_ptr<UDataStrategyBase> p_clone(strategy.Clone());
    ASSERT_EQ(p_clone->GetStrategyType(), MEAS_DATA_STRATEGY_STUDY);
    EXPECT_EQ(static_cast<UStudyDataStrategy*>(p_clone.get())->GetDataSource(), p_study);

    // A study without the item's result leaves the caller's list alone.
    std::vector<UMeasDBData> vec_rows{StudyRow(1, "x", "keep")};
    // The study holds only a kDist result, so asking for kCrossD1 finds nothing.
    EXPECT_FALSE(p_clone->GetDataList(vec_rows, step_ids::kCrossD1, nullptr));
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_EQ(vec_rows[0].m_strValue, "keep");

    // The old row is replaced, not added to: the list still has one entry, and "keep" has become
    // "12.5".
    ASSERT_TRUE(p_clone->GetDataList(vec_rows, step_ids::kDist, nullptr));
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_EQ(vec_rows[0].m_strValue, "12.5");
    UMeasDBData row;
    EXPECT_TRUE(strategy.GetFinalData(row, step_ids::kDist, nullptr));
    EXPECT_EQ(row.m_strValue, "12.5");
    // Index 7 succeeds although one result is stored, since the study's lookup knows only item and
    // qualifier.
    EXPECT_TRUE(strategy.GetDataByIndex(row, step_ids::kDist, nullptr, 7));
    // This path gives false even for kDist, whose result the calls above could read.
    EXPECT_FALSE(strategy.GetMeasDataById(step_ids::kDist, nullptr));

    UUnivMeasData data;
    EXPECT_TRUE(strategy.SaveData(&data, false, nullptr));
    EXPECT_EQ(p_study->nSaved, 1);
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // With no study set, both calls fail with a report instead of using a null source. Comparing
    // the whole list checks the order of the reports and that there are no others.
    UStudyDataStrategy empty;
    EXPECT_FALSE(empty.SaveData(&data, false, nullptr));
    EXPECT_FALSE(empty.GetFinalData(row, step_ids::kDist, nullptr));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false", "NULL != m_pStudy"}));
}

TEST_F(StudyTest, AnswersItsChildRequestsAndSynchronousMessages)
{
    auto* p_study = new UMeasStudy(m_pParent.get(), kStudyAbdomen, MEAS_VIEW_B);
    EXPECT_EQ(p_study->GetCascadingLevel(), 1);
    EXPECT_EQ(p_study->GetLastItemId(), -1);
    EXPECT_EQ(p_study->GetSelectedItemId(), -1);

    // Not the current controller: 0.
    UChildMessage req{0, 26514, 0, 1234, 0};
    p_study->HandleChildRequest(&req);
    EXPECT_EQ(req.Result, 0);

    // Help text: wParam 0 clears even with a text.
    m_pHelp->vecMessages.clear();
    static const char s_szText[] = "text";
    UChildMessage help{0, 26526, 0, reinterpret_cast<intptr_t>(s_szText), 0};
    p_study->HandleChildRequest(&help);
    ASSERT_EQ(m_pHelp->vecMessages.size(), 1u);
    EXPECT_EQ(m_pHelp->vecMessages[0].nMessage, 16781334);
    // The same request with the same text now sets the help instead of clearing it, so WParam
    // alone decides which message goes out.
    help.WParam = 1;
    p_study->HandleChildRequest(&help);
    ASSERT_EQ(m_pHelp->vecMessages.size(), 2u);
    EXPECT_EQ(m_pHelp->vecMessages[1].nMessage, 16781333);

    // Ancestor ids: the study appends its own and passes the request on.
    std::vector<int32_t> vec_ids{7};
    // The vector travels as a pointer in the message, so each node on the way up can extend the
    // caller's own list. Here 7 becomes 7, 2001, and the recording parent adds nothing.
    UChildMessage up{0, 26576, 0, reinterpret_cast<intptr_t>(&vec_ids), 0};
    p_study->HandleChildRequest(&up);
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{7, kStudyAbdomen}));
    EXPECT_EQ(m_pParent->Count(26576), 1u);

    // Requests it swallows do not reach the parent; unknown ones do.
    UChildMessage swallowed{0, 26573, 0, 0, 0};
    p_study->HandleChildRequest(&swallowed);
    EXPECT_EQ(m_pParent->Count(26573), 0u);
    UChildMessage other{0, 29999, 0, 0, 0};
    p_study->HandleChildRequest(&other);
    EXPECT_EQ(m_pParent->Count(29999), 1u);

    // 26684 without a controller or a next entry: nothing to start.
    UMessage msg{};
    msg.Message = 26684;
    p_study->OnMessage(&msg);
    EXPECT_EQ(msg.Result, 1);

    // 26676 without a current controller answers 0.
    UMessage ctx{};
    ctx.Message = 26676;
    // The 5 makes the answer visible: a handler that left Result alone would fail the check for 0.
    ctx.Result = 5;
    p_study->HandleSyncMessage(&ctx);
    EXPECT_EQ(ctx.Result, 0);
}

TEST_F(StudyTest, RecoverStateRejectsUnknownStates)
{
    auto* p_study = new UMeasStudy(m_pParent.get(), kStudyAbdomen, MEAS_VIEW_B);
    // The state is read through a static call, so it is not tied to one study. It is fetched after
    // construction, and the same pointer must come back after the refused message.
    UMeasStudyState* p_before = UMeasStudy::GetCurState();
    ASSERT_NE(p_before, nullptr);
    UMessage msg{};
    msg.Message = 26337;
    // The state number travels in LParam and must be from 0 to below UNDEF. The report shows that
    // 4 is already outside.
    msg.LParam = 4;
    p_study->OnMessage(&msg);
    EXPECT_EQ(UMeasStudy::GetCurState(), p_before);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "n_meas_type >= 0 && n_meas_type < UMeasStudyState::UNDEF");
}

TEST_F(StudyTest, SubStudyTakesWhatTheStudyDoesNotHandleItself)
{
    auto* p_study = new UMeasStudy(m_pParent.get(), kStudyAbdomen, MEAS_VIEW_B);
    auto* p_sub = new UMeasEmptyStudy(p_study);
    p_study->SetCurrentChild(p_sub);
    // 26682 reaches the empty sub study, which forgets its own child.
    auto* p_subsub = new UMeasStudy(p_sub);
    p_sub->SetCurrentChild(p_subsub);
    UMessage msg{};
    msg.Message = 26682;
    // Only the outer study gets the message. The inner link is cleared while the outer study keeps
    // its own current child, so the message was passed down and not applied at both levels.
    p_study->OnMessage(&msg);
    EXPECT_EQ(p_sub->GetCurrrentChild(), nullptr);
    EXPECT_EQ(p_study->GetCurrrentChild(), p_sub);
    EXPECT_EQ(p_subsub->GetMeasId(), -1);
    EXPECT_EQ(p_subsub->GetViewType(), UNDEF_MEAS_VIEW);
}
} // namespace meas_test
