#pragma once

#include "UPosGenerator.h"

// Random places (the C library's rand(), seeded with the time when the
// generator is made). An empty or reversed range places at 0.
class ZUF_GUI_EXPORT URandomPosGenerator : public UPosGenerator
{
public:
    URandomPosGenerator();

    void Next() override;
    bool IsOutOfRange() override { return false; }
};
