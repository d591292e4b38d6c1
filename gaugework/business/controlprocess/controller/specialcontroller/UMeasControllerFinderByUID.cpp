/*
 * Compares the identifier of each visited node that converts to a step controller with the wanted
 * one; a later match replaces an earlier one.
 */
#include "UMeasControllerFinderByUID.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

UMeasControllerFinderByUID::UMeasControllerFinderByUID(const UGUID& uid) : m_uid(uid) {}

UMeasControllerFinderByUID::~UMeasControllerFinderByUID() = default;

void UMeasControllerFinderByUID::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node, true);
    if (p_controller != nullptr && p_controller->GetUID() == m_uid)
        m_pFoundController = p_controller;
}
