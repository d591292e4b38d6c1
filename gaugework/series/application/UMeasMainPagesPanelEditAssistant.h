#pragma once

#include "GaugeworkExport.h"
#include "UPagesPanelEditAssistantBase.h"

#include <memory>
#include <string>

class UMeasTouchPadAssistantInterface;
class UTouchpadMeasSaveSpecManager;

// The panel edit assistant of a measurement page: adding, switching and
// deleting buttons go through the page's edit data, a deleted button
// leaves a blank place, and entering and leaving edit mode are told to the
// page, the measurement view and the edit data.
class GAUGEWORK_EXPORT UMeasMainPagesPanelEditAssistant : public UPagesPanelEditAssistantBase
{
public:
    static constexpr int PUB_EDIT_MODE_CHANGED = 5555;
    static constexpr int MAIL_WIDGET_CREATED = 16785620;
    static constexpr const char* kBlankId = "\\";

    // Neither is owned.
    UMeasMainPagesPanelEditAssistant(UTouchpadMeasSaveSpecManager* data, UMeasTouchPadAssistantInterface* view);
    ~UMeasMainPagesPanelEditAssistant() override;

    bool DoAdd(UWidget* widget, UNewWidgetInfo& description) override;
    bool DoSwitch(UWidget* target, UWidget* dragged) override;
    bool DoDelete(UWidget* widget) override;

    // The study the edit data edits, as the edit operations name it.
    static std::string StudyIdText(UTouchpadMeasSaveSpecManager* data);

protected:
    // During a switch: moves the dragged item to the target's place in the
    // edit data and answers whether it moved.
    bool IsEditablePanelWidgetItem(UWidget* widget) override;
    void NotifyEditModeChange(bool enter) override;

private:
    struct SwitchRecord
    {
        std::string strTargetId;
        std::string strSourcePosition;
    };

    UTouchpadMeasSaveSpecManager* m_pEditData;
    std::unique_ptr<SwitchRecord> m_pSwitch;
    UMeasTouchPadAssistantInterface* m_pView;
};
