#pragma once

#include "UWidget.h"

// The paint state under its short name, with its values in reach of code
// outside the widget classes (the delegates and the skin tables).
using UWidgetState = UWidget::UWidgetState;
using enum UWidget::UWidgetState;
