#include "UStartPage.h"

UStartPage::UStartPage(QWidget* parent) : QFrame(parent)
{
    qRegisterMetaType<UOpenWidgetInfo>("UOpenWidgetInfo");
    InitViewMode();
}

UStartPage::~UStartPage() = default;

void UStartPage::InitViewMode()
{
    m_nViewMode = 0;
}
