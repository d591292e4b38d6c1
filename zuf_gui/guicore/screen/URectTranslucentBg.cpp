#include "URectTranslucentBg.h"

#include "UAbstractScreen.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UString.h"

URectTranslucentBg::URectTranslucentBg(UObject* parent, int x, int y, int width, int height, UAbstractScreen* keeper)
    : URectView(parent, 0, x, y, width, height), m_pKeeper(keeper)
{
    SetTransparentToParent(true);
}

URectTranslucentBg::~URectTranslucentBg()
{
    if (m_pKeeper != nullptr)
        m_pKeeper->ForgetTranslucentBg(this);
}

void URectTranslucentBg::Paint(UPainter* painter)
{
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(m_BgImage.c_str()), true);
    if (icon == nullptr || icon->Width() <= 0 || icon->Height() <= 0)
        return;
    painter->FillRectangle(0, 0, icon->Width() - 1, icon->Height() - 1, icon->Data(), icon->Width());
}
