/*
 * Lets the generator tests build controller trees from definition rows and look into the result.
 * The rows go in once per suite: SetUpTestSuite joins two scripts with the rows that ChainRows and
 * ManyResultRows write, and SetUp then gives each test a new image fake and a layer that answers
 * the start flag. A test calls Build for an op id and reads the ruler and its output meanings
 * through RulerOf and OutputsOf. The ids in gen_ids tie both sides together, so they must agree
 * with the rows in the scripts.
 */
#pragma once

// The step-controller harness over the generator's definition rows: the
// fixture graph of measdef.sql, definition/step-items.sql and
// definition/generator-items.sql, plus rows made here that no script should
// spell out by hand (two long chains of nested calculation ops and two ops
// with very many results). An image side is installed for every test; the
// layer shows B and D images.

#include "FakeMeasImgInterface.h"
#include "StepControllerHarness.h"
#include "UMeasControllerGenerator.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasStepController.h"
#include "URulerController.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace meas_test
{
namespace gen_ids
{
constexpr int32_t kMutexOp = 162100;
constexpr int32_t kMutex42 = 162101;
constexpr int32_t kNoMutexOp = 162110;
constexpr int32_t kNoMutex15 = 162111;
constexpr int32_t kNoMutex45 = 162112;
constexpr int32_t kHiddenOp = 162120;
constexpr int32_t kHidden42 = 162122;
constexpr int32_t kContextOp = 162130;
constexpr int32_t kPseudoOp = 162131;
constexpr int32_t kPseudoD1 = 162132;
constexpr int32_t kPseudoD2 = 162133;
constexpr int32_t kAllSpectrumOp = 162140;
constexpr int32_t kSharedOp = 162150;
constexpr int32_t kSharedA = 162151;
constexpr int32_t kSharedB = 162152;
constexpr int32_t kSharedMeas = 162153;
constexpr int32_t kRapOp = 162160;
constexpr int32_t kSpOp = 162162;
constexpr int32_t kLVPWdOp = 162170;
constexpr int32_t kAngleOp = 162180;
constexpr int32_t kAngleItem = 162181;
constexpr int32_t kStdTraceOp = 162190;
// Lies far above the other ids; the help text test treats this op as user-defined and kStdTraceOp
// as standard.
constexpr int32_t kMyTraceOp = 100000500;
constexpr int32_t kObDistOp = 162200;
constexpr int32_t kHipOp = 162210;
constexpr int32_t k4DLineOp = 162220;
constexpr int32_t kLVStudy = 2901;
constexpr int32_t kClosedStudy = 2902;
// Chains of nested calculation ops ending in a distance op: the first
// holds 512 ops in all, the second 513.
constexpr int32_t kChain512First = 163000;
// The blocks lie 1000 apart. This chain takes 164000 to 164511 and, with the offset of 900, 164900
// and 164901 for the distance op and its item.
constexpr int32_t kChain513First = 164000;
// Counts the calculation ops alone; the distance op at the end makes the total one higher.
constexpr int32_t kChain512Length = 511;
constexpr int32_t kChain513Length = 512;
constexpr int32_t kChainMeasOffset = 900;
// Distance ops with 255 and 256 results.
constexpr int32_t kFullOp = 165000;
// The results take the ids right above their op, here 166001 to 166256, so that range must stay
// free.
constexpr int32_t kOverfullOp = 166000;
} // namespace gen_ids

// The image-type bits of the B and D views.
constexpr int64_t kGenViewsBD = (1 << 0) | (1 << 3);
// Without the D bit the sub ops of kAllSpectrumOp cannot be measured.
constexpr int64_t kGenViewB = 1 << 0;

class GeneratorHarness : public StepControllerHarness
{
protected:
    // Writes the SQL for n_length calculation ops, each linked below the one before, and a
    // distance op with one result below the last. For 163000 and 511 the links run 2001, 163000,
    // ..., 163510, 163900, 163901. The length must not exceed 900, or a chain id would meet the
    // distance op's id.
    static std::string ChainRows(int32_t n_first, int32_t n_length)
    {
        std::ostringstream sql;
        for (int32_t k = 0; k < n_length; ++k)
        {
            const int32_t n_id = n_first + k;
            sql << "INSERT INTO DAGNodeType VALUES(" << n_id << ",40,'');\n"
                << "INSERT INTO CalcOpStd VALUES(" << n_id << ",'Chain " << k << "','GEN','COPID.GEN.Chain." << n_id
                << "',-1,-1,'1=1');\n";
            sql << "INSERT INTO MeasDAG VALUES(" << (k > 0 ? n_id - 1 : 2001) << "," << n_id << ");\n";
        }
        const int32_t n_meas = n_first + gen_ids::kChainMeasOffset;
        sql << "INSERT INTO DAGNodeType VALUES(" << n_meas << ",30,'');\n"
            << "INSERT INTO MeasOpStd VALUES(" << n_meas << ",'Chain D','GEN','B.MOPID.GEN.Chain." << n_meas
            << "',-1,-1,1,1,0,'1=1');\n"
            << "INSERT INTO MeasDAG VALUES(" << n_first + n_length - 1 << "," << n_meas << ");\n"
            << "INSERT INTO DAGNodeType VALUES(" << n_meas + 1 << ",20,'');\n"
            << "INSERT INTO MeasItemStd VALUES(" << n_meas + 1 << ",'D','GEN','GEN.Chain." << n_meas
            << "',1,0,3001,0,0.0,500.0,'1=1');\n"
            << "INSERT INTO MeasResult VALUES(" << n_meas << "," << n_meas + 1 << ",15,1,1);\n"
            << "INSERT INTO MeasDAG VALUES(" << n_meas << "," << n_meas + 1 << ");\n";
        return sql.str();
    }

    // Writes one measure op below 2001 with n_results result items. The results are alike except
    // for their item ids and names built from them, and the full op is still expected to output
    // 255 entries, so like results are not merged.
    static std::string ManyResultRows(int32_t n_op, int32_t n_results)
    {
        std::ostringstream sql;
        sql << "INSERT INTO DAGNodeType VALUES(" << n_op << ",30,'');\n"
            << "INSERT INTO MeasOpStd VALUES(" << n_op << ",'Many','GEN','B.MOPID.GEN.Many." << n_op
            << "',-1,-1,1,1,0,'1=1');\n"
            << "INSERT INTO MeasDAG VALUES(2001," << n_op << ");\n";
        // Starts at 1 because n_op + 0 is the op itself.
        for (int32_t k = 1; k <= n_results; ++k)
        {
            const int32_t n_item = n_op + k;
            sql << "INSERT INTO DAGNodeType VALUES(" << n_item << ",20,'');\n"
                << "INSERT INTO MeasItemStd VALUES(" << n_item << ",'R','GEN','GEN.Many." << n_item
                << "',1,0,3001,0,0.0,500.0,'1=1');\n"
                << "INSERT INTO MeasResult VALUES(" << n_op << "," << n_item << ",15,1,1);\n"
                << "INSERT INTO MeasDAG VALUES(" << n_op << "," << n_item << ");\n";
        }
        return sql.str();
    }

    static void SetUpTestSuite()
    {
        // The generated part is over five thousand inserts; BEGIN and COMMIT make them one
        // transaction. The two result counts are taken from s_nMaxOutputs, so they stay at the
        // limit and one past it if the limit changes.
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/generator-items.sql") + "BEGIN;\n" +
                           ChainRows(gen_ids::kChain512First, gen_ids::kChain512Length) +
                           ChainRows(gen_ids::kChain513First, gen_ids::kChain513Length) +
                           ManyResultRows(gen_ids::kFullOp, UMeasControllerGenerator::s_nMaxOutputs) +
                           ManyResultRows(gen_ids::kOverfullOp, UMeasControllerGenerator::s_nMaxOutputs + 1) +
                           "COMMIT;\n");
        // Fails at once when the script's rows did not arrive or their ids no longer fit gen_ids;
        // the mutex op is checked as a sample.
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.Gen.Spectrum.Mutex"),
                  gen_ids::kMutexOp);
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        // Kept as a plain pointer beside the registration, so a test can switch flags such as
        // bElastoOn or bVolumeOn after set-up.
        m_pImg = new FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pLayer->nViewMask = kGenViewsBD;
        // Command-driven starts are off unless a test says otherwise.
        m_pLayer->Hook(UMeasControllerGenerator::s_nMsgStartFlag, [this](UMessage& msg) { msg.Result = m_nStartFlag; });
        // Reports made during set-up must not count, since tests compare exact numbers.
        m_pAsserts->Clear();
    }

    // A controller tree for an op, built under the parent fake.
    UStepController* Build(int32_t n_op, int16_t n_ruler = 255, bool b_root = true, int32_t n_channel = 3,
                           UObject* p_parent = nullptr)
    {
        // A new generator per call, so none of its members can carry anything from one build to
        // the next.
        UMeasControllerGenerator generator;
        return generator.CreateMeasController(p_parent != nullptr ? p_parent : m_pParent.get(), n_op, n_ruler,
                                              n_channel, b_root, static_cast<CALCITEMMEASMETHOD>(1),
                                              &m_saveStrategy);
    }

    // Null for a calculation controller and for a null pointer alike, as dynamic_cast passes null
    // through.
    static URulerController* RulerOf(UStepController* p_controller)
    {
        auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller);
        return p_meas != nullptr ? p_meas->GetRulerController() : nullptr;
    }

    // Keeps the order in which the ruler lists its meanings, which the tests compare too. Without
    // a ruler the list is empty, so a missing ruler shows as a failed comparison and not as a
    // crash.
    static std::vector<int32_t> OutputsOf(UStepController* p_controller)
    {
        std::vector<int32_t> vec_out;
        if (URulerController* p_ruler = RulerOf(p_controller))
        {
            std::vector<UMeasResult::VALUE_MEANING> vec_items;
            p_ruler->GetOutPutItem(vec_items);
            for (UMeasResult::VALUE_MEANING e : vec_items)
                vec_out.push_back(static_cast<int32_t>(e));
        }
        return vec_out;
    }

    FakeMeasImgInterface* m_pImg = nullptr;
    // The hook reads this when the message comes, not at set-up, so a test may change it between
    // builds. 0 stands for a command-driven start.
    long long m_nStartFlag = 1;
};

// A parent that calls itself a study, with the study's definition id.
class GenStudyParent : public ControllerParentFake
{
public:
    explicit GenStudyParent(int32_t n_study_id) : ControllerParentFake(n_study_id) {}
    const char* GetClassName() const override { return "MeasStudy"; }
};
} // namespace meas_test
