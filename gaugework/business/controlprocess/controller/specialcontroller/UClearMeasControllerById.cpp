/*
 * Tree walk functor that passes its id list and image flag to each study it meets; nodes for which
 * AsStudy gives null are skipped.
 */
#include "UClearMeasControllerById.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UClearMeasControllerById::UClearMeasControllerById(const std::vector<int32_t>& vec_ids, bool b_relative_img_only)
    : m_vecIds(vec_ids), m_bRelativeImgOnly(b_relative_img_only)
{
}

UClearMeasControllerById::~UClearMeasControllerById() = default;

void UClearMeasControllerById::Visit(UObjectData* p_node)
{
    if (UMeasStudy* p_study = tree_node_test::AsStudy(p_node))
        p_study->RemoveControllerById(m_vecIds, m_bRelativeImgOnly);
}
