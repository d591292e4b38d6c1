/*
 * Runs the edit session of a pop-up pages panel. A long press creates the mask panel, if none
 * stands, and enters edit mode. The mask's choice comes back as mail through HandleChildMessage,
 * which keeps or drops the edit, leaves edit mode and deletes the mask. The mask pointer is
 * cleared from two sides: here when the session ends, and by ForgetEditMaskPanel when the mask
 * goes first.
 */
#include "UEditableTouchPadPagesPopPanel.h"

#include "UAbstractEditDataStorageAssistant.h"
#include "UChildMessage.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UTouchPadEditMaskPanel.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>

UEditableTouchPadPagesPopPanel::UEditableTouchPadPagesPopPanel(UObject* parent, int id, short x, short y,
                                                               short width, short height)
    : UEditableTouchPadPagesPanel(parent, id, x, y, width, height)
{
}

UEditableTouchPadPagesPopPanel::~UEditableTouchPadPagesPopPanel()
{
    FreeEditMaskPanel();
}

void UEditableTouchPadPagesPopPanel::ForgetEditMaskPanel(const UTouchPadEditMaskPanel* panel)
{
    // A notice about a mask other than the one held now leaves the pointer alone.
    if (panel != nullptr && panel == m_pEditMaskPanel)
        m_pEditMaskPanel = nullptr;
}

void UEditableTouchPadPagesPopPanel::FreeEditMaskPanel()
{
    // The member is cleared before the delete, so a ForgetEditMaskPanel call made during the
    // destruction finds no match and does nothing.
    UTouchPadEditMaskPanel* mask = m_pEditMaskPanel;
    m_pEditMaskPanel = nullptr;
    if (mask == nullptr)
        return;
    // Its mail and its notice must not reach this panel any more.
    mask->SetLogicalParent(nullptr);
    delete mask;
}

UString UEditableTouchPadPagesPopPanel::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_EDITEABLETOUCHPADPAGESPOPPANEL);
}

void UEditableTouchPadPagesPopPanel::OnReqMsgMouseLBLongPress(UChildMessage* request)
{
    if (!IsLongPressForEditing(reinterpret_cast<UWidget*>(static_cast<intptr_t>(request->LParam))))
        return;
    if (m_pEditMaskPanel == nullptr)
    {
        m_pEditMaskPanel = m_pEditAssistant->CreateEditMaskPanel(this);
        if (m_pEditMaskPanel != nullptr)
            m_pEditMaskPanel->Show();
    }
    m_pEditAssistant->SetEnterEditMode(true);
}

void UEditableTouchPadPagesPopPanel::RebuildPanel()
{
    // Read before ClearPage takes the pages away. The page is chosen again only if it still
    // exists: with current 2 and two pages rebuilt, the selection stays as InitPanel left it.
    const int current = GetCurrentPage();
    ClearPage();
    // The children beside the pages are built again from the description
    // too; the old ones would stand twice.
    DeleteOtherWidgets();
    InitPanel();
    if (current < GetPageCount())
        SetCurrentPage(current);
}

void UEditableTouchPadPagesPopPanel::OnEditChoice(int choice)
{
    if (choice == 0)
    {
        // DoCancelData returning true means the storage assistant has dealt with the cancel
        // itself, so the panel is not rebuilt.
        if (m_pDataStorageAssistant != nullptr && !m_pDataStorageAssistant->DoCancelData())
            RebuildPanel();
    }
    else if (choice == 1 && m_bNeedToConfirmEditResult)
    {
        // Saving must come before the rebuild, because InitPanel reads the stored description and
        // would otherwise bring back the layout from before the edit.
        NoticeDataStorage();
        if (m_bCanbeRebuildPanel)
            RebuildPanel();
    }
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->SetEnterEditMode(false);
    FreeEditMaskPanel();
}

void UEditableTouchPadPagesPopPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_EDIT_CHOICE)
    {
        OnEditChoice(mail->WParam);
        return;
    }
    UEditableTouchPadPagesPanel::HandleChildMessage(mail);
}

void UEditableTouchPadPagesPopPanel::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_SET_CAN_BE_EDIT)
    {
        OnReqSetCanBeEdit(request);
        // Goes straight to UTouchPadPagesPanel, passing over the handler of the direct base class
        // for this request.
        UTouchPadPagesPanel::HandleChildRequest(request);
        return;
    }
    UEditableTouchPadPagesPanel::HandleChildRequest(request);
}
