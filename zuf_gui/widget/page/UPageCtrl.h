#pragma once

#include "UPageLayout.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCtrlAbstractFactory;

// A container of pages with a row or column of tabs. What the skin reads
// of it: whether the strip behind the tabs shows, the orientation, the
// multi-tab style, the strip's picture and the tab width.
class ZUF_GUI_EXPORT UPageCtrl : public UWidget
{
public:
    UPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr, OrientationMode mode = Orientation_North,
              bool addButton = false);
    ~UPageCtrl() override;

    int GetType() const override { return 42; }

    // True stores "always", false "never".
    void SetShowTabBackgroud(bool show);
    // Always, never, or (the setting 0) only with tabs in a row above.
    bool IsShowTabBackgroud() const;
    // For derived controls: 0 shows the strip only above, 1 always, 2 never.
    void SetShowTabBackgroudMode(int32_t mode) { m_nShowTabBackgroud = mode; }
    OrientationMode GetOrientationMode() const { return m_OrientationMode; }
    void SetOrientationMode(OrientationMode mode) { m_OrientationMode = mode; }
    // Style 1 (cascade) also spaces the tabs by 4.
    void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style);
    UMultiTabDisplayStyle GetMultiTabDisplayStyle() const { return m_MultiTabDisplayStyle; }
    // Null clears.
    void SetBackgroudPic(const char* name);
    const char* GetBackgroudPic() const;
    // -1 leaves each tab its own width.
    void SetTabWidth(int width) { m_nTabWidth = width; }
    int GetTabWidth() const { return m_nTabWidth; }
    int GetTabDistance() const { return m_nTabDistance; }
    void SetTabDistance(int distance) { m_nTabDistance = distance; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pCtrlFactory; }
    bool GetAddButton() const { return m_bAddButton; }
    // Answered to tabs asking whether they are full-screen tabs.
    void SetFullScreenTab(bool fullScreen) { m_bFullScreenTab = fullScreen; }
    bool GetFullScreenTab() const { return m_bFullScreenTab; }
    // Answers the tabs' full-screen question.
    void HandleChildRequest(UChildMessage* request) override;

private:
    UCtrlAbstractFactory* m_pCtrlFactory;
    OrientationMode m_OrientationMode;
    UMultiTabDisplayStyle m_MultiTabDisplayStyle;
    bool m_bLayoutAllTabs;
    bool m_bFullScreenTab;
    bool m_bAddButton;
    int32_t m_nTabWidth;
    int32_t m_nTabDistance;
    int32_t m_nShowTabBackgroud;
    char* m_pBackgroudPic;
};
