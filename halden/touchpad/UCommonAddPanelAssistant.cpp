/*
 * Manages one add panel at a time on the second screen's topmost layer. OnOpenAddPanel replaces an
 * earlier panel, connects the new one to its opener and opens it. The choice is read back with
 * GetAddItemWidgetInfo, which must happen before RemoveAddPanel deletes the panel that holds it.
 */
#include "UCommonAddPanelAssistant.h"

#include "HaldenLayoutKey.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCommonAddPanel.h"
#include "UCommonAddPanelGeneralWidgetAssistant.h"
#include "UNewWidgetInfo.h"

UCommonAddPanelAssistant::UCommonAddPanelAssistant()
{
    SetGeneralWidgetAssistant(new UCommonAddPanelGeneralWidgetAssistant);
}

UCommonAddPanelAssistant::~UCommonAddPanelAssistant()
{
    RemoveAddPanel();
}

void UCommonAddPanelAssistant::RemoveAddPanel()
{
    delete m_pAddPanel;
    // The reset lets a later call, such as the destructor's after an explicit removal, delete a
    // null pointer, which does nothing.
    m_pAddPanel = nullptr;
}

UNewWidgetInfo UCommonAddPanelAssistant::GetAddItemWidgetInfo()
{
    if (m_pAddPanel == nullptr)
        return UNewWidgetInfo();
    return m_pAddPanel->GetCurrentWidgetInfo();
}

void UCommonAddPanelAssistant::GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable,
                                                          std::vector<UNewWidgetInfo>& candidates)
{
    // No candidate is filtered out, and whatever addable held before is replaced.
    addable = candidates;
}

void UCommonAddPanelAssistant::OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>& addable)
{
    RemoveAddPanel();
    UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    UGraphObject* layer = second != nullptr ? second->GetLayer(Layer_Topmost) : nullptr;
    m_pAddPanel = new UCommonAddPanel(layer, 0, haldenlayout::KeyValue("UCommonAddPanel_X"),
                                      haldenlayout::KeyValue("UCommonAddPanel_Y"),
                                      haldenlayout::KeyValue("UCommonAddPanel_Width"),
                                      haldenlayout::KeyValue("UCommonAddPanel_Height"));
    // OpenPanel builds the buttons at once from the list and through the assistant, so these
    // setters have to come before it.
    m_pAddPanel->SetLogicalParent(panel);
    m_pAddPanel->SetWidgetInfoList(addable);
    m_pAddPanel->SetGeneralWidgetAssistant(m_pGeneralWidgetAssistant);
    m_pAddPanel->OpenPanel();
}
