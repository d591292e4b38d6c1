#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UCascadingShadowData;
class UTouchPadShadowAppPanel;
class UTouchPadShadowBottomPanel;
class UTouchPadShadowPanel;

// One set of the shadow's panels, built from one shadow data: the
// application panel along the top, the menu panel at the left edge and the
// process-wide soft-key panel at the bottom. Lives in the second screen's
// shadow layer; shows and hides its panels as dialogs and the touch image
// come and go, and rebuilds them on new data.
class ZUF_GUI_EXPORT UTouchPadShadowAction : public UObject
{
public:
    enum : int
    {
        MSG_DIALOG_OPENED = 0x1000052,
        MSG_DIALOG_CLOSED = 0x1000053,
        MSG_TOUCH_IMAGE_OPENED = 0x10000A0,
        MSG_TOUCH_IMAGE_EXITED = 0x10000A1,
        MSG_IMAGE_MODE = 0x10000D4,
        MSG_NEW_SHADOW_DATA = 0x10000EC,
        // The widgets of the application panel: their size, the row they
        // stand in, where the first starts and the gap between two.
        AppWidgetWidth = 144,
        AppWidgetHeight = 86,
        AppWidgetY = 18,
        AppWidgetStartX = 126,
        AppWidgetGap = 22,
    };

    // In the second screen's shadow layer.
    UTouchPadShadowAction();
    ~UTouchPadShadowAction() override;
    UTouchPadShadowAction(const UTouchPadShadowAction&) = delete;
    UTouchPadShadowAction& operator=(const UTouchPadShadowAction&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowAction"; }
    void HandleSubscribedMessage(UMessage* msg) override;

    virtual void ShowLeftPanel();
    virtual void HideLeftPanel();

    // Deletes the application and menu panels and the data; the soft-key
    // panel keeps its keys until the next build or the action's end.
    void Clear();
    // Takes the data over (the previous one is deleted).
    void SetData(UCascadingShadowData* data);
    // Builds the panels from the data.
    void Build();

    UCascadingShadowData* GetData() const { return m_pData; }
    UTouchPadShadowBottomPanel* GetBottomPanel() const { return m_pBottomPanel; }
    UTouchPadShadowPanel* GetLeftPanel() const { return m_pLeftPanel; }
    UTouchPadShadowAppPanel* GetAppPanel() const { return m_pAppPanel; }

private:
    void BuildAppPanel();
    // The title's current entry is left out of the menu panel.
    void RemoveTitleCurrentEntry();
    void BuildLeftPanel();
    void FillBottomPanel();
    // The soft-key panel held, while it still exists.
    UTouchPadShadowBottomPanel* LiveBottomPanel() const;

    UCascadingShadowData* m_pData = nullptr;
    UTouchPadShadowBottomPanel* m_pBottomPanel = nullptr;
    UTouchPadShadowPanel* m_pLeftPanel = nullptr;
    UTouchPadShadowAppPanel* m_pAppPanel = nullptr;
};
