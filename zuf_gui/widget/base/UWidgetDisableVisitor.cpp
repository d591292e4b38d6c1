#include "UWidgetDisableVisitor.h"

#include "UWidget.h"

void UWidgetDisableVisitor::VisitUWidget(UWidget* widget)
{
    widget->SetEnable(false);
}
