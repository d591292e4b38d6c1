/*
 * Drops the rulers when the left-right flip flag changes value.
 */
#include "UEIMeasView.h"

void UEIMeasView::SetHRevFlag(bool b_rev)
{
    if (b_rev == m_bHRev)
        return;
    m_bHRev = b_rev;
    RemoveAllRulers();
}
