#pragma once

// A widget creator that makes a plain widget of the given class, as the
// result page of a back application wants for its "UWidget" descriptions.

#include "UAbstractWidgetCreator.h"

template <class TWidget>
class UCommonWidgetCreator : public UAbstractWidgetCreator
{
public:
    UGraphObject* Create(UObject* p_parent, int n_id, short x, short y, short n_width, short n_height,
                         UCtrlAbstractFactory*) override
    {
        return new TWidget(p_parent, n_id, x, y, n_width, n_height);
    }
};
