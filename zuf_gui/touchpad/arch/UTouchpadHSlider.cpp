#include "UTouchpadHSlider.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USlideBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int MSG_BLOCK_MOVE = 0x1001034;
constexpr int kGestureSlack = 10;
} // namespace

UTouchpadHSlider::UTouchpadHSlider(UObject* parent, int id, short x, short y, short width, short height)
    : UHScrollBar(parent, id, x, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), NoInchingBtn)
{
    if (USlideBlock* block = GetSlideBlock())
    {
        block->SetPasteImgName("TouchPanel_SlideButton_Normal", STATE_MAX);
        block->SetPasteImgName("TouchPanel_SlideButton_Normal", STATE_NORMAL);
        block->SetPasteImgName("TouchPanel_SlideButton_Invalid", STATE_DISABLE);
        block->SetPasteImgName("TouchPanel_SlideButton_Normal_Press", STATE_SINK);
        block->SetWidth(static_cast<short>(CalcBlockWidth()));
        block->SetHeight(static_cast<short>(GetHeight() - 2 * mBlockMargin));
        block->SetGestureSenseRegion(-kGestureSlack, kGestureSlack, -kGestureSlack, kGestureSlack);
    }
    SetPasteImgName("TouchPanel_HSlide_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_HSlide_Invalid", STATE_DISABLE);
    SetTransparentToParent(true);
    ResetSlideBlock();
}

UTouchpadHSlider::~UTouchpadHSlider() = default;

UWidget::UWidgetState UTouchpadHSlider::GetWidgetState()
{
    return UWidget::GetWidgetState();
}

void UTouchpadHSlider::SetEnable(bool enable)
{
    UHScrollBar::SetEnable(enable);
    if (USlideBlock* block = GetSlideBlock())
        block->SetEnable(enable);
}

int UTouchpadHSlider::CalcBlockWidth()
{
    USlideBlock* block = GetSlideBlock();
    const char* name = block != nullptr ? block->GetPasteImgName() : nullptr;
    const UImage* image = name != nullptr && *name != '\0' ? UIconLib::Instance()->LoadIcon(UString(name), false) : nullptr;
    // Without a picture of some height the bar's own block length stands.
    if (image == nullptr || !UIconLib::Instance()->ValidImage(image) || image->Height() <= 0)
        return UHScrollBar::CalcBlockWidth();
    const double inner = GetHeight() - 2.0 * mBlockMargin;
    return static_cast<int>(std::trunc(static_cast<double>(image->Width()) / image->Height() * inner));
}

void UTouchpadHSlider::SetSliderValue(int value)
{
    if (GetWidgetState() == STATE_DISABLE)
        return;
    SetValue(value);
    ResetSlideBlock();
    Repaint();
}

void UTouchpadHSlider::OnBlockMoved(int d, int e)
{
    if (GetWidgetState() == STATE_DISABLE)
        return;
    const int value = GetValue();
    const int minimum = GetMinimum();
    const int maximum = GetMaximum();
    if (!((d >= 1 && value < maximum) || (d < 0 && minimum < value)))
        return;
    // A bound below one pixel leaves no track to convert a move on (it
    // divided by zero); the move times the range is taken in 64 bits.
    const double bound = GetScrollBound();
    if (!(bound >= 1))
        return;
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    const auto step = static_cast<int64_t>(std::trunc(static_cast<double>(static_cast<int64_t>(d) * range) / bound));
    const int64_t next = std::clamp<int64_t>(static_cast<int64_t>(value) + step, minimum, maximum);
    SetValue(static_cast<int>(next));
    ResetSlideBlock();
    NotifyParent();
    MailToParent(MAIL_SLIDER_CHANGED, 0, e == 1 ? 1 : 0);
    Repaint();
}

void UTouchpadHSlider::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_SLIDE_MOVED && mail->ChildId == ID_SLIDE_BLOCK)
    {
        const auto d = static_cast<int16_t>(mail->LParam & 0xFFFF);
        const auto e = static_cast<int16_t>((mail->LParam >> 16) & 0xFFFF);
        OnBlockMoved(d, e);
        return;
    }
    UHScrollBar::HandleChildMessage(mail);
}

void UTouchpadHSlider::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_GESTURE)
    {
        const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(request->LParam));
        if (info != nullptr && (info->Flags & 4) != 0 && GetWidgetState() != STATE_DISABLE)
            MoveTo(info->CurX, 0);
        return;
    }
    UHScrollBar::HandleChildRequest(request);
}

void UTouchpadHSlider::MouseLBDown(UMessage* msg)
{
    if (msg != nullptr)
        MoveTo(MouseMsgX(msg->LParam), 0);
}

void UTouchpadHSlider::MouseLBUp(UMessage* msg)
{
    if (msg != nullptr)
        MoveTo(MouseMsgX(msg->LParam), 1);
}

void UTouchpadHSlider::MoveTo(int x, int)
{
    USlideBlock* block = GetSlideBlock();
    if (block == nullptr)
        return;
    const int d = x - block->GetWidth() / 2 - block->GetPosi()->GetX();
    UMessage move = MakeMessage(this, 0, MSG_BLOCK_MOVE, 0, static_cast<long long>(d) & 0xFFFF);
    block->Move(&move);
    Repaint();
}
