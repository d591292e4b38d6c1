#pragma once

#include "UBorderProperty.h"
#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints the scroll bars of one orientation: the background
// only (the slide block and buttons are widgets of their own).
class ZUF_GUI_EXPORT UScrollBarUIDel : public UWidgetUIDelegate
{
public:
    explicit UScrollBarUIDel(UOrientation orientation = Vertical);
    UScrollBarUIDel(const UScrollBarUIDel& other);
    UScrollBarUIDel& operator=(const UScrollBarUIDel& other);
    ~UScrollBarUIDel() override;

    // "ScrollBarBkGroundColor" in every state.
    unsigned GetBkGroundColor(UWidget* target) override;
    // A vertical or horizontal bar; a bar longer than the layout value
    // "ScrollBarOnePairBtnSizeLimit" gets a pair of inching buttons at
    // each end, any other one pair.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

    UOrientation GetOrientation() const { return m_eOrientation; }

private:
    UOrientation m_eOrientation;
};
