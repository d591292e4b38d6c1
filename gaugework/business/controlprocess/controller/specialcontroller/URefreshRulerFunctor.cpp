/*
 * Passes the item id and ruler type given at construction to each study met on a walk; other nodes
 * are left alone.
 */
#include "URefreshRulerFunctor.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

URefreshRulerFunctor::URefreshRulerFunctor(int32_t n_item_id, int32_t n_ruler_type)
    : m_nItemId(n_item_id), m_nRulerType(n_ruler_type)
{
}

URefreshRulerFunctor::~URefreshRulerFunctor() = default;

void URefreshRulerFunctor::Visit(UObjectData* p_node)
{
    if (m_nItemId == -1)
        return;
    if (UMeasStudy* p_study = tree_node_test::AsStudy(p_node))
        p_study->RefreshRuler(m_nItemId, static_cast<RULER_TYPE>(m_nRulerType));
}
