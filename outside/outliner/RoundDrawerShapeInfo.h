#pragma once

// The record of a circle drawer: the circle, whether the second circle is
// a ring (shell) around the first, and the second circle (null without
// one). Both circles are owned. The hepatorenal circles use the same
// record: the first circle and the second one.

#include "DrawerShapeInfo.h"
#include "UBaseEllipse.h"

class OUTLINER_EXPORT RoundDrawerShapeInfo : public DrawerShapeInfo
{
public:
    RoundDrawerShapeInfo() = default;
    RoundDrawerShapeInfo(const RoundDrawerShapeInfo&) = delete;
    RoundDrawerShapeInfo& operator=(const RoundDrawerShapeInfo&) = delete;
    ~RoundDrawerShapeInfo() override;

    UBaseEllipse* m_pCircle = nullptr;
    bool m_bShell = false;
    UBaseEllipse* m_pSecondCircle = nullptr;
};
