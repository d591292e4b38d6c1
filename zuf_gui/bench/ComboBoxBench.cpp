// The combo box's two hot paths. Type-ahead: a label box of 10,000 entries
// takes 2,000 keys, each one prefix search over the entries (the prefix
// grows to four letters, then a pause starts a new one). The peer is
// QComboBox::findText with Qt::MatchStartsWith on the same entries, once
// per key with the same prefix. Opening: a list of 1,000 entries opened and
// closed; the peer is QComboBox::showPopup and hidePopup on the offscreen
// platform. Both sides run in the same program. "ratio" is Qt's time over
// ours; "goal" is the least ratio wanted.

#include "GuiBenchSupport.h"
#include "ScreenTestSupport.h"
#include "UClickNodeT.h"
#include "UComboBox.h"
#include "UCtrlAbstractFactory.h"
#include "UHistoryDataCleaner.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UPopupListviewEx.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kGoal = 1.0;
constexpr int kEntries = 10000;
constexpr int kListEntries = 1000;
constexpr int kKeys = 2000;

class BenchFactory : public UCtrlAbstractFactory
{
public:
    BenchFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UClickNodeT(parent, id, x, y, w, h);
    }
};

// Captions spread over the alphabet: "Kaxo 01234" and the like.
std::vector<std::string> Captions(int count)
{
    std::vector<std::string> out;
    char text[32];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(text, sizeof(text), "%c%c%c%c %05d", 'A' + (i * 7) % 26, 'a' + (i * 11) % 26,
                      'a' + (i * 13) % 26, 'a' + (i / 26) % 26, i);
        out.emplace_back(text);
    }
    return out;
}

// The keys typed: four letters of an existing caption, then a new caption.
std::vector<char> Keys(const std::vector<std::string>& captions)
{
    std::vector<char> keys;
    for (int i = 0; static_cast<int>(keys.size()) < kKeys; ++i)
    {
        const std::string& c = captions[static_cast<size_t>((i * 7919) % captions.size())];
        for (int k = 0; k < 4; ++k)
        {
            keys.push_back(static_cast<char>(k == 0 ? c[0] + ('a' - 'A') : c[static_cast<size_t>(k)]));
        }
    }
    return keys;
}

struct Scene
{
    Scene()
    {
        StartBenchProgram<QApplication>("ComboBoxBench");
        UIntChecker::Reset();
        screen = std::make_unique<TestMainScreen>(1280, 1024);
        screen->CreateGUILayers();
        screen->Show();
    }
    BenchFactory factory;
    std::unique_ptr<TestMainScreen> screen;
};

Scene& TheScene()
{
    static Scene* scene = new Scene;
    return *scene;
}

void BM_TypeAheadInTenThousandEntries(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<std::string> captions = Captions(kEntries);
    const std::vector<char> keys = Keys(captions);
    auto* box = new UComboBox(scene.screen.get(), 1, 10, 10, 200, 28, &scene.factory);
    box->SetFocusActive(true);
    QComboBox qt;
    QStringList items;
    for (const std::string& c : captions)
    {
        box->InsertString(c.c_str(), -1, 0);
        items << QString::fromLatin1(c.c_str());
    }
    qt.addItems(items);

    double oursUs = 0, qtUs = 0;
    long long oursSum = 0, qtSum = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (size_t i = 0; i < keys.size(); ++i)
            {
                if (i % 4 == 0)
                {
                    box->GetHistoryCleaner()->Response();
                }
                UMessage key{};
                key.Message = 0x1000003;
                key.LParam = static_cast<unsigned char>(keys[i]);
                box->ProcessCharMsg(&key);
                oursSum += box->GetCurSel();
            }
        });
        qtUs += TimeUs([&] {
            QString prefix;
            for (size_t i = 0; i < keys.size(); ++i)
            {
                if (i % 4 == 0)
                {
                    prefix.clear();
                }
                prefix += QChar::fromLatin1(keys[i]);
                qtSum += qt.findText(prefix, Qt::MatchStartsWith);
            }
        });
    }
    delete box;
    if (oursSum != qtSum)
    {
        state.SkipWithError("the two boxes found different entries");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}

void BM_OpenAListOfAThousandEntries(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<std::string> captions = Captions(kListEntries);
    auto* box = new UComboBox(scene.screen.get(), 2, 10, 10, 200, 28, &scene.factory);
    QComboBox qt;
    QStringList items;
    for (const std::string& c : captions)
    {
        box->InsertString(c.c_str(), -1, 0);
        items << QString::fromLatin1(c.c_str());
    }
    qt.addItems(items);
    qt.show();

    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            box->OpenList(false);
            box->CloseList(false);
        });
        qtUs += TimeUs([&] {
            qt.showPopup();
            qt.hidePopup();
        });
    }
    box->OpenList(false);
    const bool opened = box->IsListOpen() && box->GetList()->GetCount() == kListEntries;
    box->CloseList(false);
    delete box;
    if (!opened)
    {
        state.SkipWithError("the list did not open with every entry");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}
} // namespace

BENCHMARK(BM_TypeAheadInTenThousandEntries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenAListOfAThousandEntries)->Unit(benchmark::kMillisecond)->Iterations(20);
