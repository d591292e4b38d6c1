#pragma once

#include "USelectControlWidget.h"
#include "ZufGuiExport.h"

// The select control of the touch panel: touch-pad button segments, a gap
// of 2, skin images named directly and touch-pad icon states.
class ZUF_GUI_EXPORT UTouchPadSelectControlWidget : public USelectControlWidget
{
public:
    UTouchPadSelectControlWidget(UObject* parent, int id, short x, short y, short width, short height);

    using USelectControlWidget::SetButtonNumber;
    void SetButtonNumber(int count, const UStringArray& captions, const UStringArray& iconBaseNames) override;
    void SetButtonPtn() override;

protected:
    UButtonWithPtn* NewSegment(int id, short x, short y, short width, short height) override;
    void PrepareSegment(UButtonWithPtn*) override {}
};
