#include "UTouchPadComboBoxLabelUIDel.h"

#include "UWidget.h"

UTouchPadComboBoxLabelUIDel::UTouchPadComboBoxLabelUIDel() = default;

UTouchPadComboBoxLabelUIDel::~UTouchPadComboBoxLabelUIDel() = default;

void UTouchPadComboBoxLabelUIDel::PaintEvent(UGraphObject* target)
{
    PaintComboBoxLabel(dynamic_cast<UWidget*>(target));
}
