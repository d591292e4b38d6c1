/*
 * Paints the tool bar's background from the panel image, looked up by key at each paint, or from a
 * plain colour when the lookup gives no name.
 */
#include "UExpandToolBarUIDel.h"

#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UWidget.h"
#include "UZufGuiConfigManager.h"

UExpandToolBarUIDel::~UExpandToolBarUIDel() = default;

void UExpandToolBarUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const UString name =
        UZufGuiConfigManager::GetImageInfoFile()->GetImageName("ExpandSysToolBarPanel_Expanded_backgroud_Key");
    if (!name.IsEmpty())
    {
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), name.CStr(), nullptr);
        return;
    }
    // This is the inherited overload that takes a colour, so the call does not recurse.
    PaintBkGround(target, GetBkGroundColor(target));
}
