#include "UPrintViewWidget.h"

UPrintViewWidget::UPrintViewWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_nCurPageIndex(0)
{
}

UPrintViewWidget::~UPrintViewWidget() = default;
