#include "UScrollBarUIDel.h"

#include "UColorInfoFile.h"
#include "UDelegateOnceValues.h"
#include "UHScrollBar.h"
#include "UVScrollBar.h"

#include <new>

UScrollBarUIDel::UScrollBarUIDel(UOrientation orientation) : m_eOrientation(orientation) {}
UScrollBarUIDel::UScrollBarUIDel(const UScrollBarUIDel& other) = default;
UScrollBarUIDel& UScrollBarUIDel::operator=(const UScrollBarUIDel& other) = default;
UScrollBarUIDel::~UScrollBarUIDel() = default;

unsigned UScrollBarUIDel::GetBkGroundColor(UWidget*)
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("ScrollBarBkGroundColor"));
}

UGraphObject* UScrollBarUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory* factory)
{
    const int limit = UDelegateOnceValues::Instance()->LayoutInt("ScrollBarOnePairBtnSizeLimit");
    const int length = m_eOrientation == Vertical ? height : width;
    const auto type = limit < length ? UScrollBar::TwoPairInchingBtn : UScrollBar::OnePairInchingBtn;
    if (m_eOrientation == Vertical)
        return new (std::nothrow) UVScrollBar(parent, id, x, y, width, height, factory, type);
    return new (std::nothrow) UHScrollBar(parent, id, x, y, width, height, factory, type);
}

void UScrollBarUIDel::PaintEvent(UGraphObject* target)
{
    if (UWidget* widget = dynamic_cast<UWidget*>(target))
        PaintBkGround(widget);
}
