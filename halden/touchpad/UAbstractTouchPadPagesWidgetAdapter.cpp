/*
 * Defines the abstract adapter's destructor, which has nothing of its own to release.
 */
#include "UAbstractTouchPadPagesWidgetAdapter.h"

UAbstractTouchPadPagesWidgetAdapter::~UAbstractTouchPadPagesWidgetAdapter() = default;
