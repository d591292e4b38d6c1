#pragma once

// Helpers of the framework-screen tests: a notifier that counts the display
// notifies and notes what the screen looked like at each, and a scope that
// gives a test a framework screen of its own size.

#include "RudevUrudev.h"
#include "UObject.h"
#include "UScreen.h"
#include "UZuvavirOutputNotifyBase.h"
#include "ZufScreenTestApp.h"

#include <cstdint>
#include <vector>

namespace zufscreen_test
{
constexpr int kAppId = 0x1000001;
constexpr int kScreenId = 0x1001001;

// Counts display notifies and notes, at each, whether the layers existed
// and the screen was shown.
class NotingNotifier : public UZuvavirOutputNotifyBase
{
public:
    struct Seen
    {
        bool layers;
        bool shown;
    };

    NotingNotifier() : m_pOld(RudevUrudev::GetUpdateNotifier()) { RudevUrudev::SetUpdateNotifier(this); }
    ~NotingNotifier() override { RudevUrudev::SetUpdateNotifier(m_pOld); }

    void Notify() override
    {
        auto* screen = dynamic_cast<UScreen*>(RudevUrudev::GetScreen());
        seen.push_back({screen != nullptr && screen->GetAppLayer() != nullptr,
                        screen != nullptr && screen->IsVisible()});
    }

    std::vector<Seen> seen;

private:
    UZuvavirOutputNotifyBase* m_pOld;
};

// A synchronous message to the framework from a sender of the test's own.
inline long long Send(int dest, int message, long long lParam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(dest, message, 0, lParam);
}

// The framework screen of the application object, made at this size.
inline UScreen* ScreenOfSize(int width, int height)
{
    ZufScreenTestApp::Application()->CreateScreen(width, height);
    return ZufScreenTestApp::Application()->GetScreen();
}

// No framework screen: what every test that wants a fresh start asks for.
inline void NoScreen()
{
    Send(kAppId, UMsgManager::MSG_DELETE_SCREENS, 0);
}
} // namespace zufscreen_test
