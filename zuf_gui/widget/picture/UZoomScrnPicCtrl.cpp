#include "UZoomScrnPicCtrl.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "ULayoutInfoFileParser.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UZufGuiConfigManager.h"

namespace
{
constexpr int kMouseResManagerId = 0x100100A;
constexpr int kButtonClicked = 0x1002004;

short LayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return static_cast<short>(layout != nullptr ? layout->GetKeyValue(key, 0) : 0);
}
} // namespace

UZoomScrnPicCtrl::UZoomScrnPicCtrl(UObject* parent, int id, short x, short y, short width, short height,
                                   UObject* proxy)
    : UAbstractZoomScrnPicCtrl(parent, id, x, y, width, height),
      m_pExitBtn(nullptr),
      m_pProxy(proxy),
      m_pMouseApplicant(nullptr)
{
    UCtrlAbstractFactory* fac = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (fac == nullptr)
    {
        UException::Assert("fac", "", __FILE__, __LINE__);
    }
    else
    {
        m_pExitBtn = fac->CreateButton(this, kExitButtonId, LayoutKey("Image_Exit_Button_X"),
                                       LayoutKey("Image_Exit_Button_Y"), LayoutKey("Image_Exit_Button_Width"),
                                       LayoutKey("Image_Exit_Button_Height"));
        if (m_pExitBtn != nullptr)
        {
            char text[] = "Return";
            m_pExitBtn->SetTipEnable(true);
            m_pExitBtn->SetTip(NLSTranslate(text));
            m_pExitBtn->SetCaption(NLSTranslate(text));
        }
    }
    SubscribeMessage(MSG_CLOSE);
    m_pMouseApplicant = new UMouseResApplicant(this, kMouseResManagerId);
    m_pMouseApplicant->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr);
}

UZoomScrnPicCtrl::~UZoomScrnPicCtrl()
{
    delete m_pExitBtn;
    m_pExitBtn = nullptr;
    m_pProxy = nullptr;
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
    UnSubscribeMessage(MSG_CLOSE);
}

void UZoomScrnPicCtrl::SetReturnBtnVisible(bool visible)
{
    if (m_pExitBtn == nullptr)
    {
        UException::Assert("m_pExitBtn", "", __FILE__, __LINE__);
        return;
    }
    if (visible)
    {
        m_pExitBtn->SetCanBeVisible(true);
        m_pExitBtn->Show();
    }
    else
    {
        m_pExitBtn->Hide();
        m_pExitBtn->SetCanBeVisible(false);
    }
}

void UZoomScrnPicCtrl::CloseProxy()
{
    if (m_pProxy == nullptr)
    {
        UException::Assert("m_pProxy", "", __FILE__, __LINE__);
        return;
    }
    PostMessage(m_pProxy->GetId(), MSG_CLOSE, 0, 0);
}

void UZoomScrnPicCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (mail->ChildId == kExitButtonId && mail->Message == kButtonClicked)
    {
        CloseProxy();
        return;
    }
    UObject::HandleChildMessage(mail);
}

void UZoomScrnPicCtrl::HandleSubscribedMessage(UMessage* msg)
{
    if (msg->Message == MSG_CLOSE)
    {
        UMail::MessageBeHandled(msg);
        CloseProxy();
        return;
    }
    UObject::HandleSubscribedMessage(msg);
}
