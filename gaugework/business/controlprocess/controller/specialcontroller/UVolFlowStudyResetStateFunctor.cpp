/*
 * Resets volume-flow studies during a tree walk. AsStudy gives null for nodes of another class,
 * and a study whose view type equals the stored one is left untouched.
 */
#include "UVolFlowStudyResetStateFunctor.h"

#include "UMeasVolFlowStudy.h"
#include "UTreeNodeTest.h"

UVolFlowStudyResetStateFunctor::UVolFlowStudyResetStateFunctor(int32_t n_view_type) : m_nViewType(n_view_type) {}

UVolFlowStudyResetStateFunctor::~UVolFlowStudyResetStateFunctor() = default;

void UVolFlowStudyResetStateFunctor::Visit(UObjectData* p_node)
{
    auto* p_study = tree_node_test::AsStudy<UMeasVolFlowStudy>(p_node);
    if (p_study != nullptr && p_study->IsVolFlowStudy() && p_study->GetViewType() != m_nViewType)
        p_study->ResetVolFlowStudyState();
}
