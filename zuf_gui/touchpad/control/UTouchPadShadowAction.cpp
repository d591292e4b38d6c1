/*
 * Builds and removes the shadow panels from one data object that the action owns. New data comes
 * by message or through the action manager, and both take the same order: clone, Clear, SetData,
 * Build. Build makes the application panel, trims the title entries, makes the left panel and then
 * fills the shared soft-key panel. The soft-key panel can vanish with the shadow layer, so the
 * destructor checks that it still exists before clearing it.
 */
#include "UTouchPadShadowAction.h"

#include "ShadowLayer.h"
#include "TouchPadAreaRect.h"
#include "UCascadingMenuData.h"
#include "UCascadingShadowData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UMessage.h"
#include "UMultiButtonPackageSpec.h"
#include "UTitleData.h"
#include "UTouchPadShadowActionManager.h"
#include "UTouchPadShadowAppPanel.h"
#include "UTouchPadShadowBottomPanel.h"
#include "UTouchPadShadowPanel.h"
#include "UWidgetInfo.h"

#include <memory>

namespace
{
// Constructor and destructor both walk this list, which keeps subscribing and unsubscribing
// matched. A message newly handled below must also be listed here to be received.
constexpr int kSubscribed[] = {
    UTouchPadShadowAction::MSG_DIALOG_OPENED,      UTouchPadShadowAction::MSG_DIALOG_CLOSED,
    UTouchPadShadowAction::MSG_TOUCH_IMAGE_OPENED, UTouchPadShadowAction::MSG_TOUCH_IMAGE_EXITED,
    UTouchPadShadowAction::MSG_IMAGE_MODE,         UTouchPadShadowAction::MSG_NEW_SHADOW_DATA,
};
} // namespace

UTouchPadShadowAction::UTouchPadShadowAction() : UObject(ShadowLayer::Get(), 0)
{
    for (int id : kSubscribed)
        SubscribeMessage(id);
}

UTouchPadShadowAction::~UTouchPadShadowAction()
{
    for (int id : kSubscribed)
        UnSubscribeMessage(id);
    if (UTouchPadShadowBottomPanel* bottom = LiveBottomPanel())
        bottom->Clear();
    delete m_pData;
    m_pData = nullptr;
    // The panels stand in the layer beside the action; one that outlives it
    // must not write into it.
    if (m_pLeftPanel != nullptr)
        m_pLeftPanel->SetOwnerSlot(nullptr);
    // The layer can delete the action without the manager taking part; without this call the
    // manager would keep a pointer to a deleted object.
    UTouchPadShadowActionManager::Instance()->ForgetAction(this);
}

void UTouchPadShadowAction::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_DIALOG_OPENED:
        HideLeftPanel();
        break;
    case MSG_DIALOG_CLOSED:
        ShowLeftPanel();
        break;
    case MSG_TOUCH_IMAGE_OPENED:
        if (m_pAppPanel != nullptr)
        {
            m_pAppPanel->SetCanBeVisible(true);
            m_pAppPanel->Show();
        }
        break;
    case MSG_TOUCH_IMAGE_EXITED:
        if (m_pAppPanel != nullptr)
        {
            m_pAppPanel->Hide();
            m_pAppPanel->SetCanBeVisible(false);
        }
        break;
    case MSG_IMAGE_MODE:
        break;
    case MSG_NEW_SHADOW_DATA:
        if (msg->LParam != 0)
        {
            // LParam carries the address of the data. The action works on a clone, so the sender's
            // object is left as it was.
            const auto* data = reinterpret_cast<const UCascadingShadowData*>(static_cast<intptr_t>(msg->LParam));
            // The data may be this action's own: clone before clearing.
            UCascadingShadowData* clone = data->Clone();
            Clear();
            SetData(clone);
            Build();
            ShowLeftPanel();
        }
        break;
    default:
        UObject::HandleSubscribedMessage(msg);
        break;
    }
}

void UTouchPadShadowAction::ShowLeftPanel()
{
    ZUF_ASSERT(m_pLeftPanel);
    if (m_pLeftPanel != nullptr)
        m_pLeftPanel->Show();
}

void UTouchPadShadowAction::HideLeftPanel()
{
    ZUF_ASSERT(m_pLeftPanel);
    if (m_pLeftPanel != nullptr)
        m_pLeftPanel->Hide();
}

void UTouchPadShadowAction::Clear()
{
    // The panel was built on the menu inside the data, so it goes before the data does.
    delete m_pLeftPanel; // clears the slot itself
    m_pLeftPanel = nullptr;
    // The soft keys stay for the next build, which keeps the slots that
    // show the same key; the action's end empties them.
    delete m_pData;
    m_pData = nullptr;
    delete m_pAppPanel;
    m_pAppPanel = nullptr;
}

// Compares the held pointer with the existing instance without dereferencing it, so a pointer left
// over from a deleted panel gives null.
UTouchPadShadowBottomPanel* UTouchPadShadowAction::LiveBottomPanel() const
{
    // The panel goes with the shadow layer, whatever the action holds.
    return m_pBottomPanel != nullptr && m_pBottomPanel == UTouchPadShadowBottomPanel::Existing() ? m_pBottomPanel
                                                                                              : nullptr;
}

void UTouchPadShadowAction::SetData(UCascadingShadowData* data)
{
    // Setting the data already held must not delete it, or the action would be left with a
    // dangling pointer.
    if (data == m_pData)
        return;
    delete m_pData;
    m_pData = data;
}

// Meant to run once per data object and after Clear: RemoveTitleCurrentEntry changes the data, so
// a second run could take out another entry, and the panel pointers are overwritten without
// deleting what they held.
void UTouchPadShadowAction::Build()
{
    ZUF_ASSERT(m_pData);
    if (m_pData == nullptr)
        return;
    BuildAppPanel();
    RemoveTitleCurrentEntry();
    BuildLeftPanel();
    FillBottomPanel();
}

void UTouchPadShadowAction::BuildAppPanel()
{
    const URect area = TouchPadAreaRect::ReadKeys("UTouchPadShadowAppPanel_X", "UTouchPadShadowAppPanel_Y",
                                                  "UTouchPadShadowAppPanel_Width", "UTouchPadShadowAppPanel_Height");
    m_pAppPanel = new UTouchPadShadowAppPanel(ShadowLayer::Get(), -1, static_cast<short>(area.Left()),
                                              static_cast<short>(area.Top()), static_cast<short>(area.Width()),
                                              static_cast<short>(area.Height()));
    m_pAppPanel->SetTransparent(true);
    m_pAppPanel->SetMouseTransparent(true);
    // With a width of 144 and a gap of 22 the widgets start at 126, 292 and 458. An info that is
    // null or creates no widget takes up no place, so the next widget moves up.
    int x = AppWidgetStartX;
    for (UWidgetInfo* info : m_pData->GetAppSpecs())
    {
        UWidget* widget = info != nullptr ? info->Create(m_pAppPanel) : nullptr;
        if (widget == nullptr)
            continue;
        widget->SetWidth(AppWidgetWidth);
        widget->SetHeight(AppWidgetHeight);
        widget->SetPosi(static_cast<short>(x), AppWidgetY);
        x += widget->GetWidth() + AppWidgetGap;
    }
    m_pAppPanel->PopToTop();
    m_pAppPanel->Show();
}

void UTouchPadShadowAction::RemoveTitleCurrentEntry()
{
    UCascadingMenuData* menu = m_pData->GetData();
    UTitleData* p_title_data = menu != nullptr ? menu->GetHeaderSpec() : nullptr;
    ZUF_ASSERT(p_title_data);
    if (p_title_data == nullptr)
        return;
    UElemPackagetData* entries = p_title_data->GetChildPks();
    // With entries A, B, C and a current index of 1, the menu panel gets A and C. An index outside
    // the list, such as -1, removes nothing. This must happen before BuildLeftPanel hands the menu
    // over.
    const int current = p_title_data->GetCurModeIndex();
    if (entries != nullptr && current >= 0 && current < entries->GetChildCount())
        entries->RemoveChildAt(current);
}

void UTouchPadShadowAction::BuildLeftPanel()
{
    m_pLeftPanel = new UTouchPadShadowPanel(ShadowLayer::Get(), m_pData->GetData(), m_pData->GetSyncCurItem());
    m_pLeftPanel->PopToTop();
    // Lets the panel null m_pLeftPanel when something else deletes it, so that ShowLeftPanel and
    // HideLeftPanel find null and not a dead panel.
    m_pLeftPanel->SetOwnerSlot(&m_pLeftPanel);
}

void UTouchPadShadowAction::FillBottomPanel()
{
    m_pBottomPanel = UTouchPadShadowBottomPanel::Instance();
    if (m_pBottomPanel == nullptr)
        return;
    if (const UMultiButtonPackageSpec* specs = m_pData->GetBottomSpecs())
    {
        // The panel's receivers are handed the specs only during the fill.
        std::unique_ptr<UMultiButtonPackageSpec> clone(specs->Clone());
        m_pBottomPanel->SetSoftKeys(*clone);
    }
    else
    {
        m_pBottomPanel->Clear();
    }
    // The keys are ready but stay out of sight; the panel's RequestSlide undoes both settings when
    // it starts a slide into view.
    m_pBottomPanel->SetCanBeVisible(false);
    m_pBottomPanel->Hide();
}
