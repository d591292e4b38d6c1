/*
 * Follows a stroke from press to settled release. A press starts it, and moves are passed on when
 * the position changes. A release only notes the time and turns on the time tick; the ticks in
 * HandleSyncMessage then add up until the stroke is over. A new press before that turns the tick
 * off again, and the same stroke goes on.
 */
#include "UTouchPadDraw.h"

#include "UCursor.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPainter.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <ctime>

bool UTouchPadDraw::s_bTickSubscribed = false;
UTouchPadDraw::TickSource UTouchPadDraw::s_pTickSource = nullptr;

UTouchPadDraw::UTouchPadDraw(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    PublishMessage(MSG_DRAW_WIDGET, 0, 1);
}

UTouchPadDraw::~UTouchPadDraw()
{
    PublishMessage(MSG_DRAW_WIDGET, 0, 0);
    if (s_bTickSubscribed)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        s_bTickSubscribed = false;
    }
}

uint32_t UTouchPadDraw::MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Computed in 64 bits and cut afterwards, so the count wraps exactly at 2^32, as the unsigned
    // differences need.
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

uint32_t UTouchPadDraw::Now()
{
    return s_pTickSource != nullptr ? s_pTickSource() : MonotonicMs();
}

void UTouchPadDraw::SetTickSource(TickSource source)
{
    s_pTickSource = source;
}

void UTouchPadDraw::OnTouchMove(short, short) {}
void UTouchPadDraw::OnTouchDown(short, short) {}
void UTouchPadDraw::OnTouchUp(short, short) {}

void UTouchPadDraw::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    painter->SetBrushColor(0);
    painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
}

// With a release at 0xFFFFFFF0, a press at 0x22 is 50 ms later and ignored, while one at 0x23
// counts.
bool UTouchPadDraw::IsRealMouseLBDown() const
{
    // Unsigned 32-bit difference: right across a wrap of the clock.
    return static_cast<uint32_t>(Now() - m_nReleaseTick) > kRepressGuardMs;
}

void UTouchPadDraw::SubScribeTimeTickMsg(bool subscribe)
{
    // The flag keeps the calls paired: asking twice for the same state does nothing the second
    // time.
    if (subscribe && !s_bTickSubscribed)
    {
        SubscribeMessage(MSG_TIME_TICK);
        s_bTickSubscribed = true;
    }
    else if (!subscribe && s_bTickSubscribed)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        s_bTickSubscribed = false;
    }
}

void UTouchPadDraw::MouseLBDown(UMessage* msg)
{
    // Comes before the checks, so that a finger touching down again during settling keeps its
    // stroke even within the guard time.
    m_bReleased = false;
    SubScribeTimeTickMsg(false);
    if (m_bPressed || IsDisabled() || msg == nullptr)
        return;
    if (!IsRealMouseLBDown())
        return;
    UWidget::MouseLBDown(msg);
    m_bPressed = true;
    OnTouchDown(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
}

void UTouchPadDraw::MouseMove(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const short x = MouseMsgX(msg->LParam);
    const short y = MouseMsgY(msg->LParam);
    // Moves are passed on with or without a press; a derived class can ask IsStrokeInProgress.
    if (x != m_nLastX || y != m_nLastY)
    {
        const ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        // A point beyond the touch screen is remembered but not drawn.
        if (info != nullptr && x <= info->GetSecondScreenWidth() && y <= info->GetSecondScreenHeight())
            OnTouchMove(x, y);
        m_nLastX = x;
        m_nLastY = y;
    }
    UGraphObject::MouseMove(msg);
}

void UTouchPadDraw::MouseLBUp(UMessage* msg)
{
    if (!m_bPressed || IsDisabled())
        return;
    // m_bPressed stays set here; the settled tick clears it.
    m_bReleased = true;
    UWidget::MouseLBUp(msg);
    m_nReleaseTick = Now();
    m_nSettling = 0;
    SubScribeTimeTickMsg(true);
}

void UTouchPadDraw::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_TIME_TICK)
    {
        UWidget::HandleSyncMessage(msg);
        return;
    }
    if (!m_bPressed || !m_bReleased)
        return;
    if (m_nSettling == 0)
    {
        // The first tick after the release only starts the count.
        m_nSettling = 1;
        return;
    }
    // With ticks of 2 units the sum runs 1, 3, 5, 7, and the stroke ends at 7, as 5 is not beyond
    // the limit.
    m_nSettling += static_cast<int32_t>(msg->LParam & 0xFFFFFFFF);
    if (m_nSettling > kSettleUnits)
    {
        m_bPressed = false;
        // A tick carries no position, so the cursor supplies it.
        UCursor* cursor = GetCursor();
        const short x = cursor != nullptr ? cursor->GetPosiX() : 0;
        const short y = cursor != nullptr ? cursor->GetPosiY() : 0;
        OnTouchUp(x, y);
    }
}
