/*
 * Walks a position through a range; two negative coordinates mean that the walk has not begun.
 */
#include "USeqPosGenerator.h"

void USeqPosGenerator::Next()
{
    if (m_nCurX < 0 && m_nCurY < 0)
    {
        m_nCurX = m_nXStart;
        m_nCurY = m_nYStart;
        return;
    }
    m_nCurX += m_nStepX;
    m_nCurY += m_nStepY;
}

bool USeqPosGenerator::IsOutOfRange()
{
    return m_nCurX >= m_nXEnd || m_nCurY >= m_nYEnd;
}
