#pragma once

#include "HaldenExport.h"
#include "UString.h"

class UGraphObject;
class UPoint;

// Finds the touch-panel controls that take part in layout editing in a
// widget tree, topmost first, and puts them all into edit mode. The root
// itself is never a result.
class HALDEN_EXPORT UGraphicObjectFinder
{
public:
    // The topmost control whose button id equals the text, or null.
    static UGraphObject* RFindById(UGraphObject* root, const UString& id);
    // The topmost control other than skip whose cover region's bounding
    // rectangle holds the point (right and bottom edges outside), or null.
    static UGraphObject* RFindByPoint(UGraphObject* root, UGraphObject* skip, const UPoint& point);
    static void SetChildrenEnterEditMode(UGraphObject* root);

    // True for a graphic object whose type code is one of the editable
    // touch-panel controls'; null is reported.
    static bool IsGraphObjNeedFind(UGraphObject* graph_obj);
};
