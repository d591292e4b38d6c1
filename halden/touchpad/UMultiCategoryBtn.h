#pragma once

#include "HaldenExport.h"
#include "ULRPanAdjustBtn.h"

#include <cstdint>

// A pan-adjust button for a value with two categories, each with its own
// value, shown as "Gen", "Pen", "Res" (category 0) and "HGen", "HPen",
// "HRes" (category 1). A press on the block toggles the category.
class HALDEN_EXPORT UMultiCategoryBtn : public ULRPanAdjustBtn
{
public:
    UMultiCategoryBtn(UObject* parent, int id, int x, int y, bool accelerate);
    ~UMultiCategoryBtn() override;

    void SetCurrentValue(int value) override;
    // The code of the current category's value; empty for any other value.
    UString GetParamValue() override;
    int GetCurrentValue() override;
    void SwitchCategory() override;
    // Also hands the type to the block.
    void SetAdjustType(BTN_ADJUST_TYPE type) override;

    // false: category 0.
    bool GetCategory() const { return m_bCategory; }

private:
    int32_t m_nValue0 = 0;
    int32_t m_nValue1 = 0;
    bool m_bCategory = false;
};
