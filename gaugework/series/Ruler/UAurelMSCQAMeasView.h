#pragma once

// The view of a vessel quality-analysis image: a 2-D view that starts as
// one and takes its own kind when the layer sets its parameters.

#include "GaugeworkExport.h"
#include "UBMeasView.h"

class GAUGEWORK_EXPORT UAurelMSCQAMeasView : public UBMeasView
{
public:
    using UBMeasView::UBMeasView;
};
