#include "UTouchPadScreenTopLayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"
#include "UZufGuiDataExchangeCenter.h"

UTouchPadScreenTopLayer::UTouchPadScreenTopLayer()
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, 0, 0,
                  UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenWidth(),
                  UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenHeight())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadScreenTopLayer::~UTouchPadScreenTopLayer() = default;
