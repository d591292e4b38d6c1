#include "UWidgetEnableVisitor.h"

#include "UWidget.h"

void UWidgetEnableVisitor::VisitUWidget(UWidget* widget)
{
    widget->SetEnable(true);
}
