#include "UFitTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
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

QStyle* StyleOf(const QStyleOptionViewItem& option)
{
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

// Where the style lays out a cell's text (a style sheet's padding and any
// decoration taken off), less the margin it keeps on either side.
QRect TextRect(const QStyleOptionViewItem& option)
{
    QStyle* style = StyleOf(option);
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return rect.adjusted(margin, 0, -margin, 0);
}

// The distance from one line to the next as the lines are painted: a
// font's line spacing can be less than its height (a negative leading),
// and a row sized to it would cut its last line.
int LineStep(const QFontMetrics& metrics)
{
    return std::max(metrics.height(), metrics.lineSpacing());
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

void UFitTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QRect room = TextRect(opt);
    const QString text = opt.text;
    opt.text.clear();
    StyleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (text.isEmpty())
        return;

    const Fit fit = FitText(text, opt.font, room.width());
    const QFontMetrics metrics(fit.font);
    const int step = LineStep(metrics);
    const int height = step * static_cast<int>(fit.lines.size());
    const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    int top = room.top() + (room.height() - height) / 2;
    if (alignment & Qt::AlignTop)
        top = room.top();
    else if (alignment & Qt::AlignBottom)
        top = room.bottom() + 1 - height;

    QPalette::ColorGroup group = QPalette::Normal;
    if (!(opt.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setFont(fit.font);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    // A line wider than the cell (nothing fits even small) is shown whole
    // past it rather than cut.
    const int flags = static_cast<int>(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                      Qt::TextSingleLine | Qt::TextDontClip;
    for (int i = 0; i < fit.lines.size(); ++i)
        painter->drawText(QRect(room.left(), top + i * step, room.width(), step), flags, fit.lines.at(i));
    painter->restore();
}

QSize UFitTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (opt.rect.width() <= 0 || opt.text.isEmpty())
        return size;
    const Fit fit = FitText(opt.text, opt.font, TextRect(opt).width());
    // The style's cell around one line of text in the cell's font, and
    // so its frame around the text.
    opt.text = QStringLiteral("0");
    const int oneLine =
        StyleOf(opt)->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget).height();
    const int frame = oneLine - QFontMetrics(opt.font).height();
    const int lines = LineStep(QFontMetrics(fit.font)) * static_cast<int>(fit.lines.size());
    return QSize(size.width(), std::max(oneLine, frame + lines));
}
