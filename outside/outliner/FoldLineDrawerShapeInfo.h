#pragma once

// The record of a fold-line drawer: the fold line (owned, null while none
// is drawn), whose consecutive points make its segments.

#include "DrawerShapeInfo.h"
#include "UFoldLine.h"

class OUTLINER_EXPORT FoldLineDrawerShapeInfo : public DrawerShapeInfo
{
public:
    FoldLineDrawerShapeInfo() = default;
    FoldLineDrawerShapeInfo(const FoldLineDrawerShapeInfo&) = delete;
    FoldLineDrawerShapeInfo& operator=(const FoldLineDrawerShapeInfo&) = delete;
    ~FoldLineDrawerShapeInfo() override;

    UFoldLine* m_pFoldLine = nullptr;
};
