/*
 * Resolves each visited step controller to its op through the definition manager and keeps the
 * controller when the op's unique name equals the stored one.
 */
#include "UFindControllerByUniqueId.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UStepController.h"
#include "UTreeNodeTest.h"

#include <utility>

UFindControllerByUniqueId::UFindControllerByUniqueId(std::string str_unique_name)
    : m_strUniqueName(std::move(str_unique_name))
{
}

UFindControllerByUniqueId::~UFindControllerByUniqueId() = default;

void UFindControllerByUniqueId::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller == nullptr)
        return;
    UMeasDefManagerEx* p_mng = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_mng->GetOpItemById(p_controller->GetMeasId());
    // An id without an op gives null and is skipped, so an empty search text does not match it
    // either.
    if (p_op != nullptr && p_mng->GetMeasItemUniquename(p_op) == m_strUniqueName)
        m_vecFound.push_back(p_controller);
}
