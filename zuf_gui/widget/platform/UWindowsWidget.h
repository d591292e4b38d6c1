#pragma once

#include "UDetectMousePosInterruptAssist.h"
#include "UPlatformWidget.h"
#include "UPoint.h"
#include "URepaintSystemInterruptAssist.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDIB;

// Hosts a native child window of the main window in the area of a
// framework widget. While framework widgets overlap it the native window is
// hidden and its last picture painted in its place; when it is fully exposed
// again the window returns. The mouse is handed to the native window on
// entry and taken back once the system cursor leaves the area.
//
// The window system is reached through the installed UNativeWindowBackend;
// without one the host acts on no window.
class ZUF_GUI_EXPORT UWindowsWidget : public UPlatformWidget
{
public:
    static constexpr const char* WINDOW_CLASS_NAME = "ZUF_WINDOWS_WIDGET";
    static constexpr const char* WINDOW_TITLE = "ZUF_WINDOWS_TITLE";
    // The native destruction event, the last a window reports.
    static constexpr unsigned WM_NCDESTROY_EVENT = 0x82;
    // To the main window: lParam 0 when the native window takes the mouse,
    // 1 when the framework takes it back.
    static constexpr unsigned MSG_MOUSE_HANDOVER = 1224;
    // How often the system cursor is looked at while the window has it.
    static constexpr unsigned MOUSE_DETECT_PERIOD_US = 200000;

    UWindowsWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UWindowsWidget() override;
    UWindowsWidget(const UWindowsWidget&) = delete;
    UWindowsWidget& operator=(const UWindowsWidget&) = delete;

    void* WinId() override { return m_hWnd; }
    // True when the event was handled (the window procedure then gives 0).
    virtual bool OnWndProc(void* window, unsigned message, uint64_t wParam, int64_t lParam);
    virtual void OnWindowsMouseIn();
    virtual void OnWindowsMouseOut();

    // Always schedules the repaint, even without a change.
    void SetVisible(bool visible) override;
    void Show() override;
    void Hide() override;
    // The native window's picture while covered, else the plain widget.
    void Paint(UPainter* painter) override;
    void SetExposedRegion(const URegion& region) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;

    void OnRepaintSystemInterrupt();
    void OnDetectMousePosInterrupt();

    static long long WndProc(void* window, unsigned message, uint64_t wParam, int64_t lParam);

    bool IsMouseInWindows() const { return m_bMouseInWindows; }
    bool IsSnapshotStale() const { return m_bSnapshotStale; }
    bool IsCovered() const { return m_bCovered; }
    const UDIB* GetSnapshot() const { return m_pSnapshot; }
    URepaintSystemInterruptAssist<UWindowsWidget>* GetRepaintInterrupt() const { return m_pRepaintInterrupt; }
    UDetectMousePosInterruptAssist<UWindowsWidget>* GetDetectInterrupt() const { return m_pDetectInterrupt; }

    // The process's windows by handle, and the window classes registered.
    static const std::map<void*, UWindowsWidget*>& HandleClassMap() { return s_handleClassMap; }
    static const std::vector<std::string>& RegisteredWindowClassNames() { return s_registeredWindowClassNames; }

private:
    std::string RegisterWindowsClass(const std::string& name);
    void* CreateWindowsWindow(int x, int y, int width, int height);
    void TakeSnapshot();
    UPoint GetTopLevelWindowPos();
    void OnCoveredStateChangeBefore(bool covered);
    void ShowNativeWindow(bool show);
    void RefreshDisplayDevice();

    bool m_bMouseInWindows;
    bool m_bSnapshotStale;
    bool m_bCovered;
    void* m_hWnd;
    UDIB* m_pSnapshot;
    URepaintSystemInterruptAssist<UWindowsWidget>* m_pRepaintInterrupt;
    UDetectMousePosInterruptAssist<UWindowsWidget>* m_pDetectInterrupt;

    static std::map<void*, UWindowsWidget*> s_handleClassMap;
    static std::vector<std::string> s_registeredWindowClassNames;
};
