#pragma once

// Whether every text a window shows can be read: no text's glyphs are
// painted over another text, over a picture, or across another button.
//
// What is painted is the judge. A text's glyphs are the pixels of its
// window that change when its widget's text alone is taken away: the window
// is grabbed over the widget's place with the text and without it (nothing
// is laid out again in between), so a text clipped by its parents or
// covered by a widget above it counts only where it shows. Its box is the
// box of those glyphs. The pictures of a button or of a picture label are
// what the widget paints with every text of its own taken away, read from
// the widget painted alone on a clear ground: each group of touching
// pixels that differ from its most frequent colour, inside its border, is
// a picture with a box of its own (a ring, an arrow, a shape).
//
// A fault is a text with glyph pixels inside another text's box, inside
// any picture's box (its own button's too: a caption keeps to its place
// below or beside its picture), or inside another button that is not one
// of its own widget's ancestors; or a text that paints no glyph at all
// where it stands. The faults are sentences naming both sides and places.

#include "PaintedWidgetText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace painted_overlap
{
// A text as its window paints it.
struct PaintedText
{
    QPointer<QWidget> widget;
    QString text;
    std::vector<QPoint> glyphs; // window coordinates
    QRect box;                  // the glyphs' bounds; null when none show
};

// A picture a widget paints, in window coordinates.
struct Picture
{
    QPointer<QWidget> widget;
    QRect box;
};

using painted_text::Describe;
using painted_text::Difference;

inline std::string Named(const QWidget* widget)
{
    if (widget == nullptr)
        return "a widget gone";
    std::string name = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        name += " '" + widget->objectName().toStdString() + "'";
    return name;
}

// The text a label, a button or a read-only text box shows itself; empty
// for other widgets.
inline QString OwnText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QTextEdit*>(widget); box != nullptr && box->isReadOnly())
        return box->toPlainText();
    return QString();
}

inline void SetOwnText(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* box = qobject_cast<QTextEdit*>(widget))
        box->setPlainText(text);
}

// Whether the widget and every ancestor up to its window are shown.
inline bool Shown(const QWidget* widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

inline QRect PlaceInWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The glyphs of a text over `area` (window coordinates), told from the
// window grabbed there with the text and without it. A pixel is a glyph's
// where it differs by at least a quarter of the strongest difference, so
// that faint edges of letters do not make a text touch what lies a pixel
// beside it; a disabled caption, drawn faint, still counts.
inline void ReadGlyphs(PaintedText& read, const QRect& area, const QImage& with, const QImage& without)
{
    if (with.isNull() || without.isNull())
        return;
    int strongest = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            strongest = std::max(strongest, Difference(with.pixel(x, y), without.pixel(x, y)));
    if (strongest < 8)
        return;
    int left = area.width(), top = area.height(), right = -1, bottom = -1;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (4 * Difference(with.pixel(x, y), without.pixel(x, y)) >= strongest)
            {
                read.glyphs.push_back(area.topLeft() + QPoint(x, y));
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    read.box = QRect(area.topLeft() + QPoint(left, top), area.topLeft() + QPoint(right, bottom));
}

// What the widget's own text paints in its window (see the top).
inline PaintedText ReadText(QWidget* widget)
{
    PaintedText read;
    read.widget = widget;
    read.text = OwnText(widget);
    QWidget* window = widget->window();
    const QRect area = PlaceInWindow(widget).intersected(window->rect());
    if (area.isEmpty())
        return read;
    // Over black, as a window whose background is left transparent shows.
    const QImage with = painted_text::GrabFromWindow(*window, area);
    SetOwnText(widget, QString());
    const QImage without = painted_text::GrabFromWindow(*window, area);
    SetOwnText(widget, read.text);
    ReadGlyphs(read, area, with, without);
    return read;
}

// Whether a widget paints pictures: a button, or a label showing a picture
// (its own or a style sheet's) and no text.
inline bool MayPaintPictures(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr)
        return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || !label->text().isEmpty())
        return false;
    return !label->pixmap(Qt::ReturnByValue).isNull() || label->styleSheet().contains("image");
}

// The pictures the widget paints (see the top): its texts and those of
// every widget in it taken away, the widget painted alone on a clear
// ground, the pixels inside its border (three pixels, which also leave out
// rounded corners of five) grouped where they touch. Groups of fewer than
// four pixels are the rounding of a scaled picture's edge, no picture.
inline std::vector<Picture> ReadPictures(QWidget* widget)
{
    std::vector<Picture> pictures;
    if (!MayPaintPictures(widget))
        return pictures;
    std::vector<std::pair<QWidget*, QString>> texts;
    for (QWidget* inner : widget->findChildren<QWidget*>())
        if (!OwnText(inner).isEmpty())
            texts.emplace_back(inner, OwnText(inner));
    if (!OwnText(widget).isEmpty())
        texts.emplace_back(widget, OwnText(widget));
    for (const auto& [inner, text] : texts)
        SetOwnText(inner, QString());
    QImage alone(widget->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    widget->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const auto& [inner, text] : texts)
        SetOwnText(inner, text);

    constexpr int kBorder = 3;
    const QRect inside = alone.rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    if (inside.isEmpty())
        return pictures;
    // The most frequent colour inside the border is the ground.
    QRgb ground = 0;
    {
        QHash<QRgb, int> seen;
        int most = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
            {
                const QRgb pixel = alone.pixel(x, y);
                const int n = ++seen[pixel];
                if (n > most)
                {
                    most = n;
                    ground = pixel;
                }
            }
    }
    const int w = alone.width();
    std::vector<char> ink(std::size_t(alone.width()) * std::size_t(alone.height()), 0);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink[std::size_t(y) * std::size_t(w) + std::size_t(x)] = Difference(alone.pixel(x, y), ground) >= 32 ? 1 : 0;
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    std::vector<QPoint> stack;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
        {
            if (ink[std::size_t(y) * std::size_t(w) + std::size_t(x)] != 1)
                continue;
            int count = 0, left = x, right = x, top = y, bottom = y;
            stack.assign(1, QPoint(x, y));
            ink[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 2;
            while (!stack.empty())
            {
                const QPoint p = stack.back();
                stack.pop_back();
                ++count;
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const QPoint q = p + QPoint(dx, dy);
                        if (!inside.contains(q))
                            continue;
                        char& mark = ink[std::size_t(q.y()) * std::size_t(w) + std::size_t(q.x())];
                        if (mark == 1)
                        {
                            mark = 2;
                            stack.push_back(q);
                        }
                    }
            }
            if (count >= 4)
                pictures.push_back({widget, QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin)});
        }
    return pictures;
}

// Every text and every picture the window shows, and the buttons.
struct Reading
{
    std::vector<PaintedText> texts;
    std::vector<Picture> pictures;
    std::vector<QWidget*> buttons;
};

inline Reading ReadWindow(QWidget* window)
{
    Reading reading;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets)
        widget->ensurePolished();
    for (QWidget* widget : widgets)
    {
        if (widget->window() != window || !Shown(widget))
            continue;
        if (qobject_cast<QAbstractButton*>(widget) != nullptr)
            reading.buttons.push_back(widget);
        if (!OwnText(widget).trimmed().isEmpty())
            reading.texts.push_back(ReadText(widget));
        for (const Picture& picture : ReadPictures(widget))
            reading.pictures.push_back(picture);
    }
    return reading;
}

inline int GlyphsInside(const PaintedText& text, const QRect& box)
{
    if (!text.box.intersects(box))
        return 0;
    return int(std::count_if(text.glyphs.begin(), text.glyphs.end(), [&](const QPoint& p) { return box.contains(p); }));
}

inline std::string Describe(const PaintedText& text)
{
    return Named(text.widget) + " \"" + text.text.left(60).toStdString() + "\" (glyphs " + Describe(text.box) + ")";
}

// Every fault of what was read; none when every text can be read.
inline std::vector<std::string> Faults(const Reading& reading)
{
    std::vector<std::string> faults;
    for (const PaintedText& text : reading.texts)
    {
        if (text.glyphs.empty())
        {
            faults.push_back(Named(text.widget) + " \"" + text.text.left(60).toStdString() + "\" at " +
                             Describe(PlaceInWindow(text.widget)) + " paints no glyph where it stands");
            continue;
        }
        for (const PaintedText& other : reading.texts)
        {
            if (&other == &text || other.glyphs.empty())
                continue;
            if (const int n = GlyphsInside(text, other.box); n > 0)
                faults.push_back(Describe(text) + ": " + std::to_string(n) + " glyph pixels over the text " +
                                 Describe(other));
        }
        for (const Picture& picture : reading.pictures)
            if (const int n = GlyphsInside(text, picture.box); n > 0)
                faults.push_back(Describe(text) + ": " + std::to_string(n) + " glyph pixels over a picture " +
                                 Describe(picture.box) + " of " + Named(picture.widget) + " \"" +
                                 OwnText(picture.widget).toStdString() + "\"");
        for (QWidget* button : reading.buttons)
        {
            if (button == text.widget || button->isAncestorOf(text.widget))
                continue;
            if (const int n = GlyphsInside(text, PlaceInWindow(button)); n > 0)
                faults.push_back(Describe(text) + ": " + std::to_string(n) + " glyph pixels over the button " +
                                 Named(button) + " \"" + OwnText(button).toStdString() + "\" " +
                                 Describe(PlaceInWindow(button)));
        }
    }
    return faults;
}

inline std::vector<std::string> Faults(QWidget* window)
{
    return Faults(ReadWindow(window));
}

// The text read from the widget, for a test that looks at one text.
inline const PaintedText* Find(const Reading& reading, const QWidget* widget)
{
    for (const PaintedText& text : reading.texts)
        if (text.widget == widget)
            return &text;
    return nullptr;
}

inline std::string Joined(const std::vector<std::string>& faults)
{
    std::string joined;
    for (const std::string& fault : faults)
        joined += fault + "\n";
    return joined;
}
} // namespace painted_overlap
