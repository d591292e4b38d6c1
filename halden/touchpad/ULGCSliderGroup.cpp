/*
 * Lays out a row of vertical sliders with their step buttons and translates between scroll values
 * and shown values, which run in opposite directions. Values arrive by SetValues, by a finger
 * gesture or by button mail that ends in StepSlider. Of these, StepSlider is the one that mails
 * the parent from here.
 */
#include "ULGCSliderGroup.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UID.h"
#include "ULayoutInfoFile.h"
#include "USlideBlock.h"
#include "UTouchpadLGCSlider.h"
#include "UTouchpadLGCSliderButton.h"
#include "UTouchpadVSlider.h"

#include <algorithm>

namespace
{
constexpr int kChildMailQueue = 32;

int Key(const char* name)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(name);
}

void DressButton(UTouchpadLGCSliderButton* button, const char* image)
{
    button->SetPasteImgName(image, UWidget::STATE_MAX);
}
} // namespace

ULGCSliderGroup::ULGCSliderGroup(UObject* parent, int id, short x, short y, short width, short height)
    : UGraphGroup(parent, id, x, y, width, height)
{
    const int s = Key("LGCTouchPadSlider_space");
    const int w = Key("LGCTouchPadSlider_Item_W");
    const int g = Key("LGCTouchPadSlider_Interval");
    const int bw = Key("LGCTouchPadSlider_Button_W");
    const int bh = Key("LGCTouchPadSlider_Button_H");
    SetMouseTransparent(true);
    CreateChildMailQueue(kChildMailQueue);

    // Half the gap on either side lets neighbouring touch areas meet: a space of 10 widens each by
    // 5 left and right. A negative space counts as 0.
    const int margin = std::max(0, s / 2);
    // Room is kept for a button row and a gap at both ends: height 300, button 30 and interval 5
    // leave 300 - 2 * 35 = 230.
    const int sliderH = height - 2 * (bh + g);
    for (int i = 0; i < sSlidersNum; ++i)
    {
        const int sliderId = UID::GetInstance()->GetNewLocalID();
        auto* slider = new UTouchpadLGCSlider(this, sliderId, static_cast<short>(i * (s + w)),
                                              static_cast<short>(bh + g), static_cast<short>(w),
                                              static_cast<short>(sliderH));
        UID::GetInstance()->RegisterID(sliderId, slider);
        slider->SetTransparent(true);
        slider->SetGestureSenseRegion(-margin, margin, 0, 0);
        slider->SetTouchOffsets(-margin, margin, bh + g, -(bh + g));
        m_pSliders[i] = slider;

        // Centres the button on its slider: with space 10, slider width 40 and button width 30,
        // the second one starts at 50 + 5 = 55.
        const int bx = i * (s + w) + (w - bw) / 2;
        m_pPlus[i] = new UTouchpadLGCSliderButton(this, kFirstPlusId + i, bx, 0, bw, bh);
        DressButton(m_pPlus[i], "TouchPanel_LGCIcom_Plus");
        m_pMinus[i] = new UTouchpadLGCSliderButton(this, kFirstMinusId + i, bx, height - bh, bw, bh);
        DressButton(m_pMinus[i], "TouchPanel_LGCIcom_Reduce");
    }
}

// Gives back the ids registered in the constructor. The buttons have fixed ids and need no
// release.
ULGCSliderGroup::~ULGCSliderGroup()
{
    for (UTouchpadLGCSlider* slider : m_pSliders)
        if (slider != nullptr)
            UID::GetInstance()->ReleaseID(slider->GetId(), slider);
}

// The result points into this object: the next call overwrites it, and it must not be used after
// the group is gone.
int* ULGCSliderGroup::GetValues()
{
    for (int i = 0; i < sSlidersNum; ++i)
        m_nValues[i] = m_pSliders[i]->GetShownValue();
    return m_nValues;
}

// The array must hold one entry per slider. Disabled sliders keep their value, and no mail is sent
// from here.
void ULGCSliderGroup::SetValues(const int* values)
{
    if (values == nullptr)
        return;
    for (int i = 0; i < sSlidersNum; ++i)
    {
        UTouchpadLGCSlider* slider = m_pSliders[i];
        if (slider->IsDisabled() || slider->GetShownValue() == values[i])
            continue;
        // With a maximum of 100, showing 30 means a scroll value of 70.
        slider->SetValue(slider->GetMaximum() - values[i]);
        slider->ResetSlideBlock();
        slider->Repaint();
    }
    InvalidateRegion(nullptr);
}

void ULGCSliderGroup::OnGesture(const UGestureInfo* info, int stopId)
{
    if (info == nullptr || (info->Flags & kGestureValid) == 0)
        return;
    const UPoint from(info->PrevX, info->PrevY);
    const UPoint to(info->CurX, info->CurY);
    // The test uses the line from the previous to the current finger point, so one fast sweep can
    // set several sliders.
    for (UTouchpadLGCSlider* slider : m_pSliders)
    {
        int y = 0;
        if (!slider->IsDisabled() && UTouchpadVSlider::PanCrossing(slider->GetTouchRect(), from, to, &y))
            slider->MoveTo(y);
        // Tested after the move, so the stop slider itself is still set.
        if (stopId > 0 && slider->GetId() == stopId)
            break;
    }
}

void ULGCSliderGroup::StepSlider(int index, int delta)
{
    UTouchpadLGCSlider* slider = m_pSliders[index];
    const int next = slider->GetShownValue() + delta;
    // A step that would leave 0 to 100 is dropped whole, not clamped: from 98, a delta of 5
    // changes nothing and mails nothing.
    if (next < 0 || next > 100)
        return;
    slider->SetValue(100 - next);
    slider->ResetSlideBlock();
    slider->Repaint();
    MailToParent(MSG_MOVED, 0, 0);
}

void ULGCSliderGroup::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    if (mail->Message != MSG_BUTTON)
    {
        UObject::HandleChildMessage(mail);
        return;
    }
    // The id gives both slider and direction: 0x8000 to 0x8007 step up, 0x8008 to 0x800F step
    // down, so 0x800A lowers the slider with index 2.
    if (mail->ChildId >= kFirstPlusId && mail->ChildId < kFirstPlusId + sSlidersNum)
        StepSlider(mail->ChildId - kFirstPlusId, m_nButtonStep);
    else if (mail->ChildId >= kFirstMinusId && mail->ChildId < kFirstMinusId + sSlidersNum)
        StepSlider(mail->ChildId - kFirstMinusId, -m_nButtonStep);
}
