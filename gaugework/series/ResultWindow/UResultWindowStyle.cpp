/*
 * Reads the result-window presets through the accessor anew at each call, so nothing is cached
 * here. Each getter has its own fallback for a missing accessor, and ApplyFont builds on the two
 * font size getters to dress a widget.
 */
#include "UResultWindowStyle.h"

#include "RudevUrudev.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasPresetInfoAccessor.h"
#include "UResultWindowMessages.h"
#include "UUIFontGroup.h"
#include "UWidget.h"

namespace
{
UMeasPresetInfoAccessor* Accessor()
{
    // The result may be null, so every getter that uses it tests it first.
    return UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
}
} // namespace

int UResultWindowStyle::RowHeight()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    const int n_height = p_accessor != nullptr ? p_accessor->GetRstWinRowHeight() : 0;
    // A missing accessor counts as height 0 and takes the same default: 0 or -5 gives 28, while 35
    // stays 35.
    return n_height > 0 ? n_height : s_nDefaultRowHeight;
}

uint32_t UResultWindowStyle::ActiveColor()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    // Without an accessor the colour is 0, which a caller cannot tell from a preset of 0.
    return p_accessor != nullptr ? p_accessor->GetRstWinActiveColor() : 0;
}

uint32_t UResultWindowStyle::InactiveColor()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr ? p_accessor->GetRstWinInactiveColor() : 0;
}

int UResultWindowStyle::FontSizeConfig()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    // The same -1 marks an empty UResultWindowPresetValues, whose IsValidBackupOf refuses it.
    return p_accessor != nullptr ? p_accessor->GetRstWinFontSizeConfig() : -1;
}

int UResultWindowStyle::CursorType()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr ? p_accessor->GetCursorType() : 0;
}

int UResultWindowStyle::AsciiFontSize()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    // ApplyFont takes 0 as "no size given" and keeps the size of the font group.
    return p_accessor != nullptr ? p_accessor->GetRstWinAscFontSize() : 0;
}

int UResultWindowStyle::ExtFontSize()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr ? p_accessor->GetRstWinExtFontSize() : 0;
}

int UResultWindowStyle::ExternalWidgetType(int n_type)
{
    UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor();
    return p_convert != nullptr ? p_convert->ConvertMeasWidgetType2External(static_cast<UResultWindowType>(n_type))
                                : n_type;
}

void UResultWindowStyle::ApplyFont(UWidget* p_widget)
{
    // Without a system font manager the font groups are not touched and the widget keeps the font
    // it has.
    if (p_widget == nullptr || RudevUrudev::GetSystemFontMgr() == nullptr)
        return;
    UUIFontGroup* p_groups = UUIFontGroup::Instance();
    UFontAttribute asc = p_groups->GetGroupAscFont(UResultWindowMessages::s_szFontGroup);
    UFontAttribute ext = p_groups->GetGroupExtFont(UResultWindowMessages::s_szFontGroup);
    // The two sizes are decided separately: with an ASCII size of 14 and an extended size of 0,
    // asc becomes 14 and ext keeps the group's size.
    if (AsciiFontSize() > 0)
        asc.size = AsciiFontSize();
    if (ExtFontSize() > 0)
        ext.size = ExtFontSize();
    p_widget->SetTextFont(asc, ext);
}
