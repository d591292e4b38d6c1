/*
 * Rebuilds the caption and shows the label when the thickness differs from the last one accepted.
 */
#include "UElasShellThickCtrl.h"

#include "UStrConvertor.h"

#include <cmath>
#include <string>

UElasShellThickCtrl::UElasShellThickCtrl(UObject* p_parent, int n_id, short x, short y, short w, short h)
    : UColorChangableWidget(p_parent, n_id, x, y, w, h)
{
}

UElasShellThickCtrl::~UElasShellThickCtrl() = default;

void UElasShellThickCtrl::ShowShellThickness(float f_thickness)
{
    // The unrounded values are compared. An equal one returns before Show, so the label's
    // visibility stays as it is.
    if (std::fabs(f_thickness - m_fThickness) <= s_fTolerance)
        return;
    m_fThickness = f_thickness;
    const std::string caption = "Shell " + UStrConvertor::fToChar2(f_thickness, 1) + "mm";
    SetCaption(caption.c_str());
    PushToBottom();
    Show();
}
