#include "UMeasToolBtnWidget.h"

UMeasToolBtnWidget::UMeasToolBtnWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UMeasToolBtnWidget::~UMeasToolBtnWidget() = default;
