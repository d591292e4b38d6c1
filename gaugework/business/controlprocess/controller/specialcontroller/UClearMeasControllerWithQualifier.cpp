/*
 * Tree walk functor that hands an item id and a qualifier text to each study it meets. Only the
 * pointer to the text is stored, and other nodes are passed over.
 */
#include "UClearMeasControllerWithQualifier.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UClearMeasControllerWithQualifier::UClearMeasControllerWithQualifier(int32_t n_item_id, const char* sz_qualifier)
    : m_nItemId(n_item_id), m_szQualifier(sz_qualifier)
{
}

UClearMeasControllerWithQualifier::~UClearMeasControllerWithQualifier() = default;

void UClearMeasControllerWithQualifier::Visit(UObjectData* p_node)
{
    if (UMeasStudy* p_study = tree_node_test::AsStudy(p_node))
        p_study->RemoveControllerWithQualifier(m_nItemId, m_szQualifier);
}
