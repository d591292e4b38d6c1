#pragma once

#include "HaldenExport.h"
#include "UTouchPadBottomButton.h"

class ULabel;

// The bottom-bar button that runs its function on a touch; a narrow image
// label stands where the other kinds show their figure.
class HALDEN_EXPORT UCmdTouchpadBottomButton : public UTouchPadBottomButton
{
public:
    static constexpr int kType = 112;

    UCmdTouchpadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UCmdTouchpadBottomButton() override;

    int GetType() const override { return kType; }
    // The click on the UI queue, then the function button's press.
    void MouseLBDown(UMessage* msg) override;
    // Only the caption, from the function item when there is one.
    void InitParam() override;

    ULabel* GetImageLabel() const { return m_pLabel; }

private:
    ULabel* m_pLabel = nullptr;
};
