/*
 * Passes one stored on/off value to Shadow on each visited node that the static matcher accepts,
 * and leaves other nodes untouched.
 */
#include "UStrainShadowFunctor.h"

#include "UMeasDefFacade.h"
#include "UStrainController.h"
#include "UTreeNodeTest.h"

#include <iterator>

namespace
{
const char* const kStrainShadowStiffnessOps[] = {"MOPID.ABD.LSM.Elas", "B.MOPID.GEN.TSM.Elas"};
} // namespace

UStrainShadowFunctor::UStrainShadowFunctor(bool b_shadow) : m_bShadow(b_shadow) {}

UStrainShadowFunctor::~UStrainShadowFunctor() = default;

UStrainController* UStrainShadowFunctor::MatchStrainController(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node, true);
    // The null test must come first, because the name is read through the pointer.
    if (p_controller == nullptr || tree_node_test::SameText(p_controller->GetControllerName(), "FrmController", true))
        return nullptr;
    const int32_t n_id = p_controller->GetMeasId();
    // One match out of the three is enough; the stiffness operations are recognised by unique name
    // from the table above.
    const bool b_strain = UMeasDefFacade::IsStrainRatioSubOp(n_id) || UMeasDefFacade::IsStrainHistOp(n_id) ||
                          UMeasDefFacade::IsUniqueNameMatched(n_id, kStrainShadowStiffnessOps,
                                                              static_cast<int32_t>(std::size(kStrainShadowStiffnessOps)));
    // A matching id does not prove the class, so the cast is checked: another controller type
    // yields null, and Visit skips it.
    return b_strain ? dynamic_cast<UStrainController*>(p_controller) : nullptr;
}

void UStrainShadowFunctor::Visit(UObjectData* p_node)
{
    if (UStrainController* p_controller = MatchStrainController(p_node))
        p_controller->Shadow(m_bShadow);
}
