/*
 * Clears the study and series trees in place, keeping the tree objects.
 */
#include "UPatientInfoExDcm.h"

void UPatientInfoExDcm::Reset()
{
    m_StudyTree.ClearTree();
    m_SeriesTree.ClearTree();
}
