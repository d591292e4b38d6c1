#pragma once

#include "GaugeworkExport.h"
#include "UWidget.h"

// The bottom bar of the thyroid nodule panel: it holds the side and nodule
// buttons and the separators between the bar's places.
class GAUGEWORK_EXPORT UKeenThyroidMultiButtonsContainer : public UWidget
{
public:
    UKeenThyroidMultiButtonsContainer(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                      short n_height);
    ~UKeenThyroidMultiButtonsContainer() override;

    const char* GetClassName() const override { return "UKeenThyroidMultiButtonsContainer"; }
};
