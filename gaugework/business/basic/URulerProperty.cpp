/*
 * Tests one bit of a ruler's view mask, after rejecting view types outside the enumeration's
 * range.
 */
#include "URulerProperty.h"

#include "UException.h"

bool URulerProperty::IsMatchWith(int e_meas_view_type) const
{
    ZUF_ASSERT(e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW);
    if (e_meas_view_type < MEAS_VIEW_B || e_meas_view_type >= UNDEF_MEAS_VIEW)
        return false;
    return (m_nViewMask & (1u << e_meas_view_type)) != 0;
}
