#include "UFitTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace
{
// Where a line may break: after a space, and between the last digit of a
// number and the unit that follows it.
QStringList Pieces(const QString& text)
{
    QStringList pieces;
    QString piece;
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        piece += c;
        const bool last = i + 1 == text.size();
        const bool unitFollows = !last && c.isDigit() && !text.at(i + 1).isDigit() && text.at(i + 1) != '.' &&
                                 text.at(i + 1) != ',' && !text.at(i + 1).isSpace();
        if (last || c.isSpace() || unitFollows)
        {
            pieces << piece;
            piece.clear();
        }
    }
    return pieces;
}

// The pieces packed into lines of at most `width`; false when one piece
// alone is wider.
bool Pack(const QStringList& pieces, const QFontMetrics& metrics, int width, QStringList& lines)
{
    lines.clear();
    QString line;
    for (const QString& piece : pieces)
    {
        const QString longer = line + piece;
        if (line.isEmpty() || metrics.horizontalAdvance(longer.trimmed()) <= width)
        {
            line = longer;
            continue;
        }
        lines << line.trimmed();
        line = piece;
    }
    if (!line.isEmpty())
        lines << line.trimmed();
    for (const QString& l : lines)
        if (metrics.horizontalAdvance(l) > width)
            return false;
    return true;
}

int PixelSize(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontMetrics(font).height();
}
} // namespace

UFitTextDelegate::UFitTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

UFitTextDelegate::Fit UFitTextDelegate::FitText(const QString& text, const QFont& font, int width)
{
    Fit fit{{text}, font};
    if (text.isEmpty() || QFontMetrics(font).horizontalAdvance(text) <= width)
        return fit;
    const QStringList pieces = Pieces(text);
    for (int pixels = PixelSize(font); pixels >= kSmallestPixels; --pixels)
    {
        QFont smaller = font;
        smaller.setPixelSize(pixels);
        QStringList lines;
        if (Pack(pieces, QFontMetrics(smaller), width, lines))
            return Fit{lines, smaller};
    }
    // Nothing fits even small: the smallest lines, shown whole past the cell.
    fit.font.setPixelSize(kSmallestPixels);
    Pack(pieces, QFontMetrics(fit.font), width, fit.lines);
    return fit;
}

int UFitTextDelegate::TextWidth(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The item view's own text margin on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.rect.width() - 2 * margin;
}

void UFitTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const Fit fit = FitText(opt.text, opt.font, TextWidth(opt));
    opt.text = fit.lines.join(QChar::LineSeparator);
    opt.font = fit.font;
    opt.fontMetrics = QFontMetrics(fit.font);
    opt.textElideMode = Qt::ElideNone;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

QSize UFitTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (opt.rect.width() <= 0)
        return size;
    const Fit fit = FitText(opt.text, opt.font, TextWidth(opt));
    const QFontMetrics metrics(fit.font);
    const int oneLine = QFontMetrics(opt.font).height();
    const int lines = metrics.lineSpacing() * (fit.lines.size() - 1) + metrics.height();
    size.setHeight(std::max(size.height(), size.height() - oneLine + lines));
    return size;
}
