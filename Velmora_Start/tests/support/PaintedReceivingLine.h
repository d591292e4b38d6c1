#pragma once

// The exam browser's receiving line (UReceivingLine) read back from the
// painted start window: its whole text, line by line as the label wraps it,
// and no text of the window over another widget, at every window size the
// launcher is started at or resized to.
//
// The program needs the platform's test support (PaintedOverlap.h,
// PaintedWidgetText.h) on its include path.

#include "PaintedOverlap.h"
#include "PaintedWidgetText.h"
#include "UAnalyzeTabView.h"
#include "UReceivingLine.h"
#include "UStartPage.h"
#include "UStartWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSize>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace painted_receiving_line
{
inline const std::vector<QSize> kWindowSizes = {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 800),
                                                QSize(1280, 706)};

inline std::string SizeName(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

inline void Settle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// The lines a word-wrapped plain-text label lays its text out in at its
// width now, as its text document breaks them, each with its place.
struct LaidLine
{
    QString text;
    QRect place;
};

inline std::vector<LaidLine> WrappedLines(const QLabel& label)
{
    std::vector<LaidLine> lines;
    const QRect contents = label.contentsRect();
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    document.setPlainText(label.text());
    document.setTextWidth(contents.width());
    // Laid out when asked for its size.
    document.size();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        const QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i)
        {
            const QTextLine line = layout->lineAt(i);
            const QRectF box = line.rect().translated(origin);
            lines.push_back({block.text().mid(line.textStart(), line.textLength()).trimmed(),
                             QRect(contents.left(), contents.top() + qRound(box.top()), contents.width(),
                                   qCeil(box.height()))});
        }
    }
    return lines;
}

// Whether the label's window paints its whole text: each of its lines read
// back from the pixels of its band, and no ink beyond the last line.
inline ::testing::AssertionResult PaintedWhole(const QLabel& label)
{
    const std::vector<LaidLine> lines = WrappedLines(label);
    if (lines.empty())
        return ::testing::AssertionFailure() << "the line lays out no text";
    if (lines.back().place.bottom() > label.contentsRect().bottom())
        return ::testing::AssertionFailure() << "the line is cut: its text needs "
                                             << lines.back().place.bottom() + 1 << " px, it has "
                                             << label.contentsRect().height();
    const QFont font = painted_text::FontAsPainted(label);
    for (const LaidLine& line : lines)
    {
        const QImage grabbed = painted_text::GrabFromWindow(label, line.place);
        if (grabbed.isNull())
            return ::testing::AssertionFailure() << "the line is not all in its window's sight";
        // The line as the label lays it out, drawn afresh in its font at
        // each start between two pixels and placed where the band's ink
        // matches it best: the band shows it whole when no more pixels
        // differ than the ink of its smallest character, less one. A pixel
        // of a glyph's edge that the window paints at half the ink's
        // strength, within a rounding, counts as neither ink nor
        // background: a level of rounding puts it on either side (a "t"
        // that begins a wrapped line shows a column of them).
        const QImage pixels = grabbed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const painted_text::Paint paint = painted_text::PaintOf(pixels);
        const painted_text::Ink band = painted_text::InkOf(pixels, paint);
        const std::vector<unsigned char> undecided = painted_text::Undecided(pixels, paint);
        painted_text::DrawnLine drawn;
        for (int shift = 0; shift < painted_text::kShifts; ++shift)
            drawn.push_back(painted_text::LineInk(line.text, font, paint, qreal(shift) / painted_text::kShifts));
        const int differ = band.count == 0 ? INT_MAX : painted_text::LayoutDifference(band, {drawn}, &undecided);
        int smallest = INT_MAX;
        for (const QChar c : line.text)
            if (!c.isSpace())
                smallest = std::min(smallest, painted_text::LineInk(QString(c), font, paint, 0).count);
        if (differ > smallest - 1)
            return ::testing::AssertionFailure()
                   << "not shown whole: " << painted_text::Named(label, label.text()) << "line \""
                   << line.text.toStdString() << "\" at " << painted_text::Describe(line.place) << ": "
                   << (differ == INT_MAX ? std::string("its ink does not span the band's")
                                         : std::to_string(differ) + " of " + std::to_string(band.count) +
                                               " ink pixels differ (" + std::to_string(smallest - 1) + " allowed)");
    }
    return ::testing::AssertionSuccess();
}

// What every size of the window must show of the line: its text whole, and
// no text of the window over another widget.
inline void ExpectReadable(UStartWindow& window, const QLabel& line, const std::string& where)
{
    ASSERT_TRUE(line.isVisible()) << where;
    EXPECT_TRUE(PaintedWhole(line)) << where;
    const std::vector<std::string> faults = painted_overlap::Faults(&window);
    for (const std::string& fault : faults)
        ADD_FAILURE() << where << ": " << fault;
}

inline UReceivingLine* LineOf(const UStartWindow& window)
{
    return window.TabView()->StartPage()->ReceivingLine();
}

// The start window made at each size (`bindAt` binds the settings that
// start it at that size), its line read as `says` expects and as painted,
// then resized to each other size and read again. The window started last
// stays in `window`.
inline void ReadAtEverySize(std::unique_ptr<UStartWindow>& window, const std::function<void(const QSize&)>& bindAt,
                            const std::function<void(const UReceivingLine&, const std::string&)>& says)
{
    for (const QSize& started : kWindowSizes)
    {
        bindAt(started);
        window = std::make_unique<UStartWindow>(nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle();
        ASSERT_EQ(window->size(), started);
        const std::string where = "started at " + SizeName(started);
        says(*LineOf(*window), where);
        ExpectReadable(*window, *LineOf(*window), where);
        for (const QSize& resized : kWindowSizes)
        {
            if (resized == started)
                continue;
            window->resize(resized);
            Settle();
            const std::string resizedWhere = where + ", resized to " + SizeName(resized);
            says(*LineOf(*window), resizedWhere);
            ExpectReadable(*window, *LineOf(*window), resizedWhere);
        }
        if (&started != &kWindowSizes.back())
            window.reset();
    }
}
} // namespace painted_receiving_line
