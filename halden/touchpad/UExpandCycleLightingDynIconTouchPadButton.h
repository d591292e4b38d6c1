#pragma once

#include "HaldenExport.h"
#include "UExpandCycleLightingDynIconTouchPadButtonBase.h"

// The dynamic-icon cycle button with a 72-pixel square at its top right
// that sets the second function to the first value, and a larger box in
// which the owner's icon is centred.
class HALDEN_EXPORT UExpandCycleLightingDynIconTouchPadButton : public UExpandCycleLightingDynIconTouchPadButtonBase
{
public:
    static constexpr int kIconBoxWidth = 268;
    static constexpr int kIconBoxHeight = 208;
    static constexpr int kIconBoxTop = 70;

    UExpandCycleLightingDynIconTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UExpandCycleLightingDynIconTouchPadButton() override;

    void MouseLBDown(UMessage* msg) override;
    void InitParam() override;
    void UpdateDynButtonIcon() override;

    int GetCornerSize() const { return m_nCornerSize; }

private:
    int32_t m_nCornerSize = 72;
};
