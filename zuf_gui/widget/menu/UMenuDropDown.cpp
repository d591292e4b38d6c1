#include "UMenuDropDown.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UID.h"
#include "UMenuItemElem.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UPopupListview.h"
#include "UScrollType.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

using namespace UMenuMessages;

UGraphObject* UMenuDropDown::MainParent()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    return screen != nullptr ? screen->GetTopmostLayer() : nullptr;
}

UGraphObject* UMenuDropDown::ListParent(UMenuItemElem* entry)
{
    UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    if (second != nullptr && entry != nullptr && entry->SendSyncMessage(ID_SECOND_SCREEN, MSG_SECOND_SCREEN_ON, 0, 0) != 0)
        return second->GetLayer(static_cast<ScreenLayerType>(6));
    return MainParent();
}

int UMenuDropDown::ScreenHeight()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    return screen != nullptr ? screen->GetHeight() : UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenHeight();
}

int UMenuDropDown::ScreenWidth()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
}

UPopupListview* UMenuDropDown::Create(UGraphObject* parent, int x, int y, int width, int height, int parentId,
                                      int& listId)
{
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    listId = UID::GetInstance()->GetNewGlobalID();
    UGraphObject* made = factory != nullptr && parent != nullptr
                             ? factory->CreatePopupListview(parent, listId, static_cast<short>(x), static_cast<short>(y),
                                                            static_cast<short>(width), static_cast<short>(height))
                             : nullptr;
    auto* list = dynamic_cast<UPopupListview*>(made);
    if (list == nullptr)
    {
        UException::Assert("list", "", __FILE__, __LINE__);
        delete made;
        UID::GetInstance()->ReleaseID(listId, nullptr);
        listId = 0;
        return nullptr;
    }
    UID::GetInstance()->RegisterID(listId, list);
    list->SetParentID(parentId);
    return list;
}

int UMenuDropDown::ContentMargin()
{
    return UDelegateOnceValues::Instance()->LayoutInt("EditorTextHmargin");
}

void UMenuDropDown::SetUp(UPopupListview* list, UMenuItemElem* entry)
{
    if (entry->GetTextFont() != nullptr)
        list->SetTextFont(entry->GetTextFont());
    list->SetHScrollBarStyle(NEVER_SCROLLBAR);
    list->SetTipEnable(false);
    list->SetShowMouseMove(true);
    list->SetBorderStyle(entry->GetBorderStyle(), entry->GetBorderThickness());
    list->SetColumnContentMargin(ContentMargin());
}

void UMenuDropDown::ShowWithoutFocus(UPopupListview* list)
{
    list->SetFocusEnable(false);
    list->Show();
}

void UMenuDropDown::MoveTo(UPopupListview* list, int x, int y)
{
    // Positions are relative to the parent.
    auto* parent = dynamic_cast<UGraphObject*>(list->Parent());
    const int px = parent != nullptr ? parent->GetPosi()->GetX() : 0;
    const int py = parent != nullptr ? parent->GetPosi()->GetY() : 0;
    list->SetPosi(static_cast<short>(x - px), static_cast<short>(y - py));
}

bool UMenuDropDown::Alive(const UPopupListview* list, int listId)
{
    return list != nullptr && listId != 0 && UID::GetInstance()->FromID(listId) == static_cast<const UObject*>(list);
}

bool UMenuDropDown::MouseIsFree(UMenuItemElem* entry)
{
    return entry->SendSyncMessage(ID_MOUSE_RES_MANAGER, MSG_MOUSE_TAKEN, 0, 0) == 0;
}

void UMenuDropDown::OnMouseLeftList(UMenuItemElem* entry, UPopupListview* openList)
{
    if (openList != nullptr && MouseIsFree(entry))
        openList->ReleaseMultiEncReleativeRes();
}

bool UMenuDropDown::HandleEncoder(UMenuItemElem* entry, UPopupListview* openList, UMessage* msg)
{
    if (msg == nullptr)
        return false;
    if (msg->Message == MSG_ENCODER_ROTATION && openList != nullptr)
    {
        openList->OnMultiEncRotation(msg);
        return true;
    }
    if (msg->Message != MSG_ENCODER_SWITCH)
        return false;
    if (entry->BeCurrent())
    {
        if (openList != nullptr)
            openList->OnSwitch();
        else
            entry->OnSwitch(msg);
    }
    entry->UObject::HandleMessage(msg);
    return true;
}

void UMenuDropDown::TakeEncoders(UMenuItemElem* entry, UMultiEncoderResApplicant* applicant)
{
    if (!entry->IsMultiEncoderResEnabled() || applicant == nullptr)
        return;
    const ResUsingStatus status = applicant->CapturingResStatus();
    if (status == RES_NOT_CANDIDATE)
        applicant->CaptureRes(PRIORITY_HIGHEST, nullptr, nullptr);
    else if (status == RES_WAITING)
        applicant->RegainRes(false);
}

void UMenuDropDown::GiveBackEncoders(UMenuItemElem* entry, UMultiEncoderResApplicant* applicant)
{
    if (entry->IsMultiEncoderResEnabled() && applicant != nullptr &&
        applicant->CapturingResStatus() != RES_NOT_CANDIDATE)
        applicant->ReleaseRes();
}
