#include "UWindowsWidget.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UDIB.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UNativeWindowBackend.h"
#include "UPainter.h"
#include "URegion.h"
#include "UStrLogItem.h"
#include "USysLog.h"

namespace
{
constexpr const char* kLogger = "UWindowsWidget";
constexpr int kScreenObject = 0x1001001;

void Warn(const char* text)
{
    USysLog::Instance()->Warn(kLogger, UStrLogItem("%s", text));
}

long long SendToScreen(int message, long long lParam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(kScreenObject, message, 0, lParam);
}
} // namespace

std::map<void*, UWindowsWidget*> UWindowsWidget::s_handleClassMap;
std::vector<std::string> UWindowsWidget::s_registeredWindowClassNames;

UWindowsWidget::UWindowsWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UPlatformWidget(parent, id, x, y, width, height),
      m_bMouseInWindows(false),
      m_bSnapshotStale(false),
      m_bCovered(false),
      m_hWnd(nullptr),
      m_pSnapshot(nullptr),
      m_pRepaintInterrupt(nullptr),
      m_pDetectInterrupt(nullptr)
{
    SetCanBeVisible(true);
    m_pRepaintInterrupt = new URepaintSystemInterruptAssist<UWindowsWidget>(this);
    m_pDetectInterrupt = new UDetectMousePosInterruptAssist<UWindowsWidget>(this);
    RegisterWindowsClass(WINDOW_CLASS_NAME);
    m_hWnd = CreateWindowsWindow(GetPosi()->GetX(), GetPosi()->GetY(), GetWidth(), GetHeight());
    UWindowsWidget::OnWindowsMouseIn();
}

UWindowsWidget::~UWindowsWidget()
{
    delete m_pRepaintInterrupt;
    m_pRepaintInterrupt = nullptr;
    delete m_pDetectInterrupt;
    m_pDetectInterrupt = nullptr;
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    if (m_hWnd != nullptr && backend != nullptr)
        backend->DestroyWindow(m_hWnd);
    // A backend that reported no destruction leaves no entry behind.
    auto it = s_handleClassMap.find(m_hWnd);
    if (it != s_handleClassMap.end() && it->second == this)
        s_handleClassMap.erase(it);
    m_hWnd = nullptr;
}

bool UWindowsWidget::OnWndProc(void*, unsigned, uint64_t, int64_t)
{
    return false;
}

long long UWindowsWidget::WndProc(void* window, unsigned message, uint64_t wParam, int64_t lParam)
{
    UWindowsWidget* widget = nullptr;
    auto it = s_handleClassMap.find(window);
    if (it != s_handleClassMap.end())
    {
        widget = it->second;
        if (message == WM_NCDESTROY_EVENT)
            s_handleClassMap.erase(it);
    }
    if (widget != nullptr && widget->OnWndProc(window, message, wParam, lParam))
        return 0;
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    return backend != nullptr ? backend->DefaultEvent(window, message, wParam, lParam) : 0;
}

std::string UWindowsWidget::RegisterWindowsClass(const std::string& name)
{
    // The backend knows one kind of child window: registering is recording
    // the name, once per process.
    for (const std::string& known : s_registeredWindowClassNames)
    {
        if (known == name)
            return name;
    }
    s_registeredWindowClassNames.push_back(name);
    return name;
}

void* UWindowsWidget::CreateWindowsWindow(int x, int y, int width, int height)
{
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    if (backend == nullptr)
        return nullptr;
    void* window = backend->CreateChildWindow(RudevUrudev::GetMainWindowHWND(), x, y, width, height, &WndProc);
    // A window that was not made is no key: the host then acts on none.
    if (window != nullptr)
        s_handleClassMap.emplace(window, this);
    return window;
}

void UWindowsWidget::ShowNativeWindow(bool show)
{
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    if (m_hWnd != nullptr && backend != nullptr)
        backend->ShowWindow(m_hWnd, show);
}

void UWindowsWidget::RefreshDisplayDevice()
{
    if (UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0))
        device->RefreshDisplay();
}

UPoint UWindowsWidget::GetTopLevelWindowPos()
{
    int x = 0;
    int y = 0;
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    if (backend == nullptr || !backend->GetMainWindowOrigin(x, y))
        return UPoint(0, 0);
    return UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void UWindowsWidget::SetVisible(bool visible)
{
    UGraphObject::SetVisible(visible);
    // Not while the host is being taken down.
    if (m_pRepaintInterrupt != nullptr)
        m_pRepaintInterrupt->Register(0, true);
}

void UWindowsWidget::Show()
{
    UGraphObject::Show();
    RepaintSystem();
    RefreshDisplayDevice();
    ShowNativeWindow(true);
    m_bSnapshotStale = true;
}

void UWindowsWidget::Hide()
{
    UWidget::Hide();
    RepaintSystem();
    RefreshDisplayDevice();
    ShowNativeWindow(false);
}

void UWindowsWidget::Paint(UPainter* painter)
{
    if (m_bCovered && m_pSnapshot != nullptr && m_pSnapshot->Width() > 0 && m_pSnapshot->Height() > 0)
    {
        painter->CopyPicture(0, 0, m_pSnapshot->Width(), m_pSnapshot->Height(),
                             reinterpret_cast<const unsigned int*>(m_pSnapshot->GetConstImageData()), 0);
        return;
    }
    UGraphObject::Paint(painter);
}

void UWindowsWidget::SetExposedRegion(const URegion& region)
{
    const URegion whole(GetBoundRect());
    const bool covered = !region.Xor(whole).IsEmpty();
    if (covered != m_bCovered)
    {
        OnCoveredStateChangeBefore(covered);
        m_bCovered = covered;
    }
    URectView::SetExposedRegion(region);
}

void UWindowsWidget::OnCoveredStateChangeBefore(bool)
{
    if (m_pRepaintInterrupt != nullptr)
        m_pRepaintInterrupt->Register(0, true);
}

void UWindowsWidget::OnMouseIn(UMessage* msg)
{
    Warn("cef MouseIn");
    UWidget::OnMouseIn(msg);
    OnWindowsMouseIn();
}

void UWindowsWidget::OnMouseOut()
{
    Warn("cef MouseOut");
    UWidget::OnMouseOut();
}

void UWindowsWidget::OnRepaintSystemInterrupt()
{
    if (m_bCovered)
    {
        if (m_bSnapshotStale)
            TakeSnapshot();
        InvalidateRegion(nullptr);
        RepaintSystem();
        RefreshDisplayDevice();
        ShowNativeWindow(false);
        return;
    }
    ShowNativeWindow(true);
    m_bSnapshotStale = true;
    RepaintSystem();
    RefreshDisplayDevice();
}

void UWindowsWidget::TakeSnapshot()
{
    const int width = GetWidth();
    const int height = GetHeight();
    const UPoint origin = GetTopLevelWindowPos();
    std::vector<uint32_t> pixels;
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    const bool taken = backend != nullptr && width > 0 && height > 0 &&
                       backend->TakeScreenPicture(origin.GetX() + GetPosi()->GetX(), origin.GetY() + GetPosi()->GetY(),
                                                  width, height, pixels) &&
                       pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    // A picture that was not taken is not shown: the widget then paints
    // as itself rather than whatever a failed copy left.
    if (taken)
        m_pSnapshot = new UDIB(height, width, 32, reinterpret_cast<const unsigned char*>(pixels.data()));
    m_bSnapshotStale = false;
}

void UWindowsWidget::OnWindowsMouseIn()
{
    Warn("windows MouseIn");
    if (UAbstractScreen* screen = RudevUrudev::GetScreen())
        screen->HideCursor();
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    if (backend != nullptr)
        backend->SendMainWindowMessage(MSG_MOUSE_HANDOVER, 0, 0);
    UPoint cursor(0, 0);
    SendToScreen(UAbstractScreen::MSG_GET_CURSOR_POSI, reinterpret_cast<long long>(&cursor));
    const UPoint origin = GetTopLevelWindowPos();
    if (backend != nullptr)
        backend->SetCursorPos(static_cast<int16_t>(origin.GetX() + cursor.GetX()),
                              static_cast<int16_t>(origin.GetY() + cursor.GetY()));
    if (m_pDetectInterrupt != nullptr)
        m_pDetectInterrupt->Register(MOUSE_DETECT_PERIOD_US, false);
    m_bMouseInWindows = true;
}

void UWindowsWidget::OnDetectMousePosInterrupt()
{
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    int cx = 0;
    int cy = 0;
    if (backend == nullptr || !backend->GetCursorPos(cx, cy))
        return;
    const UPoint origin = GetTopLevelWindowPos();
    const int left = origin.GetX() + GetPosi()->GetX();
    const int top = origin.GetY() + GetPosi()->GetY();
    const bool inside = left <= cx && cx <= left + GetWidth() && top <= cy && cy <= top + GetHeight();
    if (!inside)
        OnWindowsMouseOut();
}

void UWindowsWidget::OnWindowsMouseOut()
{
    Warn("windows MouseOut");
    if (m_pDetectInterrupt != nullptr)
        m_pDetectInterrupt->Unregister();
    OnMouseOut();
    UNativeWindowBackend* backend = UNativeWindowBackend::Installed();
    int cx = 0;
    int cy = 0;
    if (backend != nullptr)
        backend->GetCursorPos(cx, cy);
    if (UAbstractScreen* screen = RudevUrudev::GetScreen())
        screen->ShowCursor();
    if (backend != nullptr)
        backend->SendMainWindowMessage(MSG_MOUSE_HANDOVER, 0, 1);
    const UPoint origin = GetTopLevelWindowPos();
    const long long packed = ((cx - origin.GetX()) & 0xFFFF) | (static_cast<long long>((cy - origin.GetY()) & 0xFFFF) << 16);
    SendToScreen(UAbstractScreen::MSG_SET_CURSOR_POSI, packed);
    m_bMouseInWindows = false;
}
