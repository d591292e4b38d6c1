/*
 * Hands the parent, id and rectangle straight to UWidget; the class adds no state or behaviour
 * beyond its class name.
 */
#include "UKeenThyroidMultiButtonsContainer.h"

UKeenThyroidMultiButtonsContainer::UKeenThyroidMultiButtonsContainer(UObject* p_parent, int n_id, short n_x,
                                                                     short n_y, short n_width, short n_height)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height)
{
}

UKeenThyroidMultiButtonsContainer::~UKeenThyroidMultiButtonsContainer() = default;
