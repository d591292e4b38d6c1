#pragma once

// The view of an elastography image: like a 2-D view, except that a left
// and right flip swaps the strain map's sides, so it drops every ruler.

#include "GaugeworkExport.h"
#include "UBMeasView.h"

class GAUGEWORK_EXPORT UEIMeasView : public UBMeasView
{
public:
    using UBMeasView::UBMeasView;

    void SetHRevFlag(bool b_rev) override;
};
