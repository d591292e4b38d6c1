#pragma once

// The record of an intima-media region: the eight values the drawer worked
// out from the region's edges, in the drawer's order.

#include "DrawerShapeInfo.h"

class OUTLINER_EXPORT IMTDrawerShapeInfo : public DrawerShapeInfo
{
public:
    ~IMTDrawerShapeInfo() override;

    float m_afValues[8] = {};
};
