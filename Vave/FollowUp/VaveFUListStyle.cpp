/*
 * Builds the style sheets of the follow-up tables from fixed texts, filling in the configured font
 * and the image folder, and makes the matching table items.
 */
#include "VaveFUListStyle.h"

#include "UEnvironmentConfig.h"
#include "VaveFUChartSupport.h"

#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>

namespace
{
const char* const kHorizontalScrollBarStyle =
    "QScrollBar:horizontal{background:rgb(0,0,0);border:0px;height:6px;font-size:16px;font-family:%1;"
    "color:#B0B0B0;}"
    "QScrollBar::handle:horizontal{background:#2D2D2D;height:6px;min-width:50px;border-radius:3px;}"
    "QScrollBar::handle:horizontal:hover{background:#2D2D2D;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;height:0px;}";
const char* const kVerticalScrollBarStyle =
    "QScrollBar:vertical{background:rgb(0,0,0);border:0px;width:6px;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#000000;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{width:0px;height:0px;}";
// The markers take the font, the ticked image and the unticked image, in that order.
const char* const kTableStyle =
    "QTableWidget{background-color:black;border:1px solid #414141;font-family:\"%1\";font-size:16px;"
    "gridline-color:#303030;}"
    "QTableWidget::indicator:checked{image:url(%2);}"
    "QTableWidget::indicator:unchecked{image:url(%3);}";
const char* const kGreySelection = "QTableView::item::selected{background-color:darkGray;}";
} // namespace

void VaveFUStyleTable(QWidget* frame, QTableWidget* table, bool greySelection)
{
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    // A missing font setting gives an empty family name instead of a null pointer.
    const QString font = QString::fromUtf8(location != nullptr ? location : "");
    const QString folder = VaveFUUiFolder() + '/';

    table->horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalScrollBarStyle).arg(font));
    table->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kVerticalScrollBarStyle));
    // Works on a copy, so the other roles keep the frame's own colours.
    QPalette palette = frame->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black));
    frame->setPalette(palette);
    // The three texts go in with one arg call, so a percent sign and digit inside the font or
    // folder is not taken for a marker.
    QString style = QString::fromLatin1(kTableStyle)
                        .arg(font, folder + QStringLiteral("CheckBox_selected_Normal.png"),
                             folder + QStringLiteral("CheckBox_Unselected_Normal.png"));
    if (greySelection)
        style += QString::fromLatin1(kGreySelection);
    // A style sheet also reaches child widgets, so the QTableWidget rules work whether the frame
    // is the table or holds it.
    frame->setStyleSheet(style);
}

QTableWidgetItem* VaveFUMakeItem(const QString& text)
{
    // Belongs to the caller until a table takes it over with setItem.
    auto* item = new QTableWidgetItem(text);
    item->setForeground(QBrush(Qt::white));
    item->setFont(VaveFUChartFont(10));
    return item;
}
