#pragma once

// The cursor a drawer gives the view while its ruler is being placed: the
// ruler's mark (the shape of the drawer's cursor-shape manager) centred on
// the hot point, so that the cursor tells the rulers of one image apart as
// their result marks do. The strategy keeps the drawer's strategy type; its
// cursor type is IDU_USER_DEF.

#include "OutlinerExport.h"
#include "UDotsCursorStrategy.h"

#include <cstdint>

class OUTLINER_EXPORT UOutlinerCursorStrategy : public UDotsCursorStrategy
{
public:
    // n_shape: a mark shape of URulerMarkLib (another shows the plus).
    // n_colour: 0x00RRGGBB; the dots are opaque.
    UOutlinerCursorStrategy(int n_strategy_type, int n_shape, uint32_t n_colour);

    URect LoadCursorData(const UPoint& hotPoint) override;

    int GetStrategyType() const { return m_nStrategyType; }
    int GetShape() const { return m_nShape; }
    uint32_t GetColour() const { return m_nColour; }

private:
    int m_nStrategyType;
    int m_nShape;
    uint32_t m_nColour;
};
