#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"

#include <cstdint>
#include <map>

class UCmdTouchPadButton;
class UCtrlAbstractFactory;
class ULabel;
class UMeasToolBtnWidget;
class UMeasTouchRstWinCustomPage;
class UPageCtrl;
class UTouchDelMeasResultsButton;
class UTouchMeasEditRulerOnOffButton;
class UTouchMeasItemPackageSpec;
class UTouchMeasResultWindowOnOffButton;
class UTouchMeasRstWinCustomButton;
class UTouchMeasShadowSyncButton;

// The measurement page of the touch panel: a title, one tab per view type
// of the images on screen (each with its measurement page and a tool strip),
// and a row of soft keys along the bottom edge. The page objects hold the
// measurement buttons; this widget owns the frame, the tool and soft-key
// buttons and reacts to their presses. Main task only.
class GAUGEWORK_EXPORT UMeasTouchWidget : public UAbstractPage
{
public:
    enum : int
    {
        ID_SYNC = 16388,
        ID_IGNORED_PRESS = 16389,
        ID_RESULT_WINDOW = 16391,
        ID_DELETE = 16392,
        ID_EDIT = 16393,
        ID_SETUP = 16397,
        FUNC_EXPORT = 1002543,
        FUNC_NO_SOFT_KEY = 1001299,
        ID_MEAS_LAYER = 2469,
        ID_MEAS_MANAGER = 2471,
        MSG_EDIT_MODE = 5555,
        MSG_EXIT_SETUP = 16398,
        MSG_RESULT_WINDOW = 5361,
        MSG_STRAIN_SHADOW = 26280,
        MSG_RULER_SHADOW = 26282,
        MSG_GET_RULER_EDIT = 26508,
        MSG_SET_RULER_EDIT = 26509,
        MSG_SETUP_EDIT = 5372,
        MAIL_IGNORED = 0x100341B,
        REQ_TAB_PRESSED = 26610,
        REQ_IGNORED = 0x1003401,
    };
    static constexpr int kTitleX = 46, kTitleY = 5, kTitleW = 280, kTitleH = 45;
    static constexpr int kPageCtrlY = 60;
    static constexpr int kStripX = 46, kStripY = 10, kStripW = 1445, kStripH = 67;
    static constexpr int kSoftKeyRowH = 100;

    // The widget with the id, a child mail queue, transparency to its parent
    // and the subscriptions to the edit-mode and setup-exit messages.
    explicit UMeasTouchWidget(int id);
    ~UMeasTouchWidget() override;
    UMeasTouchWidget(const UMeasTouchWidget&) = delete;
    UMeasTouchWidget& operator=(const UMeasTouchWidget&) = delete;

    // Builds title, tabs, pages, tool strips and soft keys for the package.
    // A null spec or a spec without view types builds nothing.
    void OpenMeasPages(UTouchMeasItemPackageSpec* spec);
    // Rebuilds the soft-key row: position -> host function id.
    void ShowSoftKeys(const std::map<int32_t, int32_t>& keys);

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    // The caption of a view type's tab.
    static const char* ViewTypeCaption(int32_t viewType);

    ULabel* GetTitle() const { return m_pTitle; }
    UPageCtrl* GetPageCtrl() const { return m_pPageCtrl; }
    UMeasToolBtnWidget* GetToolStrip() const { return m_pToolStrip; }
    UWidget* GetSoftKeyRow() const { return m_pSoftKeyRow; }
    int32_t GetSoftKeyWidth() const { return m_nSoftKeyWidth; }
    UTouchMeasShadowSyncButton* GetSyncButton() const { return m_pSyncButton; }
    UTouchMeasRstWinCustomButton* GetSetupButton() const { return m_pSetupButton; }
    UTouchMeasResultWindowOnOffButton* GetResultWindowButton() const { return m_pResultWindowButton; }
    UTouchDelMeasResultsButton* GetDeleteButton() const { return m_pDeleteButton; }
    UTouchMeasEditRulerOnOffButton* GetEditButton() const { return m_pEditButton; }
    UCmdTouchPadButton* GetExportButton() const { return m_pExportButton; }
    UMeasTouchRstWinCustomPage* GetSetupPage() const { return m_pSetupPage; }

private:
    void CreateToolStrip(UWidget* page, UTouchMeasItemPackageSpec* spec);
    void EnableTools(bool enable);
    void OnSyncPressed();
    void OnResultWindowPressed();
    void OnEditPressed();
    void OnSetupPressed();

    UCtrlAbstractFactory* m_pFactory;
    UTouchMeasShadowSyncButton* m_pSyncButton = nullptr;
    UTouchMeasRstWinCustomButton* m_pSetupButton = nullptr;
    UTouchMeasResultWindowOnOffButton* m_pResultWindowButton = nullptr;
    UTouchDelMeasResultsButton* m_pDeleteButton = nullptr;
    UTouchMeasEditRulerOnOffButton* m_pEditButton = nullptr;
    UCmdTouchPadButton* m_pExportButton = nullptr;
    ULabel* m_pTitle = nullptr;
    UPageCtrl* m_pPageCtrl = nullptr;
    UMeasToolBtnWidget* m_pToolStrip = nullptr;
    UWidget* m_pSoftKeyRow = nullptr;
    int32_t m_nSoftKeyWidth = 0;
    UMeasTouchRstWinCustomPage* m_pSetupPage = nullptr;
};
