/*
 * Tests each visited node for being a step controller whose name matches the stored text, and
 * appends it if so; the walk is not stopped, so several controllers can match.
 */
#include "UFindControlByControlName.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

#include <utility>

UFindControlByControlName::UFindControlByControlName(std::string str_control_name)
    : m_strControlName(std::move(str_control_name))
{
}

UFindControlByControlName::~UFindControlByControlName() = default;

void UFindControlByControlName::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller != nullptr &&
        tree_node_test::SameText(p_controller->GetControllerName(), m_strControlName.c_str(), false))
        m_vecFound.push_back(p_controller);
}
