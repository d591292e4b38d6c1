#pragma once

#include "UBorderJudgeStrategy.h"
#include "ZufGuiExport.h"

#include <cstdint>

// For images without a way to tell shape from background: the outer edge of
// the image is the outline, so the whole rectangle counts as the shape.
class ZUF_GUI_EXPORT UShapeBorderJudgeStrategy : public UBorderJudgeStrategy
{
public:
    UShapeBorderJudgeStrategy(int32_t width, int32_t height);
    bool IsBorder(unsigned pixel, int x, int y) override;

private:
    int32_t m_nWidth;
    int32_t m_nHeight;
};
