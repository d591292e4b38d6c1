#pragma once

// Reads the text a control shows from the pixels its window paints, as
// PaintedCellText reads a cell: a label or a text button over its whole
// rectangle, and the caption under a command button's picture on the line
// the button lays it out on. Either is shown whole only when the drawn
// text covers that ink and nothing else: a cut text, one overlapped by a
// neighbour or by the button's picture, or a control out of its window's
// sight, is not.

#include "PaintedCellText.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace painted_text
{
inline std::string Named(const QWidget& widget, const QString& whole)
{
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return std::string(widget.metaObject()->className()) + " \"" + whole.toStdString() + "\" " +
           Describe(QRect(at, widget.size())) + ": ";
}

// A font the widget paints in as the reading draws it: the reading draws
// on images, whose resolution a size in points is taken at, not the
// screen's.
inline QFont FontAsPainted(const QWidget& widget, QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * widget.logicalDpiY() / QImage(1, 1, QImage::Format_ARGB32).logicalDpiY());
    return font;
}

// The widget's own font as the reading draws it.
inline QFont FontAsPainted(const QWidget& widget)
{
    return FontAsPainted(widget, widget.font());
}

// The pixels of `area` (the widget's coordinates) as its window paints
// them over black, as a window whose background is left transparent shows
// on a black page; null when the area does not lie all in the window.
inline QImage GrabFromWindow(const QWidget& widget, const QRect& area)
{
    QWidget* window = widget.window();
    const QRect place(widget.mapTo(window, area.topLeft()), area.size());
    if (!widget.isVisible() || !window->rect().contains(place))
        return QImage();
    QImage shown(place.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawPixmap(0, 0, window->grab(place));
    painter.end();
    return shown;
}

// What the widget's whole rectangle shows, read in its font.
inline Reading ReadWidget(const QWidget& widget, const QString& whole)
{
    const QImage pixels = GrabFromWindow(widget, widget.rect());
    if (pixels.isNull())
    {
        Reading reading;
        reading.detail = Named(widget, whole) + "not all in its window's sight";
        return reading;
    }
    return ReadPixels(pixels, FontAsPainted(widget), whole, Named(widget, whole), Allowance::BelowSmallest);
}

// What a push button shows as its caption under its picture: the line its
// style lays the caption out on, at the bottom of its contents, across its
// inside (its border and rounded corners left out). A picture reaching
// into that line, or a line cut by the button, leaves ink unmatched.
inline Reading ReadCaptionLine(const QPushButton& button, const QString& whole)
{
    constexpr int kBorder = 3;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int line = QFontMetrics(button.font()).height();
    const QRect inside = button.rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const QRect band = QRect(inside.left(), contents.bottom() + 1 - line, inside.width(), line).intersected(inside);
    const std::string where = Named(button, whole) + "caption line " + Describe(band) + ", ";
    const QImage pixels = GrabFromWindow(button, band);
    if (pixels.isNull())
    {
        Reading reading;
        reading.detail = where + "not all in its window's sight";
        return reading;
    }
    return ReadPixels(pixels, FontAsPainted(button), whole, where, Allowance::BelowSmallest);
}

inline ::testing::AssertionResult Whole(const Reading& reading)
{
    if (reading.whole)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not shown whole: " << reading.detail;
}
} // namespace painted_text
