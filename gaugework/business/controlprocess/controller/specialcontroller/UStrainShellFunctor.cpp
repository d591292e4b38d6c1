/*
 * Filters visited nodes by controller name and measurement id, then hands the stored flag and
 * thickness to Shell with one fixed path value.
 */
#include "UStrainShellFunctor.h"

#include "UMeasDefFacade.h"
#include "UStepController.h"
#include "UTreeNodeTest.h"

namespace
{
constexpr int32_t kStrainShellPath = 5;
} // namespace

UStrainShellFunctor::UStrainShellFunctor(bool b_show, float f_thickness) : m_bShow(b_show), m_fThickness(f_thickness) {}

UStrainShellFunctor::~UStrainShellFunctor() = default;

void UStrainShellFunctor::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node, true);
    if (p_controller == nullptr || tree_node_test::SameText(p_controller->GetControllerName(), "FrmController", true))
        return;
    const int32_t n_id = p_controller->GetMeasId();
    // Shell is reached through the step controller, so no cast is needed. Unlike the shadow
    // matcher, this condition has no name test for stiffness operations.
    if (UMeasDefFacade::IsStrainRatioSubOp(n_id) || UMeasDefFacade::IsStrainHistOp(n_id))
        p_controller->Shell(m_bShow, m_fThickness, static_cast<SpecialPath>(kStrainShellPath));
}
