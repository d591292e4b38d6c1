#include "UResultGroupPanel.h"

#include "UBaseMeasController.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UException.h"
#include "UMeasControllerFinder.h"
#include "UMeasDefFacade.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UOBDataValue.h"
#include "UResultRow.h"
#include "UResultWindowMessages.h"
#include "UResultWindowStyle.h"
#include "URulerMarkLib.h"
#include "USinglePtn.h"
#include "UStepController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>

namespace
{
constexpr int kMarkSize = 3;
constexpr const char* kNtName = "MOPID.OB.NT";
constexpr const char* kBdName = "DOG.OB.Dog.HD.BD";

std::vector<std::string> SplitList(const char* sz_text)
{
    std::vector<std::string> parts;
    std::string text = sz_text != nullptr ? sz_text : "";
    size_t n_from = 0;
    while (true)
    {
        const size_t n_at = text.find(',', n_from);
        parts.push_back(text.substr(n_from, n_at == std::string::npos ? std::string::npos : n_at - n_from));
        if (n_at == std::string::npos)
            break;
        n_from = n_at + 1;
    }
    return parts;
}

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

// False when an elastography image of type 1 shows another shear-wave
// metric than the item's.
bool MetricShown(int32_t n_item_id)
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || p_img->GetElastoType() != 1)
        return true;
    int32_t n_metric = 0;
    if (!UMeasDefFacade::GetSWEIMeasItemType(n_item_id, n_metric))
        return true;
    return n_metric == p_img->GetSWEIElasType();
}

// The value as stored, for rows until the full formatting takes over.
std::string RawValueText(const UMeasValue* p_value)
{
    if (p_value == nullptr)
        return std::string();
    if (p_value->GetType() == MEAS_VALUE_STR)
        return static_cast<const UStrMeasValue*>(p_value)->GetText();
    float f_value = 0.0f;
    if (p_value->GetFloatValue(f_value))
    {
        char sz_text[64];
        std::snprintf(sz_text, sizeof(sz_text), "%g", static_cast<double>(f_value));
        return sz_text;
    }
    int n_value = 0;
    if (p_value->GetIntValue(n_value))
        return std::to_string(n_value);
    return std::string();
}

int AbsItemId(UDockWidget* p_child)
{
    auto* p_row = dynamic_cast<UResultRow*>(p_child);
    return p_row != nullptr ? std::abs(p_row->GetItemId()) : 0;
}
} // namespace

UResultGroupPanel::UResultGroupPanel(UObject* p_parent, int n_group_id)
    : UDockWidget(p_parent, -1, 0, 0, 0, 0), m_nGroupId(n_group_id)
{
    SetBorderStyle(3, 1);
    m_pMarker = new UButtonWithPtn(this, -1, 0, 3, 20, 25);
    m_pMarker->EnableUserDefinePtnColor(true);
    m_pMarker->SetPtnColor(UWidget::STATE_NORMAL, UResultWindowStyle::InactiveColor());
    m_pMarker->SetBorderStyle(0, 1);
    m_pMarker->SetMouseTransparent(true);
    m_pMarker->SetTransparentToParent(true);
    m_pMarker->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
}

UResultGroupPanel::~UResultGroupPanel()
{
    // The marker goes with the widget's children.
    m_pMarker = nullptr;
}

int UResultGroupPanel::GetType() const
{
    return UResultWindowStyle::ExternalWidgetType(RESULT_WINDOW_PANEL);
}

std::vector<UResultRow*> UResultGroupPanel::Rows() const
{
    std::vector<UResultRow*> rows;
    for (UDockWidget* p_child : DockChildren())
        if (auto* p_row = dynamic_cast<UResultRow*>(p_child))
            rows.push_back(p_row);
    return rows;
}

void UResultGroupPanel::ApplyGroup(const UMeasResultGroup& group)
{
    if (group.m_nChannel != m_nChannel)
    {
        m_nChannel = group.m_nChannel;
        UpdateMarker(m_nChannel, group.m_nMeasId);
    }
    UpdateRows(group.m_vecItem);
    SortRows(group.m_vecResultList);
}

void UResultGroupPanel::UpdateRows(const std::vector<UMeasResultItem>& vec_items)
{
    std::list<UDockWidget*> lst_keep;
    bool b_mouse_through = false;
    for (const UMeasResultItem& item : vec_items)
    {
        if (item.m_bMarked)
            b_mouse_through = true;
        RowSlots slots{};
        int count = 0;
        for (UDockWidget* p_child : DockChildren())
        {
            auto* p_row = dynamic_cast<UResultRow*>(p_child);
            if (p_row == nullptr || item.m_szKey == nullptr || p_row->GetKey() != item.m_szKey)
                continue;
            ZUF_ASSERT(count < MAX_ROWS_PER_ITEM);
            if (count >= MAX_ROWS_PER_ITEM)
                break;
            slots[static_cast<size_t>(count++)] = p_row;
        }
        if (item.m_bValid)
        {
            if (count > 0)
                FillRow(slots, item);
            else
                CreateRow(slots, item);
        }
        for (UResultRow* p_row : slots)
            if (p_row != nullptr && std::find(lst_keep.begin(), lst_keep.end(), p_row) == lst_keep.end())
                lst_keep.push_back(p_row);
    }
    ExcludeFrom(lst_keep);
    if (b_mouse_through)
        m_bMarkerActive = true;
}

UResultRow* UResultGroupPanel::AddItemRow(const char* sz_key)
{
    auto* p_row = new UAssignedResultRow(this, 0, sz_key);
    p_row->SetBgColor(GetBgColor());
    AddDockChild(p_row, true);
    p_row->Show();
    return p_row;
}

void UResultGroupPanel::CreateRow(RowSlots& slots, const UMeasResultItem& item)
{
    if (!MetricShown(item.GetItemId()))
        return;
    const int n_type = item.m_pValue != nullptr ? item.m_pValue->GetType() : -1;
    int n_rows = 1;
    if (n_type == MEAS_VALUE_OB)
        n_rows = 4;
    else if (n_type == MEAS_VALUE_MULTI_STR)
        n_rows = std::min(static_cast<int>(SplitList(item.m_szName).size()), MAX_ROWS_PER_ITEM);
    for (int i = 0; i < n_rows; ++i)
        slots[static_cast<size_t>(i)] = AddItemRow(item.m_szKey);
    FillRow(slots, item);
}

void UResultGroupPanel::SetRowCaption(UResultRow* p_row, const UMeasResultItem& item)
{
    if (p_row != nullptr)
        p_row->GetNameLabel()->SetCaption(item.m_szKey != nullptr ? item.m_szKey : "");
}

void UResultGroupPanel::FillRow(RowSlots& slots, const UMeasResultItem& item)
{
    UResultRow* p_main = slots[0];
    if (p_main == nullptr)
        return;
    const int n_type = item.m_pValue != nullptr ? item.m_pValue->GetType() : -1;
    if (n_type == MEAS_VALUE_MULTI_STR)
    {
        const std::vector<std::string> parts = SplitList(item.m_szName);
        for (size_t i = 0; i < slots.size() && i < parts.size(); ++i)
        {
            if (slots[i] == nullptr)
                slots[i] = AddItemRow(item.m_szKey);
            slots[i]->GetNameLabel()->SetCaption(parts[i].c_str());
        }
    }
    else
    {
        SetRowCaption(p_main, item);
        const UMeasValue* p_value = item.m_pValue;
        if (n_type == MEAS_VALUE_OB)
        {
            const auto* p_ob = static_cast<const UOBDataValue*>(item.m_pValue);
            p_value = p_ob->GetInnerValue();
            // The SD, GA and EDD rows show while their parts do.
            const bool shown[3] = {p_ob->GetEfwSdData().nState <= 1, p_ob->GetGaData().nState <= 1,
                                   !p_ob->GetEddData().bAbsent};
            for (size_t i = 1; i < 4; ++i)
                if (slots[i] != nullptr)
                {
                    SetRowCaption(slots[i], item);
                    slots[i]->SetCanBeVisible(shown[i - 1]);
                }
        }
        p_main->GetValueLabel()->SetCaption(RawValueText(p_value).c_str());
    }
    p_main->SetMouseTransparent(item.m_bMarked);
    if (m_bMouseThrough && !item.m_bMarked)
        m_bMouseThrough = false;
}

void UResultGroupPanel::SortRows(const std::vector<int32_t>& vec_order)
{
    if (vec_order.empty())
        return;
    std::vector<UDockWidget*> rows(DockChildren().begin(), DockChildren().end());
    auto comes_first = [&vec_order](UDockWidget* p_row1, UDockWidget* p_row2) {
        ZUF_ASSERT(p_row1);
        ZUF_ASSERT(p_row2);
        const int n_a = AbsItemId(p_row1);
        const int n_b = AbsItemId(p_row2);
        if (n_a == n_b)
            return false;
        for (int32_t n_id : vec_order)
        {
            if (std::abs(n_id) == n_a)
                return true;
            if (std::abs(n_id) == n_b)
                return false;
        }
        return n_a > n_b;
    };
    std::stable_sort(rows.begin(), rows.end(), comes_first);
    for (UDockWidget* p_row : rows)
        RemoveDockChild(p_row);
    for (UDockWidget* p_row : rows)
        AddDockChild(p_row, true);
}

void UResultGroupPanel::UpdateWidget()
{
    bool b_first = true;
    for (UDockWidget* p_child : DockChildren())
    {
        p_child->SetBorderStyle(b_first ? 0 : 3, 1);
        b_first = false;
    }
    const int n_mx = m_pMarker->GetPosi()->GetX() - GetPosi()->GetX();
    const int n_mw = m_pMarker->GetWidth();
    const int n_row_height = UResultWindowStyle::RowHeight();
    int y = GetHeight() - 1;
    const std::list<UDockWidget*>& rows = DockChildren();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    {
        UDockWidget* p_row = *it;
        if (!p_row->GetCanBeVisible())
            continue;
        p_row->SetHeight(static_cast<short>(n_row_height));
        y -= n_row_height;
        p_row->SetPosi(static_cast<short>(n_mx + n_mw), static_cast<short>(y - 1));
        p_row->SetWidth(static_cast<short>(GetWidth() - n_mw - n_mx - 1));
        p_row->UpdateWidget();
    }
    RefreshMarker();
}

short UResultGroupPanel::GetMaxWidth()
{
    static constexpr int kWidths[5] = {20, 25, 30, 40, 45};
    const int f = UResultWindowStyle::FontSizeConfig();
    int n_width = 25;
    if (f >= 0 && f <= 4)
        n_width = UResultWindowStyle::CursorType() == 0 ? 3 * f + 20 : kWidths[f];
    if (m_nChannel <= 0 && !m_bOthersPresent)
        n_width = std::max(f, 0) + 3;
    m_pMarker->SetWidth(static_cast<short>(n_width));
    m_pMarker->SetPosi(0, static_cast<short>((UResultWindowStyle::RowHeight() - m_pMarker->GetHeight()) / 2 + 1));
    return static_cast<short>(n_width + UDockWidget::GetMaxWidth());
}

short UResultGroupPanel::GetMaxHeight()
{
    int n_sum = 0;
    bool b_any = false;
    for (UDockWidget* p_child : DockChildren())
        if (p_child->GetCanBeVisible())
        {
            n_sum += p_child->GetMaxHeight();
            b_any = true;
        }
    return static_cast<short>(b_any ? n_sum + 2 : 0);
}

void UResultGroupPanel::Active()
{
    UDockWidget::Active();
    SetMarkerColour(UResultWindowStyle::InactiveColor());
}

void UResultGroupPanel::Restory()
{
    UDockWidget::Restory();
    SetMarkerColour(UResultWindowStyle::InactiveColor());
}

void UResultGroupPanel::SetMarkerColour(uint32_t n_colour)
{
    m_pMarker->EnableUserDefinePtnColor(true);
    m_pMarker->SetPtnColor(UWidget::STATE_NORMAL, n_colour);
    if (m_pMarker->GetPtn() != nullptr)
        m_pMarker->GetPtn()->ChangeColor(m_pMarker->GetPtnColor());
}

void UResultGroupPanel::ShowMarkShape(int n_shape, bool b_centre)
{
    const short* mark_pic = URulerMarkLib::GetRulerMark(n_shape, kMarkSize);
    ZUF_ASSERT(mark_pic);
    if (mark_pic == nullptr)
        return;
    m_nMarkShape = n_shape;
    SetMarkerColour(m_bMarkerActive ? UResultWindowStyle::ActiveColor() : UResultWindowStyle::InactiveColor());
    const short n_w = static_cast<short>(URulerMarkLib::Width(mark_pic));
    const short n_h = static_cast<short>(URulerMarkLib::Height(mark_pic));
    const short n_cx = static_cast<short>(m_pMarker->GetWidth() / 2);
    const short n_cy = static_cast<short>(m_pMarker->GetHeight() / 2 - 1);
    if (m_pMarker->GetPtn() == nullptr)
    {
        m_pMarker->SetPtn(mark_pic, n_cx, n_cy, n_w, n_h);
        return;
    }
    if (b_centre)
        m_pMarker->GetPtn()->SetPosi(n_cx, n_cy);
    m_pMarker->GetPtn()->LoadBitmap(mark_pic);
    m_pMarker->GetPtn()->ChangeColor(m_pMarker->GetPtnColor());
}

void UResultGroupPanel::UpdateMarker(int n_channel, int n_meas_id)
{
    if (n_channel == 0)
        return;
    if (UResultWindowStyle::CursorType() == 0)
    {
        int n_shape = n_channel % 8;
        if (UMeasDefFacade::GetUniqueName(n_meas_id) == kNtName)
            n_shape = 1;
        ShowMarkShape(n_shape, false);
        return;
    }
    m_nMarkShape = -1;
    m_pMarker->SetCaption("");
    m_pMarker->SetCaption(std::to_string(n_channel).c_str());
    UResultWindowStyle::ApplyFont(m_pMarker);
    SetMarkerColour(m_bMarkerActive ? UResultWindowStyle::ActiveColor() : UResultWindowStyle::InactiveColor());
}

void UResultGroupPanel::RefreshMarker()
{
    if (m_nChannel <= 0)
        return;
    if (UResultWindowStyle::CursorType() == 0)
        ShowMarkShape(m_nChannel % 8, true);
    else
        UpdateMarker(m_nChannel, -1);
}

int16_t UResultGroupPanel::GetItemRowsHeight(const UMeasResultGroup* p_group_data)
{
    ZUF_ASSERT(p_group_data);
    if (p_group_data == nullptr)
        return 0;
    const int n_row = UResultWindowStyle::RowHeight();
    int n_sum = 0;
    for (const UMeasResultItem& item : p_group_data->m_vecItem)
    {
        if (!item.m_bValid || item.m_pValue == nullptr || !MetricShown(item.GetItemId()))
            continue;
        const int n_type = item.m_pValue->GetType();
        if (n_type == MEAS_VALUE_OB)
        {
            const auto* p_ob_value = dynamic_cast<const UOBDataValue*>(item.m_pValue);
            ZUF_ASSERT(p_ob_value);
            if (p_ob_value == nullptr)
                continue;
            n_sum += n_row;
            if (p_ob_value->GetEfwSdData().nState <= 1)
                n_sum += n_row;
            if (p_ob_value->GetGaData().nState <= 1)
                n_sum += n_row;
            if (!p_ob_value->GetEddData().bAbsent)
                n_sum += n_row;
        }
        else if (n_type == MEAS_VALUE_MULTI_STR)
        {
            n_sum += n_row * static_cast<int>(SplitList(item.m_szName).size());
        }
        else
        {
            n_sum += n_row;
        }
        if (n_sum >= n_row && UMeasDefFacade::GetUniqueName(item.GetItemId()) == kBdName)
            n_sum -= n_row;
    }
    return static_cast<int16_t>(n_sum == 0 ? 0 : n_sum + 2);
}

int16_t UResultGroupPanel::GetGroupHeight(const UMeasResultGroup* p_group_data)
{
    ZUF_ASSERT(p_group_data);
    if (p_group_data == nullptr)
        return 0;
    const int n_row = UResultWindowStyle::RowHeight();
    const int32_t n_meas = p_group_data->m_nMeasId;
    if ((UMeasDefFacade::IsIMTOp(n_meas) &&
         !UMeasParamMng::GetInstance()->IsExistAssignedSet(p_group_data->m_nGroupId)) ||
        n_meas == -122 || UMeasDefFacade::IsElasAppSTERatioOp(n_meas))
    {
        const int n_h = GetItemRowsHeight(p_group_data);
        return static_cast<int16_t>(n_h == 0 ? 0 : n_h + n_row);
    }
    if (UMeasDefFacade::IsElasOp(n_meas))
    {
        UMeasImgInterface* p_img = ImgInterface();
        int n_count = 0;
        for (const UMeasResultItem& item : p_group_data->m_vecItem)
        {
            if (!item.m_bValid || item.m_pValue == nullptr)
                continue;
            int32_t n_metric = 0;
            if (p_img != nullptr && UMeasDefFacade::GetSWEIMeasItemType(item.GetItemId(), n_metric) &&
                n_metric != p_img->GetSWEIElasType())
                continue;
            ++n_count;
        }
        return static_cast<int16_t>(n_count == 0 ? 0 : (n_count + 1) * n_row + 2);
    }
    return GetItemRowsHeight(p_group_data);
}

void UAssignedResultGroupPanel::HandleChildRequest(UChildMessage* p_request)
{
    using namespace UResultWindowMessages;
    switch (p_request->Message)
    {
    case s_nReqCanAssign:
        if (p_request->LParam != 0)
        {
            p_request->Result = RequestToParent(s_nReqCanAssign, 0, GetGroupId());
        }
        else
        {
            UBaseMeasController* p_controller = UMeasControllerFinder::GetControllerByGroupId(GetGroupId());
            p_request->Result = 1;
            if (p_controller != nullptr && p_controller->GetMeasId() != s_nRootStudyId)
                p_request->Result = p_controller->IsCompleted() ? 1 : 0;
        }
        return;
    case s_nReqSetGroupColour:
    {
        const auto n_colour = static_cast<uint32_t>(p_request->LParam);
        SetMarkerColour(n_colour);
        for (UResultRow* p_row : Rows())
            p_row->SetFgColor(n_colour);
        Repaint();
        return;
    }
    case s_nReqRulerColour:
    {
        UBaseMeasController* p_controller = UMeasControllerFinder::GetControllerByGroupId(GetGroupId());
        if (p_controller != nullptr && p_controller->GetMeasId() != s_nRootStudyId)
            if (auto* p_step = dynamic_cast<UStepController*>(p_controller))
                p_step->ChangeRulerColor(static_cast<int>(p_request->LParam));
        return;
    }
    default:
        UResultGroupPanel::HandleChildRequest(p_request);
    }
}
