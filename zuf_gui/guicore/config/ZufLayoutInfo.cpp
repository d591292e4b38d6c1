/*
 * Gives the layout record default sizes and switches, which stand until the host's setters replace
 * them.
 */
#include "ZufLayoutInfo.h"

ZufLayoutInfo::ZufLayoutInfo()
    : m_nScreenWidth(1680), m_nScreenHeight(1050), m_nSecondScreenWidth(1024), m_nSecondScreenHeight(768),
      m_nTestScreenWidth(1120), m_nTestScreenHeight(650), m_bCornerEnable(true), m_bSubMenuAddReturnItem(true),
      m_bMenuExpandable(false)
{
}

ZufLayoutInfo::~ZufLayoutInfo() = default;
