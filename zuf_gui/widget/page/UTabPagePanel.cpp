#include "UTabPagePanel.h"

#include "UAbstractPage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"

#include <algorithm>

UTabPagePanel::UTabPagePanel(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_nActivePageIndex(-1)
{
    CreateChildMailQueue(32);
    InitFocusIndex(1);
    SetFocusEnable(true);
    SetCanBeFocusTerminal(false);
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetMouseTransparent(true);
    SetTransparentToParent(true);
}

UTabPagePanel::~UTabPagePanel()
{
    for (UAbstractPage* page : m_PageList)
    {
        if (page != nullptr && page->BeConstructed())
            page->PreDestroy();
    }
}

void UTabPagePanel::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    for (UAbstractPage* page : m_PageList)
    {
        ZUF_ASSERT(page);
        if (page != nullptr)
            page->SetBorderStyle(style, thickness);
    }
}

int UTabPagePanel::IndexOf(const UAbstractPage* page) const
{
    if (page == nullptr)
        return -1;
    const auto it = std::find(m_PageList.begin(), m_PageList.end(), page);
    return it != m_PageList.end() ? static_cast<int>(it - m_PageList.begin()) : -1;
}
