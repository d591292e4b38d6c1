#pragma once

#include "UVaveRectRoi.h"

// An elliptical region: the axis-parallel ellipse inscribed in the rectangle
// of its anchor and moving corner; every rectangle it reports is that
// bounding rectangle.
class UVaveEllipseRoi : public UVaveRectRoi
{
public:
    UVaveEllipseRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify, bool shellOn,
                    int shellIndex);
    ~UVaveEllipseRoi() override;

    int GetRoiType() const override { return 1; }

protected:
    QAbstractGraphicsShapeItem* NewItem() override;
    QRectF ItemRect(const QAbstractGraphicsShapeItem* item) const override;
    void SetItemRect(QAbstractGraphicsShapeItem* item, const QRectF& rect) override;
    UVaveRectRoi* NewRoi(int index, const QColor& colour) override;
};
