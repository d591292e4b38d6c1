/*
 * Connects the application-specific step controllers to the controller generator through one
 * table. Each row pairs a creator kind with a function that builds the controller and, where
 * needed, a test that decides which operations the row serves. Register and Unregister both walk
 * this table, so a new controller needs just a new row to be installed and taken away again.
 */
#include "USpecialControllerCreators.h"

#include "UAutoBladderCrossController.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UAutoBladderLineController.h"
#include "UAutoEFController.h"
#include "UAutoEllipseController.h"
#include "UAutoHIPController.h"
#include "UAutoLineController.h"
#include "UAutoTraceController.h"
#include "UBrightnessCalcController.h"
#include "UBrightnessRatioController.h"
#include "UCPPController.h"
#include "UHRIController.h"
#include "UKeenHRIController.h"
#include "UFollicleController.h"
#include "UHCController.h"
#include "UKeenPFController.h"
#include "UIcaCcaControllerV2.h"
#include "UKeenFHRController.h"
#include "ULVController.h"
#include "UMeasControllerGenerator.h"
#include "UMeasKeenBreastController.h"
#include "UMeasKeenFLCController.h"
#include "UMeasKeenThyroidController.h"
#include "UMeasDefFacade.h"
#include "UNonRtCalcControllerV2.h"
#include "UShadowController.h"

namespace
{
// Gives controller types one creation signature, so that the table can hold plain function
// pointers. T must have a constructor taking these nine arguments in this order; for
// UShadowController the help text lands in sz_name. The new object is returned as a raw pointer,
// and deleting it is up to the receiver.
template <class T> UStepController* SpecialMake(const UStepControllerCreateArgs& a)
{
    return new T(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy, a.pSaveStrategy,
                 a.bRoot, a.eMethod);
}

// The pelvic-floor controllers hear the switch, show/hide and finish news
// of their siblings.
UStepController* SpecialMakeKeenPF(const UStepControllerCreateArgs& a)
{
    // Subscribing happens after construction, so the controller gets none of these three messages
    // while its constructor runs.
    UStepController* p = SpecialMake<UKeenPFController>(a);
    for (int n_message : {UKeenPFController::s_nMsgSwitches, UKeenPFController::s_nMsgShowHide,
                          UKeenPFController::s_nMsgSiblingFinished})
        p->SubscribeMessage(n_message);
    return p;
}

// The ratio controller sits above the ICA and CCA sub ops the definitions
// name; the sub ops themselves are measured by plain step controllers.
bool SpecialIsIcaCcaRatioOp(int32_t n_id)
{
    // A dynamic_cast of null gives null, so an unknown id and an operation that is not composite
    // both end at the next test. The operation type is a bit mask, hence the & with OP_CALC.
    auto* p_op = dynamic_cast<UMeasCompositeOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id));
    if (p_op == nullptr || (p_op->GetOpType() & UBaseMeasOpDef::OP_CALC) == 0)
        return false;
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        // One ICA or CCA sub op is enough to make the parent a ratio operation; null entries are
        // skipped.
        if (it.Current() != nullptr && UMeasDefFacade::IsIcaCcaOp(it.Current()->GetNodeId()))
            return true;
    }
    return false;
}

struct SpecialRow
{
    UMeasControllerGenerator::CreatorKind eKind;
    UMeasControllerGenerator::CreateFunction create;
    // Null keeps the generator's own test of the row.
    UMeasControllerGenerator::TestFunction test;
};

using G = UMeasControllerGenerator;
// Two rows, contrast and elasticity shadow, build the same UShadowController; their kinds stay
// separate so that the generator can choose each by its own test. Only the ICA/CCA and automatic
// trace rows bring a test with them.
const SpecialRow kSpecialRows[] = {
    {G::CREATE_KEEN_FLC, SpecialMake<UMeasKeenFLCController>, nullptr},
    {G::CREATE_NON_RT_CALC, SpecialMake<UNonRtCalcControllerV2>, nullptr},
    {G::CREATE_FOLLICLE, SpecialMake<UFollicleController>, nullptr},
    {G::CREATE_ICA_CCA, SpecialMake<UIcaCcaControllerV2>, SpecialIsIcaCcaRatioOp},
    {G::CREATE_BRIGHTNESS_CALC, SpecialMake<UBrightnessCalcController>, nullptr},
    {G::CREATE_AUTO_TRACE, SpecialMake<UAutoTraceController>, UMeasDefFacade::IsDTraceAutoOp},
    {G::CREATE_CONTRAST_SHADOW, SpecialMake<UShadowController>, nullptr},
    {G::CREATE_ELAS_SHADOW, SpecialMake<UShadowController>, nullptr},
    {G::CREATE_HC, SpecialMake<UHCController>, nullptr},
    {G::CREATE_AUTO_ELLIPSE, SpecialMake<UAutoEllipseController>, nullptr},
    {G::CREATE_AUTO_LINE, SpecialMake<UAutoLineController>, nullptr},
    {G::CREATE_LV, SpecialMake<ULVController>, nullptr},
    {G::CREATE_AUTO_EF, SpecialMake<UAutoEFController>, nullptr},
    {G::CREATE_KEEN_PF, SpecialMakeKeenPF, nullptr},
    {G::CREATE_AUTO_HIP, SpecialMake<UAutoHIPController>, nullptr},
    {G::CREATE_HRI, SpecialMake<UHRIController>, nullptr},
    {G::CREATE_KEEN_HRI, SpecialMake<UKeenHRIController>, nullptr},
    {G::CREATE_BRIGHTNESS_RATIO, SpecialMake<UBrightnessRatioController>, nullptr},
    {G::CREATE_CPP, SpecialMake<UCPPController>, nullptr},
    {G::CREATE_KEEN_FHR, SpecialMake<UKeenFHRController>, nullptr},
    {G::CREATE_KEEN_BREAST, SpecialMake<UMeasKeenBreastController>, nullptr},
    {G::CREATE_KEEN_THYROID, SpecialMake<UMeasKeenThyroidController>, nullptr},
    {G::CREATE_AUTO_XS_BLADDER, SpecialMake<UAutoBladderCrossController>, nullptr},
    {G::CREATE_AUTO_SAG_BLADDER, SpecialMake<UAutoBladderLineController>, nullptr},
};
} // namespace

void USpecialControllerCreators::Register()
{
    for (const SpecialRow& row : kSpecialRows)
        UMeasControllerGenerator::RegisterCreateFunction(row.eKind, row.create, row.test);
}

void USpecialControllerCreators::Unregister()
{
    // Passing null as the creation function is what withdraws it; the kinds come from the same
    // table, so the two loops cannot drift apart.
    for (const SpecialRow& row : kSpecialRows)
        UMeasControllerGenerator::RegisterCreateFunction(row.eKind, nullptr);
}
