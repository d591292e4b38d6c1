#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

// The common base of the second-generation bottom-bar buttons that the
// measurement package lays side by side: a parameter button with its own
// font and delegate.
class HALDEN_EXPORT UNewTouchPadBottomButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 113;

    UNewTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UNewTouchPadBottomButton() override;

    int GetType() const override { return kType; }
};
