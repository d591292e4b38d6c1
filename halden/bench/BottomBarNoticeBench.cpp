// A change notice (low byte 25) of the parameter owner reaching a bar of 8
// image bottom buttons: each formats the value, asks the owner to fill its
// progress record and for the percentage, hands both to its progress unit,
// starts its highlight and asks for a repaint. The peer is the same notice
// reaching 8 plain parameter buttons, which only format the value and ask
// for a repaint. Both bars end with the same texts. "ratio" is the peer's
// time over ours; "goal" is the least ratio wanted: the console's encoders
// send such changes at their full rate.

#include "FakeParamOwner.h"
#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedMenuFuncLibrary.h"
#include "ScreenTestSupport.h"
#include "ValueShowingPage.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "UParamTouchPadButton.h"
#include "UWidget.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kButtons = 8;
constexpr short kButtonW = 200, kButtonH = 100;
constexpr double kNoticeGoal = 0.5;
constexpr int kOursOwner = 0x1001450, kPeerOwner = 0x1001451;
constexpr int kOursIn = 0x2601, kOursOut = 0x2602, kPeerIn = 0x2611, kPeerOut = 0x2612;
constexpr int kOursFirstFunc = 301, kPeerFirstFunc = 401;

template <class Button> int64_t SumOfTexts(const std::vector<Button*>& buttons)
{
    int64_t sum = 0;
    for (Button* button : buttons)
    {
        const char* text = button->GetParamStr();
        sum += text != nullptr ? std::atoll(text + 1) : -1;
    }
    return sum;
}

void BM_BottomBarNotice(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pools(65536);
    {
        ScopedMenuFuncLibrary functions;
        functions.UseStaticTable();
        MenuTestParamToStr format("v");
        FakeParamOwner oursOwner(kOursOwner, kOursIn, kOursOut);
        FakeParamOwner peerOwner(kPeerOwner, kPeerIn, kPeerOut);
        oursOwner.m_Total = 100;
        oursOwner.m_Current = 0;

        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(kButtons * kButtonW, 2 * kButtonH, &host);
        screen->CreateGUILayers();
        screen->Show();
        auto* page = new ValueShowingPage(screen->GetAppLayer(), 0, 0, 0, kButtons * kButtonW, 2 * kButtonH);
        page->Show();
        std::vector<UGeneralImgIndicatorTouchPadBottomButton*> ours;
        std::vector<UParamTouchPadButton*> peer;
        for (int i = 0; i < kButtons; ++i)
        {
            functions.AddOwned(kOursFirstFunc + i, ScopedMenuFuncLibrary::ParamFunc, "Gain", kOursOwner, kOursIn,
                               kOursOut);
            functions.AddOwned(kPeerFirstFunc + i, ScopedMenuFuncLibrary::ParamFunc, "Gain", kPeerOwner, kPeerIn,
                               kPeerOut);
            auto* button = new UGeneralImgIndicatorTouchPadBottomButton(page, 0, i * kButtonW, 0, kButtonW, kButtonH);
            button->SetFuncId(kOursFirstFunc + i);
            button->SetParamToStr(&format);
            button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
            button->Show();
            button->InitParam();
            ours.push_back(button);
            auto* plain = new UParamTouchPadButton(page, 0, i * kButtonW, kButtonH, kButtonW, kButtonH);
            plain->SetFuncId(kPeerFirstFunc + i);
            plain->SetParamToStr(&format);
            plain->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
            plain->Show();
            plain->InitParam();
            peer.push_back(plain);
        }

        long long value = 0;
        paired_bench::Compare(
            state, "bottom_bar",
            [&] {
                // The owner notes every query; kept short, so that its notes
                // do not grow the heap inside the timed part.
                oursOwner.m_Queries.clear();
                oursOwner.m_Current = static_cast<int>((value + 1) % 100);
                oursOwner.m_Percentage = static_cast<int>((value + 1) % 100);
                oursOwner.PublishValue(value + 1);
                return SumOfTexts(ours);
            },
            "param_buttons",
            [&] {
                peerOwner.PublishValue(value + 1);
                ++value;
                return SumOfTexts(peer);
            },
            kNoticeGoal);
        delete screen;
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_BottomBarNotice)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
