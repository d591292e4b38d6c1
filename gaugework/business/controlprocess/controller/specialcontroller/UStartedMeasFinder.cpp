/*
 * Remembers the latest visited controller with a started ruler; other nodes leave an earlier find
 * untouched.
 */
#include "UStartedMeasFinder.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

UStartedMeasFinder::~UStartedMeasFinder() = default;

void UStartedMeasFinder::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller != nullptr && p_controller->HasStartedRuler())
        m_pFoundController = p_controller;
}
