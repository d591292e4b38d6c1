#pragma once

#include "UBorderJudgeStrategy.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Pixels of an opaque image drawn on a key colour: everything that is not
// the key colour is shape.
class ZUF_GUI_EXPORT UBkgColorBorderJudgeStrategy : public UBorderJudgeStrategy
{
public:
    explicit UBkgColorBorderJudgeStrategy(uint32_t background);
    bool IsBorder(unsigned pixel, int x, int y) override;

private:
    uint32_t m_nBkgColor;
};
