/*
 * Tree walk functor that asks each study it meets to drop a channel's controllers, passing along
 * the one to spare; other nodes are left alone.
 */
#include "UDelControllerByChannel.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UDelControllerByChannel::UDelControllerByChannel(int16_t n_channel, UStepController* p_keep)
    : m_nChannel(n_channel), m_pKeep(p_keep)
{
}

UDelControllerByChannel::~UDelControllerByChannel() = default;

void UDelControllerByChannel::Visit(UObjectData* p_node)
{
    if (UMeasStudy* p_study = tree_node_test::AsStudy(p_node))
        p_study->RemoveController(m_nChannel, m_pKeep);
}
