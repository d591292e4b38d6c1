#include "UWidgetInfo.h"

UWidgetInfo::~UWidgetInfo() = default;
