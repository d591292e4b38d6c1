#pragma once

#include <QPolygonF>
#include <QRectF>

class UVaveRoi;

// What a player view knows of one region it shows: the item (the region
// scene's) and its geometry in scene coordinates when last reported.
struct UVaveRoiRecord
{
    UVaveRoi* pRoiItem = nullptr;
    QRectF rectRoi;
    // Trace regions only.
    QPolygonF polygonRoi;
    // Empty without shell.
    QRectF rectShell;
    // Trace regions with shell only.
    QPolygonF polygonShell;
    // 0 rectangle, 1 ellipse, 2 trace.
    int nRoiType = 0;
    // 0 the global region, 1 to 12 a local one, -1 none.
    int nRoiIndex = -1;
};
