/*
 * Remembers an unfinished root controller during a tree walk and later turns it into the
 * controller to work on. Visit narrows the nodes by class name, type, parent and state.
 * GetCurrStepController is meant for after the walk, as it reads the pointer Visit left.
 */
#include "UFindUnFinishedControllerFunctor.h"

#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UException.h"
#include "UMeasControlBaseElement.h"
#include "UMeasDefManagerEx.h"
#include "UStepController.h"

#include <cstring>

namespace
{
constexpr const char* kStepControllerClass = "StepController";
}

UFindUnFinishedControllerFunctor::~UFindUnFinishedControllerFunctor() = default;

void UFindUnFinishedControllerFunctor::Visit(UObjectData* p_node)
{
    if (p_node == nullptr)
        return;
    const char* sz_class = p_node->GetClassName();
    // The name must match exactly, so a derived controller reporting another class name is skipped
    // although the cast below would accept it.
    if (sz_class == nullptr || std::strcmp(sz_class, kStepControllerClass) != 0)
        return;
    auto* p_controller = dynamic_cast<UStepController*>(p_node);
    if (p_controller == nullptr)
        return;
    const auto* p_parent = dynamic_cast<const UMeasControlBaseElement*>(p_controller->Parent());
    if (p_parent == nullptr || p_parent->GetMeasId() == s_nSkippedParentId)
        return;
    if (!p_controller->IsRoot() || p_controller->GetMeasId() <= 0 || p_controller->IsCompleted())
        return;
    // Nothing resets this pointer, so a second walk without a match keeps the earlier controller.
    m_pFoundController = p_controller;
}

UStepController* UFindUnFinishedControllerFunctor::GetCurrStepController() const
{
    if (m_pFoundController == nullptr || !m_pFoundController->IsCalcController())
        return m_pFoundController;
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_pFoundController->GetMeasId());
    ZUF_ASSERT(p_op != nullptr);
    if (p_op == nullptr || (p_op->GetOpType() & UBaseMeasOpDef::OP_STUDY) == 0)
        return m_pFoundController;
    const auto* p_calc = dynamic_cast<const UCalcStepController*>(m_pFoundController);
    return p_calc != nullptr ? p_calc->GetCurSubController() : m_pFoundController;
}
