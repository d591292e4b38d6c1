#include "UTPSlier.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UTPSliderBgWidget.h"
#include "UTPSliderBlock.h"
#include "UTPSliderBlockUIDel.h"
#include "URect.h"
#include "URegion.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
constexpr short kRailHeight = 10;
constexpr int kChildMailQueue = 32;

// A value moved far past either end is still only clamped to it.
int Saturated(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

UTPSlier::UTPSlier(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetTransparent(true);
    CreateChildMailQueue(kChildMailQueue);
    m_pRail = new UTPSliderBgWidget(this, -1, 0, static_cast<short>((height - kRailHeight) / 2), width, kRailHeight);
    m_pBlock = new UTPSliderBlock(this, 0, static_cast<short>((height - UTPSliderBlock::kHeight) / 2));
    m_pBlock->SetUserDefUIDelegate(new UTPSliderBlockUIDel);
}

UTPSlier::~UTPSlier() = default;

int UTPSlier::FreeTrack() const
{
    return GetWidth() - m_pBlock->GetWidth();
}

void UTPSlier::SetBound(int max, int min, int step)
{
    // Every position is worked out per step: a step of 0 would divide by
    // zero on the next drag or tap.
    ZUF_ASSERT(step != 0);
    if (step == 0)
        return;
    m_nMax = max;
    m_nMin = min;
    m_nStep = step;
    if (max == min)
        m_dPixelsPerStep = FreeTrack();
    else
        m_dPixelsPerStep = static_cast<double>(step) * FreeTrack() / (static_cast<double>(max) - min);
}

void UTPSlier::SetCurrentValue(int value, bool quiet)
{
    if (value == m_nCurrent && !quiet)
        return;
    const int low = m_nMin < m_nMax ? m_nMin : m_nMax;
    const int high = m_nMin < m_nMax ? m_nMax : m_nMin;
    const int old = m_nCurrent;
    m_nCurrent = std::clamp(value, low, high);
    if (!quiet && m_nCurrent != old)
        RequestToParent(REQ_VALUE_CHANGED, static_cast<long long>(m_nCurrent) - old);
    SetBlockEndPos();
}

int UTPSlier::GetXPosFromValue() const
{
    return static_cast<int>((static_cast<double>(m_nCurrent) - m_nMin) * m_dPixelsPerStep / m_nStep);
}

void UTPSlier::SetBlockEndPos()
{
    const int oldX = m_pBlock->GetPosi()->GetX() - GetPosi()->GetX();
    const int newX = GetXPosFromValue();
    // Moving the block repaints what it leaves and what it covers; of the
    // rest only the rail between the old and the new end of its lit part
    // changes. Repainting the whole rail and slider on every step of a drag
    // cost more than the move itself.
    m_pBlock->SetPosi(static_cast<short>(newX), static_cast<short>((GetHeight() - m_pBlock->GetHeight()) / 2));
    if (newX == oldX)
        return;
    const int railLeft = m_pRail->GetPosi()->GetX();
    const int from = std::min(oldX, newX) + UTPSliderBgWidget::kProgressOverlap;
    const int to = std::max(oldX, newX) + UTPSliderBgWidget::kProgressOverlap;
    const int railTop = m_pRail->GetPosi()->GetY();
    const URect strip(railLeft + from, railTop, railLeft + to, railTop + m_pRail->GetHeight());
    // A step of a drag moves the block by less than its width: the places
    // it left and took are marked already and hold the strip, which then
    // adds nothing (whatever the rail marks lies within it). Working that
    // out through the rail cost more than the test.
    const URegion* dirty = m_pRail->GetSysDirtyRegion();
    if (dirty != nullptr && dirty->RectAllInRegion(strip))
        return;
    m_pRail->InvalidateRect(strip);
}

void UTPSlier::SetCaption(const char* caption)
{
    m_pBlock->SetCaption(caption);
}

void UTPSlier::SetCaption(const UString& caption)
{
    m_pBlock->SetCaption(caption);
}

void UTPSlier::TPGesture(UMessage* msg)
{
    m_pBlock->TPGesture(msg);
}

void UTPSlier::OnBlockDrag(long long lParam)
{
    const int move = static_cast<int16_t>(lParam & 0xFFFF);
    const bool end = ((lParam >> 16) & 0xFFFF) == 1;
    // With no free track there is nowhere to move the block to.
    if (move != 0 && m_dPixelsPerStep != 0.0)
    {
        // Pixels left over from a drag the other way are dropped.
        if ((m_dRemainder > 0 && move < 0) || (m_dRemainder < 0 && move > 0))
            m_dRemainder = 0;
        m_dRemainder += move;
        const int steps = static_cast<int>(m_dRemainder / m_dPixelsPerStep);
        m_dRemainder -= steps * m_dPixelsPerStep;
        if (steps != 0)
            SetCurrentValue(Saturated(m_nCurrent + static_cast<long long>(steps) * m_nStep), false);
    }
    if (end)
        m_dRemainder = 0;
}

void UTPSlier::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MSG_STEP)
    {
        SetCurrentValue(Saturated(static_cast<long long>(m_nCurrent) + mail->WParam), false);
        Repaint();
        return;
    }
    if (mail->Message == MSG_BLOCK_DRAG && mail->ChildId == m_pBlock->GetId())
        OnBlockDrag(mail->LParam);
    UWidget::HandleChildMessage(mail);
}

void UTPSlier::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_PROGRESS_END)
    {
        request->Result = GetXPosFromValue();
        return;
    }
    UWidget::HandleChildRequest(request);
}

void UTPSlier::MouseLBDown(UMessage* msg)
{
    if (!m_bPressed && !IsDisabled())
        m_bPressed = true;
    UWidget::MouseLBDown(msg);
}

void UTPSlier::MouseLBUp(UMessage* msg)
{
    if (!m_bPressed)
    {
        UWidget::MouseLBUp(msg);
        return;
    }
    m_bPressed = false;
    // A rail with no free track has only one place for the block.
    if (msg != nullptr && m_dPixelsPerStep != 0.0)
    {
        const int left = GetPosi()->GetX();
        const int blockWidth = m_pBlock->GetWidth();
        int x = MouseMsgX(msg->LParam) - blockWidth / 2;
        x = std::max(left, std::min(x, left + GetWidth() - blockWidth));
        const double value = (x - left) * static_cast<double>(m_nStep) / m_dPixelsPerStep + m_nMin + 0.5;
        SetCurrentValue(static_cast<int>(value), false);
    }
    UWidget::MouseLBUp(msg);
}
