/*
 * Multiplies each axis by one fixed factor, whatever the speed of the move. The factors are read
 * once in the constructor, so a later change of the layout file reaches only strategies made
 * afterwards, clones included. The rate merely selects among them, and fractions of a pixel are
 * carried from move to move in this object.
 */
#include "UDefaultMouseAcceleratorStrategy.h"

#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <string>

UDefaultMouseAcceleratorStrategy::UDefaultMouseAcceleratorStrategy()
    : m_SlowFactor(ReadFactor("SlowMouseAcceleratorRate", 0.5)),
      m_MediumFactor(ReadFactor("MidumMouseAcceleratorRate", 1.0)),
      m_FastFactor(ReadFactor("FastMouseAcceleratorRate", 2.0))
{
}

double UDefaultMouseAcceleratorStrategy::ReadFactor(const char* key, double builtIn)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    if (layout == nullptr)
        return builtIn;
    const std::string value = layout->GetKeyValue(std::string(key), std::string());
    if (value.empty())
        return builtIn;
    // The file holds hundredths, so 150 gives the factor 1.5.
    return layout->StringToInt(value.c_str()) / 100.0;
}

void UDefaultMouseAcceleratorStrategy::CalcMouseMove(short dx, short dy, short& outDx, short& outDy)
{
    // A rate that is neither SLOW nor FAST takes the medium factor.
    const double factor = m_Rate == SLOW ? m_SlowFactor : m_Rate == FAST ? m_FastFactor : m_MediumFactor;
    ResetOpposingRemainder(dx, m_RemainderX);
    ResetOpposingRemainder(dy, m_RemainderY);
    // At factor 0.5 a first dx of 1 delivers 0 and leaves 0.5; a second one reaches 1.0 and
    // delivers 1.
    outDx = TakeWholePixels(dx * factor + m_RemainderX, m_RemainderX);
    outDy = TakeWholePixels(dy * factor + m_RemainderY, m_RemainderY);
}

void UDefaultMouseAcceleratorStrategy::SetMouseAccelerateRate(MouseAccelerateRate rate)
{
    m_Rate = rate;
}

UMouseAcceleratorStrategy* UDefaultMouseAcceleratorStrategy::Clone()
{
    return new UDefaultMouseAcceleratorStrategy();
}
