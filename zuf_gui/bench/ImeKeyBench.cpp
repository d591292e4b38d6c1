// Czech typing through the input-method manager: 100,000 key strokes
// (letters, digits and dead-key pairs such as "=" then "a") go through the
// manager and the European engine into a recording focus manager. The peer
// is libxkbcommon mapping the same strokes with the "cz" keymap and the
// Czech compose table (dead keys composed there). "ratio" is the peer's
// time over ours; "goal" is the least ratio wanted.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UImeManager.h"
#include "UMessage.h"
#include "UObject.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kStrokes = 100000;
constexpr double kGoal = 1.0;
constexpr int kCzech = 9;

// A key as typed on the keyboard: the US key's character and Shift.
struct Stroke
{
    char key;
    bool shift;
};

// Letters and digits, with one stroke in four a dead key ("=" acute,
// "+" caron) followed by a vowel or consonant.
std::vector<Stroke> MakeStrokes()
{
    std::mt19937 rng(9);
    const std::string plain = "abcdefghijklmnopqrstuvwxyz1234567890";
    const std::string acute = "aeiouy";
    const std::string caron = "cdenrstz";
    std::vector<Stroke> strokes;
    while (static_cast<int>(strokes.size()) < kStrokes)
    {
        if (rng() % 4 == 0)
        {
            const bool isCaron = rng() % 2 == 0;
            strokes.push_back({'=', isCaron});
            const std::string& next = isCaron ? caron : acute;
            strokes.push_back({next[rng() % next.size()], false});
        }
        else
        {
            strokes.push_back({plain[rng() % plain.size()], rng() % 8 == 0});
        }
    }
    strokes.resize(kStrokes);
    return strokes;
}

// The evdev key code (plus 8, as XKB counts) of a US key.
uint32_t XkbKeycode(char key)
{
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};
    static const int starts[] = {2, 16, 30, 44};
    for (int r = 0; r < 4; ++r)
    {
        const std::string row = rows[r];
        const size_t at = row.find(key);
        if (at != std::string::npos)
            return static_cast<uint32_t>(starts[r] + static_cast<int>(at) + 8);
    }
    return 57 + 8; // space
}

// The focus manager: counts what reaches the control.
class CountingFocus : public UObject
{
public:
    CountingFocus() : UObject(nullptr, UAbstractImeManager::Id_FocusManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UAbstractImeManager::MSG_COMMIT_TEXT)
            ++texts;
        else
            ++keys;
        msg->Result = 1;
    }
    long long texts = 0;
    long long keys = 0;
};

// Answers the Caps Lock question: off.
class KeyState : public UObject
{
public:
    KeyState() : UObject(nullptr, 0x1000004) {}
    void HandleSyncMessage(UMessage* msg) override { msg->Result = 0; }
};

void BM_CzechStrokesThroughTheManager(benchmark::State& state)
{
    StartBenchProgram<QGuiApplication>("ImeKeyBench");
    const std::vector<Stroke> strokes = MakeStrokes();
    CountingFocus focus;
    KeyState keyState;
    UObject host(nullptr, 0);
    UImeManager manager(nullptr);
    manager.ShowImeToolButton(false);
    host.SendSyncMessage(UAbstractImeManager::Id_ImeManager, UAbstractImeManager::MSG_OPEN_IME, 0, kCzech);
    // The physical keys as the manager's key messages carry them: the
    // character of the US key (Shift gives "+" on the "=" key).
    std::vector<long long> messages;
    for (const Stroke& s : strokes)
    {
        char key = s.key;
        if (s.shift)
            key = key == '=' ? '+' : (key >= 'a' && key <= 'z' ? static_cast<char>(key - 32) : key);
        messages.push_back(static_cast<long long>(static_cast<uint64_t>(s.shift ? 1 : 0) << 32 |
                                                  static_cast<unsigned char>(key)));
    }

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "cz", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* xstate = xkb_state_new(keymap);
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, "cs_CZ.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
    xkb_compose_state* compose = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
    std::vector<uint32_t> codes;
    for (const Stroke& s : strokes)
        codes.push_back(XkbKeycode(s.key));
    constexpr uint32_t kShift = 50 + 8;

    double oursUs = 0;
    double xkbUs = 0;
    long long xkbTexts = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (long long lParam : messages)
                benchmark::DoNotOptimize(
                    host.SendSyncMessage(UAbstractImeManager::Id_ImeManager, UAbstractImeManager::MSG_KEY, 0, lParam));
        });
        xkbUs += TimeUs([&] {
            char text[16];
            for (size_t i = 0; i < codes.size(); ++i)
            {
                if (strokes[i].shift)
                    xkb_state_update_key(xstate, kShift, XKB_KEY_DOWN);
                const xkb_keysym_t sym = xkb_state_key_get_one_sym(xstate, codes[i]);
                xkb_compose_state_feed(compose, sym);
                const xkb_compose_status status = xkb_compose_state_get_status(compose);
                if (status == XKB_COMPOSE_COMPOSED)
                {
                    xkb_compose_state_get_utf8(compose, text, sizeof text);
                    xkb_compose_state_reset(compose);
                    ++xkbTexts;
                }
                else if (status == XKB_COMPOSE_NOTHING || status == XKB_COMPOSE_CANCELLED)
                {
                    xkb_state_key_get_utf8(xstate, codes[i], text, sizeof text);
                    if (status == XKB_COMPOSE_CANCELLED)
                        xkb_compose_state_reset(compose);
                    ++xkbTexts;
                }
                benchmark::DoNotOptimize(text[0]);
                if (strokes[i].shift)
                    xkb_state_update_key(xstate, kShift, XKB_KEY_UP);
            }
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["xkb_us"] = xkbUs / n;
    state.counters["ratio"] = xkbUs / oursUs;
    state.counters["goal"] = kGoal;
    state.counters["ours_texts"] = double(focus.texts) / n;
    state.counters["xkb_texts"] = double(xkbTexts) / n;
    state.SetItemsProcessed(int64_t(state.iterations()) * kStrokes);
    xkb_compose_state_unref(compose);
    xkb_compose_table_unref(table);
    xkb_state_unref(xstate);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
}
BENCHMARK(BM_CzechStrokesThroughTheManager)->Unit(benchmark::kMillisecond);
} // namespace
