/*
 * Moves the check box onto the check column's section whenever that section is painted, so it
 * follows the column's place and size.
 */
#include "CustomCheckHeader.h"

#include "CustomCheckWidget.h"

CustomCheckHeader::CustomCheckHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
}

void CustomCheckHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex == kCheckColumn && m_pCheck != nullptr)
        m_pCheck->setGeometry(rect);
}
