#pragma once

// The stored form of an ellipse by its two axes.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistEllipse : public UPersistShape
{
public:
    UPersistEllipse();
    UShapePersistObject* Clone() const override { return new UPersistEllipse(*this); }
};
