// The multi-line edit box, against Qt on the offscreen platform in the same
// program, with the same face (WenQuanYi Zen Hei, which holds both the Latin
// and the GBK characters) and size:
// - re-wrapping about 1 MB of Latin and GBK paragraphs after a font change
//   (the box breaks every paragraph into rows at its text width). The peer
//   is QTextLayout breaking the same paragraphs, as Unicode, at the same
//   width;
// - 1,000 characters typed at the end of a box of 10,000 paragraphs. The
//   peer is QPlainTextEdit of the same size receiving the same key events
//   through Qt Test.
// "ratio" is Qt's time over ours; "goal" is the least ratio wanted.
//
// Figures (Release, pinned to one core of the shared machine): re-wrapping
// 32-34 ms against Qt's 144-164 ms, ratio 4.5-4.8; typing 10-15 ms against
// Qt's 80-150 ms, ratio 8.2-9.7.

#include "GuiBenchSupport.h"
#include "ScopedGuiFonts.h"
#include "UEditBox.h"
#include "UEditDoc.h"
#include "UFTFontManager.h"
#include "UFontDescriptor.h"
#include "UMessage.h"

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace
{
constexpr short kBoxWidth = 400, kBoxHeight = 300;
constexpr double kGoal = 1.0;
constexpr int kTypedKeys = 1000;
constexpr int kParagraphs = 10000;

// Paragraphs of Latin words and runs of GBK characters, about `bytes` in
// all, the same for every run.
std::vector<std::string> MixedParagraphs(size_t bytes, size_t longest)
{
    std::mt19937 random(1217);
    std::vector<std::string> paragraphs;
    size_t total = 0;
    while (total < bytes)
    {
        std::string paragraph;
        const size_t length = std::uniform_int_distribution<size_t>(10, longest)(random);
        while (paragraph.size() < length)
        {
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
            {
                const int n = std::uniform_int_distribution<int>(1, 8)(random);
                for (int i = 0; i < n; ++i)
                {
                    paragraph += static_cast<char>(std::uniform_int_distribution<int>(0xB0, 0xD7)(random));
                    paragraph += static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xFE)(random));
                }
            }
            else
            {
                const int n = std::uniform_int_distribution<int>(1, 10)(random);
                for (int i = 0; i < n; ++i)
                {
                    paragraph += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
                }
            }
            paragraph += ' ';
        }
        total += paragraph.size() + 1;
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

std::string Joined(const std::vector<std::string>& paragraphs)
{
    std::string text;
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        text += i == 0 ? "" : "\n";
        text += paragraphs[i];
    }
    return text;
}

bool InstallZenHei(int size, UFontDescriptor* font)
{
    return ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(size), font);
}

void BM_RewrapAMegabyteAfterAFontChange(benchmark::State& state)
{
    StartBenchProgram<QApplication>("EditBoxBench");
    static auto* fonts = new ScopedGuiFonts;
    (void)fonts;
    UFontDescriptor small, large;
    if (!InstallZenHei(12, &small) || !InstallZenHei(14, &large))
    {
        state.SkipWithError("the WenQuanYi Zen Hei face is missing");
        return;
    }
    const std::vector<std::string> paragraphs = MixedParagraphs(1 << 20, 400);
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    std::vector<QString> unicode;
    for (const std::string& p : paragraphs)
    {
        unicode.push_back(gbk->toUnicode(p.c_str(), static_cast<int>(p.size())));
    }
    UEditBox box(nullptr, 0, 0, 0, kBoxWidth, kBoxHeight);
    box.SetTextFont(&small);
    box.SetCaption(Joined(paragraphs).c_str());
    const int width = box.GetView() != nullptr ? box.GetViewPortWidth() - 2 * box.GetViewXMargin() : kBoxWidth;
    const QFont qtSmall("WenQuanYi Zen Hei", 12), qtLarge("WenQuanYi Zen Hei", 14);

    double oursUs = 0, qtUs = 0;
    long long oursRows = 0, qtLines = 0;
    bool useLarge = true;
    for (auto _ : state)
    {
        UFontDescriptor* font = useLarge ? &large : &small;
        oursUs += TimeUs([&] { box.SetTextFont(font); });
        oursRows += box.GetDoc()->GetTotalRowCount();
        const QFont& qtFont = useLarge ? qtLarge : qtSmall;
        qtUs += TimeUs([&] {
            for (const QString& text : unicode)
            {
                QTextLayout layout(text, qtFont);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                {
                    line.setLineWidth(width);
                }
                layout.endLayout();
                qtLines += layout.lineCount();
            }
        });
        useLarge = !useLarge;
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    if (oursRows == 0 || qtLines == 0)
    {
        state.SkipWithError("nothing was wrapped");
    }
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ours_rows"] = double(oursRows) / n;
    state.counters["qt_lines"] = double(qtLines) / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}

char TypedLetter(int i)
{
    static const char kText[] = "The quick brown fox jumps over the lazy dog ";
    return kText[i % (sizeof(kText) - 1)];
}

void BM_TypeAThousandCharactersAfterTenThousandParagraphs(benchmark::State& state)
{
    StartBenchProgram<QApplication>("EditBoxBench");
    static auto* fonts = new ScopedGuiFonts;
    (void)fonts;
    UFontDescriptor font;
    if (!InstallZenHei(12, &font))
    {
        state.SkipWithError("the WenQuanYi Zen Hei face is missing");
        return;
    }
    std::vector<std::string> paragraphs = MixedParagraphs(size_t(kParagraphs) * 40, 70);
    paragraphs.resize(kParagraphs, std::string("line"));
    const std::string text = Joined(paragraphs);
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QString unicode = gbk->toUnicode(text.c_str(), static_cast<int>(text.size()));
    QPlainTextEdit plain;
    plain.setFont(QFont("WenQuanYi Zen Hei", 12));
    plain.setFixedSize(kBoxWidth, kBoxHeight);
    plain.show();

    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        UEditBox box(nullptr, 0, 0, 0, kBoxWidth, kBoxHeight);
        box.SetTextFont(&font);
        box.SetFocusActive(true);
        box.SetCaption(text.c_str());
        // The caret after the last character: the box places it at its
        // bottom-right corner, on the last row.
        box.AppendLine("");
        const int64_t before = box.GetByteCount();
        oursUs += TimeUs([&] {
            for (int i = 0; i < kTypedKeys; ++i)
            {
                UMessage key{};
                key.Message = 0x1000003;
                key.LParam = static_cast<unsigned char>(TypedLetter(i));
                box.ProcessCharMsg(&key);
            }
        });
        plain.setPlainText(unicode + "\n");
        plain.moveCursor(QTextCursor::End);
        const int qtBefore = plain.document()->characterCount();
        qtUs += TimeUs([&] {
            for (int i = 0; i < kTypedKeys; ++i)
            {
                QTest::keyClick(&plain, TypedLetter(i));
            }
        });
        if (box.GetByteCount() - before != kTypedKeys || plain.document()->characterCount() - qtBefore != kTypedKeys)
        {
            state.SkipWithError("a box did not take every key");
            return;
        }
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}
} // namespace

BENCHMARK(BM_RewrapAMegabyteAfterAFontChange)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_TypeAThousandCharactersAfterTenThousandParagraphs)->Unit(benchmark::kMillisecond)->Iterations(3);
