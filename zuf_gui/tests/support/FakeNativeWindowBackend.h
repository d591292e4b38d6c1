#pragma once

// A window system in memory for the native window host: child windows are
// numbered records, the screen is a picture the test paints, the system
// cursor a settable point. Installed for its scope; it notes every call.

#include "UNativeWindowBackend.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeNativeWindowBackend : public UNativeWindowBackend
{
public:
    struct Window
    {
        int x, y, width, height;
        bool shown;
        EventHook hook;
    };

    FakeNativeWindowBackend() : m_pBefore(Install(this)) {}
    ~FakeNativeWindowBackend() override { Install(m_pBefore); }
    FakeNativeWindowBackend(const FakeNativeWindowBackend&) = delete;
    FakeNativeWindowBackend& operator=(const FakeNativeWindowBackend&) = delete;

    void* CreateChildWindow(void* mainWindow, int x, int y, int width, int height, EventHook hook) override
    {
        m_Calls.push_back("create");
        m_pCreatedUnder = mainWindow;
        if (m_bRefuseWindows)
            return nullptr;
        void* handle = reinterpret_cast<void*>(static_cast<intptr_t>(++m_nLastHandle));
        m_Windows[handle] = {x, y, width, height, false, hook};
        return handle;
    }
    void ShowWindow(void* window, bool show) override
    {
        m_Calls.push_back(show ? "show" : "hide");
        auto it = m_Windows.find(window);
        if (it != m_Windows.end())
            it->second.shown = show;
    }
    void DestroyWindow(void* window) override
    {
        m_Calls.push_back("destroy");
        auto it = m_Windows.find(window);
        if (it == m_Windows.end())
            return;
        EventHook hook = it->second.hook;
        m_Windows.erase(it);
        hook(window, 0x82, 0, 0);
    }
    long long DefaultEvent(void* window, unsigned message, uint64_t, int64_t) override
    {
        m_Defaults.emplace_back(window, message);
        return 7;
    }
    bool TakeScreenPicture(int x, int y, int width, int height, std::vector<uint32_t>& pixels) override
    {
        m_Pictures.push_back({x, y, width, height});
        if (m_bRefusePictures)
            return false;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                pixels[static_cast<size_t>(row) * width + col] = ScreenPixel(x + col, y + row);
        return true;
    }
    bool GetCursorPos(int& x, int& y) override
    {
        ++m_nCursorReads;
        x = m_CursorX;
        y = m_CursorY;
        return true;
    }
    void SetCursorPos(int x, int y) override
    {
        m_CursorX = x;
        m_CursorY = y;
        m_CursorMoves.push_back({x, y});
    }
    bool GetMainWindowOrigin(int& x, int& y) override
    {
        x = m_MainX;
        y = m_MainY;
        return true;
    }
    void SendMainWindowMessage(unsigned message, uint64_t wParam, int64_t lParam) override
    {
        m_MainMessages.push_back({static_cast<long long>(message), static_cast<long long>(wParam), lParam});
    }

    // The screen's picture: a pattern that differs at every point.
    static uint32_t ScreenPixel(int x, int y)
    {
        return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
               static_cast<uint32_t>((x * 7 + y * 13) & 0xFF);
    }
    // Sends a native event to a window as the window system would.
    long long Deliver(void* window, unsigned message)
    {
        auto it = m_Windows.find(window);
        return it != m_Windows.end() ? it->second.hook(window, message, 0, 0) : -1;
    }

    std::map<void*, Window> m_Windows;
    std::vector<std::string> m_Calls;
    std::vector<std::pair<void*, unsigned>> m_Defaults;
    std::vector<std::vector<int>> m_Pictures;
    std::vector<std::vector<int>> m_CursorMoves;
    std::vector<std::vector<long long>> m_MainMessages;
    void* m_pCreatedUnder = nullptr;
    bool m_bRefuseWindows = false;
    bool m_bRefusePictures = false;
    int m_nCursorReads = 0;
    int m_CursorX = 0;
    int m_CursorY = 0;
    int m_MainX = 0;
    int m_MainY = 0;

private:
    UNativeWindowBackend* m_pBefore;
    intptr_t m_nLastHandle = 0x5000;
};
