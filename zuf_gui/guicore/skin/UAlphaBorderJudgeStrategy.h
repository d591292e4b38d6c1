#pragma once

#include "UBorderJudgeStrategy.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Pixels of an image with alpha: only fully opaque pixels are shape, so that
// soft edges count as cut away.
class ZUF_GUI_EXPORT UAlphaBorderJudgeStrategy : public UBorderJudgeStrategy
{
public:
    UAlphaBorderJudgeStrategy();
    bool IsBorder(unsigned pixel, int x, int y) override;

private:
    uint32_t m_nThreshold;
};
