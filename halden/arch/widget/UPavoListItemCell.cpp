#include "UPavoListItemCell.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UListView.h"

UPavoListItemCell::UPavoListItemCell(UListItem* row) : UListCell(row)
{
    SetTextXMargin(0);
    SetTextHAlign(Align_HCenter);
}

UPavoListItemCell::~UPavoListItemCell() = default;

int UPavoListItemCell::GetTextPosiX(short cellWidth)
{
    const int margin = GetTextXMargin();
    UListView* view = GetListView();
    const char* text = GetText();
    int textWidth = 0;
    if (view != nullptr && view->GetTextFont() != nullptr && text != nullptr)
        textWidth = view->GetTextFont()->GetStringDim(text).width;
    if (textWidth + margin < cellWidth)
        return std::max(margin, (cellWidth - textWidth) / 2);
    return margin;
}
