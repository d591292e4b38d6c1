/*
 * Builds a bottom-bar button around a child image label and queues its function as a click on the
 * press, not the release. The constructor gives the label its pictures for the different states,
 * and InitParam later fetches the caption from the function library.
 */
#include "UCmdTouchpadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "ULabel.h"
#include "UUiQueue.h"

using namespace bottombutton;

UCmdTouchpadBottomButton::UCmdTouchpadBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    // The label's position is worked out from the button's size, while its own size is fixed, so a
    // wider button moves the picture without stretching it.
    m_pLabel = new ULabel(this, 0, NarrowX(width), NarrowY(height), kNarrowWidth, kNarrowHeight);
    // The image for all states first, so that the single states override it.
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Normal", STATE_MAX);
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Normal", STATE_NORMAL);
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Normal_Press", STATE_SINK);
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Activated", STATE_ACTIVE);
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Activated_Press", STATE_SINK_SELECTED);
    m_pLabel->SetPasteImgName("TouchPanel_WhirlButton_A2_Invalid", STATE_DISABLE);
}

UCmdTouchpadBottomButton::~UCmdTouchpadBottomButton() = default;

void UCmdTouchpadBottomButton::MouseLBDown(UMessage* msg)
{
    // The click is queued before the base class handles the press.
    UUiQueue::PutUi1(GetFuncId(), kUiClick, 0);
    UFuncTouchPadButton::MouseLBDown(msg);
}

void UCmdTouchpadBottomButton::InitParam()
{
    // The lookup uses the id held at this moment, so the function id must be set before InitParam
    // is called.
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() != kNoFunction)
        SetCaption(item.GetName().CStr());
}
