/*
 * Sets up the common look and behaviour of the tables: styles, row selection, header clicks and a
 * strip along the lower edge that shows while more rows follow. The constructor does all the
 * wiring; afterwards the strip follows the vertical scroll bar by itself, and header clicks are
 * passed by name to a slot of the subclass.
 */
#include "UTableView.h"

#include "UWidgetStyleTool.h"
#include "UWholeTextDelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

UTableView::UTableView(QWidget* parent, int) : QTableWidget(parent)
{
    const QString folder = UWidgetStyleTool::UiFolder();
    const QString style = TableStyle(UWidgetStyleTool::StandardFontFamily());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setAlternatingRowColors(true);
    setStyleSheet(style);
    setFocusPolicy(Qt::NoFocus);
    // Hides the bar only. It still keeps its range and value, on which ShowWhileRowsLieBelow
    // depends.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    horizontalHeader()->setStyleSheet(style);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalScrollBar()->setStyleSheet(ThinScrollBarStyle());
    horizontalHeader()->setFixedHeight(60);

    verticalHeader()->setStyleSheet(style);
    verticalHeader()->setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(60);
    verticalScrollBar()->setStyleSheet(ThinScrollBarStyle());

    ConnectHeaderClicks(horizontalHeader());
    UWholeTextDelegate::Install(this);

    m_pMaskLabel = new QLabel(this);
    m_pMaskLabel->setStyleSheet(
        QString("QLabel { background:transparent;border-image:url('%1Comment_SlideMask_Below.png')}").arg(folder));
    // 60 pixels, the default row height, so the strip covers about one row at the lower edge.
    m_pMaskLabel->setGeometry(0, height() - 60, width(), 60);
    m_pMaskLabel->show();
    // The strip lies over the rows; without this, clicks on the row beneath would end in the
    // label.
    m_pMaskLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Comes after show(), since it sets the visibility at once from the scroll bar and that has to
    // be the last word.
    ShowWhileRowsLieBelow(this, m_pMaskLabel);
}

UTableView::~UTableView() = default;

// A single arg call replaces all occurrences of %1, so the one font name reaches each rule.
QString UTableView::TableStyle(const QString& fontFamily)
{
    return QString("QTableView{alternate-background-color:#464646;background:#505050;gridline-color:black;"
                   "font-family:\"%1\";font-size:16px;}"
                   "QTableView::item{font-family:\"%1\";color:#D2D2D2;}"
                   "QTableView::item:selected{border-top:3px solid qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                   "stop:0 #B200FFFF,stop:1 #B2004242);border-bottom:3px solid qlineargradient(x1:0,y1:0,x2:0,"
                   "y2:1,stop:0 #B2004242,stop:1 #B200FFFF);border-left:none;border-right:none;"
                   "background:#004242;color:#00FFFF;font-family:\"%1\";}"
                   // The header's own font is the sections' too: it elides the
                   // titles in its own font, and they are painted in the sections'.
                   "QHeaderView{font-family:\"%1\";font-size:16px;}"
                   "QHeaderView::section{font-family:\"%1\";font-size:16px;background:#303030;color:#D2D2D2;}"
                   "QTableCornerButton::section{background:#303030;}")
        .arg(fontFamily);
}

QString UTableView::ThinScrollBarStyle()
{
    return "QScrollBar{background:transparent;border:none;width:6px;}"
           "QScrollBar::add-page,QScrollBar::sub-page{background:none;}"
           "QScrollBar::handle:vertical{height:50px;width:6px;border-radius:3px;background:#505050;}"
           "QScrollBar::handle:horizontal{height:6px;width:50px;border-radius:3px;background:#505050;}"
           "QScrollBar::handle:hover{background:#9D9D9D;border-radius:3px;}"
           "QScrollBar::add-line,QScrollBar::sub-line,QScrollBar::up-arrow,QScrollBar::down-arrow"
           "{background:none;}";
}

void UTableView::ShowWhileRowsLieBelow(QAbstractItemView* table, QWidget* strip)
{
    // The vertical scroll bar is the table's record of what lies below its
    // view, shown or not: its range follows the rows (added, removed,
    // hidden) and the view's height, its value the wheel.
    QScrollBar* bar = table->verticalScrollBar();
    // At value 0 of maximum 10 the strip shows; at 10 of 10, or when all rows fit and both are 0,
    // it is hidden.
    const auto follow = [bar, strip] { strip->setVisible(bar->value() < bar->maximum()); };
    // The strip is the context object, so both connections end when it is destroyed and the lambda
    // never uses a dead pointer.
    connect(bar, &QScrollBar::rangeChanged, strip, follow);
    connect(bar, &QScrollBar::valueChanged, strip, follow);
    follow();
}

void UTableView::ConnectHeaderClicks(QHeaderView* header)
{
    // The slot is the subclass's: it is looked up when a click comes, since
    // during this constructor the object is no subclass yet.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { QMetaObject::invokeMethod(this, "slotHeaderClicked", Q_ARG(int, section)); });
}

void UTableView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
}
