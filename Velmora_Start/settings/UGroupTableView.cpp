/*
 * Turns a QTableWidget into a plain single-column list: the constructor fixes looks and selection,
 * and each resize fits the column to the widget again. The rows take the style sheet shared with
 * the settings tree, while the two scroll bars carry their own.
 */
#include "UGroupTableView.h"

#include "USettingStyles.h"
#include "UWholeTextDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

namespace
{
const char* const kGroupScrollBarStyle =
    "QScrollBar{background:transparent;border:none;width:6px;height:6px;}"
    "QScrollBar::handle{background:#505050;border-radius:3px;}"
    "QScrollBar::handle:vertical{width:6px;min-height:50px;}"
    "QScrollBar::handle:horizontal{height:6px;min-width:50px;}"
    "QScrollBar::handle:hover{background:#9D9D9D;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:none;}"
    "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}";
} // namespace

UGroupTableView::UGroupTableView(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setAlternatingRowColors(true);
    setStyleSheet(USettingStyles::TreeStyle());
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setStyleSheet(kGroupScrollBarStyle);
    verticalScrollBar()->setStyleSheet(kGroupScrollBarStyle);
    verticalHeader()->setHidden(true);
    // The column has to exist first: a new QTableWidget has none, and a width given to a missing
    // column is dropped.
    setColumnCount(1);
    setColumnWidth(0, width());
    UWholeTextDelegate::Install(this);
}

void UGroupTableView::resizeEvent(QResizeEvent* event)
{
    // Qt sends this event after the geometry has changed, so width() is already the new width.
    setColumnWidth(0, width());
    QTableWidget::resizeEvent(event);
}
