/*
 * Adapts the rectangle region to an ellipse by replacing just the four hooks through which the
 * base class makes, reads, resizes and duplicates its items. Mouse states, shells and cloning run
 * unchanged in UVaveRectRoi.
 */
#include "UVaveEllipseRoi.h"

#include "UKeptOutlineItem.h"
#include "UVaveRectRoiState0.h"

#include <QGraphicsEllipseItem>

UVaveEllipseRoi::UVaveEllipseRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify,
                                 bool shellOn, int shellIndex)
    : UVaveRectRoi(scene, index, colour, notify, shellOn, shellIndex)
{
}

UVaveEllipseRoi::~UVaveEllipseRoi() = default;

QAbstractGraphicsShapeItem* UVaveEllipseRoi::NewItem()
{
    return new UKeptOutlineItem<QGraphicsEllipseItem>(this);
}

QRectF UVaveEllipseRoi::ItemRect(const QAbstractGraphicsShapeItem* item) const
{
    // The cast is unchecked: the item must be an ellipse item, as those from NewItem are.
    return static_cast<const QGraphicsEllipseItem*>(item)->rect();
}

void UVaveEllipseRoi::SetItemRect(QAbstractGraphicsShapeItem* item, const QRectF& rect)
{
    static_cast<QGraphicsEllipseItem*>(item)->setRect(rect);
}

UVaveRectRoi* UVaveEllipseRoi::NewRoi(int index, const QColor& colour)
{
    return new UVaveEllipseRoi(scene(), index, colour, m_pNotify, m_bShellOn, m_nShellIndex);
}
