#include "UTouchPadMeasAddPanelReturnBtnInfo.h"

#include "NLSTranslate.h"
#include "UTouchPadAddPanelReturnButton.h"

namespace
{
UTouchPadAddPanelReturnButton* MakeReturnButton(UObject* parent, int id, int x, int y, int width, int height)
{
    auto* p_button = new UTouchPadAddPanelReturnButton(parent, id, x, y, width, height);
    p_button->SetCaption(NLSTranslate(const_cast<char*>("Return")));
    return p_button;
}
} // namespace

UTouchPadMeasAddPanelReturnBtnInfo::~UTouchPadMeasAddPanelReturnBtnInfo() = default;

UWidgetInfo* UTouchPadMeasAddPanelReturnBtnInfo::Clone() const { return new UTouchPadMeasAddPanelReturnBtnInfo(); }

UWidget* UTouchPadMeasAddPanelReturnBtnInfo::Create(UGraphObject* parent)
{
    return MakeReturnButton(parent, -1, 0, 0, 0, 0);
}

UTouchPadButton* UTouchPadMeasAddPanelReturnBtnInfo::CreateCustomAddButton(UObject* parent, int id, int x, int y,
                                                                           int width, int height)
{
    return MakeReturnButton(parent, id, x, y, width, height);
}
