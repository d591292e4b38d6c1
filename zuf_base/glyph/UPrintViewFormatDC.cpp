#include "UPrintViewFormatDC.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFontAttribute.h"
#include "UFontManager.h"

namespace
{
constexpr const char* kDefaultAscFont = "Myriad Pro";
constexpr int kDefaultAscSize = 10;
constexpr const char* kDefaultExtFont = "Microsoft YaHei";
constexpr int kDefaultExtSize = 11;
// Font sizes are given for a display of this resolution.
constexpr int kDesignDpi = 96;
// A run's height on this device is one and a half times what the font
// engine measures, which keeps screen previews' lines apart like print.
constexpr int kRunHeightUnitsPerInch = 1800;
} // namespace

UPrintViewFormatDC::~UPrintViewFormatDC() = default;

bool UPrintViewFormatDC::CreateDC()
{
    m_nHorzRes = RudevUrudev::GetDisplayHorizontalDPI();
    m_nVertRes = RudevUrudev::GetDisplayVerticalDPI();
    const UFontAttribute asc(kDefaultAscFont, kDefaultAscSize, false, false, false, false, false);
    const UFontAttribute ext(kDefaultExtFont, kDefaultExtSize, false, false, false, false, false);
    SetFont(asc, ext);
    return true;
}

bool UPrintViewFormatDC::SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont)
{
    UFontAttribute asc = ascFont;
    UFontAttribute ext = extFont;
    asc.size = m_nVertRes * asc.size / kDesignDpi;
    ext.size = m_nVertRes * ext.size / kDesignDpi;
    UFontManager* manager = RudevUrudev::GetSystemFontMgr();
    ZUF_ASSERT(manager);
    if (manager != nullptr)
        manager->InstallFont(asc, ext, &m_FontDesc, false);
    return true;
}

bool UPrintViewFormatDC::UseAscFont()
{
    return true;
}

bool UPrintViewFormatDC::UseExtFont()
{
    return true;
}

bool UPrintViewFormatDC::ReturnCharSize(int& width, int& height)
{
    width = static_cast<int>(ToLayoutUnits(m_FontDesc.GetCharDim("a").width, m_nHorzRes));
    height = static_cast<int>(ToLayoutUnits(m_FontDesc.LineHeight(), m_nVertRes));
    return true;
}

bool UPrintViewFormatDC::ReturnStringSize(const char* text, int length, long& width, long& height)
{
    const UFontGlyphDim dim = m_FontDesc.GetStringDim(text, length);
    width = ToLayoutUnits(dim.width, m_nHorzRes);
    height = ToLayoutUnits(dim.height, m_nVertRes, kRunHeightUnitsPerInch);
    return true;
}
