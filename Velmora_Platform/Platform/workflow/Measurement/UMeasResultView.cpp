/*
 * Dresses the result table once and from then on keeps the newest line in sight. The constructor
 * fills the configured font family into three style sheets and gives the cells to a
 * UFitTextDelegate, whose size hints set the row heights. Afterwards the model's signals drive the
 * view: both overrides let QTableView take in the change first and scroll only then.
 */
#include "UMeasResultView.h"

#include "UEnvironmentConfig.h"
#include "UFitTextDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QString>

namespace
{
QString StandardFontFamily()
{
    // A null result becomes an empty family name.
    const char* sz_font = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    return QString::fromUtf8(sz_font != nullptr ? sz_font : "");
}

// The selector is the class name as Qt's meta-object reports it, so renaming the class without
// this text would lose the style.
const char* const kTableSheet = "     UMeasResultView{     background-color:transparent;    border:1px solid #414141;    "
                                "font-family:%1;    font-size:17px;    color:#FFFFFF;    }";

const char* const kVerticalBarSheet =
    "QScrollBar:vertical{background:rgb(0,0,0);border:0px solid #414141;width:6px;"
    "font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;width:6px;}"
    "QScrollBar::handle:vertical:hover{background:#2D2D2D;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:#2D2D2D;width:0px;height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#000000;}";

// The arrows' background names no colour ("transpraent"): Qt drops the
// unknown value, and the arrows, sized 0, show nothing either way.
const char* const kHorizontalBarSheet =
    "QScrollBar:horizontal{background:rgb(0,0,0);border:0px solid #414141;height:6px;"
    "font-family:\"%1\";font-size:16px;color:#B0B0B0;}"
    "QScrollBar::handle:horizontal{height:6px;width:50px;border-radius:3px;background:#2D2D2D;}"
    "QScrollBar::handle:horizontal:hover{background:#2D2D2D;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{background:#2D2D2D;width:0px;height:0px;}"
    "QScrollBar::up-arrow:horizontal,QScrollBar::down-arrow:horizontal{background:transpraent;width:0px;"
    "height:0px;}";
} // namespace

UMeasResultView::UMeasResultView(QWidget* parent) : QTableView(parent)
{
    const QString str_font = StandardFontFamily();
    setShowGrid(false);
    setStyleSheet(QString::fromLatin1(kTableSheet).arg(str_font));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The hidden header still sizes the rows, so each one grows to the lines its cells need.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWordWrap(true);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new UFitTextDelegate(this));
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kVerticalBarSheet).arg(str_font));
    horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalBarSheet).arg(str_font));
}

void UMeasResultView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QVector<int>& roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // The changed line comes into view; the columns stay where they are
    // (the range ends in the last column, and scrolling to it would push
    // the names and values out to the left).
    const int across = horizontalScrollBar()->value();
    scrollTo(bottomRight, QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(across);
}

void UMeasResultView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QTableView::rowsInserted(parent, first, last);
    // The model has already grown at this point: with rows 8 and 9 added to make 10, 10 == 9 + 1
    // means the insertion ended the table. For an insertion further up, its last row is brought
    // into view instead.
    if (model()->rowCount() == last + 1)
        scrollToBottom();
    else
        scrollTo(model()->index(last, 0), QAbstractItemView::EnsureVisible);
}
