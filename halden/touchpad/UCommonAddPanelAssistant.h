#pragma once

#include "HaldenExport.h"
#include "UAbstractAddPanelAssistant.h"

class UCommonAddPanel;

// Opens the common add panel on the touch panel's topmost layer with every
// addable function of the panel's description, and deletes it when the
// editor is done with it.
class HALDEN_EXPORT UCommonAddPanelAssistant : public UAbstractAddPanelAssistant
{
public:
    UCommonAddPanelAssistant();
    ~UCommonAddPanelAssistant() override;

    void RemoveAddPanel() override;
    // Empty without an add panel.
    UNewWidgetInfo GetAddItemWidgetInfo() override;

    UCommonAddPanel* GetAddPanel() const { return m_pAddPanel; }

protected:
    void GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable,
                                    std::vector<UNewWidgetInfo>& candidates) override;
    void OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>& addable) override;

    UCommonAddPanel* m_pAddPanel = nullptr;
};
