#pragma once

#include "UArc.h"
#include "ZufBaseExport.h"

#include <map>

// A filled disc: the circle's outline, then every row filled between its
// outermost pixels.
class ZUF_BASE_EXPORT USolidCircle : public UArc
{
public:
    using RowMap = std::multimap<int16_t, int16_t>;

    USolidCircle(const UPoint& center, int16_t radius);
    ~USolidCircle() override = default;

    void ScanConvert() override;

protected:
    friend class USolidCircleUnAntialiasScanConvertStrategy;

    void ScanConvertToPoint(RowMap& rows);
    void DrawArc(float from, float to, RowMap& rows);
    void DrawSolidCircle(RowMap& rows);
};
