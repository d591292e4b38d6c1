#include "USysTipUiDel.h"

#include "UPainter.h"
#include "USysTip.h"

USysTipUiDel::USysTipUiDel() = default;

USysTipUiDel::~USysTipUiDel() = default;

void USysTipUiDel::Paint(UPainter* painter, UGraphObject* target)
{
    auto* tip = dynamic_cast<USysTip*>(target);
    if (painter == nullptr || tip == nullptr)
    {
        return;
    }
    const UString picture = tip->GetBkPic();
    if (picture.IsEmpty())
    {
        return;
    }
    painter->PaintImg(tip->GetWidth(), tip->GetHeight(), picture.CStr(), nullptr);
}
