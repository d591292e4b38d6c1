#include "UExpandSysToolBarListPanel.h"

#include "ULayoutInfoFile.h"
#include "UToolButton.h"
#include "UToolButtonSpec.h"
#include "UToolbarLayout.h"

namespace
{
int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

UExpandSysToolBarListPanel::UExpandSysToolBarListPanel(UObject* parent, int id, short x, short y, short width,
                                                       short height)
    : UExpandSysToolBarBasePanel(parent, id, x, y, width, height)
{
}

UExpandSysToolBarListPanel::~UExpandSysToolBarListPanel() = default;

void UExpandSysToolBarListPanel::AddButton(UToolButton* button, int index)
{
    if (button == nullptr)
        return;
    button->ResetParent(this);
    button->SetPosi(10, static_cast<short>(40 * index - 10));
    SetHeight(static_cast<short>(40 * index + 30));
}

void UExpandSysToolBarListPanel::AddExpandedButton(UToolButtonSpec* spec, int index)
{
    if (spec == nullptr)
        return;
    const int w = LayoutKey("ExpandSysToolBarListPanel_Width");
    const int h = LayoutKey("ExpandSysToolBarListPanel_height");
    const int t = LayoutKey("ExpandSysToolBarListPanel_top_margin");
    const int l = LayoutKey("ExpandSysToolBarListPanel_left_margin");
    const int b = LayoutKey("ExpandSysToolBarListPanel_bottom_margin");
    UToolButton* entry = spec->CreateExpandedCompatibleButton(w, h);
    if (entry == nullptr)
        return;
    entry->ResetParent(this);
    entry->SetPosi(static_cast<short>(l), static_cast<short>((index - 1) * h + t));
    SetHeight(static_cast<short>(t + index * h + b));
}

void UExpandSysToolBarListPanel::LayoutEntries(std::vector<UToolButtonSpec*>& specs)
{
    FreeChildren();
    UToolbarLayout::GetInstance()->SortExpandSpecs(specs);
    int index = 1;
    for (UToolButtonSpec* spec : specs)
        AddExpandedButton(spec, index++);
}
