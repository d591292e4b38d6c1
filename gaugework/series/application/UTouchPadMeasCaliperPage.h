#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadMeasPage.h"

// The page of the general caliper package: one level of four rows.
class GAUGEWORK_EXPORT UTouchPadMeasCaliperPage : public UTouchPadMeasPage
{
public:
    UTouchPadMeasCaliperPage();
    ~UTouchPadMeasCaliperPage() override;

    void Construct() override;
};
