/*
 * Keeps a node whose class name matches; m_pFound stays null if none does.
 */
#include "UAutoCalcFindFunctor_V2.h"

#include "UTreeNodeTest.h"

UAutoCalcFindFunctor_V2::~UAutoCalcFindFunctor_V2() = default;

void UAutoCalcFindFunctor_V2::Visit(UObjectData* p_node)
{
    if (tree_node_test::HasClassName(p_node, "UAutoCalcController", false))
        m_pFound = p_node;
}
