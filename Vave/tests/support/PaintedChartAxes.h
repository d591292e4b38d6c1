#pragma once

// Whether a chart's axes can be read from what its window paints: every
// tick of each value axis has its label and each axis its title painted
// whole, read from the glyphs against the text the axis must show there,
// and the chart paints no other text (a label the chart cut to "..." for
// want of room, or only part of one).
//
// A chart text's glyphs are the pixels of the window that change when its
// text item alone is hidden (nothing is laid out again in between), as
// PaintedOverlap.h reads a widget's text: a text clipped by the chart view
// or covered by a widget above it counts only where it shows. The texts
// read join the window's own in a painted_overlap::Reading, whose rules
// then judge them too (no glyph over another text, a picture or a button).
// A label the chart hides because its neighbour's would overlap it is a
// tick without its label.

#include "PaintedOverlap.h"
#include "PaintedWidgetText.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QTransform>
#include <QValueAxis>

#include <algorithm>
#include <string>
#include <vector>

namespace painted_chart
{
// The labels a value axis of fixed ticks shows: one a tick, from its
// minimum to its maximum, in its label format.
inline QStringList TickLabels(const QtCharts::QValueAxis& axis)
{
    QStringList labels;
    const int ticks = axis.tickCount();
    const QByteArray format = axis.labelFormat().toLatin1();
    for (int i = 0; i < ticks; ++i)
    {
        const double value = axis.min() + i * (axis.max() - axis.min()) / std::max(ticks - 1, 1);
        labels << QString::asprintf(format.constData(), value);
    }
    return labels;
}

// A text of the chart as its window paints it.
struct ChartText
{
    QGraphicsTextItem* item = nullptr;
    painted_overlap::PaintedText painted; // its widget the chart view's viewport
    QImage alone;                         // its glyphs alone on the chart's ground, upright
};

// The text item's glyphs and, upright, what it paints alone.
inline ChartText ReadItem(QtCharts::QChartView& view, QGraphicsTextItem* item)
{
    ChartText read;
    read.item = item;
    read.painted.widget = view.viewport();
    read.painted.text = item->toPlainText();
    QWidget* window = view.window();
    const QRect inView = view.mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(-1, -1, 1, 1);
    const QRect area =
        QRect(view.viewport()->mapTo(window, inView.topLeft()), inView.size())
            .intersected(painted_overlap::PlaceInWindow(view.viewport()))
            .intersected(window->rect());
    if (area.isEmpty())
        return read;
    const QImage with = painted_text::GrabFromWindow(*window, area);
    item->hide();
    const QImage without = painted_text::GrabFromWindow(*window, area);
    item->show();
    painted_overlap::ReadGlyphs(read.painted, area, with, without);
    if (read.painted.glyphs.empty())
        return read;
    // Every pixel the text changes, over the ground it stands on (the most
    // frequent colour without it).
    const QRgb ground = painted_text::PaintOf(without).background;
    QImage alone(area.size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(ground);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (painted_text::Difference(with.pixel(x, y), without.pixel(x, y)) > 0)
                alone.setPixel(x, y, with.pixel(x, y));
    // A vertical axis' title is turned a quarter: turned back, it reads
    // as a line.
    read.alone = item->rotation() == 0.0 ? alone : alone.transformed(QTransform().rotate(-item->rotation()));
    return read;
}

// What the chart view's axes show.
struct Reading
{
    std::vector<ChartText> texts;
    std::vector<std::string> faults; // none when every label and title reads whole
};

inline Reading ReadAxes(QtCharts::QChartView& view)
{
    Reading reading;
    QtCharts::QChart* chart = view.chart();
    // What the axes must show, each text in its font.
    struct Expected
    {
        QString text;
        QFont font;
        std::string what;
    };
    std::vector<Expected> expected;
    for (QtCharts::QAbstractAxis* abstract : chart->axes())
    {
        auto* axis = qobject_cast<QtCharts::QValueAxis*>(abstract);
        if (axis == nullptr || !axis->isVisible())
            continue;
        const std::string name = axis->orientation() == Qt::Horizontal ? "the horizontal axis" : "the vertical axis";
        if (axis->labelsVisible())
            for (const QString& label : TickLabels(*axis))
                expected.push_back({label, axis->labelsFont(), name + "'s tick label"});
        if (axis->isTitleVisible() && !axis->titleText().isEmpty())
            expected.push_back({axis->titleText(), axis->titleFont(), name + "'s title"});
    }
    for (QGraphicsItem* item : view.scene()->items())
    {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !chart->isAncestorOf(text) || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        reading.texts.push_back(ReadItem(view, text));
    }
    std::vector<bool> taken(reading.texts.size(), false);
    for (const Expected& e : expected)
    {
        std::size_t found = reading.texts.size();
        for (std::size_t i = 0; i < reading.texts.size() && found == reading.texts.size(); ++i)
            if (!taken[i] && reading.texts[i].painted.text == e.text)
                found = i;
        const std::string named = e.what + " \"" + e.text.toStdString() + "\"";
        if (found == reading.texts.size())
        {
            reading.faults.push_back(named + " is not shown");
            continue;
        }
        taken[found] = true;
        const ChartText& shown = reading.texts[found];
        if (shown.painted.glyphs.empty())
        {
            reading.faults.push_back(named + " paints no glyph where it stands");
            continue;
        }
        const painted_text::Reading read =
            painted_text::ReadPixels(shown.alone, painted_text::FontAsPainted(view, e.font), e.text,
                                     named + " at " + painted_text::Describe(shown.painted.box) + ": ",
                                     painted_text::Allowance::BelowSmallest);
        if (!read.whole)
            reading.faults.push_back(named + " is not painted whole: " + read.detail);
    }
    for (std::size_t i = 0; i < reading.texts.size(); ++i)
        if (!taken[i])
            reading.faults.push_back("the chart shows \"" + reading.texts[i].painted.text.toStdString() +
                                     "\", which no axis says (glyphs " +
                                     painted_text::Describe(reading.texts[i].painted.box) + ")");
    return reading;
}

// The window's reading with the chart's texts added, for the overlap rules.
inline painted_overlap::Reading WithAxes(painted_overlap::Reading window, const Reading& axes)
{
    for (const ChartText& text : axes.texts)
        window.texts.push_back(text.painted);
    return window;
}
} // namespace painted_chart
