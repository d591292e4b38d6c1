#include "UWidgetEditSwitchTool.h"

#include "UException.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UWidget.h"
#include "UWidgetEditSwitchInfo.h"
#include "UWidgetEditSwitchInfoLib.h"
#include "UWidgetInfoSwitcherBase.h"

#include <cstdint>

namespace
{
UWidgetEditSwitchInfo* RecordNamed(const UString& name)
{
    return UWidgetEditSwitchInfoLib::Instance()->GetWidgetEditSwitchInfo(name);
}

UWidgetEditSwitchInfo* RecordOfWidget(UWidget* widget)
{
    return widget == nullptr ? nullptr : RecordNamed(widget->GetWidgetType());
}

bool FitsRecord(const UWidgetEditSwitchInfo& record, const URect& rect)
{
    return !record.m_bFixSize || (record.m_nFixWidth == rect.Width() && record.m_nFixHeight == rect.Height());
}

void PlaceAt(UNewWidgetInfo& info, const URect& rect)
{
    info.ReSetPosition(rect.Left(), rect.Top(), rect.Width(), rect.Height());
}
} // namespace

UWidgetEditSwitchTool::~UWidgetEditSwitchTool() = default;

bool UWidgetEditSwitchTool::IsPlaceholderWidget(UWidget* widget)
{
    const UWidgetEditSwitchInfo* record = RecordOfWidget(widget);
    return record != nullptr && record->m_bIsPlaceholder;
}

bool UWidgetEditSwitchTool::IsSubstituteWidget(UWidget* widget)
{
    const UWidgetEditSwitchInfo* record = RecordOfWidget(widget);
    return record != nullptr && record->m_bIsSubstitute;
}

bool UWidgetEditSwitchTool::CanBeDirectSwitch(UWidget* des, UWidget* src)
{
    return des->GetWidth() == src->GetWidth() && des->GetHeight() == src->GetHeight();
}

URect UWidgetEditSwitchTool::RectOf(UWidget* widget)
{
    UPoint relative;
    widget->GetRelativePosi(relative);
    const int left = relative.GetX();
    const int top = relative.GetY();
    return URect(left, top, left + widget->GetWidth(), top + widget->GetHeight());
}

UWidgetEditSwitchInfo* UWidgetEditSwitchTool::RecordOf(const UNewWidgetInfo& info)
{
    UString type = info.GetWidgetType();
    return RecordNamed(type.Trim());
}

bool UWidgetEditSwitchTool::DirectContain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out)
{
    out = info;
    const UWidgetEditSwitchInfo* record = RecordOf(info);
    if (record != nullptr && !FitsRecord(*record, rect))
        return false;
    PlaceAt(out, rect);
    return true;
}

bool UWidgetEditSwitchTool::TypeSwitchContain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out)
{
    out.Init();
    const UWidgetEditSwitchInfo* record = RecordOf(info);
    if (record == nullptr)
        return false;
    const UStringArray& types = record->m_CanSwitchWidgetTypeArray;
    for (int i = 0; i < types.size(); ++i)
    {
        const UString name(types[i]);
        UWidgetEditSwitchInfo* candidate = RecordNamed(name);
        // A type without a record of its own is skipped (see the class).
        if (candidate == nullptr || !FitsRecord(*candidate, rect))
            continue;
        out = candidate->GetWidgetInfoSwitcher()->DoSwitch(name, info);
        PlaceAt(out, rect);
        return true;
    }
    return false;
}

bool UWidgetEditSwitchTool::MergeSpaceContain(UWidget* des, const UNewWidgetInfo& info, UNewWidgetInfo& out)
{
    const UWidgetEditSwitchInfo* record = RecordOf(info);
    if (record == nullptr)
    {
        UException::Assert("NULL != p_switch_info", "", __FILE__, __LINE__);
        return false;
    }
    if (!record->m_bFixSize)
    {
        UException::Assert("p_switch_info->m_bFixSize", "", __FILE__, __LINE__);
        return false;
    }
    if (!record->m_bEnableMergeSpace)
        return false;
    URegion free;
    des->RequestToParent(REQ_FREE_REGION, static_cast<long long>(reinterpret_cast<intptr_t>(&free)));
    if (free.IsEmpty())
        return false;
    UPoint relative;
    des->GetRelativePosi(relative);
    const URect rect(relative.GetX(), relative.GetY(), relative.GetX() + record->m_nFixWidth,
                     relative.GetY() + record->m_nFixHeight);
    if (!free.RectAllInRegion(rect))
        return false;
    out = info;
    PlaceAt(out, rect);
    return true;
}

bool UWidgetEditSwitchTool::Contain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out)
{
    return DirectContain(rect, info, out) || TypeSwitchContain(rect, info, out);
}

void UWidgetEditSwitchTool::CheckAddDestination(UWidget* des)
{
    if (IsSubstituteWidget(des))
        UException::Assert("!IsSubstituteWidget(p_des_widget)", "", __FILE__, __LINE__);
    if (IsPlaceholderWidget(des))
        UException::Assert("!IsPlaceholderWidget(p_des_widget)", "", __FILE__, __LINE__);
}

bool UWidgetEditSwitchTool::GenerateAddWidgetInfo(UWidget* des, const UNewWidgetInfo& info, UNewWidgetInfo& out)
{
    if (!des->IsEditing())
        return false;
    CheckAddDestination(des);
    out.Init();
    const URect rect = RectOf(des);
    return DirectContain(rect, info, out) || TypeSwitchContain(rect, info, out) || MergeSpaceContain(des, info, out);
}

bool UWidgetEditSwitchTool::CanBeAdd(UWidget* des, const UNewWidgetInfo& info)
{
    CheckAddDestination(des);
    if (!des->IsEditing())
        return false;
    UNewWidgetInfo scratch;
    return GenerateAddWidgetInfo(des, info, scratch);
}

bool UWidgetEditSwitchTool::GenerateSwitchWidgetInfo(UWidget* des, UWidget* src, UNewWidgetInfo& desOut,
                                                     UNewWidgetInfo& srcOut)
{
    UNewWidgetInfo srcInfo;
    src->GenerateWidgetInfo(srcInfo);
    srcOut.Init();
    UNewWidgetInfo desInfo;
    des->GenerateWidgetInfo(desInfo);
    desOut.Init();
    if (srcInfo.m_globalProperties.empty() || desInfo.m_globalProperties.empty())
        return false;
    if (!Contain(RectOf(des), srcInfo, srcOut))
        return false;
    return Contain(RectOf(src), desInfo, desOut);
}

bool UWidgetEditSwitchTool::CanBeSwitch(UWidget* des, UWidget* src)
{
    if (!des->IsEditing() || !src->IsEditing())
        return false;
    if (IsPlaceholderWidget(src))
        UException::Assert("!IsPlaceholderWidget(p_src_widget)", "", __FILE__, __LINE__);
    if (IsPlaceholderWidget(des))
        return false;
    if (CanBeDirectSwitch(des, src))
        return true;
    UNewWidgetInfo desOut;
    UNewWidgetInfo srcOut;
    return GenerateSwitchWidgetInfo(des, src, desOut, srcOut);
}
