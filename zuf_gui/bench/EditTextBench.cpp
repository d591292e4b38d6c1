// Typing into a single-line edit: 1,000 characters typed into an edit 200
// pixels wide, then 1,000 Backspaces. Each key runs the insertion or the
// deletion, the layout of the visible caption and the scrolling that keeps
// the caret in view. The peer is QLineEdit of the same width receiving the
// same key events through Qt Test on the offscreen platform, in the same
// program, with the same face and size. "ratio" is Qt's time over ours;
// "goal" is the least ratio wanted.
//
// Figures (Release, this machine shared with other builds, per 1,000 keys
// each way): ours 78 to 155 ms against Qt's 137 to 245 ms; ratio 1.6 to
// 1.9 over four runs.

#include "GuiBenchSupport.h"
#include "RudevUrudev.h"
#include "ScopedGuiFonts.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UMessage.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr int kKeys = 1000;
constexpr short kWidth = 200, kHeight = 24;
constexpr double kGoal = 1.0;

// The letters typed, a mix of narrow and wide glyphs and spaces.
char Letter(int i)
{
    static const char kText[] = "The quick brown fox jumps over the lazy dog ";
    return kText[i % (sizeof(kText) - 1)];
}

UMessage Key(unsigned code)
{
    UMessage msg{};
    msg.Message = 0x1000003;
    msg.LParam = code;
    return msg;
}

void BM_TypeAndEraseAThousandCharacters(benchmark::State& state)
{
    StartBenchProgram<QApplication>("EditTextBench");
    static auto* fonts = new ScopedGuiFonts;
    (void)fonts;
    UFontDescriptor font;
    if (!ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font))
    {
        state.SkipWithError("the DejaVu Sans face is missing");
        return;
    }
    QLineEdit line;
    line.setFont(QFont("DejaVu Sans", 12));
    line.setFixedWidth(kWidth);
    line.setMaxLength(32767);
    line.show();

    double oursUs = 0, qtUs = 0;
    long long oursLength = 0, qtLength = 0;
    for (auto _ : state)
    {
        UEditText edit(nullptr, 0, 0, 0, kWidth, kHeight);
        edit.SetTextFont(&font);
        edit.LimitBytes(4096);
        oursUs += TimeUs([&] {
            for (int i = 0; i < kKeys; ++i)
            {
                UMessage key = Key(static_cast<unsigned char>(Letter(i)));
                edit.ProcessCharMsg(&key);
            }
            oursLength += edit.GetCharNum();
            for (int i = 0; i < kKeys; ++i)
            {
                UMessage key = Key(8);
                edit.ProcessCharMsg(&key);
            }
        });
        line.clear();
        qtUs += TimeUs([&] {
            for (int i = 0; i < kKeys; ++i)
                QTest::keyClick(&line, Letter(i));
            qtLength += line.text().size();
            for (int i = 0; i < kKeys; ++i)
                QTest::keyClick(&line, Qt::Key_Backspace);
        });
        if (edit.GetCharNum() != 0 || !line.text().isEmpty())
        {
            state.SkipWithError("a text was not erased");
            return;
        }
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    if (oursLength != qtLength)
        state.SkipWithError("the two controls took different texts");
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}
} // namespace

BENCHMARK(BM_TypeAndEraseAThousandCharacters)->Unit(benchmark::kMillisecond)->Iterations(5);
