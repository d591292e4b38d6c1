#include "UAutoLayoutStrategy.h"

#include "UException.h"
#include "URectView.h"

UAutoLayoutStrategy::UAutoLayoutStrategy(URectView* view) : m_pContext(view) {}

UAutoLayoutStrategy::~UAutoLayoutStrategy()
{
    m_pContext = nullptr;
}

void UAutoLayoutStrategy::SetHAlignType(LayoutHAlign align)
{
    ZUF_ASSERT(align >= Align_Left && align <= Align_Right);
    m_eHAlign = align;
}

void UAutoLayoutStrategy::SetVAlignType(LayoutVAlign align)
{
    ZUF_ASSERT(align >= Align_Top && align <= Align_Bottom);
    m_eVAlign = align;
}

void UAutoLayoutStrategy::ShowLayoutItems(std::list<URectView*> items)
{
    for (URectView* item : items)
        if (item != nullptr)
            item->Show();
}

void UAutoLayoutStrategy::HideLayoutItems(std::list<URectView*> items)
{
    for (URectView* item : items)
        if (item != nullptr)
            item->Hide();
}
