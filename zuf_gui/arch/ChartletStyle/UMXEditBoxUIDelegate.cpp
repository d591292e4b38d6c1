#include "UMXEditBoxUIDelegate.h"

#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UMXEditBox.h"
#include "UPainter.h"

#include <algorithm>
#include <new>

UMXEditBoxUIDelegate::UMXEditBoxUIDelegate() = default;

UMXEditBoxUIDelegate::~UMXEditBoxUIDelegate() = default;

UGraphObject* UMXEditBoxUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                           UCtrlAbstractFactory* factory)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinEditBoxHeight");
    const short h = static_cast<short>(std::max<int>(height, minimum));
    UMXEditBox* edit_box = new (std::nothrow) UMXEditBox(parent, id, x, y, width, h, factory);
    ZUF_ASSERT(edit_box);
    return edit_box;
}

void UMXEditBoxUIDelegate::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
    {
        return;
    }
    if (target->GetTransparentToParent() && !target->GetForcePaintBackGround())
    {
        return;
    }
    const char* paste = target->GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
    {
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), paste, nullptr);
        return;
    }
    m_pPainter->SetBrushColor(GetBkGroundColor(target));
    m_pPainter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
}
