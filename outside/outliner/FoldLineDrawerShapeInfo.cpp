/*
 * Frees the fold line with the record, so a reader must not keep the pointer longer.
 */
#include "FoldLineDrawerShapeInfo.h"

FoldLineDrawerShapeInfo::~FoldLineDrawerShapeInfo()
{
    delete m_pFoldLine;
}
