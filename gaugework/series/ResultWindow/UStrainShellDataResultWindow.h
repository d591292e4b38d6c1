#pragma once

// The shell's column of an elastography group: a data window in green whose
// first label starts at the label column.

#include "UDataResultWindow.h"

class GAUGEWORK_EXPORT UStrainShellDataResultWindow : public UDataResultWindow
{
public:
    static constexpr unsigned s_nShellPen = 0x00FF00;
    using UDataResultWindow::UDataResultWindow;

    const char* GetClassName() const override { return "UStrainShellDataResultWindow"; }
    void Paint(UPainter* p_painter) override;
};
