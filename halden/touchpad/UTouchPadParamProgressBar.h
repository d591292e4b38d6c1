#pragma once

#include "HaldenExport.h"
#include "UTouchPadProgressBar.h"

// The bar of a stepped parameter: its total is the number of steps, and
// the steppers stop at the first and the last step.
class HALDEN_EXPORT UTouchPadParamProgressBar : public UTouchPadProgressBar
{
public:
    static constexpr int TYPE_CODE = 207;

    UTouchPadParamProgressBar(UObject* parent, short x, short y, short width, short height, bool inUnit);
    ~UTouchPadParamProgressBar() override;

    int GetType() const override { return TYPE_CODE; }
    void SetTotal(int total) override { mStepTotal = total; }
    int GetTotal() const override { return mStepTotal; }

    // One step up; false (and the last step kept) when it reaches the end.
    bool Increase();
    // One step down; false (and step 0 kept) when it reaches the start.
    bool Decrease();

private:
    int32_t mStepTotal = 0;
};
