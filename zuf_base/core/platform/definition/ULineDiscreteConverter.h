/*
 * Holds copies of two ends and supplies the ScanConvert step that its base class leaves to each
 * shape. Both ends are (0, 0) until set, and the source line is not needed once they are.
 */
#pragma once

#include "UPoint.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

// Anti-aliased dots of a straight line between two pixel positions.
class ZUF_BASE_EXPORT ULineDiscreteConverter : public UShapeDiscreteConverter
{
public:
    ULineDiscreteConverter() = default;
    ULineDiscreteConverter(const UPoint& start, const UPoint& end) : m_ptStart(start), m_ptEnd(end) {}
    ~ULineDiscreteConverter() override = default;

    void SetStart(const UPoint& start) { m_ptStart = start; }
    void SetEnd(const UPoint& end) { m_ptEnd = end; }

protected:
    void ScanConvert() override;

private:
    UPoint m_ptStart;
    UPoint m_ptEnd;
};
