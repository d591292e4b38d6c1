#include "USingleSelectedMenuCellUIDel.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "USingleSelectedMenuCell.h"

USingleSelectedMenuCellUIDel::~USingleSelectedMenuCellUIDel() = default;

const char* USingleSelectedMenuCellUIDel::StateSuffix(UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return "_Invalid";
    case STATE_FLOAT:
        return "_Float";
    case STATE_SINK:
        return "_Normal_Press";
    case STATE_SELECTED:
        return "_Activated";
    case STATE_SINK_SELECTED:
        return "_Activated_Press";
    default:
        return "_Normal";
    }
}

void USingleSelectedMenuCellUIDel::PaintBkGround(UWidget* target)
{
    auto* cell = dynamic_cast<USingleSelectedMenuCell*>(target);
    if (cell == nullptr || m_pPainter == nullptr)
        return;
    const UString name = cell->GetImageBaseName() + UString(StateSuffix(cell->GetWidgetState()));
    m_pPainter->PaintImg(cell->GetWidth(), cell->GetHeight(), name.CStr(), nullptr);
}

void USingleSelectedMenuCellUIDel::PaintIcon(UWidget* target)
{
    auto* cell = dynamic_cast<USingleSelectedMenuCell*>(target);
    if (cell == nullptr || m_pPainter == nullptr)
        return;
    const UString name = cell->GetIconBaseName() + UString(StateSuffix(cell->GetWidgetState()));
    const UImage* icon = UIconLib::Instance()->LoadIcon(name, false);
    ZUF_ASSERT(icon);
    if (icon == nullptr)
        return;
    m_pPainter->CopyPicture((cell->GetWidth() - icon->Width()) / 2, (cell->GetHeight() - icon->Height()) / 2, icon,
                            0);
}

void USingleSelectedMenuCellUIDel::PaintEvent(UGraphObject* target)
{
    auto* cell = dynamic_cast<USingleSelectedMenuCell*>(target);
    if (cell == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(cell);
    if (!cell->GetIconBaseName().IsEmpty())
        PaintIcon(cell);
    else
        UWidgetUIDelegate::PaintCaption(cell);
}
