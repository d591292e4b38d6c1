/*
 * Tests how creation functions put into the generator's static table change what it builds, and
 * how saved frame data picks a data handler. A registered function receives the arguments of the
 * build; the generator then checks the kind of controller it returned and completes it with
 * handler and ruler. The functions below count their calls in g_nGenRegCalls, and GenRegMakeLV
 * keeps its arguments in g_genRegArgs; SetUp resets both. Registrations outlive a test, so
 * TearDown sets every kind to null; otherwise a function would go on building ops in later tests.
 */
#include "GeneratorHarness.h"

#include "UCalcStepController.h"
#include "UFrmController.h"
#include "UFrmControllerData.h"
#include "UHIPMeasControllerDataHandler.h"
#include "UHistProfileController.h"
#include "UMeasControllerDataHandler.h"
#include "UOBMeasControllerDataHandler.h"

#include <typeindex>
#include <typeinfo>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
// A class that another part of the package would build for LV items.
class GenRegLVController : public UMeasStepController
{
public:
    using UMeasStepController::UMeasStepController;
};

// Global because the creation functions are plain functions and have no object to keep a count in.
int g_nGenRegCalls = 0;
UStepControllerCreateArgs g_genRegArgs;

UStepController* GenRegMakeLV(const UStepControllerCreateArgs& a)
{
    ++g_nGenRegCalls;
    // Kept before the controller is made, so the test compares what the generator handed over and
    // not what a constructor did with it.
    g_genRegArgs = a;
    return new GenRegLVController(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy,
                                  a.pSaveStrategy, a.bRoot, a.eMethod);
}

// The wrong kind for a measure op: no ruler can go below it.
UStepController* GenRegMakeCalc(const UStepControllerCreateArgs& a)
{
    ++g_nGenRegCalls;
    return new UCalcStepController(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel,
                                   a.pCandidateStrategy, a.pSaveStrategy, a.bRoot, a.eMethod);
}

UStepController* GenRegMakeNothing(const UStepControllerCreateArgs&)
{
    // Counted although nothing is made: that is how the test knows the row was asked and its null
    // accepted.
    ++g_nGenRegCalls;
    return nullptr;
}

bool GenRegIsDist(int32_t n_id) { return n_id == ids::kDistOp; }

// Puts every creation function back to none, whatever the test did.
class GenRegistrationTest : public GeneratorHarness
{
protected:
    void SetUp() override
    {
        GeneratorHarness::SetUp();
        g_nGenRegCalls = 0;
        g_genRegArgs = UStepControllerCreateArgs{};
    }
    // The op builds a controller of exactly that class.
    template <class T> void ExpectBuilt(int32_t n_op, int16_t n_ruler = 255)
    {
        // The ASSERT below leaves this helper alone; the calling test goes on. The class compared
        // is the run-time one, so a class derived from T fails too.
        UStepController* p = Build(n_op, n_ruler);
        ASSERT_NE(p, nullptr) << n_op;
        EXPECT_EQ(std::type_index(typeid(*p)), std::type_index(typeid(T))) << n_op;
        delete p;
    }

    void TearDown() override
    {
        // The kinds run from 0 to CREATE_KIND_COUNT - 1; a number outside that range would be
        // reported as an error.
        for (int32_t k = 0; k < UMeasControllerGenerator::CREATE_KIND_COUNT; ++k)
            UMeasControllerGenerator::RegisterCreateFunction(static_cast<UMeasControllerGenerator::CreatorKind>(k),
                                                             nullptr);
        GeneratorHarness::TearDown();
    }
};

// Stands for the object that would answer whether 4-D lines are measured
// automatically.
class GenReg4DAnswer : public UObject
{
public:
    // The generator finds it by its object id, so creating it is all a test has to do. Messages
    // other than the one about 4-D lines get no answer.
    GenReg4DAnswer() : UObject(nullptr, UMeasControllerGenerator::s_n4DAutoObjectId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == UMeasControllerGenerator::s_nMsg4DAutoLine)
            p_msg->Result = 1;
    }
};

// The pointer must not be null: typeid of a dereferenced null pointer throws std::bad_typeid.
std::type_index GenRegClassOf(const UObjectData* p) { return std::type_index(typeid(*p)); }
} // namespace

// Runs one op through three states of the LV row: empty, filled and emptied again. The first and
// the last must give the plain step controller, so LV ops do not depend on a registration and
// removing one has full effect.
TEST_F(GenRegistrationTest, RegisteredFunctionTakesItsRowAndFallsThroughWithout)
{
    ASSERT_EQ(UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_LV), nullptr);
    ExpectBuilt<UMeasStepController>(ids::kLVIDdOp, 1);

    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_LV, GenRegMakeLV);
    EXPECT_EQ(UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_LV), &GenRegMakeLV);
    // Read before the build, because the next number handed out becomes the group id that the
    // function receives.
    const int32_t n_group = UMeasSequenceIdGenerator::mNextId;
    UStepController* p = Build(ids::kLVIDdOp, 1, true, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GenRegClassOf(p), std::type_index(typeid(GenRegLVController)));
    EXPECT_EQ(g_nGenRegCalls, 1);
    EXPECT_EQ(g_genRegArgs.pParent, m_pParent.get());
    EXPECT_EQ(g_genRegArgs.nGroupId, n_group);
    EXPECT_EQ(g_genRegArgs.nMeasId, ids::kLVIDdOp);
    EXPECT_STREQ(g_genRegArgs.szHelpText, "LVIDd");
    EXPECT_EQ(g_genRegArgs.nChannel, 4);
    EXPECT_EQ(g_genRegArgs.pCandidateStrategy, nullptr);
    EXPECT_EQ(g_genRegArgs.pSaveStrategy, &m_saveStrategy);
    EXPECT_TRUE(g_genRegArgs.bRoot);
    // The generator completes what the function made.
    EXPECT_NE(p->GetDataHandler(), nullptr);
    ASSERT_NE(RulerOf(p), nullptr);
    // The same three meanings as with the plain class: the function chooses the controller, while
    // the ruler's outputs still follow from the op.
    EXPECT_EQ(OutputsOf(p), (std::vector<int32_t>{15, 1, 200}));
    delete p;
    // Other items are not the function's.
    ExpectBuilt<UMeasStepController>(ids::kDistOp);
    EXPECT_EQ(g_nGenRegCalls, 1);

    // Passing null is the way to unregister.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_LV, nullptr);
    ExpectBuilt<UMeasStepController>(ids::kLVIDdOp, 1);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// The lambda accepts every id, so the order of the rows alone keeps the histogram op from
// GenRegMakeLV.
TEST_F(GenRegistrationTest, RowsComeInTableOrder)
{
    // The first rows win over the later ones: the histogram class takes
    // the histogram op even when a test of a later row would accept it.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUREL_MSC_QA, GenRegMakeLV,
                                                     [](int32_t) { return true; });
    ExpectBuilt<UHistProfileController>(ids::kHistOp, 5);
    // ... and takes an op that reaches it.
    ExpectBuilt<GenRegLVController>(ids::kDistOp);
}

TEST_F(GenRegistrationTest, AutoTraceNeedsTheRegistrantsTest)
{
    // Its test belongs to the registrant: without one the row is passed over.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_TRACE, GenRegMakeLV);
    ExpectBuilt<UMeasStepController>(ids::kDistOp);
    // A plain controller could also follow from a function that was asked and turned down; the
    // count shows it was not called at all.
    EXPECT_EQ(g_nGenRegCalls, 0);
    // Registering again replaces the entry of the row, now with a test that accepts the distance
    // op and no other.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_TRACE, GenRegMakeLV,
                                                     GenRegIsDist);
    ExpectBuilt<GenRegLVController>(ids::kDistOp);
    ExpectBuilt<UMeasStepController>(ids::kCrossOp);
}

TEST_F(GenRegistrationTest, WrongKindOrNothingFromARegisteredRow)
{
    // Hands a calculation controller to a measure op. The generator asks the new object for its
    // kind before a ruler goes below it, reports the failed condition and gives null.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_TRACE, GenRegMakeCalc,
                                                     GenRegIsDist);
    EXPECT_EQ(Build(ids::kDistOp), nullptr);
    EXPECT_EQ(g_nGenRegCalls, 1);
    // The text is the asserted expression itself, so renaming a variable in that condition changes
    // what must stand here.
    EXPECT_EQ(m_pAsserts->Reported(),
              (std::vector<std::string>{"p_cur_controller && p_cur_controller->IsMeasController()"}));
    // The rejected controller was built under this parent and must be gone again, not left as a
    // child.
    EXPECT_FALSE(m_pParent->HasChildren());

    // The row decided: null stays null, no later row is asked.
    m_pAsserts->Clear();
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_TRACE, GenRegMakeNothing,
                                                     GenRegIsDist);
    EXPECT_EQ(Build(ids::kDistOp), nullptr);
    // One call per build, 1 from before and 1 now. Unlike the wrong kind, null is an accepted
    // answer and brings no report.
    EXPECT_EQ(g_nGenRegCalls, 2);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    EXPECT_FALSE(m_pParent->HasChildren());

    // A measure controller for a composite op cannot hold sub controllers.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_TRACE, GenRegMakeLV,
                                                     [](int32_t n_id) { return n_id == ids::kRatioOp; });
    // The check runs the other way round here: kRatioOp needs a calculation controller, and
    // GenRegMakeLV gives a measuring one.
    EXPECT_EQ(Build(ids::kRatioOp), nullptr);
    EXPECT_EQ(m_pAsserts->Reported(),
              (std::vector<std::string>{"p_controller && p_controller->IsCalcController()"}));
    EXPECT_FALSE(m_pParent->HasChildren());
}

TEST_F(GenRegistrationTest, OutOfRangeKindsAreRefused)
{
    // This value is one past the last kind and the -1 below is one before the first. Each attempt
    // is reported once, which makes 2.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_KIND_COUNT, GenRegMakeLV);
    UMeasControllerGenerator::RegisterCreateFunction(static_cast<UMeasControllerGenerator::CreatorKind>(-1),
                                                     GenRegMakeLV);
    EXPECT_EQ(m_pAsserts->Count(), 2u);
    EXPECT_EQ(UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_KIND_COUNT), nullptr);
    // The table still works afterwards, and neither attempt landed in a row that takes the
    // distance op.
    UStepController* p = Build(ids::kDistOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_nGenRegCalls, 0);
    delete p;
}

TEST_F(GenRegistrationTest, FrameControllersGetTheSavedHandlerKind)
{
    struct Case
    {
        int32_t nKind;
        UMeasControllerDataHandlerType eType;
        std::type_index eClass;
    };
    // 2 and 1 have handlers of their own. The other numbers tried, 0, 3 and -7, fall back to the
    // plain one, so saved data with an unknown kind still gives a controller.
    const Case cases[] = {
        {2, MEAS_DATA_HANDLER_HIP, std::type_index(typeid(UHIPMeasControllerDataHandler))},
        {1, MEAS_DATA_HANDLER_OB, std::type_index(typeid(UOBMeasControllerDataHandler))},
        {0, MEAS_DATA_HANDLER_PLAIN, std::type_index(typeid(UMeasControllerDataHandler))},
        {3, MEAS_DATA_HANDLER_PLAIN, std::type_index(typeid(UMeasControllerDataHandler))},
        {-7, MEAS_DATA_HANDLER_PLAIN, std::type_index(typeid(UMeasControllerDataHandler))},
    };
    UMeasControllerGenerator generator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        UFrmControllerData data;
        data.m_nMeasId = ids::kDistOp;
        data.m_nChannel = 2;
        data.m_nDataHandleType = c.nKind;
        const int32_t n_before = UMeasSequenceIdGenerator::mNextId;
        UStepController* p = generator.CreateFrmController(m_pParent.get(), &data);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(GenRegClassOf(p), std::type_index(typeid(UFrmController)));
        EXPECT_EQ(p->Parent(), m_pParent.get());
        EXPECT_EQ(p->GetMeasId(), ids::kDistOp);
        // The generator takes a number and the frame controller its own.
        EXPECT_GT(UMeasSequenceIdGenerator::mNextId, n_before);
        ASSERT_NE(p->GetDataHandler(), nullptr);
        // Bound to a reference first so that typeid gets a simple expression; some compilers warn
        // about a call inside it. The class found is still the run-time one.
        const auto& handler = *p->GetDataHandler();
        EXPECT_EQ(std::type_index(typeid(handler)), c.eClass);
        EXPECT_EQ(p->GetDataHandlerType(), c.eType);
        delete p;
    }
    // Null data gives null and one report. As the count covers the whole test, it also shows that
    // the five cases above reported nothing.
    EXPECT_EQ(generator.CreateFrmController(m_pParent.get(), nullptr), nullptr);
    EXPECT_EQ(m_pAsserts->Count(), 1u);
}

TEST_F(GenRegistrationTest, FourDLinesNeedTheObjectThatIsNotThere)
{
    // Registered without a test, and yet the row can match further down: unlike the auto trace
    // row, it has a condition of its own.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUTO_LINE, GenRegMakeLV);
    // No object answers: the 4-D line is an ordinary measurement.
    ExpectBuilt<UMeasStepController>(meas_test::gen_ids::k4DLineOp);
    {
        // While this object exists, the question about automatic 4-D lines is answered with 1; at
        // the end of the block it is gone.
        GenReg4DAnswer answer;
        ExpectBuilt<GenRegLVController>(meas_test::gen_ids::k4DLineOp);
        // The answer alone does not make other ops automatic lines.
        ExpectBuilt<UMeasStepController>(ids::kDistOp);
    }
}
