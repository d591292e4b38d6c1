#pragma once

#include "ZufBaseExport.h"

class UShape;
class UShapeDiscreteConverter;

// One way of turning a shape into points. A shape makes one on the stack for
// each conversion: the plain integer rasteriser, or (for shapes that can be
// antialiased) the hand-over to a discrete converter.
class ZUF_BASE_EXPORT UAbstactScanConvertStrategy
{
public:
    virtual ~UAbstactScanConvertStrategy() = default;
    virtual void DoScanConvert() = 0;

protected:
    UAbstactScanConvertStrategy() = default;
    UAbstactScanConvertStrategy(const UAbstactScanConvertStrategy&) = delete;
    UAbstactScanConvertStrategy& operator=(const UAbstactScanConvertStrategy&) = delete;

    // Gives a discrete converter the shape's dash pattern and pen width
    // (from its filter; solid without one) and its receiver.
    static void HandOverStyle(const UShape& shape, UShapeDiscreteConverter& converter);
};
