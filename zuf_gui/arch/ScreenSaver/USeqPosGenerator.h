#pragma once

#include "UPosGenerator.h"

#include <cstdint>

// Places one after the other: the first Next goes to the range's start,
// each later one moves by the two steps (1 and 1 unless set). Out of range
// once a coordinate reaches the range's end.
class ZUF_GUI_EXPORT USeqPosGenerator : public UPosGenerator
{
public:
    USeqPosGenerator() = default;

    void Next() override;
    bool IsOutOfRange() override;
    void SetStep(int stepX, int stepY)
    {
        m_nStepX = stepX;
        m_nStepY = stepY;
    }

private:
    int32_t m_nStepX = 1;
    int32_t m_nStepY = 1;
};
