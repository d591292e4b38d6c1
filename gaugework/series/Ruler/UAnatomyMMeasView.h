#pragma once

// The view spanning the M images of an anatomical M layout: an M view
// whose rulers cannot follow a change of its size.

#include "GaugeworkExport.h"
#include "UMMeasView.h"

class GAUGEWORK_EXPORT UAnatomyMMeasView : public UMMeasView
{
public:
    using UMMeasView::UMMeasView;

    void ChangeSize(const UGUID& img, int x, int y, int w, int h) override;
};
