#pragma once

#include "UFuncTouchPadButton.h"
#include "UNewWidgetInfo.h"
#include "ZufGuiExport.h"

// Stands in edit mode for a control the editing code does not build: it
// keeps the control's description and, when the page is saved, writes it
// back unchanged but for the place and size the user left it at. Shown
// only in edit mode; it takes no tap.
class ZUF_GUI_EXPORT UNewTouchpadEditPlaceholder : public UFuncTouchPadButton
{
public:
    UNewTouchpadEditPlaceholder(UObject* parent, int id, int x, int y, int width, int height);
    ~UNewTouchpadEditPlaceholder() override;
    UNewTouchpadEditPlaceholder(const UNewTouchpadEditPlaceholder&) = delete;
    UNewTouchpadEditPlaceholder& operator=(const UNewTouchpadEditPlaceholder&) = delete;

    UString GetWidgetType() override;
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    void MouseLBUp(UMessage* msg) override;

private:
    UNewWidgetInfo m_KeptInfo;
};
