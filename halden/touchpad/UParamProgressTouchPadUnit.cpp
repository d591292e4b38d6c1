#include "UParamProgressTouchPadUnit.h"

#include "UException.h"
#include "UParamToStr.h"
#include "UTouchPadParamProgressBar.h"

namespace
{
constexpr short kParamTextMargin = 10;
} // namespace

UParamProgressTouchPadUnit::UParamProgressTouchPadUnit(UObject* parent, short x, short y, short width,
                                                       short height, bool withBar)
    : UProgressTouchPadUnit(parent, x, y, width, height)
{
    if (withBar)
        ReplaceProgressBar(new UTouchPadParamProgressBar(this, 2, static_cast<short>(2 * height / 3 - 2),
                                                         static_cast<short>(width - 4),
                                                         static_cast<short>(height / 3), true));
    AlignText(kParamTextMargin);
}

UParamProgressTouchPadUnit::~UParamProgressTouchPadUnit()
{
    delete m_pParamToStr;
    m_pParamToStr = nullptr;
}

void UParamProgressTouchPadUnit::SetParamToStr(UParamToStr* formatter)
{
    if (formatter != m_pParamToStr)
        delete m_pParamToStr;
    m_pParamToStr = formatter;
    int steps = 0;
    if (formatter != nullptr)
    {
        // An integer formatter has a text for every index: the count stops
        // at the cap then.
        while (steps < kMaxStepCount)
        {
            char* text = formatter->Execute(steps);
            if (text == nullptr)
                break;
            delete[] text;
            ++steps;
        }
        ZUF_ASSERT(steps < kMaxStepCount);
    }
    m_nStepCount = steps;
    if (UTouchPadProgressBar* bar = GetProgressBar())
    {
        bar->SetTotal(steps);
        bar->Repaint();
    }
    CaptionCurrentIndex();
}

void UParamProgressTouchPadUnit::InvalidateCaption()
{
    CaptionCurrentIndex();
}

void UParamProgressTouchPadUnit::CaptionCurrentIndex()
{
    if (m_pParamToStr == nullptr)
        return;
    char* text = m_pParamToStr->Execute(m_nCurIndex);
    SetCaption(text != nullptr ? text : "");
    delete[] text;
    Repaint();
}
