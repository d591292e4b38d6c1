// The colour bar: its columns against the map bars' colours interpolated by
// numpy, the strip's split between bars, the value texts and the fixed
// height.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedEnvConfig.h"
#include "UFinegrainPackRecords.h"
#include "USRVaveColorBarWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// The colour at the centre of every row of a column from `top` over
// `height` pixels, as a linear gradient with stops j/253 of map values 1 to
// 253 (padded beyond them). argv: maps.raw (256 words per bar) bar top
// height rows out.raw.
const char* const kGradientReference = R"(
import sys
import numpy as np
maps = np.fromfile(sys.argv[1], dtype="<u4").reshape(-1, 256)
bar, top, height, rows = int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
values = maps[bar, 1:254]
stops = np.arange(1, 254) / 253.0
t = (np.arange(rows) + 0.5 - top) / height
out = np.zeros(rows, dtype="<u4")
for shift in (16, 8, 0):
    channel = ((values >> shift) & 0xFF).astype(np.float64)
    out |= (np.rint(np.interp(t, stops, channel)).astype(np.uint32) << shift)
(out | np.uint32(0xFF000000)).astype("<u4").tofile(sys.argv[6])
)";

// Alpha is 0xFF because pixel() on an RGB32 image returns opaque values, and the exact comparisons
// below would fail with any other alpha.
constexpr QRgb kBackground = 0xFF102030u;
constexpr int kWidth = 60;

// Kind 0 raises red and lowers green over a constant blue of 128; kind 1 lowers red and raises
// blue over a constant green of 64. Two bars side by side therefore can't pass for each other.
UFinegrainMapBarParam Bar(float max, float min, const std::string& unit, int kind)
{
    UFinegrainMapBarParam bar;
    bar.Max = max;
    bar.Min = min;
    bar.Unit = unit;
    for (int j = 0; j < 256; ++j)
        bar.MapValue[j] = kind == 0 ? qRgb(j, 255 - j, 128) : qRgb(255 - j, 64, j);
    // Never drawn: a colour far from every drawn one.
    for (int j : {0, 254, 255})
        bar.MapValue[j] = qRgb(255, 0, 255);
    return bar;
}

// The empty render flags leave out the window background, so pixels the widget doesn't paint keep
// kBackground. The image takes its size from the widget after the resize, not from the requested
// 200.
QImage Render(USRVaveColorBarWidget& widget)
{
    widget.resize(kWidth, 200);
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kBackground);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Alpha is ignored and each channel may be off by 2, which absorbs rounding differences between
// Qt's gradient and numpy: 100 against 102 passes, 100 against 103 doesn't.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

struct ColorBar : ::testing::Test {
    ScopedTempDir dir;
    // Built before the test body runs, so the font setting is in place before a test creates its
    // widget. TextHeight() and the expected texts name the same font and must change with it.
    ScopedEnvConfig config{"STANDARD_FONT=DejaVu Sans\n"};

    // The numpy colours of `rows` rows of bar `index` of `bars`.
    std::vector<QRgb> Reference(const std::vector<const UFinegrainMapBarParam*>& bars, int index, int top,
                                int height, int rows)
    {
        // The inner scope closes the stream, so the maps are flushed to disk before the script
        // opens them.
        const std::string maps = dir / "maps.raw", out = dir / "column.raw";
        {
            std::ofstream file(maps, std::ios::binary);
            for (const UFinegrainMapBarParam* bar : bars)
                file.write(reinterpret_cast<const char*>(bar->MapValue), sizeof(bar->MapValue));
        }
        std::string output;
        // With -c, sys.argv[0] is "-c" itself, so the maps path arrives as argv[1]. EXPECT is used
        // because ASSERT needs a function returning void; callers check the size before indexing.
        EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kGradientReference, maps, std::to_string(index),
                              std::to_string(top), std::to_string(height), std::to_string(rows), out},
                             output),
                  0)
            << output;
        const std::string bytes = ReadWholeFile(out);
        std::vector<QRgb> colours(bytes.size() / 4);
        std::memcpy(colours.data(), bytes.data(), colours.size() * 4);
        return colours;
    }

    // The text height of the widget's font.
    static int TextHeight()
    {
        QFont font("DejaVu Sans");
        font.setPointSize(10);
        return QFontMetrics(font).height();
    }
};

TEST_F(ColorBar, ColumnsEqualTheInterpolatedMapBars)
{
    const UFinegrainMapBarParam unset = Bar(-9999.0f, -9999.0f, "", 0);
    const UFinegrainMapBarParam set = Bar(12.5f, -3.25f, "dB", 1);
    const int h = TextHeight();
    struct Case {
        const char* name;
        std::vector<const UFinegrainMapBarParam*> bars;
        int top, height;
    };
    // A value on any bar makes room for the texts, even if the first bar has none. With h = 17 the
    // strip starts at row 17 and is 200 - 39 = 161 rows high, ending before row 178.
    const Case cases[] = {
        {"one bar without a value", {&unset}, 0, 200},
        {"one bar with a value", {&set}, h, 200 - (2 * h + 5)},
        {"two bars, the second with a value", {&unset, &set}, h, 200 - (2 * h + 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USRVaveColorBarWidget widget(nullptr, c.bars);
        const QImage image = Render(widget);
        // x0 is 18. One bar is checked over x 20 to 40; two bars of 12 pixels over 20 to 28 and 32
        // to 40.
        const int x0 = (kWidth - 24) / 2;
        const int columnWidth = 24 / int(c.bars.size());
        for (int i = 0; i < int(c.bars.size()); ++i) {
            // Expected colours are indexed by image row, since the script subtracts the top
            // itself. For the unset bar, row 100 gives t = 100.5 / 200 = 0.5025, map position
            // 127.13, so red 127 and green 128.
            const std::vector<QRgb> expected = Reference(c.bars, i, c.top, c.height, 200);
            ASSERT_EQ(expected.size(), 200u);
            // Inside the column's black outline.
            for (int x = x0 + i * columnWidth + 2; x < x0 + (i + 1) * columnWidth - 1; ++x)
                for (int y = c.top + 2; y < c.top + c.height - 1; ++y)
                    ASSERT_TRUE(Near(image.pixel(x, y), expected[std::size_t(y)]))
                        << "bar " << i << " at " << x << "," << y << ": " << std::hex << image.pixel(x, y)
                        << " against " << expected[std::size_t(y)];
        }
        // Nothing beside the strip but the texts.
        for (int y = c.top; y < c.top + c.height; ++y) {
            // Columns 16 and 44 stand slightly clear of the 24 pixel strip to leave room for its
            // outline. Only strip rows are tested, as the texts start at x 18 and may run past 44.
            EXPECT_EQ(image.pixel(x0 - 2, y), kBackground) << y;
            EXPECT_EQ(image.pixel(x0 + 26, y), kBackground) << y;
        }
    }
}

TEST_F(ColorBar, TextsOfTheFirstBarWithAValue)
{
    // The minimum and unit are filled in, so only the maximum of -9999 marks this bar as having no
    // value.
    const UFinegrainMapBarParam unset = Bar(-9999.0f, 7.0f, "cm", 0);
    const UFinegrainMapBarParam first = Bar(12.5f, -3.25f, "dB", 1);
    const UFinegrainMapBarParam second = Bar(99.0f, 1.0f, "mm", 0);
    const int h = TextHeight();
    struct Case {
        const char* name;
        std::vector<const UFinegrainMapBarParam*> bars;
        QString top, bottom; // empty: no texts
    };
    // The maximum goes on top and the minimum below, both with two decimals. List order decides:
    // the last case puts `second` ahead of `first` and expects its texts.
    const Case cases[] = {
        {"no value", {&unset}, "", ""},
        {"the first set one, not the first bar", {&unset, &first, &second}, "12.50dB", "-3.25dB"},
        {"the first bar", {&second, &first}, "99.00mm", "1.00mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USRVaveColorBarWidget widget(nullptr, c.bars);
        const QImage image = Render(widget);
        // The texts as a painter writes them at the widget's places.
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(kBackground);
        if (!c.top.isEmpty()) {
            QPainter painter(&expected);
            painter.setPen(QColor("#C6C6C6"));
            QFont font("DejaVu Sans");
            font.setPointSize(10);
            painter.setFont(font);
            // The points are the left ends of the baselines. With h = 17 they lie at int(13.5) =
            // 13 and 200 - 8 = 192.
            painter.drawText(QPoint(18, int(h * 0.5 + 5)), c.top);
            painter.drawText(QPoint(18, 200 - h / 2), c.bottom);
        }
        for (int y = 0; y < 200; ++y) {
            // With h = 17, rows 0 to 16 and 179 to 199 are compared exactly. Without texts the
            // strip fills the full height, so every row is skipped here and the loop below checks
            // instead.
            if (c.top.isEmpty() || (y >= h && y <= 200 - (h + 5)))
                continue; // the columns, their outline's last row included
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
        // The text colour has blue 198 while the unset bar's drawn colours have blue 128, so the
        // column can't be mistaken for text.
        if (c.top.isEmpty()) {
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_NE(image.pixel(x, y), QColor("#C6C6C6").rgb()) << x << "," << y;
        }
    }
}

TEST_F(ColorBar, AnEmptyListDrawsNothingAndTheHeightStays200)
{
    USRVaveColorBarWidget widget(nullptr, {});
    const QImage image = Render(widget);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), kBackground) << x << "," << y;
    const UFinegrainMapBarParam bar = Bar(1.0f, 0.0f, "", 0);
    USRVaveColorBarWidget one(nullptr, {&bar});
    // One height below, one equal to and one above the fixed value: resize() is bounded by the
    // minimum and maximum, so 50 and 333 both end at 200.
    for (int height : {50, 200, 333}) {
        one.resize(40, height);
        EXPECT_EQ(one.height(), 200) << height;
    }
    EXPECT_EQ(one.minimumHeight(), 200);
    EXPECT_EQ(one.maximumHeight(), 200);
}

} // namespace
