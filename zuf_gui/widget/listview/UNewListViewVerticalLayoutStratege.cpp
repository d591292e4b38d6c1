#include "UNewListViewVerticalLayoutStratege.h"

#include "UNewListView.h"

UNewListViewVerticalLayoutStratege::~UNewListViewVerticalLayoutStratege() = default;

void UNewListViewVerticalLayoutStratege::ResetOffsetY()
{
    ResetOffsetAlong(kVertical);
}

void UNewListViewVerticalLayoutStratege::ResetOffsetX()
{
    m_pContext->SetOffsetX(0);
}

int UNewListViewVerticalLayoutStratege::GetFirstVisibleRowIndex(short& remainder)
{
    return FirstVisibleAlong(kVertical, remainder, m_pContext->GetOffsetY());
}

int UNewListViewVerticalLayoutStratege::GetContentSizeX()
{
    return ContentSizeAcross(kVertical);
}

int UNewListViewVerticalLayoutStratege::GetContentSizeY()
{
    return ContentSizeAlong(kVertical);
}

// Up and down cross lines, left and right step within one.
bool UNewListViewVerticalLayoutStratege::OnUpPressed(unsigned long keyState)
{
    return KeyAlong(kVertical, keyState, true);
}

bool UNewListViewVerticalLayoutStratege::OnDownPressed(unsigned long keyState)
{
    return KeyAlong(kVertical, keyState, false);
}

bool UNewListViewVerticalLayoutStratege::OnLeftPressed(unsigned long keyState)
{
    return KeyAcross(kVertical, keyState, true);
}

bool UNewListViewVerticalLayoutStratege::OnRightPressed(unsigned long keyState)
{
    return KeyAcross(kVertical, keyState, false);
}
