#include "UTouchImgAdjustButton.h"

#include "RudevUrudev.h"
#include "UChildObjectFinder.h"
#include "UCurProgressParam.h"
#include "UCursor.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UString.h"
#include "UTPSliderDragWidget.h"
#include "UTPSliderDragWidgetTimer.h"
#include "UTopmostLayer.h"
#include "UUiQueue.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>

namespace
{
constexpr short kCodeProgress = 34;
constexpr int kMainScreenId = 0x1001001;
constexpr const char* kPopUpBackground = "Touchpanel_Window_Background";
} // namespace

UTouchImgAdjustButton::UTouchImgAdjustButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height), m_pTimer(new UTPSliderDragWidgetTimer(this))
{
    SetTextFont("UTouchImgAdjustButton");
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextVMargin(14);
}

UTouchImgAdjustButton::~UTouchImgAdjustButton()
{
    ClosePopSlider();
    delete m_pTimer;
    m_pTimer = nullptr;
}

UString UTouchImgAdjustButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_ADJUSTBUTTON);
}

void UTouchImgAdjustButton::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == -10)
        return;
    SetSubscribeId(item.GetDestId());
    UParamTouchPadButton::InitParam();
}

void UTouchImgAdjustButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UParamTouchPadButton::SetWidgetProperty(key, value);
    if (key == UString("is_open_list"))
        m_bOpenList = value == UString("yes");
}

bool UTouchImgAdjustButton::IsPressButtonRight()
{
    UCursor* cursor = GetCursor();
    if (cursor == nullptr)
        return false;
    const int dx = cursor->GetPosiX() - GetPosi()->GetX();
    const int dy = cursor->GetPosiY() - GetPosi()->GetY();
    return dx >= GetWidth() / 2 && dx < GetWidth() && dy >= 0 && dy < GetHeight();
}

void UTouchImgAdjustButton::MouseLBUp(UMessage* msg)
{
    if (IsSink())
    {
        if (m_pPopUp != nullptr)
        {
            m_pTimer->Unregister();
            m_pTimer->Register(kCloseDelayUs, true);
        }
        else
        {
            OpenPopSlider();
        }
        if (!isInEditMode())
        {
            if (IsPressButtonLeft())
                UUiQueue::PutUi1(GetFuncId(), kUiStep, -1);
            else if (IsPressButtonRight())
                UUiQueue::PutUi1(GetFuncId(), kUiStep, 1);
        }
    }
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchImgAdjustButton::OpenPopSlider()
{
    UCurProgressParam record(0, "");
    SendSyncMessage(GetDestId(), GetInMsg(), kCodeProgress, static_cast<long long>(reinterpret_cast<intptr_t>(&record)));
    if (record.GetTotal() == 1 || !m_bOpenList)
        return;
    UGraphObject* screen = GetScreen();
    UObject* parent = screen;
    if (screen == nullptr || screen->GetId() == kMainScreenId)
        parent = RudevUrudev::GetTopmostLayer();
    delete m_pPopUp;
    UPoint at;
    GetRelativePosi(at);
    m_pPopUp = new UTPSliderDragWidget(parent, at.GetX() - 10, at.GetY() - 131, kPopUpWidth, kPopUpHeight);
    m_pPopUp->SetFuncId(GetFuncId());
    m_pPopUp->SetParamToStr(GetParamToStr());
    m_pPopUp->SetSubscribeId(UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId()).GetDestId());
    m_pPopUp->SetNeedShowString(false);
    m_pPopUp->InitParam();
    m_pPopUp->SetPasteImgName(kPopUpBackground, UWidget::STATE_MAX);
    m_pPopUp->Show();
    m_pTimer->Unregister();
    m_pTimer->Register(kCloseDelayUs, true);
    if (!m_bMouseSubscribed)
    {
        SubscribeMessage(PUB_MOUSE_TAKEN);
        m_bMouseSubscribed = true;
    }
}

void UTouchImgAdjustButton::ClosePopSlider()
{
    delete m_pPopUp;
    m_pPopUp = nullptr;
    if (m_pTimer == nullptr)
        UException::Assert("mTimer", "", __FILE__, __LINE__);
    else
        m_pTimer->Unregister();
    if (m_bMouseSubscribed)
    {
        UnSubscribeMessage(PUB_MOUSE_TAKEN);
        m_bMouseSubscribed = false;
    }
}

void UTouchImgAdjustButton::OnAllMouseClickOperete(UMessage* msg)
{
    if (m_pPopUp != nullptr && msg != nullptr)
    {
        auto* clicked = dynamic_cast<UObject*>(msg->Sender);
        UChildObjectFinder finder;
        finder.AddHandleObject(this);
        finder.AddHandleObject(m_pPopUp);
        if (clicked == nullptr || !finder.FindTargetObject(clicked))
            ClosePopSlider();
    }
    UFuncTouchPadButton::OnAllMouseClickOperete(msg);
}

void UTouchImgAdjustButton::MoveBy(const UPoint& d)
{
    ClosePopSlider();
    UFuncTouchPadButton::MoveBy(d);
}

void UTouchImgAdjustButton::OnUpdateCurrentData(UMessage* msg)
{
    if (GetParamToStr() == nullptr)
        UException::Assert("GetParamToStr()", "", __FILE__, __LINE__);
    if (msg != nullptr)
        SetParamStr(msg->LParam);
    if (m_pPopUp != nullptr)
        m_pPopUp->OnUpdateCurrentData(msg);
}

UPoint UTouchImgAdjustButton::GetParamStrPosi()
{
    const char* text = GetParamStr();
    UFontDescriptor* font = GetTextFont();
    int textWidth = 0;
    int textHeight = 0;
    if (font != nullptr && text != nullptr)
    {
        const auto dim = font->GetStringDim(text);
        textWidth = dim.width;
        textHeight = dim.height;
    }
    const char* key = GetAppUiStyle() == "3D/4D" ? "UTouchImgAdjustButtonFor3D4D_Param_offset"
                                                  : "UTouchImgAdjustButton_Param_offset";
    const int offset = ULayoutInfoFile::GetInstance()->GetKeyValue(key);
    return UPoint(static_cast<short>((GetWidth() - textWidth) / 2),
                  static_cast<short>(GetHeight() - textHeight - offset));
}
