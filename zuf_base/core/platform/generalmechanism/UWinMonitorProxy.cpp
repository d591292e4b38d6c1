#include "UWinMonitorProxy.h"

#include "RudevUrudev.h"
#include "UDesktopSession.h"
#include "UException.h"
#include "UExecutableFile.h"
#include "UPrivateProfile.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string.h>

namespace
{
const char kLogger[] = "zuvavir.peripheral";
constexpr size_t kValueSize = 255;
// The item sections are "item_" and one character from '0' up.
constexpr int kMaxItems = 10;
constexpr unsigned kMonitorMessage = 1285;  // monitoring started or stopped
constexpr unsigned kBroughtFrontMessage = 1224; // the main window was brought forward
constexpr size_t kMaskTitleLength = 127;
constexpr size_t kActiveTitleLength = 253;

std::mutex g_InstanceLock;
UWinMonitorProxy* g_Instance = nullptr;

UDesktopSession::WindowId MainWindow()
{
    return static_cast<UDesktopSession::WindowId>(reinterpret_cast<std::uintptr_t>(RudevUrudev::GetMainWindowHWND()));
}
} // namespace

std::string UWinMonitorProxy::s_LastLoggedTitle;
std::string UWinMonitorProxy::s_CurrentTitle;

UWinMonitorProxy::UWinMonitorProxy() = default;

UWinMonitorProxy* UWinMonitorProxy::Instance()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    if (g_Instance == nullptr)
    {
        g_Instance = new UWinMonitorProxy;
        char bPath[kValueSize] = {};
        g_Instance->GetFilePath(bPath);
        ZUF_ASSERT(strlen(bPath));
        std::memcpy(g_Instance->m_FilePath, bPath, sizeof(bPath));
        g_Instance->GetMaskInfo();
    }
    return g_Instance;
}

void UWinMonitorProxy::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete g_Instance;
    g_Instance = nullptr;
    s_LastLoggedTitle.clear();
    s_CurrentTitle.clear();
}

void UWinMonitorProxy::GetFilePath(char* out)
{
    if (out == nullptr)
        return;
    const std::string iniFile = UExecutableFile::PathOf("envconfig.ini");
    char value[kValueSize] = {};
    UPrivateProfile::GetString(iniFile.c_str(), "CONFIG", "SYSTEMEXPROGRAM_FILE", "", value, sizeof(value));
    if (value[0] != '\0')
        UException::ExpandMacros(iniFile.c_str(), value, out, kValueSize);
}

void UWinMonitorProxy::GetMaskInfo()
{
    char value[kValueSize] = {};
    if (!GetValue("TitleInfo", "count", value))
        return;
    int count = std::atoi(value);
    ZUF_ASSERT_MSG(count >= 0 && count <= kMaxItems, "the allowed windows are item_0 to item_9");
    count = count < 0 ? 0 : (count > kMaxItems ? kMaxItems : count);
    if (!m_bItemsMade)
    {
        m_Items.assign(static_cast<size_t>(count), MaskItem{});
        m_bItemsMade = true;
    }
    // The entries were made for the first count read; a larger count later
    // reads only as many.
    if (static_cast<size_t>(count) > m_Items.size())
        count = static_cast<int>(m_Items.size());
    for (int i = 0; i < count; ++i)
    {
        char section[] = "item_0";
        section[5] = static_cast<char>('0' + i);
        MaskItem& item = m_Items[static_cast<size_t>(i)];
        item.name[0] = '\0';
        item.enable[0] = '\0';
        GetValue(section, "name", item.name);
        GetValue(section, "enable", item.enable);
    }
    m_nCount = count;
}

bool UWinMonitorProxy::GetValue(const char* section, const char* key, char* out)
{
    if (out == nullptr)
        return false;
    UPrivateProfile::GetString(m_FilePath, section, key, "", out, kValueSize);
    return out[0] != '\0';
}

bool UWinMonitorProxy::SetValue(const char* section, const char* key, char* value)
{
    return UPrivateProfile::WriteString(m_FilePath, section, key, value) && value[0] != '\0';
}

bool UWinMonitorProxy::IsStarted()
{
    char value[kValueSize] = {};
    GetValue("TitleInfo", "enable", value);
    return UPrivateProfile::IsSwitchOn(value);
}

void UWinMonitorProxy::PostToMainWindow(unsigned message, unsigned wParam, unsigned lParam)
{
    const UDesktopSession::WindowId main = MainWindow();
    if (main == 0)
        return;
    if (std::unique_ptr<UDesktopSession> desktop = UDesktopSession::Open())
        desktop->PostMessage(main, message, wParam, lParam);
}

void UWinMonitorProxy::Start(bool notify)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (notify)
        PostToMainWindow(kMonitorMessage, 0, 1);
    if (IsStarted())
    {
        m_bMonitoring = true;
        USysLog::Instance()->Info(kLogger, UStrLogItem("UWinMonitorProxy::Start Monitor windows"));
    }
    USysLog::Instance()->Info(kLogger, UStrLogItem("UWinMonitorProxy::Monitor windows status:%d", m_bMonitoring ? 1 : 0));
}

void UWinMonitorProxy::Stop(bool notify)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (notify)
        PostToMainWindow(kMonitorMessage, 1, 1);
    m_bMonitoring = false;
    USysLog::Instance()->Info(kLogger, UStrLogItem("UWinMonitorProxy::Stop Monitor windows"));
}

bool UWinMonitorProxy::TitleMask()
{
    std::unique_ptr<UDesktopSession> desktop = UDesktopSession::Open();
    return desktop && TitleMask(*desktop);
}

bool UWinMonitorProxy::TitleMask(UDesktopSession& desktop)
{
    std::vector<UDesktopSession::WindowId> windows;
    if (!desktop.TopLevelWindows(windows))
        return false;
    for (UDesktopSession::WindowId window : windows)
    {
        if (!desktop.IsVisible(window))
            continue;
        std::string title;
        // A window that does not answer ends the walk.
        if (!desktop.GetTitle(window, title))
            return false;
        title.resize(std::min(title.size(), kMaskTitleLength));
        for (int i = 0; i < m_nCount; ++i)
        {
            const MaskItem& item = m_Items[static_cast<size_t>(i)];
            if (UPrivateProfile::IsSwitchOn(item.enable) && std::strstr(title.c_str(), item.name) != nullptr)
                return true;
        }
    }
    return false;
}

bool UWinMonitorProxy::SetWinState()
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_bMonitoring)
        return false;
    std::unique_ptr<UDesktopSession> desktop = UDesktopSession::Open();
    if (!desktop || TitleMask(*desktop))
        return false;

    const UDesktopSession::WindowId active = desktop->ActiveWindow();
    std::string title;
    if (active == 0 || !desktop->GetTitle(active, title))
        return false;
    title.resize(std::min(title.size(), kActiveTitleLength));

    s_CurrentTitle = title;
    const UDesktopSession::WindowId main = MainWindow();
    if (active != main)
    {
        if (s_LastLoggedTitle.empty() || s_LastLoggedTitle != s_CurrentTitle)
        {
            int left = 0, top = 0, right = 0, bottom = 0;
            desktop->GetRect(active, left, top, right, bottom);
            USysLog::Instance()->Info(kLogger,
                                      UStrLogItem("Record the extenal program %s,left:%d, top:%d,right:%d,bottom:%d",
                                                  s_CurrentTitle.c_str(), left, top, right, bottom));
        }
        s_LastLoggedTitle = s_CurrentTitle;
    }

    if (main == 0 || !desktop->Exists(main))
        return false;
    // Showing and raising it puts the main window above the others; the
    // window manager (or the focus) makes it the active one.
    desktop->ShowOnTop(main);
    desktop->Activate(main);
    desktop->PostMessage(main, kBroughtFrontMessage, 0, 1);
    desktop->SetFocus(main);
    return true;
}
