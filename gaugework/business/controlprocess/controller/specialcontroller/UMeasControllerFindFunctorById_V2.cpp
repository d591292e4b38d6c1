/*
 * Tree visitor that picks a step controller by the unique name of its operation rather than by its
 * op id. Visit narrows the nodes by class name, cast, skip pointer, name and, when asked, side,
 * and stores what passes in m_pFoundController. Nothing here clears an earlier find, so a functor
 * used for a second walk still holds the old pointer if that walk matches nothing.
 */
#include "UMeasControllerFindFunctorById_V2.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UStepController.h"

#include <cstring>
#include <string>

namespace
{
// The unique name of an op id's definition; empty when the id names no op.
std::string FindByIdOpName(int32_t n_op_id)
{
    UMeasDefManagerEx* p_mng = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_mng->GetOpItemById(n_op_id);
    return p_op != nullptr ? p_mng->GetMeasItemUniquename(p_op) : std::string();
}

bool FindByIdHasRecordOnSide(UStepController& controller, int n_side)
{
    for (const UUnivMeasData& data : controller.GetResult())
    {
        UMeasQualifier qualifier(data.m_strQualifier);
        // An unreadable text leaves the qualifier without categories.
        if (!qualifier.ParseQualifierString())
            qualifier = UMeasQualifier();
        // One record on the wanted side is enough; a controller without results never matches.
        if (qualifier.GetValueByCategory(QUAL_LOC) == n_side)
            return true;
    }
    return false;
}
} // namespace

UMeasControllerFindFunctorById_V2::UMeasControllerFindFunctorById_V2(int32_t n_op_id, UStepController* p_skip,
                                                                     bool b_side_match)
    : m_pSkipController(p_skip), m_nOpId(n_op_id), m_bSideMatch(b_side_match)
{
}

UMeasControllerFindFunctorById_V2::~UMeasControllerFindFunctorById_V2() = default;

void UMeasControllerFindFunctorById_V2::Visit(UObjectData* p_node)
{
    if (p_node == nullptr)
        return;
    const char* sz_class = p_node->GetClassName();
    if (sz_class == nullptr || std::strcmp(sz_class, "StepController") != 0)
        return;
    auto* p_controller = dynamic_cast<UStepController*>(p_node);
    if (p_controller == nullptr || p_controller == m_pSkipController)
        return;
    // Two different ids match when their definitions share a unique name. Without the empty
    // checks, two ids that name no op would compare equal as empty strings.
    const std::string str_wanted = FindByIdOpName(m_nOpId);
    const std::string str_name = FindByIdOpName(p_controller->GetMeasId());
    if (str_wanted.empty() || str_name.empty() || str_wanted != str_name)
        return;
    if (m_bSideMatch && !FindByIdHasRecordOnSide(*p_controller, UMeasParamMng::GetInstance()->GetMeasSideQualifier()))
        return;
    m_pFoundController = p_controller;
}
