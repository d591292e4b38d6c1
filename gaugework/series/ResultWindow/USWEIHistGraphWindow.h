#pragma once

// The graph window of a shear-wave elastography group: as the strain one,
// with the statistics in the image's unit and two decimals.

#include "UEIHistGraphWindow.h"

class GAUGEWORK_EXPORT USWEIHistGraphWindow : public UEIHistGraphWindow
{
public:
    USWEIHistGraphWindow(UObject* p_parent, int n_window_index);
    ~USWEIHistGraphWindow() override;

    const char* GetClassName() const override { return "USWEIHistGraphWindow"; }
    void FillDataWindow(UPainter* p_painter) override;
};
