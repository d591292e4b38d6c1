#pragma once

#include "UAbstractCoordinateConverter.h"
#include "URect.h"

// Scales the source rectangle onto the target rectangle. Only points inside
// the source rectangle (right and bottom edges excluded) convert.
class ZUF_GUI_EXPORT URectCoordinateConverter : public UAbstractCoordinateConverter
{
public:
    URectCoordinateConverter() = default;
    URectCoordinateConverter(const URectCoordinateConverter& other) = default;
    URectCoordinateConverter& operator=(const URectCoordinateConverter& other) = default;
    ~URectCoordinateConverter() override = default;

    void SetConverteCoordinate(const URect& source, const URect& target);
    bool DoConverteCoordinate(const UPoint& in, UPoint& out) override;

private:
    URect m_Source;
    URect m_Target;
};
