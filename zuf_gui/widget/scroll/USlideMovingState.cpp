#include "USlideMovingState.h"

#include "UException.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "USlideBlock.h"

#include <climits>

namespace
{
constexpr long long kNoMovePoint = LLONG_MIN;
long long s_LastMovePoint = kNoMovePoint;
} // namespace

USlideMovingState::USlideMovingState(USlideBlock* block, const URect& bounds)
    : UGraphObjectMovingState(block, bounds), m_pBlock(block)
{
    // The block holds the mouse through its own applicant, in absolute
    // mode, so that move steps carry cursor points; the state gives back
    // what its base took before the block asks.
    if (m_pApplicant != nullptr)
    {
        m_pApplicant->ReleaseRes();
        delete m_pApplicant;
        m_pApplicant = nullptr;
    }
}

void USlideMovingState::MouseMove(UMessage* msg)
{
    ZUF_ASSERT(mContext);
    if (msg == nullptr || m_pBlock == nullptr)
        return;
    if (msg->LParam == s_LastMovePoint)
        return;
    s_LastMovePoint = msg->LParam;
    m_pBlock->OnMoving(msg);
}

void USlideMovingState::MouseIn(UMessage* msg)
{
    ZUF_ASSERT(mContext);
    if (m_pBlock == nullptr)
        return;
    m_pBlock->SetHasMouse(true);
    m_pBlock->OnMouseIn(msg);
}

const URect& USlideMovingState::GetRect() const
{
    return m_pBlock->GetBoundRect();
}

void USlideMovingState::MoveBy(int dx, int dy)
{
    ZUF_ASSERT(mContext);
    if (m_pBlock != nullptr)
        m_pBlock->MoveBy(UPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
}

long long USlideMovingState::GetLastMovePoint()
{
    return s_LastMovePoint;
}

void USlideMovingState::ResetLastMovePoint()
{
    s_LastMovePoint = kNoMovePoint;
}
