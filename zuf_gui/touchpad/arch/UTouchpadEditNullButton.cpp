#include "UTouchpadEditNullButton.h"

#include "UChildMessage.h"
#include "UImageInfoFileParser.h"
#include "UTouchpadEditAddButton.h"
#include "UWidget.h"
#include "UZufGuiConfigManager.h"

namespace
{
constexpr const char* kPasteImage = "TouchPanel_Button_Normal";
} // namespace

UTouchpadEditNullButton::UTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width, int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
    SetPasteImgName(kPasteImage, STATE_MAX);
    CreateChildMailQueue(kMailQueueSize);
}

UTouchpadEditNullButton::~UTouchpadEditNullButton()
{
    RemoveAddPanel();
}

int UTouchpadEditNullButton::GetType() const
{
    return kType;
}

void UTouchpadEditNullButton::ShowForEdit()
{
    SetInEditMode(true);
    SetCanBeVisible(true);
    Show();
}

void UTouchpadEditNullButton::EnterEditMode()
{
    if (!CanBeEdit())
        return;
    ShowForEdit();
    if (m_pAddButton == nullptr)
    {
        auto* add = new UTouchpadEditAddButton(this, 0, 0, 0, kAddButtonSize, kAddButtonSize);
        add->SetClipImgName(kAddButtonClip);
        add->SetPtnName(STATE_MAX, UZufGuiConfigManager::GetImageInfoFile()->GetImageName(kAddIconKey).CStr());
        add->SetEnable(true);
        add->PopToTop();
        add->Show();
        m_pAddButton = add;
    }
    InvalidateRegion(nullptr);
}

void UTouchpadEditNullButton::ExitEditMode()
{
    if (!isInEditMode())
        return;
    if (GetEditHomeParent() != nullptr)
        RestoreBeforeEdit();
    SetInEditMode(false);
    InvalidateRegion(nullptr);
    Hide();
    SetCanBeVisible(false);
    RemoveAddPanel();
}

bool UTouchpadEditNullButton::CanBeEdit() const
{
    return true;
}

void UTouchpadEditNullButton::HandleChildMessage(UChildMessage* mail)
{
    switch (mail->Message)
    {
    case MAIL_ADD_TAPPED: OpenAddPanel(); break;
    case MAIL_PANEL_CHOICE:
    case MAIL_PANEL_CHOICE_2: DoAddPanelReturn(m_PanelInfos, mail); break;
    case MAIL_PANEL_SECOND_CHOICE: DoAddPanelReturn(m_SecondPanelInfos, mail); break;
    default: UTouchPadButton::HandleChildRequest(mail); break;
    }
}

void UTouchpadEditNullButton::StartEditButton() {}

void UTouchpadEditNullButton::EndEditButton() {}

void UTouchpadEditNullButton::ProcessMoveButton(int, int) {}

void UTouchpadEditNullButton::MouseLBUp(UMessage*) {}

bool UTouchpadEditNullButton::CalEndEditButtonAnimation(UButton*&, UTouchPadButton*&, UPoint&, UPoint&)
{
    return false;
}

void UTouchpadEditNullButton::OpenAddPanel() {}

void UTouchpadEditNullButton::RemoveAddPanel()
{
    SetAddPanel(nullptr);
}

void UTouchpadEditNullButton::DoAddPanelReturn(const std::vector<UWidgetInfo*>&, UChildMessage*) {}

void UTouchpadEditNullButton::ReOpenAddPanel()
{
    RemoveAddPanel();
    OpenAddPanel();
}

void UTouchpadEditNullButton::SetAddPanel(UWidget* panel)
{
    if (panel == m_pAddPanel)
        return;
    UWidget* old = m_pAddPanel;
    m_pAddPanel = panel;
    delete old;
}
