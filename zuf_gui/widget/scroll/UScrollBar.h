#pragma once

#include "UBorderProperty.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

// A scroll bar: a track with a slide block and inching buttons. The
// orientation comes from the subclass; a bar never changes it.
class ZUF_GUI_EXPORT UScrollBar : public UWidget
{
public:
    // 0 no inching buttons, 1 one pair at the far end, 2 a pair at each end.
    enum UInchingBtnType : int
    {
        NoInchingBtn = 0,
        OnePairInchingBtn = 1,
        TwoPairInchingBtn = 2,
    };

    ~UScrollBar() override;

    virtual UOrientation GetOrientation() const = 0;
    UInchingBtnType GetInchingBtnType() const { return m_eInchingBtnType; }
    // A bar always paints as normal.
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return STATE_NORMAL; }

    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetValue() const { return m_nValue; }
    int GetPageSize() const { return m_nPageSize; }
    // The range; the value is kept inside it.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    void SetPageSize(int size) { m_nPageSize = size; }

protected:
    UScrollBar(UObject* parent, int id, short x, short y, short width, short height, UInchingBtnType type);

private:
    UInchingBtnType m_eInchingBtnType;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    int m_nValue = 0;
    int m_nPageSize = 0;
};
