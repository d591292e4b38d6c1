#pragma once

// The differential repaint oracle of the screen tests: a screen repainted
// lazily is compared with a second screen of the same tree that paints
// everything again.

#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "UAbstractScreen.h"
#include "UMessage.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UScreen.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// One pass of the loop's refresh publication (lParam 0: the idle round that
// paints what is dirty; 1: the pass after a delivered message).
inline long long OracleRefresh(UAbstractScreen& screen, long long lParam)
{
    UMessage msg{};
    msg.Message = UAbstractScreen::PUB_REFRESH;
    msg.LParam = lParam;
    screen.HandleSubscribedMessage(&msg);
    return msg.Result;
}

inline std::vector<uint32_t> OraclePixels(UAbstractScreen& screen)
{
    const unsigned int* p = screen.GetDevice()->GetBuffer();
    return std::vector<uint32_t>(p, p + static_cast<size_t>(screen.GetWidth()) * screen.GetHeight());
}

// "<n> differ: " and the first differing pixels, for a failure message.
inline std::string OracleDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    std::string out;
    int total = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i] && total++ < 12)
        {
            char line[80];
            std::snprintf(line, sizeof line, "(%zu,%zu) %08x vs %08x; ", i % width, i / width, a[i], b[i]);
            out += line;
        }
    return std::to_string(total) + " differ: " + out;
}

// A screen under a host object that is not drawn, as the real screens hang
// under the message manager, so that painting walks take in the screen.
class OracleViewScreen : public UScreen
{
public:
    OracleViewScreen(UObject* host, int id, int deviceNumber, int width, int height)
        : UScreen(host, id, 0, 0, static_cast<short>(width), static_cast<short>(height), deviceNumber)
    {
    }
    void CaptureMouse() override {}
    void CaptureFocus() override {}
};

// Two screens of W x H with their GUI layers, each with the tree Build
// makes on it. The lazy screen is made first; the forced one, made last, is
// the main screen while the second tree's layers are made.
template <int W, int H, typename Tree> class ScreenOracleTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        m_pForced.reset();
        m_pLazy.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        MainTaskTest::TearDown();
    }

    virtual Tree Build(UAbstractScreen& screen) = 0;

    void MakeScreens()
    {
        m_HostLazy.Install();
        m_pLazy = std::make_unique<OracleViewScreen>(&m_Host, Id_Screen, 0, W, H);
        m_pLazy->CreateGUILayers();
        m_pLazy->Show();
        m_LazyTree = Build(*m_pLazy);
        m_HostForced.Install();
        m_pForced = std::make_unique<OracleViewScreen>(&m_Host, Id_SecondScreen, 1, W, H);
        m_pForced->CreateGUILayers();
        m_pForced->Show();
        m_ForcedTree = Build(*m_pForced);
    }
    // The lazy screen's loop passes, then the forced full repaint.
    std::string RepaintBoth()
    {
        OracleRefresh(*m_pLazy, 0);
        OracleRefresh(*m_pLazy, 1);
        m_pForced->ForcibleRepaintSystem();
        return OracleDiff(OraclePixels(*m_pLazy), OraclePixels(*m_pForced), W);
    }

    ScopedClipRectPool m_Pool{65536};
    UObject m_Host{nullptr, 0};
    ScopedHostDisplay m_HostLazy{W, H};
    ScopedHostDisplay m_HostForced{W, H};
    std::unique_ptr<OracleViewScreen> m_pLazy;
    std::unique_ptr<OracleViewScreen> m_pForced;
    Tree m_LazyTree;
    Tree m_ForcedTree;
};
