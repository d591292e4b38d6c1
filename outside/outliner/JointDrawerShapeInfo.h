#pragma once

// The record of one line of a hip or joint angle: the line's direction in
// whole degrees, as the joint drawer keeps it, and whether the line has
// been placed.

#include "DrawerShapeInfo.h"

#include <cstdint>

class OUTLINER_EXPORT JointDrawerShapeInfo : public DrawerShapeInfo
{
public:
    JointDrawerShapeInfo() = default;
    JointDrawerShapeInfo(int16_t n_angle, bool b_valid) : m_nAngle(n_angle), m_bValid(b_valid) {}
    ~JointDrawerShapeInfo() override;

    int16_t m_nAngle = 0;
    bool m_bValid = false;
};
