#pragma once

// The record of a three-point angle drawer: the first arm, the second arm
// (each owned, null until placed) and the drawer's direction flag, which
// says in which turn the clockwise angle is read.

#include "DrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT AngleDrawerShapeInfo : public DrawerShapeInfo
{
public:
    AngleDrawerShapeInfo() = default;
    AngleDrawerShapeInfo(const AngleDrawerShapeInfo&) = delete;
    AngleDrawerShapeInfo& operator=(const AngleDrawerShapeInfo&) = delete;
    ~AngleDrawerShapeInfo() override;

    // Replace an arm with a copy of the line.
    void SetFirstArm(const ULine& line);
    void SetSecondArm(const ULine& line);

    ULine* m_pLineA = nullptr;
    ULine* m_pLineB = nullptr;
    bool m_bDirection = false;
};
