/*
 * Passes a stored on/off flag to the shadow controllers met during a tree walk, skipping other
 * nodes.
 */
#include "URulerShadowFunctor.h"

#include "UShadowController.h"
#include "UTreeNodeTest.h"

URulerShadowFunctor::URulerShadowFunctor(bool b_shadow) : m_bShadow(b_shadow) {}

URulerShadowFunctor::~URulerShadowFunctor() = default;

void URulerShadowFunctor::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node, true);
    if (p_controller == nullptr || !tree_node_test::SameText(p_controller->GetControllerName(), "ShadowController", true))
        return;
    // The name does not prove the type, so the cast decides; friendship opens the protected
    // DoShadow.
    if (auto* p_shadow = dynamic_cast<UShadowController*>(p_controller))
        p_shadow->DoShadow(m_bShadow);
}
