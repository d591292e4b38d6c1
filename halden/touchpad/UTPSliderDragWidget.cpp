#include "UTPSliderDragWidget.h"

#include "CursorList.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UString.h"
#include "UTPSliderBlock.h"
#include "UTPSlier.h"
#include "UUiQueue.h"

#include <cstdint>

namespace
{
constexpr short kCodeValue = 9;
constexpr short kCodeProgress = 34;
constexpr short kCodePercentage = 35;
} // namespace

UTPSliderDragWidget::UTPSliderDragWidget(UObject* parent, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, 0, x, y, width, height), m_pProgress(new UCurProgressParam(1, ""))
{
    SetTransparentToParent(false);
    CreateChildMailQueue(32);
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextVMargin(20);
    SetCursorType(static_cast<CursorList>(4));

    // The triangle sits on the pop-up's parent, under the pop-up's edge.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kTriangleIcon), true);
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    const int iconHeight = icon != nullptr ? icon->Height() : 0;
    m_pTriangle = new UButton(parent, 0, static_cast<short>(x + 81), static_cast<short>(y + 105),
                              static_cast<short>(iconWidth), static_cast<short>(iconHeight));
    m_pTriangle->AddIcon(kTriangleIcon, 0, 0x10101, UWidget::STATE_MAX);
    m_pTriangle->SetMouseTransparent(true);
    m_pTriangle->SetTransparentToParent(true);
    m_pTriangle->SetBorderStyle(0, 1);
}

UTPSliderDragWidget::~UTPSliderDragWidget()
{
    delete m_pTriangle;
    delete m_pProgress;
    delete[] m_pParamText;
}

long long UTPSliderDragWidget::AskOwner(short code, long long lParam)
{
    return SendSyncMessage(GetDestId(), GetInMsg(), code, lParam);
}

void UTPSliderDragWidget::CreateSlider(int width)
{
    if (m_pSlider != nullptr)
        return;
    const int x = (width - kSliderWidth) / 2;
    const int y = (GetHeight() - kSliderHeight) / 2;
    m_pSlider = new UTPSlier(this, 0, static_cast<short>(x), static_cast<short>(y), kSliderWidth, kSliderHeight);
}

void UTPSliderDragWidget::InitParam()
{
    CreateSlider(GetWidth());
    UParamTouchPadButton::InitParam();
    Refresh();
    Repaint();
}

void UTPSliderDragWidget::Refresh()
{
    AskOwner(kCodeProgress, static_cast<long long>(reinterpret_cast<intptr_t>(m_pProgress)));
    if (m_bNeedShowString && m_pParamText != nullptr)
        m_pProgress->SetParamText(m_pParamText);
    if (m_pSlider != nullptr)
    {
        m_pSlider->SetBound(m_pProgress->GetTotal() - 1, 0, 1);
        m_pSlider->SetCurrentValue(m_pProgress->GetCurrentValue(), true);
    }
    SetParamStr(AskOwner(kCodeValue, 0));
}

void UTPSliderDragWidget::SetParamStr(long long value)
{
    delete[] m_pParamText;
    m_pParamText = nullptr;
    if (GetParamToStr() != nullptr)
        m_pParamText = GetParamToStr()->Execute(value);
    m_SliderCaption = m_pParamText != nullptr ? m_pParamText : "";
    if (m_pSlider != nullptr)
        m_pSlider->SetCaption(m_SliderCaption.c_str());
}

void UTPSliderDragWidget::OnUpdateCurrentData(UMessage*)
{
    if (GetParamToStr() == nullptr)
        UException::Assert("GetParamToStr()", "", __FILE__, __LINE__);
    Refresh();
    Repaint();
}

void UTPSliderDragWidget::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case UTPSlier::REQ_VALUE_CHANGED:
        if (request->LParam != 0 && !isInEditMode())
            UUiQueue::PutUi1(GetFuncId(), kUiStep, request->LParam);
        return;
    case UTPSliderBlock::REQ_PRESSED:
    case UTPSliderBlock::REQ_RELEASED:
        RequestToParent(request->Message, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
        return;
    default: UTouchPadButton::HandleChildRequest(request); return;
    }
}

void UTPSliderDragWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_PERCENTAGE)
    {
        m_nLastPercentage = static_cast<int>(AskOwner(kCodePercentage, 0));
        Repaint();
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UTPSliderDragWidget::Show()
{
    UParamTouchPadButton::Show();
    if (m_pTriangle != nullptr)
        m_pTriangle->Show();
}

void UTPSliderDragWidget::Hide()
{
    UParamTouchPadButton::Hide();
    if (m_pTriangle != nullptr)
        m_pTriangle->Hide();
}
