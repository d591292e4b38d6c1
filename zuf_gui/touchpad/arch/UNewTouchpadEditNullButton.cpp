/*
 * Offers an add button in an empty place during edit mode and turns a tap on it into a message to
 * the parent. Entering edit mode builds the button; its tap comes back as child mail, which goes
 * on with this object's address so that the parent can tell which place was meant. Leaving edit
 * mode ends the object, so a place serves a single edit session.
 */
#include "UNewTouchpadEditNullButton.h"

#include "UChildMessage.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFile.h"
#include "UNewWidgetInfo.h"
#include "UTouchpadEditAddButton.h"
#include "UTouchpadEditNullButton.h"

#include <cstdint>

UNewTouchpadEditNullButton::UNewTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width,
                                                       int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
    SetEditable(true);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
    CreateChildMailQueue(kMailQueueSize);
}

UNewTouchpadEditNullButton::~UNewTouchpadEditNullButton() = default;

int UNewTouchpadEditNullButton::GetType() const
{
    return kType;
}

UString UNewTouchpadEditNullButton::GetWidgetType()
{
    return UString("UTouchpadEditNullButton");
}

void UNewTouchpadEditNullButton::OnEnterEditMode()
{
    // Entering edit mode again keeps the existing button and just repaints.
    if (m_pAddButton == nullptr)
    {
        const UString name = UImageInfoFile::GetInstance()->GetImageName(UTouchpadEditNullButton::kAddIconKey);
        const UImage* icon = UIconLib::Instance()->LoadIcon(name, false);
        // Without an icon the button is still created, but with size 0 x 0.
        const short width = icon != nullptr ? static_cast<short>(icon->Width()) : 0;
        const short height = icon != nullptr ? static_cast<short>(icon->Height()) : 0;
        auto* add = new UTouchpadEditAddButton(this, 0, 0, 0, width, height);
        add->SetClipImgName(UTouchpadEditNullButton::kAddButtonClip);
        if (icon != nullptr)
            add->AddIconByPos(icon, 0, 0, 0, STATE_MAX);
        add->SetTransparent(true);
        add->SetForcePaintBackGround(false);
        add->SetEnable(true);
        add->PopToTop();
        add->Show();
        m_pAddButton = add;
    }
    InvalidateRegion(nullptr);
}

void UNewTouchpadEditNullButton::OnExitEditMode()
{
    Hide();
    SetCanBeVisible(false);
    // Deletion is deferred, yet holders of this pointer must drop it once edit mode ends.
    DeleteLater();
}

void UNewTouchpadEditNullButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_ADD_TAPPED)
        MailToParent(MAIL_PLACE_TAPPED, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    else
        UTouchPadButton::HandleChildRequest(mail);
}

void UNewTouchpadEditNullButton::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    // The record is only reset, so no position or function of the empty place reaches the caller.
    info.Init();
}

// Deliberately empty: releasing on the place itself does not run the inherited button action.
void UNewTouchpadEditNullButton::MouseLBUp(UMessage*) {}
