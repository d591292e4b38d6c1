/*
 * Copies the progress of volume-flow studies into the functor's fields during a tree walk. Each
 * accepted study overwrites what an earlier one left.
 */
#include "UVolFlowStudyStateAcquireFuntor.h"

#include "UMeasVolFlowStudy.h"
#include "UTreeNodeTest.h"

UVolFlowStudyStateAcquireFuntor::UVolFlowStudyStateAcquireFuntor(int32_t n_view_type, bool b_take_own_state)
    : m_nViewType(n_view_type), m_bTakeOwnState(b_take_own_state)
{
}

UVolFlowStudyStateAcquireFuntor::~UVolFlowStudyStateAcquireFuntor() = default;

void UVolFlowStudyStateAcquireFuntor::Visit(UObjectData* p_node)
{
    auto* p_study = tree_node_test::AsStudy<UMeasVolFlowStudy>(p_node);
    if (p_study == nullptr || !p_study->IsVolFlowStudy())
        return;
    if (p_study->GetViewType() != m_nViewType)
        p_study->GetVolFlowStudyState(m_bBaseOpDone, m_bFirstTraceDone, m_bSecondTraceDone, m_nChannel);
    if (m_bTakeOwnState)
    {
        // A local takes the channel first, so a study of the own view that reports -1 leaves an
        // earlier channel, say 2, in place.
        int32_t n_channel = -1;
        p_study->GetVolFlowStudyState(m_bBaseOpDone, m_bFirstTraceDone, m_bSecondTraceDone, n_channel);
        if (n_channel > 0)
            m_nChannel = n_channel;
    }
}
