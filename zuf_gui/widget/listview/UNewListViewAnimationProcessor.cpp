#include "UNewListViewAnimationProcessor.h"

#include "UNewListView.h"

UNewListViewAnimationProcessor::UNewListViewAnimationProcessor(UNewListView* view, int origin, int backward,
                                                               int forward, int critical, UOrientation orientation)
    : UAnimationProcessor(origin, backward, forward, critical, orientation), m_pView(view)
{
}

UNewListViewAnimationProcessor::~UNewListViewAnimationProcessor() = default;

void UNewListViewAnimationProcessor::DoMove(int position)
{
    m_pView->OnMoveUpdataPages(position);
}

void UNewListViewAnimationProcessor::BeforeGestureBegin()
{
    m_pView->OnMovePagesBegin();
}

void UNewListViewAnimationProcessor::AfterAnimationEnd()
{
    m_pView->OnMovePagesEnd(GetAnimationPosi());
}
