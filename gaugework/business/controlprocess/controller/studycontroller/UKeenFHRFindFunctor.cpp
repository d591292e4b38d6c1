/*
 * Records a node whose class name matches, overwriting an earlier match of the walk.
 */
#include "UKeenFHRFindFunctor.h"

#include "UTreeNodeTest.h"

UKeenFHRFindFunctor::~UKeenFHRFindFunctor() = default;

void UKeenFHRFindFunctor::Visit(UObjectData* p_node)
{
    if (tree_node_test::HasClassName(p_node, "UKeenFHRController", false))
        m_pFound = p_node;
}
