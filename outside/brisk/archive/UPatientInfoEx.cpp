/*
 * Empties both trees of extra values, leaving the object ready for refilling.
 */
#include "UPatientInfoEx.h"

void UPatientInfoEx::Reset()
{
    m_StudyExtra.ClearTree();
    m_SeriesExtra.ClearTree();
}
