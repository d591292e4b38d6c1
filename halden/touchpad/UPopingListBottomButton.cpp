#include "UPopingListBottomButton.h"

#include "BottomButtonGeometry.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UChildObjectFinder.h"
#include "UException.h"
#include "UFontManager.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UPopingListBottomButtonUIDel.h"
#include "UTouchPadBottomButtonPopUpList.h"
#include "UUIFontGroup.h"
#include "UUiQueue.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kSecondFontGroup = "NewTouchPadBottomButtonSubText";
constexpr const char* kFormatterSource = "halden/touchpad/UNewTouchPadBottomButton";
constexpr int kSecondCaptionBottom = 3;
constexpr int kNoFunctionId = -10;
} // namespace

UPopingListBottomButton::UPopingListBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UNewTouchPadBottomButton(parent, id, x, y, width, height), UInterrupt("UPopingListBottomButton")
{
    SubscribeMessage(MSG_POWER_OFF);
    CreateChildMailQueue(32);
    SetTextAlign(Align_HCenter, Align_Top);
    SetUserDefUIDelegate(new UPopingListBottomButtonUIDel);
    if (UFontManager* fonts = RudevUrudev::GetSystemFontMgr())
    {
        UUIFontGroup* groups = UUIFontGroup::Instance();
        fonts->InstallFont(groups->GetGroupAscFont(kSecondFontGroup), groups->GetGroupExtFont(kSecondFontGroup),
                           &m_SecondFont, false);
    }
}

UPopingListBottomButton::~UPopingListBottomButton()
{
    Unregister();
    UnSubscribeAll();
    delete m_pList;
    m_pList = nullptr;
}

void UPopingListBottomButton::Init(int funcId, UParamToStr* formatter)
{
    if (funcId == kNoFunctionId || formatter == nullptr)
        return;
    SetFuncId(funcId);
    SetParamToStr(formatter);
    QueryListItem();
    UpdateCaption();
    delete m_pList;
    m_pList = new UTouchPadBottomButtonPopUpList(this, static_cast<int>(m_Texts.size()));
    m_pList->Init(m_Texts, m_nCurIndex);
    m_pList->SetVisible(false);
    m_pList->Hide();
    m_pList->SetButtonID(GetId());
}

void UPopingListBottomButton::QueryListItem()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (!UObject::IsObjectExistent(item.GetDestId()))
        return;
    int32_t current = 0;
    const short wParam = static_cast<short>((item.GetMsgWp() << 8) + kCodeValues);
    const long long answer = SendSyncMessage(item.GetDestId(), item.GetMsgIn(), wParam,
                                             static_cast<long long>(reinterpret_cast<intptr_t>(&current)));
    const auto* list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(answer));
    if (list == nullptr)
        return;
    const int count = list[0];
    for (int i = 0; i < count; ++i)
        m_Values.push_back(list[1 + i]);
    for (int32_t value : m_Values)
    {
        char* text = GetParamToStr()->Execute(value);
        if (text == nullptr)
            UException::Assert("param_str", "", kFormatterSource, __LINE__);
        m_Texts.emplace_back(text != nullptr ? text : "");
        delete[] text;
    }
    for (size_t i = 0; i < m_Values.size(); ++i)
    {
        if (m_Values[i] == current)
        {
            m_nCurIndex = static_cast<int32_t>(i);
            break;
        }
    }
    SetCaption(item.GetName().CStr());
    SetOutMsg(item.GetMsgOut());
    if (m_nSubscribedOut != item.GetMsgOut())
    {
        if (m_nSubscribedOut != 0)
            UnSubscribeMessage(m_nSubscribedOut);
        SubscribeMessage(item.GetMsgOut());
        m_nSubscribedOut = item.GetMsgOut();
    }
}

void UPopingListBottomButton::UpdateCaption()
{
    if (m_nCurIndex < 0 || m_nCurIndex >= static_cast<int>(m_Texts.size()))
        return;
    m_strSecondCaption = m_Texts[static_cast<size_t>(m_nCurIndex)];
    Repaint();
}

void UPopingListBottomButton::MouseLBDown(UMessage* msg)
{
    if (m_bOpen)
        ClosePopUplist();
    else
        OpenPopUplist();
    UFuncTouchPadButton::MouseLBDown(msg);
}

void UPopingListBottomButton::OpenPopUplist()
{
    if (m_bOpen || m_pList == nullptr)
        return;
    m_pList->SetVisible(true);
    m_pList->SetCurIndexVisible();
    m_pList->Show();
    SubscribeMessage(PUB_MOUSE_TAKEN);
    Register(kCloseTime, true);
    m_bOpen = true;
}

void UPopingListBottomButton::ClosePopUplist()
{
    if (!m_bOpen)
        return;
    if (m_pList != nullptr)
    {
        m_pList->SetVisible(false);
        m_pList->Hide();
    }
    UnSubscribeMessage(PUB_MOUSE_TAKEN);
    Unregister();
    m_bOpen = false;
    Repaint();
}

void UPopingListBottomButton::Response()
{
    ClosePopUplist();
}

UWidget::UWidgetState UPopingListBottomButton::GetWidgetState()
{
    return m_bOpen ? STATE_SELECTED : UTouchPadButton::GetWidgetState();
}

void UPopingListBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == PUB_MOUSE_TAKEN)
    {
        OnAllMouseClickOperate(msg);
        return;
    }
    if (msg->Message == MSG_GESTURE)
    {
        if (m_bOpen && m_pList != nullptr)
        {
            m_pList->SetVisible(true);
            m_pList->Show();
            Register(kCloseTime, true);
        }
        return;
    }
    if (msg->Message == MSG_POWER_OFF)
    {
        // The list may not outlive the power-off: it is closed for good.
        UnSubscribeMessage(PUB_MOUSE_TAKEN);
        Unregister();
        m_bOpen = false;
        delete m_pList;
        m_pList = nullptr;
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}

void UPopingListBottomButton::OnAllMouseClickOperate(UMessage* msg)
{
    auto* clicked = dynamic_cast<UObject*>(msg->Sender);
    auto* graphic = dynamic_cast<UGraphObject*>(clicked);
    if (graphic == nullptr || graphic->GetScreen() != GetScreen() || clicked->GetId() == ID_TOUCH_SCREEN)
        return;
    UChildObjectFinder finder;
    finder.AddHandleObject(this);
    if (m_pList != nullptr)
    {
        std::vector<UObject*> handles;
        m_pList->AddHandleObject(handles);
        for (UObject* object : handles)
            finder.AddHandleObject(object);
    }
    if (!finder.FindTargetObject(clicked))
        ClosePopUplist();
}

void UPopingListBottomButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_CHOSEN && m_bOpen)
    {
        const long long index = mail->LParam;
        if (index >= 0 && index < static_cast<long long>(m_Values.size()))
        {
            m_nCurIndex = static_cast<int32_t>(index);
            UpdateCaption();
            ClosePopUplist();
            UUiQueue::PutUi1(GetFuncId(), bottombutton::kUiSetValue, m_Values[static_cast<size_t>(index)]);
        }
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UPopingListBottomButton::OnUpdateCurrentData(UMessage* msg)
{
    if (msg == nullptr || RequestToParent(REQ_CAN_SHOW_VALUE, 0, 0) == 0)
        return;
    for (size_t i = 0; i < m_Values.size(); ++i)
    {
        if (m_Values[i] == msg->LParam)
        {
            m_nCurIndex = static_cast<int32_t>(i);
            break;
        }
    }
    if (m_pList != nullptr)
        m_pList->SetCurIndex(m_nCurIndex);
    UpdateCaption();
}

void UPopingListBottomButton::UpdateCurIndexByItem(const char* text)
{
    if (text == nullptr)
        return;
    for (size_t i = 0; i < m_Texts.size(); ++i)
    {
        if (std::strcmp(m_Texts[i].c_str(), text) == 0)
        {
            m_nCurIndex = static_cast<int32_t>(i);
            if (m_pList != nullptr)
                m_pList->SetCurIndex(m_nCurIndex);
            m_strSecondCaption = text;
            Repaint();
            return;
        }
    }
}

UPoint UPopingListBottomButton::GetSecondCaptionPosi()
{
    const UFontGlyphDim dim = m_SecondFont.GetStringDim(m_strSecondCaption.c_str());
    const int x = (GetWidth() - dim.width) / 2;
    const int y = GetHeight() - dim.height - kSecondCaptionBottom;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}
