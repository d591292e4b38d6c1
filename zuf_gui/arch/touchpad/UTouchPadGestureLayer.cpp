#include "UTouchPadGestureLayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UBitPatternExport.h"
#include "UColorGroup.h"
#include "ULine.h"
#include "UMessage.h"
#include "UPointFilter.h"
#include "UZufGuiDataExchangeCenter.h"

namespace
{
unsigned TraceColour()
{
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(UString("COLOR_CHAR_DARK")) : 0u;
}

const ZufLayoutInfo* Layout()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
}
} // namespace

UTouchPadGestureLayer::UTouchPadGestureLayer(UObject* parent, int id, int x, int y, int width, int height)
    : USinglePtn(parent, id, x, y, width, height)
{
    InitFocus();
    Show();
}

UTouchPadGestureLayer::UTouchPadGestureLayer()
    : USinglePtn(RudevUrudev::GetSecondScreen(), -1, TraceColour(), 0, 0, Layout()->GetSecondScreenWidth(),
                 Layout()->GetSecondScreenHeight(), 0, 0)
{
    InitFocus();
    InitMouseTransparent(true);
    Show();
}

UTouchPadGestureLayer::~UTouchPadGestureLayer() = default;

void UTouchPadGestureLayer::MouseMove(UMessage* msg)
{
    const auto packed = static_cast<uint32_t>(msg->LParam);
    Draw(static_cast<int16_t>(packed & 0xFFFFu), static_cast<int16_t>(packed >> 16));
}

void UTouchPadGestureLayer::Draw(int x, int y)
{
    const auto nx = static_cast<int16_t>(x);
    const auto ny = static_cast<int16_t>(y);
    if (m_nLastX != 0 || m_nLastY != 0)
    {
        UBitPatternExport dots(this);
        UPointFilter pen(kPenSegments, kPenLengths, kPenWidths, 1.0f);
        ULine line(m_nLastX, m_nLastY, nx, ny);
        line.SetFilter(&pen);
        line.SetCoordinate(&dots, LINE_CUSTOM);
        dots.Finish();
    }
    m_nLastX = nx;
    m_nLastY = ny;
}
