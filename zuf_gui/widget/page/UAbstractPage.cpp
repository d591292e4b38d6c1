#include "UAbstractPage.h"

#include "UWidgetPrivate.h"

UAbstractPage::UAbstractPage(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_pCtrlFactory(nullptr), m_bActive(false), m_bPageHide(false),
      m_pPageName(nullptr), m_pPageUIBuilder(nullptr)
{
}

UAbstractPage::~UAbstractPage()
{
    delete[] m_pPageName;
}

UWidget::UWidgetState UAbstractPage::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void UAbstractPage::SetPageName(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pPageName, name);
}
