#pragma once

// The record of an automatically outlined region: the closed outline
// (owned; null while none was found) and the two diameters laid across it.

#include "DrawerShapeInfo.h"
#include "UErose.h"
#include "ULine.h"

class OUTLINER_EXPORT KeenCalcDrawerShapeInfo : public DrawerShapeInfo
{
public:
    KeenCalcDrawerShapeInfo() = default;
    KeenCalcDrawerShapeInfo(const KeenCalcDrawerShapeInfo&) = delete;
    KeenCalcDrawerShapeInfo& operator=(const KeenCalcDrawerShapeInfo&) = delete;
    ~KeenCalcDrawerShapeInfo() override;

    UErose* m_pOutline = nullptr;
    ULine m_firstLine;
    ULine m_secondLine;
};
