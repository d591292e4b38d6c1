#pragma once

// Reads what a cell of an item view shows from its painted pixels, against
// the whole text it must show: the cell is grabbed from its window as the
// window paints it, and the text is drawn afresh in the view's font, in the
// cell's background and ink colours, one line at a time, as each layout
// the rule allows would show it (on one line; broken after a space or
// between a number and its unit; at the view's size or smaller). The cell
// shows the text whole when the drawn lines, each placed where the cell's
// ink matches it best, cover the cell's ink and nothing else: a cut text, a
// missing unit, an ellipsis, lines clipped by the row or the column, or a
// cell outside the view's visible part all leave ink unmatched or lines
// unfound.
//
// Ink is what differs from the background (the cell's most frequent
// colour) by at least half the ink colour's difference. A text may start
// between two pixels: each line is drawn at sixteen starts and the closest
// is taken. Fewer pixels may differ than half the ink of the text's
// smallest character.

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace painted_text
{
// One bit a pixel, row by row.
struct Ink
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> on;
    int count = 0;
    QRect box; // the ink's bounds; null when there is none

    bool At(int x, int y) const { return on[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0; }
};

// What the cell was read as.
struct Reading
{
    bool whole = false;
    QStringList lines; // the layout the pixels match best
    int pixelSize = 0;
    std::string detail; // what was seen, for failure messages
};

inline Ink MakeInk(int width, int height)
{
    Ink ink;
    ink.width = width;
    ink.height = height;
    ink.on.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), 0);
    return ink;
}

inline void Bound(Ink& ink)
{
    ink.count = 0;
    ink.box = QRect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.At(x, y))
            {
                ++ink.count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (ink.count > 0)
        ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
}

// How a cell paints: its background (its most frequent colour) and its
// ink (the colour farthest from it), premultiplied, so that a transparent
// background is one colour whatever its channels hold.
struct Paint
{
    QRgb background = 0;
    QRgb ink = 0;
    int strongest = 0; // the difference between the two
};

inline int Difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

inline Paint PaintOf(const QImage& premultiplied)
{
    Paint paint;
    QHash<QRgb, int> seen;
    int most = 0;
    for (int y = 0; y < premultiplied.height(); ++y)
        for (int x = 0; x < premultiplied.width(); ++x)
        {
            const int n = ++seen[premultiplied.pixel(x, y)];
            if (n > most)
            {
                most = n;
                paint.background = premultiplied.pixel(x, y);
            }
        }
    for (int y = 0; y < premultiplied.height(); ++y)
        for (int x = 0; x < premultiplied.width(); ++x)
        {
            const int d = Difference(premultiplied.pixel(x, y), paint.background);
            if (d > paint.strongest)
            {
                paint.strongest = d;
                paint.ink = premultiplied.pixel(x, y);
            }
        }
    return paint;
}

// The pixels that differ from the background by at least half the ink's
// difference; none when the ink is no more than the rounding of a
// background.
inline Ink InkOf(const QImage& premultiplied, const Paint& paint)
{
    Ink ink = MakeInk(premultiplied.width(), premultiplied.height());
    if (paint.strongest < 64)
        return ink;
    for (int y = 0; y < premultiplied.height(); ++y)
        for (int x = 0; x < premultiplied.width(); ++x)
            if (2 * Difference(premultiplied.pixel(x, y), paint.background) >= paint.strongest)
                ink.on[std::size_t(y) * std::size_t(ink.width) + std::size_t(x)] = 1;
    Bound(ink);
    return ink;
}

// One line drawn in the font the way the cell paints, starting `shift`
// of a pixel to the right (a right-aligned or centred text starts between
// two pixels), cropped to its ink.
inline Ink LineInk(const QString& line, const QFont& font, const Paint& paint, qreal shift)
{
    const QFontMetrics metrics(font);
    const int margin = 4;
    QImage image(metrics.horizontalAdvance(line) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(qUnpremultiply(paint.background)));
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(qUnpremultiply(paint.ink)));
        painter.drawText(QPointF(margin + shift, margin + metrics.ascent()), line);
    }
    const Ink drawn = InkOf(image, paint);
    if (drawn.count == 0)
        return drawn;
    Ink cropped = MakeInk(drawn.box.width(), drawn.box.height());
    for (int y = 0; y < cropped.height; ++y)
        for (int x = 0; x < cropped.width; ++x)
            cropped.on[std::size_t(y) * std::size_t(cropped.width) + std::size_t(x)] =
                drawn.At(drawn.box.left() + x, drawn.box.top() + y) ? 1 : 0;
    Bound(cropped);
    return cropped;
}

// Where the rule lets a line break: after a space, and between a number
// and the unit that follows it. Where `anyBreak`, also wherever Unicode's
// line breaking lets a line break, as a view that wraps its texts breaks
// them ("Fitz-" over "william").
inline QStringList Pieces(const QString& text, bool anyBreak = false)
{
    QStringList pieces;
    std::vector<bool> breakAfter(std::size_t(text.size()), false);
    if (anyBreak)
    {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        while (breaks.toNextBoundary() != -1)
            if (breaks.position() > 0)
                breakAfter[std::size_t(breaks.position() - 1)] = true;
    }
    QString piece;
    const auto inNumber = [](QChar c) { return c.isDigit() || c == '.' || c == ','; };
    for (int i = 0; i < text.size(); ++i)
    {
        piece += text.at(i);
        const bool last = i + 1 == text.size();
        const bool unitFollows = !last && text.at(i).isDigit() && !inNumber(text.at(i + 1)) && !text.at(i + 1).isSpace();
        if (last || text.at(i).isSpace() || unitFollows || breakAfter[std::size_t(i)])
        {
            pieces << piece;
            piece.clear();
        }
    }
    return pieces;
}

// Every way of putting the pieces, in order, on consecutive lines.
inline std::vector<QStringList> Layouts(const QString& text, bool anyBreak = false)
{
    const QStringList pieces = Pieces(text, anyBreak);
    std::vector<QStringList> layouts;
    if (pieces.isEmpty())
        return layouts;
    const int cuts = int(pieces.size()) - 1;
    for (int mask = 0; mask < (1 << cuts); ++mask)
    {
        QStringList lines;
        QString line = pieces.at(0);
        for (int i = 1; i < pieces.size(); ++i)
        {
            if ((mask & (1 << (i - 1))) != 0)
            {
                lines << line.trimmed();
                line.clear();
            }
            line += pieces.at(i);
        }
        lines << line.trimmed();
        layouts.push_back(lines);
    }
    return layouts;
}

// The pixels of the line's ink at `at` that differ from the cell's.
inline int Differing(const Ink& cell, const Ink& line, QPoint at)
{
    int differ = 0;
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x)
        {
            const int cx = at.x() + x, cy = at.y() + y;
            const bool inCell = cx >= 0 && cy >= 0 && cx < cell.width && cy < cell.height;
            differ += line.At(x, y) != (inCell && cell.At(cx, cy)) ? 1 : 0;
        }
    return differ;
}

// A line as drawn at each of a few starts between two pixels.
using DrawnLine = std::vector<Ink>;
constexpr int kShifts = 16;

// Whether lines drawn so could be what the cell shows: the widest spans
// the cell's ink, and the drawn ink is about the cell's in amount.
inline bool CanSpan(const Ink& cell, const std::vector<const Ink*>& lines)
{
    int inkDrawn = 0, widest = 0;
    for (const Ink* line : lines)
    {
        inkDrawn += line->count;
        widest = std::max(widest, line->width);
    }
    return std::abs(widest - cell.box.width()) <= 2 && std::abs(inkDrawn - cell.count) * 4 <= cell.count;
}

// The cell's pixels whose difference from the background lies so near the
// half of the ink's that the rounding of a glyph's edge decides on which
// side of it they fall (within a thirty-second of the ink's difference):
// one a pixel, as Ink's.
inline std::vector<unsigned char> Undecided(const QImage& premultiplied, const Paint& paint)
{
    std::vector<unsigned char> undecided(std::size_t(premultiplied.width()) * std::size_t(premultiplied.height()), 0);
    for (int y = 0; y < premultiplied.height(); ++y)
        for (int x = 0; x < premultiplied.width(); ++x)
            if (std::abs(2 * Difference(premultiplied.pixel(x, y), paint.background) - paint.strongest) * 16 <=
                paint.strongest)
                undecided[std::size_t(y) * std::size_t(premultiplied.width()) + std::size_t(x)] = 1;
    return undecided;
}

// How many pixels differ when each line, at its best start, stands where
// it matches the cell's ink best; INT_MAX when the layout cannot be what
// the cell shows. Pixels `undecided` marks (Undecided) are not counted.
inline int LayoutDifference(const Ink& cell, const std::vector<DrawnLine>& lines,
                            const std::vector<unsigned char>* undecided = nullptr)
{
    std::vector<const Ink*> starts;
    for (const DrawnLine& line : lines)
        starts.push_back(&line.front());
    if (!CanSpan(cell, starts))
        return INT_MAX;
    Ink placed = MakeInk(cell.width, cell.height);
    for (const DrawnLine& shifts : lines)
    {
        if (shifts.front().count == 0)
            continue;
        // Found anywhere over the cell's ink at the first start, then at
        // the other starts a pixel around that place.
        int best = INT_MAX;
        QPoint bestAt;
        const Ink* bestInk = &shifts.front();
        const auto tryAt = [&](const Ink& line, QPoint at) {
            const int differ = Differing(cell, line, at);
            if (differ < best)
            {
                best = differ;
                bestAt = at;
                bestInk = &line;
            }
        };
        const Ink& first = shifts.front();
        for (int y = cell.box.top() - 1; y <= cell.box.bottom() - first.height + 2; ++y)
            for (int x = cell.box.left() - 1; x <= cell.box.right() - first.width + 2; ++x)
                tryAt(first, QPoint(x, y));
        const QPoint around = bestAt;
        for (std::size_t shift = 1; shift < shifts.size(); ++shift)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    tryAt(shifts[shift], around + QPoint(dx, dy));
        for (int y = 0; y < bestInk->height; ++y)
            for (int x = 0; x < bestInk->width; ++x)
            {
                const int cx = bestAt.x() + x, cy = bestAt.y() + y;
                if (bestInk->At(x, y) && cx >= 0 && cy >= 0 && cx < cell.width && cy < cell.height)
                    placed.on[std::size_t(cy) * std::size_t(cell.width) + std::size_t(cx)] = 1;
            }
    }
    int differ = 0;
    for (std::size_t i = 0; i < placed.on.size(); ++i)
        differ += placed.on[i] != cell.on[i] && (undecided == nullptr || (*undecided)[i] == 0) ? 1 : 0;
    return differ;
}

inline std::string Describe(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

// The cell's pixels as its window paints them, and where the cell lies in
// the view's visible part (empty when it lies outside).
inline QImage GrabCell(const QAbstractItemView& view, const QModelIndex& index, QRect* visible = nullptr)
{
    const QRect cell = view.visualRect(index);
    const QRect shown = cell.intersected(view.viewport()->rect());
    if (visible != nullptr)
        *visible = shown == cell ? cell : QRect();
    QWidget* window = view.window();
    const QPoint at = view.viewport()->mapTo(window, cell.topLeft());
    return window->grab(QRect(at, cell.size())).toImage();
}

// How many differing pixels a reading allows, against the ink of the
// text's smallest character: fewer than half of it for text drawn as the
// reading draws it (a cell's), so that not even a point may be missing;
// fewer than all of it for text a style lays out on its own path (a
// button's, a label's), whose letters' edges may differ by a few pixels,
// while a missing or cut character still differs by all its ink.
enum class Allowance
{
    HalfSmallest,
    BelowSmallest
};

// Whether grabbed pixels show `whole` in the font (or smaller), and in
// what layout; `where` starts the reading's detail. Lines break where
// Pieces lets them (wherever Unicode lets them, where `anyBreak`).
inline Reading ReadPixels(const QImage& grabbed, QFont font, const QString& whole, const std::string& where,
                          Allowance allowance = Allowance::HalfSmallest, bool anyBreak = false)
{
    Reading reading;
    const QImage pixels = grabbed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Paint paint = PaintOf(pixels);
    const Ink cell = InkOf(pixels, paint);
    reading.detail = where + (cell.count == 0 ? "no ink" : "ink " + Describe(cell.box));
    if (whole.trimmed().isEmpty())
    {
        reading.whole = cell.count == 0;
        return reading;
    }
    if (cell.count == 0)
        return reading;
    // The font as given (a size in points may be a fraction of a pixel),
    // then every whole pixel size from its own down.
    std::vector<QFont> fonts{font};
    for (int pixels = QFontInfo(font).pixelSize(); pixels >= 6; --pixels)
    {
        fonts.push_back(font);
        fonts.back().setPixelSize(pixels);
    }
    int fewest = INT_MAX;
    QFont closest = font;
    for (const QFont& size : fonts)
    {
        // Each line drawn once at a size, at its other starts only for a
        // layout that can span the cell: the layouts of a text of many
        // words share most of their lines, and few of them fit.
        std::map<QString, DrawnLine> drawnLines;
        const auto drawnAt = [&](const QString& line, bool allStarts) -> const DrawnLine& {
            DrawnLine& shifts = drawnLines[line];
            for (int shift = int(shifts.size()); shift < (allStarts ? kShifts : 1); ++shift)
                shifts.push_back(LineInk(line, size, paint, qreal(shift) / kShifts));
            return shifts;
        };
        for (const QStringList& lines : Layouts(whole, anyBreak))
        {
            std::vector<const Ink*> starts;
            for (const QString& line : lines)
                starts.push_back(&drawnAt(line, false).front());
            if (!CanSpan(cell, starts))
                continue;
            std::vector<DrawnLine> drawn;
            for (const QString& line : lines)
                drawn.push_back(drawnAt(line, true));
            const int differ = LayoutDifference(cell, drawn);
            if (differ < fewest)
            {
                fewest = differ;
                reading.lines = lines;
                reading.pixelSize = QFontInfo(size).pixelSize();
                closest = size;
            }
        }
    }
    if (fewest == INT_MAX)
    {
        reading.detail += "; no layout of \"" + whole.toStdString() + "\" in " + font.family().toStdString() +
                          " spans that ink";
        return reading;
    }
    // Fewer than the allowance of the ink of the text's smallest character:
    // a missing or extra character (a point, a superscript two) is never
    // allowed.
    int smallest = INT_MAX;
    for (const QChar c : whole)
        if (!c.isSpace())
            smallest = std::min(smallest, LineInk(QString(c), closest, paint, 0).count);
    const int allowed = std::max((allowance == Allowance::HalfSmallest ? smallest / 2 : smallest) - 1, 0);
    reading.whole = fewest <= allowed;
    reading.detail += "; closest \"" + reading.lines.join("|").toStdString() + "\" at " +
                      std::to_string(reading.pixelSize) + " px, " + std::to_string(fewest) + " of " +
                      std::to_string(cell.count) + " ink pixels differ (" + std::to_string(allowed) + " allowed)";
    return reading;
}

// Whether the cell shows `whole`, and in what layout.
inline Reading ReadCell(const QAbstractItemView& view, const QModelIndex& index, const QString& whole)
{
    QRect visible;
    const QImage pixels = GrabCell(view, index, &visible);
    const std::string where = "cell (" + std::to_string(index.row()) + ", " + std::to_string(index.column()) + ") " +
                              Describe(view.visualRect(index)) + ": ";
    if (visible.isNull())
    {
        Reading reading;
        reading.detail = where + "not all in the view's visible part " + Describe(view.viewport()->rect());
        return reading;
    }
    return ReadPixels(pixels, view.font(), whole, where);
}

inline ::testing::AssertionResult ShowsWhole(const QAbstractItemView& view, const QModelIndex& index,
                                             const QString& whole)
{
    const Reading reading = ReadCell(view, index, whole);
    if (reading.whole)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << whole.toStdString() << "\" is not shown whole: " << reading.detail;
}

// The rows whose cell in the column shows `whole`.
inline std::vector<int> RowsShowing(const QAbstractItemView& view, int column, const QString& whole)
{
    std::vector<int> rows;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; model != nullptr && row < model->rowCount(view.rootIndex()); ++row)
        if (ReadCell(view, model->index(row, column, view.rootIndex()), whole).whole)
            rows.push_back(row);
    return rows;
}

// What each cell of the column was read as, one a line, for messages.
inline std::string ColumnReport(const QAbstractItemView& view, int column, const QString& whole)
{
    std::string report;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; model != nullptr && row < model->rowCount(view.rootIndex()); ++row)
        report += ReadCell(view, model->index(row, column, view.rootIndex()), whole).detail + "\n";
    return report;
}
} // namespace painted_text
