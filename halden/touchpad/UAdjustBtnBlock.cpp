/*
 * Draws and drives the centre block of a pan-adjust button. ProcessGesture keeps the touched look
 * and settles the pan direction, which TPGesture reads while it turns sideways movement into a
 * drag: past one threshold the block follows the finger, past another the owner starts adjusting,
 * and on release the adjustment stops and the block is animated home. The stage a drag has reached
 * is shared by all blocks, while the distance travelled is kept per block. A press lights the
 * block through Highlight until EndHighlight clears it.
 */
#include "UAdjustBtnBlock.h"

#include "UBtnAdjustTimer.h"
#include "ULRPanAdjustBtn.h"

#include "UAnimationCircuitSpeedSportStrategy.h"
#include "UColorChangableWidget.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UMessage.h"
#include "UMovePosiAnimationSystem.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// One drag at a time on the touch panel: the progress is shared by all
// blocks.
struct DragState
{
    bool moveStarted = false;
    bool adjustStarted = false;
    // Starts true so that an end message with no begin before it does not run the release steps.
    bool released = true;
};
DragState g_Drag;

// Gives the last surface handle the device lists, or -1 without a device or an active surface. The
// constructor reads it once and gives it to both animations.
int LastTouchSurface()
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(1);
    if (device == nullptr)
        return -1;
    const int count = device->GetActiveSurfaceCount();
    if (count <= 0)
        return -1;
    std::vector<int> handles(static_cast<size_t>(count), -1);
    device->GetActiveSurfaceList(handles.data(), count);
    return handles.back();
}
} // namespace

void UAdjustBtnBlock::ResetDragState()
{
    g_Drag = DragState{};
}

UAdjustBtnBlock::UAdjustBtnBlock(ULRPanAdjustBtn* owner, int x, int y)
    : UWidget(owner, 0, static_cast<short>(x), static_cast<short>(y), 0, 0), m_pOwner(owner)
{
    // The profile is loaded first because the key helper reads every size and time below from it.
    ULRPanAdjustBtn::LoadProfile(m_Profile);
    auto key = [this](const char* name) { return ULRPanAdjustBtn::ProfileKey(m_Profile, name); };
    const int bw = key("LR_PAN_BTN_BLOCK_W");
    SetWidth(static_cast<short>(bw));
    SetHeight(static_cast<short>(key("LR_PAN_BTN_BLOCK_H")));
    const int lw = key("LR_PAN_BTN_PARAM_LABEL_W");
    const int lh = key("LR_PAN_BTN_PARAM_LABEL_H");
    const int m = key("LR_PAN_BTN_PARAM_LABEL_MRRGIN");
    // Both labels are centred across the block, the value directly under the name. With a block
    // 100 wide, labels 80 by 20 and a margin of 4, both start at x 10, the name at y 4 and the
    // value at y 24.
    m_pNameLabel = new UColorChangableWidget(this, 0, static_cast<short>((bw - lw) / 2), static_cast<short>(m),
                                             static_cast<short>(lw), static_cast<short>(lh));
    m_pValueLabel = new UColorChangableWidget(this, 0, static_cast<short>((bw - lw) / 2), static_cast<short>(m + lh),
                                              static_cast<short>(lw), static_cast<short>(lh));
    m_pNameLabel->SetTextAlign(Align_HCenter, Align_Top);
    m_pValueLabel->SetTextAlign(Align_HCenter, Align_Bottom);
    for (UColorChangableWidget* label : {m_pNameLabel, m_pValueLabel})
    {
        label->SetTextFont("PanAdjustParamName");
        label->SetTransparent(true);
        label->SetMouseTransparent(true);
        label->SetFgColor(kRestColour);
    }
    m_pTimer = std::make_unique<UBtnAdjustTimer>(this);
    const int surface = LastTouchSurface();
    m_pReturnAnimation = std::make_unique<UMovePosiAnimationSystem>(this);
    m_pReturnAnimation->SetSurfaceHandle(surface);
    m_pReturnAnimation->SetTotalTime(key("LR_PAN_BTN_ANIMATION_TIME") * 1000);
    m_pCircleAnimation = std::make_unique<UMovePosiAnimationSystem>(this);
    m_pCircleAnimation->SetSurfaceHandle(surface);
    m_pCircleAnimation->SetTotalTime(key("LR_PAN_BTN_CIRCLE_ANIMATION_TIME") * 1000);
}

UAdjustBtnBlock::~UAdjustBtnBlock()
{
    if (m_pTimer)
        m_pTimer->Unregister();
    // The animations finish before the block's own parts go.
    m_pCircleAnimation.reset();
    m_pReturnAnimation.reset();
}

const char* UAdjustBtnBlock::GetPasteImgName()
{
    // Disabled wins over touched and lit, so a disabled block does not look active.
    if (IsDisabled())
        return "TouchPad_Click_Block_Invalid";
    if (m_bTouched || m_bLit)
        return "TouchPad_Click_Block_Actived";
    return "TouchPad_Click_Block_Normal";
}

void UAdjustBtnBlock::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    const UImage* image = UIconLib::Instance()->LoadIconExt(UString(GetPasteImgName()), true);
    if (image != nullptr)
        painter->CopyPicture(0, 0, image, 0);
}

void UAdjustBtnBlock::SetLabelColour(unsigned colour)
{
    m_pNameLabel->SetFgColor(colour);
    m_pValueLabel->SetFgColor(colour);
}

void UAdjustBtnBlock::UpdateLabels()
{
    if (m_pOwner == nullptr)
        return;
    m_pNameLabel->SetCaption(m_pOwner->GetParamName());
    m_pValueLabel->SetCaption(m_pOwner->GetParamValue());
    Repaint();
}

void UAdjustBtnBlock::Highlight()
{
    m_bLit = true;
    Repaint();
    // A negative time in the profile is raised to 0 first, since the cast to unsigned would turn
    // it into a huge delay.
    m_pTimer->Register(
        static_cast<unsigned>(std::max(ULRPanAdjustBtn::ProfileKey(m_Profile, "LR_PAN_BTN_ADJUST_HIGHLIGHT_TIME"), 0)) *
            1000u,
        true);
    SetLabelColour(kLitColour);
    Update();
}

void UAdjustBtnBlock::EndHighlight()
{
    m_bLit = false;
    SetLabelColour(kRestColour);
    Repaint();
}

void UAdjustBtnBlock::SetAdjustType(BTN_ADJUST_TYPE type)
{
    m_eAdjustType = type;
    Repaint();
}

// Centres the block in the button, counting from the button's own position, or from 0 if it has
// none. A button at x 200 and 120 wide with a block 60 wide gives 200 + 30 = 230.
UPoint UAdjustBtnBlock::Home() const
{
    const UPoint* at = m_pOwner->GetPosi();
    const int bx = at != nullptr ? at->GetX() : 0;
    const int by = at != nullptr ? at->GetY() : 0;
    const int w = m_pOwner->Key("LR_PAN_BTN_W");
    const int h = m_pOwner->Key("LR_PAN_BTN_H");
    const int bw = m_pOwner->Key("LR_PAN_BTN_BLOCK_W");
    const int bh = m_pOwner->Key("LR_PAN_BTN_BLOCK_H");
    return UPoint(static_cast<int16_t>(bx + (w - bw) / 2), static_cast<int16_t>(by + (h - bh) / 2));
}

void UAdjustBtnBlock::CircleAnimation(bool right, bool bump)
{
    const UPoint home = Home();
    // While a circuit is still running, the next one starts from that circuit's end point.
    const UPoint start = m_pCircleAnimation->IsRuning() ? m_pCircleAnimation->GetEndPoint() : home;
    const UPoint* at = m_pOwner->GetPosi();
    const int bx = at != nullptr ? at->GetX() : 0;
    const int by = at != nullptr ? at->GetY() : 0;
    const int w = m_pOwner->Key("LR_PAN_BTN_W");
    const int bw = m_pOwner->Key("LR_PAN_BTN_BLOCK_W");
    int turnX = 0;
    // A bump turns a short way from home, a full circuit where the block's edge meets the button's
    // edge. With the button at x 200 and 120 wide, a block 60 wide (home 230) and a distance of
    // 10, turning right means 240 for a bump and 260 for a full circuit; turning left means 220
    // and 200.
    if (bump)
    {
        const int dist = m_pOwner->Key("LR_PAN_BTN_HALF_ANIMATION_DIST");
        turnX = home.GetX() + (right ? dist : -dist);
    }
    else
    {
        turnX = right ? bx + w - bw : bx;
    }
    auto* strategy = new UAnimationCircuitSpeedSportStrategy;
    strategy->SetSportCircuitPoint(turnX, by);
    m_pCircleAnimation->SetAnimationSportStrategy(strategy);
    m_pCircleAnimation->SetClipRect(URect(bx, by, bx + w, by + m_pOwner->GetHeight()));
    m_pCircleAnimation->SetStartAndEndPoint(start, home);
    m_pCircleAnimation->AnimShow();
}

void UAdjustBtnBlock::MouseLBDown(UMessage* msg)
{
    if (m_pOwner != nullptr)
        m_pOwner->SwitchCategory();
    Highlight();
    UWidget::MouseLBDown(msg);
}

void UAdjustBtnBlock::ProcessGesture(UMessage* msg)
{
    auto* info = msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (info != nullptr && (info->Flags & 4) != 0)
    {
        // Bit 1 marks the begin of a touch. Dropping the confirmed direction here lets the first
        // movement of this touch decide it anew.
        if ((info->Flags & 1) != 0)
        {
            m_bTouched = true;
            SetLabelColour(kLitColour);
            SetPanDirectionConfirmed(false);
            Repaint();
        }
        if ((info->Flags & 2) != 0)
        {
            m_bTouched = false;
            // A highlight still running keeps the active look after the finger lifts; EndHighlight
            // takes it back later.
            if (!m_bLit)
            {
                SetLabelColour(kRestColour);
                Repaint();
            }
        }
        const bool moved = info->PrevX != info->CurX || info->PrevY != info->CurY;
        // Only the first movement sets the direction. It then holds until the next touch begins,
        // however the finger turns.
        if (moved && !GetPanDirectionConfirmed())
        {
            SetPanDirection(CalculatePanDirection(UPoint(info->PrevX, info->PrevY), UPoint(info->CurX, info->CurY)));
            SetPanDirectionConfirmed(true);
        }
    }
    UWidget::ProcessGesture(msg);
}

void UAdjustBtnBlock::TPGesture(UMessage* msg)
{
    auto* info = msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (info == nullptr || (info->Flags & 4) == 0 || m_pOwner == nullptr)
        return;
    // With this adjust type a vertical pan pins the block: it is not dragged and starts no
    // adjustment, but the release steps below still call StopAdjust.
    const bool held = m_eAdjustType == BTN_ADJUST_TYPE_2 && GetPanDirection() == Pan_Vertical;
    const int moveThreshold = m_pOwner->Key("LR_PAN_BTN_MIN_OFFSET_FOR_MOVE");
    const int adjustThreshold = m_pOwner->Key("LR_PAN_BTN_MIN_OFFSET_FOR_ADJUST");
    // A gesture already marked as handled counts as released: it moves the block no further and
    // runs the release steps at once.
    const bool finished = info->Handled;

    if ((info->Flags & 1) != 0)
        g_Drag.released = false;
    m_nVerticalSum += info->CurY - info->PrevY;

    if (info->CurX != info->PrevX && !finished)
    {
        const int dx = info->CurX - info->PrevX;
        m_nHorizontalSum += dx;
        bool follow = true;
        if (!g_Drag.moveStarted)
        {
            // Small movements add up before the block follows. With a threshold of 5, three steps
            // of 2 give sums of 2, 4 and 6; the third step frees the block, which then moves by
            // that step's 2, not by the whole 6.
            if (std::abs(m_nHorizontalSum) < moveThreshold)
                follow = false;
            else
                g_Drag.moveStarted = true;
        }
        if (follow && !held)
        {
            UPoint at;
            GetRelativePosi(at);
            // Keeps the block inside the button. With widths of 120 and 60 the limit is 60, so a
            // step of 10 from x 55 ends at 60. The lower bound of 0 keeps the clamp range valid if
            // the block is wider than the button.
            const int limit = std::max(0, m_pOwner->GetWidth() - GetWidth());
            const int x = std::clamp(at.GetX() + dx, 0, limit);
            SetPosi(static_cast<short>(x), at.GetY());
            // Compares the single step, not the sum, so a quick move back reverses a running
            // adjustment. With a threshold of 5, a step of -8 switches to decreasing, while steps
            // of -3 leave the direction alone.
            if (dx > moveThreshold)
                m_pOwner->SetIncreaseAdjust(true);
            else if (dx < -moveThreshold)
                m_pOwner->SetIncreaseAdjust(false);
        }
    }

    // The shared flag lets BeginAdjust run once per drag. The sign of the sum picks the direction:
    // at a threshold of 20, a sum of -20 starts decreasing and 20 starts increasing.
    if (!g_Drag.adjustStarted && !held)
    {
        if (m_nHorizontalSum <= -adjustThreshold)
        {
            m_pOwner->BeginAdjust(false);
            g_Drag.adjustStarted = true;
        }
        else if (m_nHorizontalSum >= adjustThreshold)
        {
            m_pOwner->BeginAdjust(true);
            g_Drag.adjustStarted = true;
        }
    }

    // The released flag makes these steps run once per drag, even if a handled message is followed
    // by the end message.
    if (((info->Flags & 2) != 0 || finished) && !g_Drag.released)
    {
        m_nHorizontalSum = 0;
        m_pOwner->StopAdjust();
        // The return starts from wherever the drag left the block and is clipped to the button's
        // area. A pinned block was not dragged, so it needs none.
        if (!held)
        {
            const UPoint* at = GetPosi();
            const UPoint* button = m_pOwner->GetPosi();
            m_pReturnAnimation->SetClipRect(URect(button->GetX(), button->GetY(), button->GetX() + m_pOwner->GetWidth(),
                                                  button->GetY() + m_pOwner->GetHeight()));
            m_pReturnAnimation->SetStartAndEndPoint(*at, Home());
            m_pReturnAnimation->AnimShow();
        }
        m_nVerticalSum = 0;
        // Clears the shared stage so that the next drag, on whichever block, must pass both
        // thresholds again.
        g_Drag.released = true;
        g_Drag.moveStarted = false;
        g_Drag.adjustStarted = false;
    }
}
