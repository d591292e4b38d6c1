#pragma once

// The launcher's tab strip as its window paints it: the strip's own colour
// of each row read in the bare gap after the exam list's tab (a gradient
// from top to bottom), paint told from it, and a tab's title read against
// the columns its text paints in a tab's font.

#include "UAnalyzeTabView.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace painted_strip
{
// A colour channel this far from the strip's own colour is paint.
inline constexpr int kInk = 48;
// A glyph pixel at least this opaque is painted for sure; the softer edges
// of a glyph are not looked at.
inline constexpr int kSolidGlyph = 160;
// The rows of a tab above its underline, where its title is painted.
inline constexpr int kTitleRows = 44;

inline int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// How opaque each column of `text` is, painted from x = 0 in a tab's font
// (the standard font, 21 pixels, bold).
inline std::vector<int> GlyphColumns(const QString& text, int width)
{
    QImage image(width, UAnalyzeTabView::kTitleHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(21);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(0, 34), text);
    painter.end();
    std::vector<int> columns(static_cast<size_t>(width), 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < image.height(); ++y)
            columns[static_cast<size_t>(x)] = std::max(columns[static_cast<size_t>(x)], qAlpha(image.pixel(x, y)));
    return columns;
}

// The strip as the window paints it.
class PaintedStrip
{
public:
    PaintedStrip(QWidget& window, UAnalyzeTabView& view)
        : m_Origin(view.TitleFrame()->mapTo(&window, QPoint(0, 0))),
          m_Image(window.grab(QRect(m_Origin, view.TitleFrame()->size()))
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32))
    {
        // In the gap after the exam list's tab nothing is ever painted: the
        // strip's own colour of each row (a gradient from top to bottom).
        const QPushButton* first = view.TitleItems().first().pButton;
        m_nBareColumn = first->geometry().right() + 5;
    }

    QPoint Origin() const { return m_Origin; }
    int Width() const { return m_Image.width(); }
    int Height() const { return m_Image.height(); }
    QRgb Pixel(int x, int y) const { return m_Image.pixel(x, y); }
    int InkAt(int x, int y) const { return Distance(m_Image.pixel(x, y), m_Image.pixel(m_nBareColumn, y)); }
    int ColumnInk(int x, int rows) const
    {
        int ink = 0;
        for (int y = 0; y < rows; ++y)
            ink = std::max(ink, InkAt(x, y));
        return ink;
    }

private:
    QPoint m_Origin;
    QImage m_Image;
    int m_nBareColumn = 0;
};

// The columns left of its close button show the tab's text and nothing
// else; a text line naming the columns that do not.
inline std::string TitleFaults(const PaintedStrip& strip, const QRect& tab, const QString& shown)
{
    const int room = tab.width() - 15;
    const std::vector<int> glyphs = GlyphColumns(shown, room);
    std::string faults;
    for (int x = 0; x < room; ++x)
    {
        const int glyph = glyphs[static_cast<size_t>(x)];
        const int ink = strip.ColumnInk(tab.x() + x, kTitleRows);
        if ((glyph >= kSolidGlyph && ink <= kInk) || (glyph == 0 && ink > kInk))
            faults += " " + std::to_string(x) + (glyph == 0 ? "(paint)" : "(missing)");
    }
    return faults;
}

} // namespace painted_strip
