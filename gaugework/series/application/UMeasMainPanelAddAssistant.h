#pragma once

#include "GaugeworkExport.h"
#include "UCommonAddPanelAssistant.h"
#include "UNewWidgetInfo.h"

#include <vector>

class UTouchMeasItemBase;
class UTouchpadMeasSaveSpecManager;
class UWidget;

// The add-panel assistant of a measurement page: offers the items the
// edit data may add, as measurement buttons, on one add panel on the touch
// panel.
class GAUGEWORK_EXPORT UMeasMainPanelAddAssistant : public UCommonAddPanelAssistant
{
public:
    explicit UMeasMainPanelAddAssistant(UTouchpadMeasSaveSpecManager* data);
    ~UMeasMainPanelAddAssistant() override;

    // The description of a measurement button for the item: its id, its
    // caption (when it has one) and its place in its study.
    static UNewWidgetInfo AlternativeButtonInfo(const UTouchMeasItemBase& item);
    // Appends the description of every item the edit data may add.
    static void CollectAddableButtons(UTouchpadMeasSaveSpecManager* data, std::vector<UNewWidgetInfo>& out);
    // Makes the button show the item; nothing when either is missing.
    static void ApplyAlternativeButtonInfo(UWidget* button, const UTouchMeasItemBase* item);

protected:
    void GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable,
                                    std::vector<UNewWidgetInfo>& candidates) override;
    void OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>& addable) override;

private:
    UTouchpadMeasSaveSpecManager* m_pEditData;
};
