/*
 * Describes a picture panel and builds its widget from the stored position, size and parameters.
 */
#include "UTouchpadPanelSpec.h"

#include "UWidget.h"

UTouchpadPanelSpec::UTouchpadPanelSpec(int x, int y, int width, int height)
    : UTouchPadPresetWidgetInfo(-10, TouchPastedImagePanel, nullptr, -1, -1, x, y, width, height, -1, -1)
{
    SetId(NewGuidText().c_str());
}

UTouchpadPanelSpec::~UTouchpadPanelSpec() = default;

UWidgetInfo* UTouchpadPanelSpec::Clone() const
{
    // Goes through the copy constructor, so no fresh id is made here as it is for a newly built
    // spec. The caller gets a new object.
    return new UTouchpadPanelSpec(*this);
}

UWidget* UTouchpadPanelSpec::Create(UGraphObject* parent)
{
    auto* widget = new UWidget(parent, 0, static_cast<short>(GetX()), static_cast<short>(GetY()),
                               static_cast<short>(GetWidth()), static_cast<short>(GetHeight()));
    // Asking for the picture records the key, as a layout saved later keeps it.
    const std::string image = GetParamMap()["PasteImgName"];
    // Without a picture name the widget is still made, just with no image set.
    if (!image.empty())
        widget->SetPasteImgName(image.c_str(), UWidget::STATE_MAX);
    widget->SetMouseTransparent(true);
    return widget;
}

std::string UTouchpadPanelSpec::CreateDefaultStrId(const char* prefix, int index) const
{
    // Names the abstract spec outright, which passes over the direct base's version.
    return UTouchpadAbsSpec::CreateDefaultStrId(prefix, index);
}
