#include "UNewListViewHorizonLayoutStratege.h"

#include "UNewListView.h"

UNewListViewHorizonLayoutStratege::~UNewListViewHorizonLayoutStratege() = default;

void UNewListViewHorizonLayoutStratege::ResetOffsetY()
{
    m_pContext->SetOffsetY(0);
}

void UNewListViewHorizonLayoutStratege::ResetOffsetX()
{
    ResetOffsetAlong(kVertical);
}

int UNewListViewHorizonLayoutStratege::GetFirstVisibleRowIndex(short& remainder)
{
    return FirstVisibleAlong(kVertical, remainder, m_pContext->GetOffsetX());
}

int UNewListViewHorizonLayoutStratege::GetContentSizeX()
{
    return ContentSizeAlong(kVertical);
}

int UNewListViewHorizonLayoutStratege::GetContentSizeY()
{
    return ContentSizeAcross(kVertical);
}

// Left and right cross columns, up and down step within one.
bool UNewListViewHorizonLayoutStratege::OnUpPressed(unsigned long keyState)
{
    return KeyAcross(kVertical, keyState, true);
}

bool UNewListViewHorizonLayoutStratege::OnDownPressed(unsigned long keyState)
{
    return KeyAcross(kVertical, keyState, false);
}

bool UNewListViewHorizonLayoutStratege::OnLeftPressed(unsigned long keyState)
{
    return KeyAlong(kVertical, keyState, true);
}

bool UNewListViewHorizonLayoutStratege::OnRightPressed(unsigned long keyState)
{
    return KeyAlong(kVertical, keyState, false);
}
