/*
 * Builds a plain widget, adding no state of its own.
 */
#include "UBkGroundWidget.h"

UBkGroundWidget::UBkGroundWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UBkGroundWidget::~UBkGroundWidget() = default;
