#pragma once

#include "UAbstractAnimationBothSystem.h"
#include "ZufGuiExport.h"

// Slides its widget in and out at its top edge.
class ZUF_GUI_EXPORT UTopMoveInOrOutAnimationSystem : public UAbstractAnimationBothSystem
{
public:
    explicit UTopMoveInOrOutAnimationSystem(UGraphObject* object);
};
