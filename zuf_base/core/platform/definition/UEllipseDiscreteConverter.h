#pragma once

#include "URect.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

// Anti-aliased dots of the outline of an ellipse: the ellipse that fills its
// rectangle, turned about the rectangle's centre by the rotation angle when
// rotation is on.
class ZUF_BASE_EXPORT UEllipseDiscreteConverter : public UShapeDiscreteConverter
{
public:
    UEllipseDiscreteConverter() = default;
    explicit UEllipseDiscreteConverter(const URect& rect) : m_rcEllipse(rect) {}
    ~UEllipseDiscreteConverter() override = default;

    void SetEllipseRect(const URect& rect) { m_rcEllipse = rect; }

protected:
    void ScanConvert() override;
    // A turned ellipse stays inside the square around its centre whose side
    // is the longer side: the bounds become that square, within the canvas.
    void ReCalScanRect(URect& rect);

private:
    URect m_rcEllipse;
};
