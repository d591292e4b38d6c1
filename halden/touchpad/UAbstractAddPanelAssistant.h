#pragma once

#include "HaldenExport.h"

#include <vector>

class UAbstractAddPanelGeneralWidgetAssistant;
class UNewWidgetInfo;
class UWidget;

// Opens and closes the add panel of the layout editor: which functions of
// the panel's description may go into the tapped blank-area button (the
// receiver) and how they are offered. The slots keep their order.
class HALDEN_EXPORT UAbstractAddPanelAssistant
{
public:
    UAbstractAddPanelAssistant() = default;
    UAbstractAddPanelAssistant(const UAbstractAddPanelAssistant&) = delete;
    UAbstractAddPanelAssistant& operator=(const UAbstractAddPanelAssistant&) = delete;
    // Frees the general-widget assistant.
    virtual ~UAbstractAddPanelAssistant();
    // The addable descriptions of the panel's, handed to OnOpenAddPanel.
    virtual void OpenAddPanel(UWidget* panel, UNewWidgetInfo& description);
    virtual void RemoveAddPanel() = 0;
    virtual UNewWidgetInfo GetAddItemWidgetInfo() = 0;

protected:
    // The terminal descriptions, as the application chooses them, less
    // those that may not go into the receiver.
    virtual void GetAddableWidgetInfo(std::vector<UNewWidgetInfo>& addable, UNewWidgetInfo& description);
    virtual void GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable,
                                            std::vector<UNewWidgetInfo>& candidates) = 0;
    virtual void OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>& addable) = 0;

public:
    void SetReceiveWidget(UWidget* receiver) { m_pReceiveWidget = receiver; }
    // Reported when there is none.
    UWidget* GetReceiveWidget();
    // Takes the assistant and frees the previous one.
    void SetGeneralWidgetAssistant(UAbstractAddPanelGeneralWidgetAssistant* assistant);
    UAbstractAddPanelGeneralWidgetAssistant* GetGeneralWidgetAssistant() const { return m_pGeneralWidgetAssistant; }

protected:
    UAbstractAddPanelGeneralWidgetAssistant* m_pGeneralWidgetAssistant = nullptr;
    UWidget* m_pReceiveWidget = nullptr;
};
