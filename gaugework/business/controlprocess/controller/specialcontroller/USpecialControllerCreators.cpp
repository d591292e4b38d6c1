#include "USpecialControllerCreators.h"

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
#include "UMeasDefFacade.h"
#include "UShadowController.h"

namespace
{
template <class T> UStepController* SpecialMake(const UStepControllerCreateArgs& a)
{
    return new T(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy, a.pSaveStrategy,
                 a.bRoot, a.eMethod);
}

struct SpecialRow
{
    UMeasControllerGenerator::CreatorKind eKind;
    UMeasControllerGenerator::CreateFunction create;
    // Null keeps the generator's own test of the row.
    UMeasControllerGenerator::TestFunction test;
};

using G = UMeasControllerGenerator;
const SpecialRow kSpecialRows[] = {
    {G::CREATE_AUTO_TRACE, SpecialMake<UAutoTraceController>, UMeasDefFacade::IsDTraceAutoOp},
    {G::CREATE_CONTRAST_SHADOW, SpecialMake<UShadowController>, nullptr},
    {G::CREATE_ELAS_SHADOW, SpecialMake<UShadowController>, nullptr},
    {G::CREATE_HC, SpecialMake<UHCController>, nullptr},
    {G::CREATE_AUTO_ELLIPSE, SpecialMake<UAutoEllipseController>, nullptr},
    {G::CREATE_AUTO_LINE, SpecialMake<UAutoLineController>, nullptr},
    {G::CREATE_LV, SpecialMake<ULVController>, nullptr},
    {G::CREATE_AUTO_EF, SpecialMake<UAutoEFController>, nullptr},
    {G::CREATE_AUTO_HIP, SpecialMake<UAutoHIPController>, nullptr},
    {G::CREATE_KEEN_FHR, SpecialMake<UKeenFHRController>, nullptr},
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
    for (const SpecialRow& row : kSpecialRows)
        UMeasControllerGenerator::RegisterCreateFunction(row.eKind, nullptr);
}
