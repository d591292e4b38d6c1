/*
 * Narrows a panel description to the functions that may go into the receiving button and hands
 * them to the derived class to show. OpenAddPanel drives it: the widget info tool yields the
 * terminals, the application's hook picks from them, and the switch rules drop what the receiver
 * cannot take. The receiver has to be set beforehand, since without one the result is empty.
 */
#include "UAbstractAddPanelAssistant.h"

#include "UAbstractAddPanelGeneralWidgetAssistant.h"
#include "UException.h"
#include "UNewWidgetInfo.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetEditSwitchTool.h"
#include "UWidgetInfoTool.h"

#include <algorithm>

UAbstractAddPanelAssistant::~UAbstractAddPanelAssistant()
{
    delete m_pGeneralWidgetAssistant;
    m_pGeneralWidgetAssistant = nullptr;
}

void UAbstractAddPanelAssistant::OpenAddPanel(UWidget* panel, UNewWidgetInfo& description)
{
    std::vector<UNewWidgetInfo> addable;
    GetAddableWidgetInfo(addable, description);
    OnOpenAddPanel(panel, addable);
}

void UAbstractAddPanelAssistant::GetAddableWidgetInfo(std::vector<UNewWidgetInfo>& addable,
                                                      UNewWidgetInfo& description)
{
    std::vector<UNewWidgetInfo> terminals;
    // Without a tool the terminals stay empty, yet the application hook still runs and may add
    // entries of its own.
    if (UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool())
        tool->GenerateTerminalWidgetInfo(description, terminals, {});
    GetAddableWidgetInfoForApp(addable, terminals);
    UWidgetEditSwitchTool rules;
    addable.erase(std::remove_if(addable.begin(), addable.end(),
                                 [&](const UNewWidgetInfo& candidate) {
                                     return m_pReceiveWidget == nullptr || !rules.CanBeAdd(m_pReceiveWidget, candidate);
                                 }),
                  addable.end());
}

UWidget* UAbstractAddPanelAssistant::GetReceiveWidget()
{
    if (m_pReceiveWidget == nullptr)
        UException::Assert("NULL != m_pReceiveWidget", "", __FILE__, __LINE__);
    return m_pReceiveWidget;
}

void UAbstractAddPanelAssistant::SetGeneralWidgetAssistant(UAbstractAddPanelGeneralWidgetAssistant* assistant)
{
    // Setting the same assistant again must not delete the one being kept.
    if (assistant == m_pGeneralWidgetAssistant)
        return;
    delete m_pGeneralWidgetAssistant;
    m_pGeneralWidgetAssistant = assistant;
}
