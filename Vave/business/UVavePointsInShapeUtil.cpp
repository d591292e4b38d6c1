#include "UVavePointsInShapeUtil.h"

#include "UException.h"
#include "UPointsInShapeUtil.h"

#include <QPolygonF>
#include <QRect>

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QRect& rect,
                                              std::vector<UPoint>& points)
{
    switch (shapeType)
    {
    case 0:
        util.getPointsInRect(rect, points);
        break;
    case 1:
        util.getPointsInEllipse(rect, points);
        break;
    case 2:
        ZUF_ASSERT(false);
        break;
    default:
        break;
    }
}

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QPolygonF& polygon,
                                              std::vector<UPoint>& points)
{
    if (shapeType == 2)
        util.getPointsInTrace(polygon, points);
}
