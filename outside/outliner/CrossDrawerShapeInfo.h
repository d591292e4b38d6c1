#pragma once

// The record of a cross drawer: the ellipse its two axes span and the two
// axis lines, all owned (null while not drawn).

#include "DrawerShapeInfo.h"
#include "UEllipse.h"
#include "ULine.h"

class OUTLINER_EXPORT CrossDrawerShapeInfo : public DrawerShapeInfo
{
public:
    CrossDrawerShapeInfo() = default;
    CrossDrawerShapeInfo(const CrossDrawerShapeInfo&) = delete;
    CrossDrawerShapeInfo& operator=(const CrossDrawerShapeInfo&) = delete;
    ~CrossDrawerShapeInfo() override;

    UEllipse* m_pEllipse = nullptr;
    ULine* m_pLine1 = nullptr;
    ULine* m_pLine2 = nullptr;
};
