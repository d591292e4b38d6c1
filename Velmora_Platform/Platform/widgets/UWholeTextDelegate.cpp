#include "UWholeTextDelegate.h"

#include "UHeaderTextTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <QTreeView>

UWholeTextDelegate::UWholeTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void UWholeTextDelegate::Install(QAbstractItemView* view)
{
    QAbstractItemDelegate* current = view->itemDelegate();
    // A delegate of another kind lays its texts out itself (a thumbnail, a
    // text broken into lines to fit): it is kept.
    if (current == nullptr || current->metaObject() == &QStyledItemDelegate::staticMetaObject)
    {
        view->setItemDelegate(new UWholeTextDelegate(view));
        // The view made its default delegate for itself, and no other view
        // uses it.
        if (current != nullptr && current->parent() == view)
            current->deleteLater();
    }
    if (auto* table = qobject_cast<QTableView*>(view))
    {
        UHeaderTextTips::Install(table->horizontalHeader());
        UHeaderTextTips::Install(table->verticalHeader());
    }
    else if (auto* tree = qobject_cast<QTreeView*>(view))
    {
        UHeaderTextTips::Install(tree->header());
    }
}

bool UWholeTextDelegate::IsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.text.isEmpty())
        return false;
    // Laid out as the style lays the text out to paint it: in the room its
    // layout of the cell leaves the text, less a margin on either side, on
    // lines broken at spaces where the view wraps its texts.
    const QWidget* widget = opt.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const qreal width = room.width() - 2 * margin;
    if (width <= 0)
        return true;
    QString text = opt.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption layoutOption;
    layoutOption.setWrapMode((opt.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                              : QTextOption::ManualWrap);
    layoutOption.setTextDirection(opt.direction);
    QTextLayout layout(text, opt.font);
    layout.setTextOption(layoutOption);
    qreal height = 0;
    bool tooWide = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(width);
        height += line.height();
        tooWide = tooWide || line.naturalTextWidth() > width;
    }
    layout.endLayout();
    return tooWide || height > room.height();
}

QString UWholeTextDelegate::PlainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

bool UWholeTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && view != nullptr && index.isValid() &&
        index.data(Qt::ToolTipRole).toString().isEmpty() && IsCut(option, index))
    {
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        QToolTip::showText(event->globalPos(), PlainToolTip(shown.text), view->viewport(), option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
