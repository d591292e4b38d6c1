/*
 * Passes a shape's filter data and receiver on to a discrete converter, so that both ways of
 * drawing follow the same style.
 */
#include "UAbstactScanConvertStrategy.h"

#include "UPointFilter.h"
#include "UShape.h"
#include "UShapeDiscreteConverter.h"

void UAbstactScanConvertStrategy::HandOverStyle(const UShape& shape, UShapeDiscreteConverter& converter)
{
    if (shape.m_pFilter)
    {
        int16_t count = 0;
        const int16_t* lengths = nullptr;
        const int16_t* widths = nullptr;
        shape.m_pFilter->InquireFilterData(count, lengths, widths);
        converter.SetLineType(LINE_CUSTOM, count, lengths);
        // The converter has one pen width, so the first entry stands for the whole pattern.
        if (count > 0 && widths)
            converter.SetLineWidth(widths[0]);
    }
    else
        converter.SetLineType(LINE_SOLID, 0, nullptr);
    converter.SetPointExport(shape.m_pExport);
}
