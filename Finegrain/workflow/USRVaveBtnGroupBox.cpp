/*
 * Fills a titled box with the given widgets, left to right and then downwards, and styles its
 * frame and title.
 */
#include "USRVaveBtnGroupBox.h"

#include <QGridLayout>

USRVaveBtnGroupBox::USRVaveBtnGroupBox(const QString& title, const QVector<QWidget*>& widgets, int columns,
                                       QWidget* parent)
    : QGroupBox(parent)
{
    // A grid of no columns would divide by zero.
    const int cols = columns < 1 ? 1 : columns;
    auto* layout = new QGridLayout;
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    // Equal stretch lets the columns share the width evenly, even those that a short row leaves
    // empty.
    for (int c = 0; c < cols; ++c)
        layout->setColumnStretch(c, 1);
    // With three columns, widget 4 goes to row 1, column 1 (4 / 3 and 4 % 3).
    for (int i = 0; i < widgets.size(); ++i)
        layout->addWidget(widgets[i], i / cols, i % cols);
    setLayout(layout);
    setTitle(title);
    setStyleSheet("    USRVaveBtnGroupBox{        font-family:Roboto;        font-size:15px;        font-weight:bold;"
                  "        color:#D2D2D2;        border:1px solid #414141;        border-radius:5px;"
                  "        margin-top:2.3ex;    }    USRVaveBtnGroupBox:title{        subcontrol-origin:margin;"
                  "        left:10px;    }");
}
