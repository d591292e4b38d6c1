#include "UTouchMeasSpreadButton.h"

#include "UChildMessage.h"
#include "UColorChangableWidgetEx.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMeasMenuFuncDel.h"
#include "UMeasTouchSupport.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UTouchPadButton.h"
#include "UTouchPadDropDownBoxCalloutBox.h"
#include "UUiQueue.h"

namespace
{
const char* const kSpreadArrowIcon = "Touchpanel_Button_TriangleUnfold_Normal";

long long SpreadAddress(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
} // namespace

UTouchMeasSpreadButton::UContainerCloseTimer::UContainerCloseTimer(UTouchMeasSpreadButton* button)
    : UInterrupt("UContainerCloseTimer"), m_pButton(button)
{
}

void UTouchMeasSpreadButton::UContainerCloseTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->HideContainer();
}

UTouchMeasSpreadButton::UTouchMeasSpreadButton(UObject* parent, int x, int y, int width, int height,
                                               const std::vector<int32_t>& funcIds, int ownFuncId)
    : UMeasCmdButton(parent, x, y, width, height, ownFuncId, false, false), m_vChildFuncIds(funcIds)
{
    std::vector<std::string> captions;
    for (int32_t n_func : m_vChildFuncIds)
        captions.push_back(meastouch::FuncName(n_func));
    Init(captions, false);
}

UTouchMeasSpreadButton::UTouchMeasSpreadButton(UObject* parent, int x, int y, int width, int height,
                                               const std::vector<std::string>& texts, int ownFuncId)
    : UMeasCmdButton(parent, x, y, width, height, ownFuncId, false, false)
{
    Init(texts, true);
}

void UTouchMeasSpreadButton::Init(const std::vector<std::string>& captions, bool)
{
    m_vCaptions = captions;
    CreateChildMailQueue(32);
    m_pContainer = new UTouchPadDropDownBoxCalloutBox(this, static_cast<int>(captions.size()),
                                                      static_cast<ULayoutDirection>(0), static_cast<Callout_Orientation>(2),
                                                      -1, nullptr);
    m_pContainer->SetWidth(GetWidth());
    m_pContainer->SetLogicalparent(this);
    for (size_t i = 0; i < captions.size(); ++i)
    {
        UTouchPadButton* p_entry = m_pContainer->GetButton(static_cast<int>(i));
        if (p_entry != nullptr)
            p_entry->SetCaption(captions[i].c_str());
    }
    m_pContainer->Hide();
    m_pTimer = new UContainerCloseTimer(this);
    m_nSelectedChild = 0;
    m_ChildText = captions.empty() ? std::string() : captions[0];
    SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(0));
    SubscribeMessage(PUB_SELECTION);
    SubscribeMessage(PUB_LIST_SHOWN);
    CreateLinesAndArrow();
}

void UTouchMeasSpreadButton::CreateLinesAndArrow()
{
    const int n_w = GetWidth();
    const int n_h = GetHeight();
    const int n_split = 3 * n_w / 4;
    m_pHLine = new UColorChangableWidgetEx(this, 0, 0, static_cast<short>((n_h - 2) / 2), static_cast<short>(n_split), 2);
    m_pVLine = new UColorChangableWidgetEx(this, 0, static_cast<short>(n_split), 0, 2, static_cast<short>(n_h - 2));
    for (UColorChangableWidgetEx* p_line : {m_pHLine, m_pVLine})
    {
        p_line->SetBgColor(0x606060, STATE_MAX);
        p_line->SetBgColor(0x009999, STATE_SELECTED);
        p_line->SetBgColor(0x424242, STATE_DISABLE);
        p_line->Show();
    }
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString(kSpreadArrowIcon), true);
    const int n_icon_w = p_icon != nullptr ? p_icon->Width() : 0;
    const int n_icon_h = p_icon != nullptr ? p_icon->Height() : 0;
    m_pArrow = new UTouchPadButton(this, -1, n_split + (n_w - n_split - n_icon_w - 10) / 2, (n_h - n_icon_h - 10) / 2,
                                   n_icon_w + 10, n_icon_h + 10);
    m_pArrow->SetMouseTransparent(true);
    m_pArrow->SetForcePaintBackGround(false);
    m_pArrow->SetCanBeEdit(false);
    const UPoint at(5, 5);
    m_pArrow->AddTpBtnIcon("Touchpanel_Button_TriangleUnfold_Normal", at, 0, STATE_MAX);
    m_pArrow->AddTpBtnIcon("Touchpanel_Button_TriangleUnfold_Activated", at, 0, STATE_SELECTED);
    m_pArrow->AddTpBtnIcon("Touchpanel_Button_TriangleUnfold_Invalid", at, 0, STATE_DISABLE);
    m_pArrow->AddTpBtnIcon("Touchpanel_Button_TriangleUnfold_Activated_Press", at, 0, STATE_SINK_SELECTED);
    m_pArrow->Show();
}

UTouchMeasSpreadButton::~UTouchMeasSpreadButton()
{
    UnSubscribeMessage(PUB_SELECTION);
    UnSubscribeMessage(PUB_LIST_SHOWN);
    if (m_pTimer != nullptr)
        m_pTimer->Unregister();
    delete m_pTimer;
    m_pTimer = nullptr;
    // The list tells its owner when it goes, which then forgets it.
    UTouchPadDropDownBoxCalloutBox* p_list = m_pContainer;
    m_pContainer = nullptr;
    delete p_list;
}

int UTouchMeasSpreadButton::ChildCount() const { return static_cast<int>(m_vCaptions.size()); }

int UTouchMeasSpreadButton::GetChildSelectedID() const
{
    if (m_nSelectedChild < 0 || m_nSelectedChild >= static_cast<int>(m_vChildFuncIds.size()))
        return kNoFunc;
    return m_vChildFuncIds[static_cast<size_t>(m_nSelectedChild)];
}

void UTouchMeasSpreadButton::SetChildSelected(int index)
{
    m_nSelectedChild = index;
    m_ChildText = index >= 0 && index < ChildCount() ? m_vCaptions[static_cast<size_t>(index)] : std::string();
    HideContainer();
    Update();
}

void UTouchMeasSpreadButton::ShowContainer()
{
    if (m_pContainer == nullptr)
    {
        ZUF_ASSERT_MSG(false, "m_pContainer");
        return;
    }
    m_pContainer->Update(this);
    const UPoint* p_at = GetPosi();
    m_pContainer->SetPosi(p_at->GetX(), static_cast<short>(p_at->GetY() + GetHeight()));
    m_pContainer->SetWidth(GetWidth());
    m_pContainer->AutoAdjustListPosi(this);
    m_pContainer->SetCurIndex(m_nSelectedChild);
    m_pContainer->Show();
    if (m_pTimer == nullptr)
        ZUF_ASSERT_MSG(false, "mTimer");
    else if (!m_pTimer->BeRegistered())
        m_pTimer->Register(kCloseTime, true);
    m_bContainerShown = true;
}

void UTouchMeasSpreadButton::HideContainer()
{
    if (m_pContainer != nullptr)
        m_pContainer->Hide();
    if (m_pTimer != nullptr)
        m_pTimer->Unregister();
    m_bContainerShown = false;
}

bool UTouchMeasSpreadButton::IsPressedArrow(short x, short) const
{
    if (m_pArrow == nullptr)
        return true;
    const URect& own = GetBoundRect();
    const URect& arrow = m_pArrow->GetBoundRect();
    return x >= arrow.Left() && x < own.Right();
}

UPoint UTouchMeasSpreadButton::GetChildTextPosi(int textHeight) const
{
    const int n_h = GetHeight();
    return UPoint(15, static_cast<int16_t>((n_h / 2 - textHeight) / 2 + n_h / 2 - 1));
}

UPoint UTouchMeasSpreadButton::GetCaptionTextPosi(int captionY) const
{
    return UPoint(15, static_cast<int16_t>(captionY - const_cast<UTouchMeasSpreadButton*>(this)->GetPosi()->GetY() + 10));
}

void UTouchMeasSpreadButton::MouseLBUp(UMessage* msg)
{
    if (!IsSink())
    {
        UFuncTouchPadButton::MouseLBUp(msg);
        return;
    }
    const bool b_on_arrow = IsPressedArrow(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    msg->WParam = 1;
    UFuncTouchPadButton::MouseLBUp(msg);
    if (m_pContainer == nullptr)
        ZUF_ASSERT_MSG(false, "m_pContainer");
    if (b_on_arrow)
    {
        if (m_bContainerShown)
            HideContainer();
        else
            ShowContainer();
        return;
    }
    HideContainer();
    if (!IsEditing())
        StartFunction(GetChildSelectedID());
}

void UTouchMeasSpreadButton::MoveBy(const UPoint& d)
{
    HideContainer();
    UMeasCmdButton::MoveBy(d);
}

void UTouchMeasSpreadButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_LIST_CHOSEN)
    {
        const int n_index = static_cast<int>(mail->LParam);
        SetChildSelected(n_index);
        PublishMessage(PUB_SELECTION, static_cast<short>(n_index), GetFuncId());
        if (!IsEditing())
            StartFunction(GetChildSelectedID());
        return;
    }
    UMeasCmdButton::HandleChildMessage(mail);
}

void UTouchMeasSpreadButton::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_FUNC_STATE:
        if (m_bContainerShown)
        {
            HideContainer();
            Update();
        }
        UMeasCmdButton::HandleSyncMessage(msg);
        return;
    case PUB_SELECTION:
        if (GetFuncId() == kNoFunc || GetFuncId() == -1 ||
            UMeasMenuFuncDel::GetInstance()->NeedUpdate(GetFuncId(), msg->LParam))
        {
            m_nSelectedChild = msg->WParam;
            m_ChildText = m_nSelectedChild >= 0 && m_nSelectedChild < ChildCount()
                              ? m_vCaptions[static_cast<size_t>(m_nSelectedChild)]
                              : std::string();
            Update();
        }
        return;
    case PUB_LIST_SHOWN:
        if (msg->LParam != SpreadAddress(m_pContainer))
            HideContainer();
        return;
    default: UMeasCmdButton::HandleSyncMessage(msg); return;
    }
}

void UTouchMeasSpreadButton::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_LIST_GOING && m_pContainer != nullptr &&
        request->LParam == SpreadAddress(m_pContainer))
        m_pContainer = nullptr;
    UMeasCmdButton::HandleChildRequest(request);
}

void UTouchMeasSpreadButton::SetSelected(bool selected)
{
    UMeasCmdButton::SetSelected(selected);
    if (m_pHLine != nullptr)
        m_pHLine->SetSelected(selected);
    if (m_pVLine != nullptr)
        m_pVLine->SetSelected(selected);
    if (m_pArrow != nullptr)
        m_pArrow->SetSelected(selected);
}

void UTouchMeasSpreadButton::OnEnterEditMode()
{
    UMeasCmdButton::OnEnterEditMode();
    for (UGraphObject* p_child : {static_cast<UGraphObject*>(m_pHLine), static_cast<UGraphObject*>(m_pVLine),
                                  static_cast<UGraphObject*>(m_pArrow)})
        if (p_child != nullptr)
            p_child->OnEnterEditMode();
}

void UTouchMeasSpreadButton::OnExitEditMode()
{
    UMeasCmdButton::OnExitEditMode();
    for (UGraphObject* p_child : {static_cast<UGraphObject*>(m_pHLine), static_cast<UGraphObject*>(m_pVLine),
                                  static_cast<UGraphObject*>(m_pArrow)})
        if (p_child != nullptr)
            p_child->OnExitEditMode();
}
