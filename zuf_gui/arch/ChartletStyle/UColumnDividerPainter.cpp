#include "UColumnDividerPainter.h"

#include "UAbstractItemView.h"
#include "UDelegateOnceValues.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

namespace
{
// The divider image as fetched at first use.
struct ColumnDivider
{
    const UImage* image = nullptr;
    int width = 0;
    int height = 0;
};
} // namespace

const UImage* UColumnDividerPainter::Image()
{
    const ColumnDivider* divider = UDelegateOnceValues::Instance()->Once<ColumnDivider>(
        "Dialog_ListView_LineBreak_V_Key",
        []
        {
            auto* d = new ColumnDivider;
            UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
            const UString name = info != nullptr ? info->GetImageName("Dialog_ListView_LineBreak_V_Key") : UString();
            if (!name.IsEmpty())
                d->image = UIconLib::Instance()->LoadIcon(name, true);
            if (d->image != nullptr)
            {
                d->width = d->image->Width();
                d->height = d->image->Height();
            }
            return d;
        });
    if (divider->image == nullptr || divider->width <= 0 || divider->height <= 0)
        return nullptr;
    return divider->image;
}

void UColumnDividerPainter::Paint(UPainter* painter, UScrollArea* area, const UAbstractItemView* hiddenSource,
                                  int count, const std::vector<int16_t>& widths)
{
    if (count <= 0 || area == nullptr || painter == nullptr)
        return;
    const UImage* image = Image();
    if (image == nullptr)
        return;
    const URect vp = area->ViewPort();
    URect rect(vp.Left(), vp.Top(), vp.Left() + image->Width(), vp.Bottom());
    rect.Offset(-(area->GetOffsetX() + image->Width()), 0);
    for (size_t i = 0; i < widths.size(); ++i)
    {
        if (hiddenSource != nullptr && hiddenSource->IsColumnHidden(static_cast<int>(i)))
            continue;
        rect.Offset(widths[i], 0);
        URect visible = rect;
        visible &= vp;
        if (!visible.IsEmpty())
            painter->Fanning(rect, image);
    }
}
