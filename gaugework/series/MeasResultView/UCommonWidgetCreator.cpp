#include "UCommonWidgetCreator.h"

#include "UWidget.h"

// The one kind the result page registers.
template class UCommonWidgetCreator<UWidget>;
