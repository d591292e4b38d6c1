/*
 * Checks which controller class the generator makes for an op, first without and then with the
 * special creation functions. Build asks a fresh generator for a root controller under the parent
 * fake, and the tests compare the exact class of what comes back. An op whose function is not
 * registered still gets a controller, the plain measuring or calculation one. The functions are
 * registered process-wide, outside any generator, so each test registers them itself and must
 * build its plain controllers before that or after unregistering.
 */
#include "SpecialCtlHarness.h"

#include "UAutoBladderCrossController.h"
#include "UAutoBladderLineController.h"
#include "UAutoEFController.h"
#include "UAutoEllipseController.h"
#include "UAutoHIPController.h"
#include "UAutoLineController.h"
#include "UAutoTraceController.h"
#include "UHCController.h"
#include "UKeenFHRController.h"
#include "ULVController.h"
#include "UMeasControllerGenerator.h"
#include "UNonRtCalcControllerV2.h"
#include "UShadowController.h"
#include "UBrightnessRatioController.h"
#include "UCPPController.h"
#include "UHRIController.h"
#include "UKeenHRIController.h"
#include "UKeenPFController.h"
#include "UMeasKeenBreastController.h"
#include "UMeasKeenFLCController.h"
#include "UMeasKeenThyroidController.h"
#include "UBrightnessCalcController.h"
#include "UCalcStepController.h"
#include "UFollicleController.h"
#include "UIcaCcaControllerV2.h"
#include "USpecialControllerCreators.h"

#include <typeindex>
#include <typeinfo>

using namespace special_test;

namespace
{
class SpecialGeneratorTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        // The base set-up makes the image side, so the switches below can only be set after it.
        SpecialCtlHarness::SetUp();
        // Sets one bit for each view value below UNDEF_MEAS_VIEW; if that were 4, the mask would
        // be 15. This way the view should not decide which controller an op gets.
        m_pLayer->nViewMask = (1 << UNDEF_MEAS_VIEW) - 1;
        m_pImg->bContrastOn = true;
        // The automatic PW trace is offered only where the image side has it.
        m_pImg->bPwAutoTrace = true;
        m_pImg->bAutoTrace = true;
    }
    void TearDown() override
    {
        // Runs also when an ASSERT has left the test early, so no registration leaks into the next
        // test. Some tests have unregistered already, so Unregister has to bear being called
        // twice.
        USpecialControllerCreators::Unregister();
        SpecialCtlHarness::TearDown();
    }
    // The caller owns the controller and deletes it. The image side's switches must be set before
    // the call, because they take part in the choice of the class.
    UStepController* Build(int32_t n_op)
    {
        UMeasControllerGenerator generator;
        return generator.CreateMeasController(m_pParent.get(), n_op, 255, 0, true, static_cast<CALCITEMMEASMETHOD>(1),
                                              &m_saveStrategy);
    }
};

TEST_F(SpecialGeneratorTest, EachOpGetsItsControllerOnceRegistered)
{
    const struct
    {
        int32_t n_op;
        // A type_index can be kept in a table and compared by value, which a type_info cannot be,
        // as it is not copyable.
        std::type_index type;
    } cases[] = {
        {ids::kShadowOp, typeid(UShadowController)},
        {ids::kAutoEFOp, typeid(UAutoEFController)},
        {ids::kLVIDdOp, typeid(ULVController)},
        {ids::kAutoTraceOp, typeid(UAutoTraceController)},
        {ids::kHCOp, typeid(UHCController)},
        {ids::kACOp, typeid(UAutoEllipseController)},
        {ids::kAutoLineOp, typeid(UAutoLineController)},
        {ids::kFHROp, typeid(UKeenFHRController)},
        {ids::kXsBladderOp, typeid(UAutoBladderCrossController)},
        {ids::kSagBladderOp, typeid(UAutoBladderLineController)},
        {170800, typeid(UNonRtCalcControllerV2)},
        {170900, typeid(UMeasKeenBreastController)},
        {170910, typeid(UMeasKeenThyroidController)},
        {171100, typeid(UKeenPFController)},
        {171200, typeid(UBrightnessRatioController)},
        {171202, typeid(UHRIController)},
        {171204, typeid(UKeenHRIController)},
        {171300, typeid(UMeasKeenFLCController)},
    };
    // This pass has to finish before Register, since nothing here unregisters between the two.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n_op);
        UStepController* p_plain = Build(c.n_op);
        // The typeid below throws on a null pointer, so the test must stop here; the reported
        // conditions then tell why nothing was made.
        ASSERT_NE(p_plain, nullptr) << ::testing::PrintToString(m_pAsserts->Reported());
        EXPECT_EQ(std::type_index(typeid(*p_plain)), std::type_index(typeid(UMeasStepController)));
        delete p_plain;
    }
    USpecialControllerCreators::Register();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n_op);
        UStepController* p = Build(c.n_op);
        ASSERT_NE(p, nullptr);
        // An exact comparison: a dynamic_cast would also accept a class derived from the expected
        // one.
        EXPECT_EQ(std::type_index(typeid(*p)), c.type);
        // The generator gives the controller its ruler.
        auto* p_meas = dynamic_cast<UMeasStepController*>(p);
        ASSERT_NE(p_meas, nullptr);
        EXPECT_TRUE(p_meas->HasRulerController());
        delete p;
    }
    // A plain PW trace is no automatic trace.
    UStepController* p_trace = Build(ids::kTraceOp);
    // The functions are still registered and the automatic trace is still offered, so only the op
    // itself can lead to the plain class.
    ASSERT_NE(p_trace, nullptr);
    EXPECT_EQ(std::type_index(typeid(*p_trace)), std::type_index(typeid(UMeasStepController)));
    delete p_trace;
}

// Each round registers and unregisters for itself, because the next round's first build needs the
// unregistered state again.
TEST_F(SpecialGeneratorTest, CalculationOpsGetTheirCalculationControllers)
{
    const struct
    {
        int32_t n_op;
        std::type_index type;
        int n_subs;
    } cases[] = {{170820, typeid(UBrightnessCalcController), 1},
                 {170830, typeid(UFollicleController), 1},
                 {170840, typeid(UIcaCcaControllerV2), 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n_op);
        UStepController* p_plain = Build(c.n_op);
        ASSERT_NE(p_plain, nullptr);
        EXPECT_EQ(std::type_index(typeid(*p_plain)), std::type_index(typeid(UCalcStepController)));
        delete p_plain;
        USpecialControllerCreators::Register();
        UStepController* p = Build(c.n_op);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::type_index(typeid(*p)), c.type);
        EXPECT_EQ(static_cast<UCalcStepController*>(p)->GetSubControllerCount(), c.n_subs);
        delete p;
        USpecialControllerCreators::Unregister();
    }
}

// The hip ruler needs a probe and the colour-pixel ops a colour image that
// the fixture's image side does not offer; their rows' functions are
// checked directly.
TEST_F(SpecialGeneratorTest, HipAndColourPixelRowsMakeTheirControllers)
{
    EXPECT_EQ(UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_AUTO_HIP), nullptr);
    USpecialControllerCreators::Register();
    UMeasControllerGenerator::CreateFunction fn =
        UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_AUTO_HIP);
    ASSERT_NE(fn, nullptr);
    // Only the parent, the op and the root flag are given; the other arguments keep their
    // defaults.
    UStepControllerCreateArgs args;
    args.pParent = m_pParent.get();
    args.nMeasId = ids::kHipOp;
    args.bRoot = true;
    UStepController* p = fn(args);
    // A dynamic_cast of null gives null, so a function that makes nothing fails here as well, and
    // deleting null does no harm.
    EXPECT_NE(dynamic_cast<UAutoHIPController*>(p), nullptr);
    delete p;
    // The colour-pixel ops need a colour image; their row likewise.
    fn = UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_CPP);
    ASSERT_NE(fn, nullptr);
    // The same arguments serve again with only the op changed.
    args.nMeasId = 171205;
    p = fn(args);
    EXPECT_NE(dynamic_cast<UCPPController*>(p), nullptr);
    delete p;
    // Done here and not left to TearDown, so that the last check can see the row empty again.
    USpecialControllerCreators::Unregister();
    EXPECT_EQ(UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_AUTO_HIP), nullptr);
}

TEST_F(SpecialGeneratorTest, ShadowNeedsTheContrastImage)
{
    USpecialControllerCreators::Register();
    // The only difference from the set-up under which this op gets its UShadowController. The op
    // is not refused without contrast but falls back to the plain controller.
    m_pImg->bContrastOn = false;
    UStepController* p = Build(ids::kShadowOp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::type_index(typeid(*p)), std::type_index(typeid(UMeasStepController)));
    delete p;
}
} // namespace
