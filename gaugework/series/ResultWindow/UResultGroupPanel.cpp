/*
 * Shows one measurement group as a marker with result rows to its right. ApplyGroup drives the
 * content: the marker follows the channel, UpdateRows matches rows to items by key and creates or
 * refills them, and SortRows then orders them. FillRow and its helpers turn a value into caption,
 * number and unit. Layout is a separate pass in which GetMaxWidth sizes the marker and
 * UpdateWidget places the rows beside it. Facts about item definitions are cached between calls
 * and dropped when the definitions change. The assigned variant at the end answers requests from
 * its children, in part by passing them to its own parent.
 */
#include "UResultGroupPanel.h"

#include "UAssignRequest.h"

#include "UBaseMeasController.h"
#include "UBaseMeasItemDefEx.h"
#include "UCalcItemNameSynthesizer.h"
#include "UCheckListValue.h"
#include "UDataFormatTool.h"
#include "UDateConvertor.h"
#include "UEFWDefManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasThyroidQualModify.h"
#include "NLSTranslate.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"
#include "UButton.h"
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
#include "UResultWindow.h"
#include "UResultWindowMessages.h"
#include "UResultWindowStyle.h"
#include "URulerMarkLib.h"
#include "USinglePtn.h"
#include "UStepController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <strings.h>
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

// Splits at commas and keeps empty parts: "a,,b" gives three. Null or empty text gives one empty
// part, so the result always has at least one.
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

// Texts are built without a fixed cap; names keep their 1023-character
// limit and each qualifier part its 31 characters.
constexpr size_t kNameLen = 1024;
constexpr size_t kPartLen = 32;
// Values of this magnitude or more are not written as numbers; the formatters then leave just the
// unit name.
constexpr float kNoNumber = 1e15f;
constexpr UnitType kRulerUnit = static_cast<UnitType>(3002);
// Start of the id block that IsRulerFamily and IsOneDecimalRuler measure their offsets from.
constexpr int32_t kRulerFamilyFirst = 113272;
constexpr int32_t kDefFamilyFirst = 113416;
constexpr int32_t kVelocityLikeItem = 114859;
constexpr int kObFormulaService = 2475;
constexpr int kMsgEFWUnitMode = 26425;

// The translation leaves the key it is given as it is.
std::string TranslateText(const char* sz_key)
{
    const char* sz = NLSTranslate(const_cast<char*>(sz_key));
    return sz != nullptr ? std::string(sz) : std::string();
}

// A missing caption becomes an empty string, since building a std::string from null is undefined.
std::string QualCaption(int32_t n_category, int32_t n_value)
{
    const char* sz = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
    return sz != nullptr ? std::string(sz) : std::string();
}

// Appends src to dst, cut so that dst stays below n_len - 1 characters;
// a cut is reported with the condition text given.
void JoinCut(std::string& str_dst, const std::string& str_src, size_t n_len, const char* sz_condition)
{
    // With n_len 32, a result of up to 30 characters joins quietly. One of 31 is reported but
    // still arrives whole, and one of 40 is reported and cut to 31.
    if (str_dst.size() + str_src.size() < n_len - 1)
    {
        str_dst += str_src;
        return;
    }
    UException::Assert(sz_condition, "", __FILE__, __LINE__);
    // Without this test the unsigned subtraction would wrap round once dst had grown past the
    // limit.
    if (str_dst.size() < n_len - 1)
        str_dst.append(str_src, 0, n_len - 1 - str_dst.size());
}

// A qualifier part holds at most 31 characters before its blank.
std::string CutPart(const std::string& str_caption)
{
    std::string str_part;
    JoinCut(str_part, str_caption, kPartLen, "src_len + dst_len < (n_len -1)");
    return str_part;
}

// Sets a label's caption only when it is missing or differs ignoring case.
void SetCaptionText(UColorChangableWidget* p_label, const char* sz_text)
{
    if (p_label == nullptr || sz_text == nullptr)
        return;
    const char* sz_old = p_label->GetCaption();
    if (sz_old == nullptr || strcasecmp(sz_old, sz_text) != 0)
        p_label->SetCaption(sz_text);
}

// The definition of a measurement item (node types 20 to 27), or null.
UBaseMeasItemDefEx* FindItemDefinition(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
}

// A plain decimal of at most 9 digits (a sign allowed) from sz up to the
// end mark; false for anything else, which atoi then reads.
bool ReadPlainNumber(const char* sz, char c_end, int32_t& n_value, const char*& sz_next)
{
    const bool b_negative = *sz == '-';
    if (b_negative)
        ++sz;
    int32_t n = 0;
    int n_digits = 0;
    for (; *sz >= '0' && *sz <= '9'; ++sz, ++n_digits)
    {
        // Nine digits give at most 999999999, which fits in 32 bits, so the arithmetic below
        // cannot overflow. A tenth digit ends the quick reading.
        if (n_digits == 9)
            return false;
        n = n * 10 + (*sz - '0');
    }
    // Refuses a lone sign, an empty number and any stray character before the end mark. The
    // outputs are written only after this test.
    if (n_digits == 0 || *sz != c_end)
        return false;
    n_value = b_negative ? -n : n;
    sz_next = sz;
    return true;
}

// The op and item ids of a result key "op_item", as the item reads them,
// in one pass over the usual form.
void ReadKeyIds(const UMeasResultItem& item, int32_t& n_op_id, int32_t& n_item_id)
{
    const char* sz_key = item.m_szKey;
    const char* sz_next = nullptr;
    // For "101_-5" the first call reads 101 and stops at '_'; the second starts one character
    // later and reads -5. If only the second fails, n_op_id has already been written, but the
    // fallback sets both ids again.
    if (sz_key != nullptr && ReadPlainNumber(sz_key, '_', n_op_id, sz_next) &&
        ReadPlainNumber(sz_next + 1, '\0', n_item_id, sz_next))
        return;
    n_op_id = item.GetOpId();
    n_item_id = item.GetItemId();
}

// b_named_ruler: the item is a nuchal or intracranial translucency item.
bool IsRulerFamily(int32_t n_item_id, bool b_named_ruler)
{
    // Four runs of six ids with one id left out between them: offsets 0 to 5 belong, 6 does not, 7
    // belongs again. Thus 113277 is in, 113278 is out and 113279 is in.
    const int32_t n = n_item_id - kRulerFamilyFirst;
    const bool b_offset = (n >= 0 && n <= 5) || (n >= 7 && n <= 12) || (n >= 14 && n <= 19) || (n >= 21 && n <= 26);
    return b_offset || (n_item_id >= 114003 && n_item_id <= 114008) || b_named_ruler;
}

// Picks the last two ids of each run in IsRulerFamily, such as 113276 and 113277. FormatFloatValue
// gives these one decimal where the rest of the family gets two.
bool IsOneDecimalRuler(int32_t n_item_id)
{
    const int32_t n = n_item_id - kRulerFamilyFirst;
    return n == 4 || n == 5 || n == 11 || n == 12 || n == 18 || n == 19 || n == 25 || n == 26 ||
           n_item_id == 114007 || n_item_id == 114008;
}

// The unit's category decides, except for one item that is admitted by its id whatever its unit.
bool IsVelocityLike(int32_t n_unit, int32_t n_item_id)
{
    const int32_t n_category = UUnitConverter::GetUnitCatType(static_cast<UnitType>(n_unit));
    return n_category == 5000 || n_category == 19000 || n_item_id == kVelocityLikeItem;
}

bool ShowsVelocityWithoutSign()
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // Without an accessor the answer is false, so the sign stays visible.
    return p_preset != nullptr && p_preset->IsShowVelocityABS();
}

// kPa of an item with parameter 20 reads as m/s while the image shows the
// shear-wave speed.
int32_t ShownAsSpeed(int32_t n_unit, const UBaseMeasItemDefEx* p_def)
{
    if (n_unit != 4004 || p_def == nullptr || !p_def->HasParameter(20))
        return n_unit;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr && p_img->GetSWEIElasType() == 1 ? 5000 : n_unit;
}

bool IsEFWItem(int32_t n_item_id)
{
    for (int32_t n_id : UEFWDefManager::m_sEFWItemId)
        if (n_id == n_item_id)
            return true;
    return false;
}

std::string DateText(const UDate& date)
{
    char sz_date[64] = {};
    UStrConvertor::BuildDate(date, sz_date, DATE_STR_YEAR4, static_cast<ULocale::DATE_SEPARATOR>(0));
    return sz_date;
}

// "rate(count)" and the unit name; no rate leaves only the unit name.
void HeartRateText(const UMeasValue& value, int32_t n_unit, std::string& str_text)
{
    int n_rate = 0;
    int16_t n_count = 0;
    value.GetHRValue(n_rate, n_count);
    // The smallest 32-bit number stands for "no rate". A rate of 72 with count 3 reads "72(3)",
    // followed by a blank and the unit name if the unit has one.
    if (n_rate != std::numeric_limits<int32_t>::min())
        str_text += std::to_string(n_rate) + "(" + std::to_string(n_count) + ")";
    UResultGroupPanel::AppendUnitName(str_text, n_unit);
}

} // namespace

void UResultGroupPanel::SetLabelText(UColorChangableWidget* p_label, const char* sz_text)
{
    SetCaptionText(p_label, sz_text);
}

std::string UResultGroupPanel::QualifierPart(int32_t n_category, int32_t n_value)
{
    return QualifierText(QualCaption(n_category, n_value));
}

// The blank belongs to the part itself, which lets SetRowCaption join parts without testing which
// of them are present.
std::string UResultGroupPanel::QualifierText(const std::string& str_text)
{
    return CutPart(str_text) + ' ';
}

void UResultGroupPanel::JoinName(std::string& str_name, const std::string& str_part, const char* sz_condition)
{
    JoinCut(str_name, str_part, NAME_LEN, sz_condition);
}

UBaseMeasItemDefEx* UResultGroupPanel::ItemDefinition(int32_t n_item_id)
{
    return FindItemDefinition(n_item_id);
}

// The cached traits hold raw pointers to definitions, so they hold good only for the same
// definition graph and while no node has been destroyed. A change in either the graph's address or
// the destroyed count empties both caches; the count also covers nodes removed from a graph that
// stays at its address.
void UResultGroupPanel::CheckTraitsStamp()
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const void* p_owner = p_defs != nullptr ? static_cast<const void*>(p_defs->GetDAG()) : nullptr;
    const uint64_t n_stamp = UMeasDAGNode::GetDestroyedCount();
    if (p_owner == m_pTraitsOwner && n_stamp == m_nTraitsStamp)
        return;
    m_vecTraits.clear();
    m_vecIMTOps.clear();
    m_pTraitsOwner = p_owner;
    m_nTraitsStamp = n_stamp;
}

// Looks the id up in the cache and fills an entry on a miss. The reference points into a vector
// that a later call may clear or reallocate, so a caller that needs it for longer takes a copy, as
// the two formatters do.
const UResultGroupPanel::ItemTraits& UResultGroupPanel::TraitsOf(int32_t n_item_id)
{
    CheckTraitsStamp();
    for (const ItemTraits& traits : m_vecTraits)
        if (traits.nItemId == n_item_id)
            return traits;
    ItemTraits traits;
    traits.nItemId = n_item_id;
    // A missing definition is cached as null too, and dynamic_cast of null gives null, so unknown
    // ids cost one lookup per cache lifetime.
    traits.pDef = FindItemDefinition(n_item_id);
    traits.pCalc = dynamic_cast<UCalcItemDefEx*>(traits.pDef);
    traits.bNamedRuler = UMeasDefFacade::IsNTItem(n_item_id) || UMeasDefFacade::IsObITItem(n_item_id);
    traits.bSWElas = UMeasDefFacade::IsSWElasItem(n_item_id);
    m_vecTraits.push_back(traits);
    return m_vecTraits.back();
}

// Asks the facade once per operation id and reuses the answer until CheckTraitsStamp empties the
// cache.
bool UResultGroupPanel::IsIMTOperation(int32_t n_op_id)
{
    CheckTraitsStamp();
    for (const auto& [n_id, b_imt] : m_vecIMTOps)
        if (n_id == n_op_id)
            return b_imt;
    const bool b_imt = UMeasDefFacade::IsIMTOp(n_op_id);
    m_vecIMTOps.emplace_back(n_op_id, b_imt);
    return b_imt;
}

std::string UResultGroupPanel::Translate(const char* sz_key)
{
    return TranslateText(sz_key);
}

namespace
{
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
    // An item without a metric of its own is shown whatever the image displays.
    if (!UMeasDefFacade::GetSWEIMeasItemType(n_item_id, n_metric))
        return true;
    return n_metric == p_img->GetSWEIElasType();
}

// The magnitude is used because SortRows matches ids regardless of sign. A child that is not a
// result row counts as 0.
int AbsItemId(UDockWidget* p_child)
{
    auto* p_row = dynamic_cast<UResultRow*>(p_child);
    return p_row != nullptr ? std::abs(p_row->GetItemId()) : 0;
}
} // namespace

// m_pResultWindow stays null when the parent is of another class, which is why FillRow tests it
// before reaching for the title bar.
UResultGroupPanel::UResultGroupPanel(UObject* p_parent, int n_group_id)
    : UDockWidget(p_parent, -1, 0, 0, 0, 0), m_nGroupId(n_group_id),
      m_pResultWindow(dynamic_cast<UResultWindow*>(p_parent))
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

// Collects only the dock children that are result rows, in their current order.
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
    // The marker is redrawn here only when the channel changes; otherwise it is brought up to date
    // by RefreshMarker during layout.
    if (group.m_nChannel != m_nChannel)
    {
        m_nChannel = group.m_nChannel;
        UpdateMarker(m_nChannel, group.m_nMeasId);
    }
    UpdateRows(group.m_vecItem);
    // Sorting comes after the update so that rows just created take part in it.
    SortRows(group.m_vecResultList);
}

// Finds each item's rows by key, refills or creates them, and gathers all rows that are to stay. A
// row whose key matches no item never gets into that list.
void UResultGroupPanel::UpdateRows(const std::vector<UMeasResultItem>& vec_items)
{
    std::list<UDockWidget*> lst_keep;
    bool b_mouse_through = false;
    for (const UMeasResultItem& item : vec_items)
    {
        // The mouse-through flag of an item is its controller's temporary
        // flag, copied into every item of the group; the marked flag says
        // the item's text is its full caption.
        if (item.m_bTemporary)
            b_mouse_through = true;
        // Slots are filled in dock order, so slot 0 is the main row only as long as rows with one
        // key keep the order they were created in. The stable sort in SortRows preserves that.
        RowSlots slots{};
        int count = 0;
        for (UDockWidget* p_child : DockChildren())
        {
            auto* p_row = dynamic_cast<UResultRow*>(p_child);
            // An item without a key matches no existing row.
            if (p_row == nullptr || item.m_szKey == nullptr || p_row->GetKey() != item.m_szKey)
                continue;
            ZUF_ASSERT(count < MAX_ROWS_PER_ITEM);
            if (count >= MAX_ROWS_PER_ITEM)
                break;
            slots[static_cast<size_t>(count++)] = p_row;
        }
        // An item that is not valid is neither filled nor given new rows, but rows it already has
        // still go into the keep list below.
        if (item.m_bValid)
        {
            if (count > 0)
                FillRow(slots, item);
            else
                CreateRow(slots, item);
        }
        // Read after filling, since FillRow may have added rows to empty slots. The search keeps a
        // row from being listed twice when two items share a key.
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

// Makes the rows an item needs and then fills them. An item whose metric the image does not show
// gets none, and its slots stay null.
void UResultGroupPanel::CreateRow(RowSlots& slots, const UMeasResultItem& item)
{
    if (!MetricShown(item.GetItemId()))
        return;
    const int n_type = item.m_pValue != nullptr ? item.m_pValue->GetType() : -1;
    // An MEAS_VALUE_OB value gets all four rows at once (main, SD, GA, EDD), even if some have
    // nothing to show yet; FillObRows hides those, and a later value can bring them back without
    // new rows. A multi-string value gets one row per comma-separated name, up to the limit.
    int n_rows = 1;
    if (n_type == MEAS_VALUE_OB)
        n_rows = 4;
    else if (n_type == MEAS_VALUE_MULTI_STR)
        n_rows = std::min(static_cast<int>(SplitList(item.m_szName).size()), MAX_ROWS_PER_ITEM);
    for (int i = 0; i < n_rows; ++i)
        slots[static_cast<size_t>(i)] = AddItemRow(item.m_szKey);
    FillRow(slots, item);
}

void UResultGroupPanel::SetValueText(UResultRow* p_row, const char* sz_text)
{
    // SetLabelText would ignore a null text silently; here it is reported first.
    if (sz_text == nullptr)
        UException::Assert("p_value", "", __FILE__, __LINE__);
    if (p_row == nullptr || sz_text == nullptr)
        return;
    SetLabelText(p_row->GetValueLabel(), sz_text);
}

void UResultGroupPanel::AppendUnitName(std::string& str_text, int32_t n_unit)
{
    const char* sz_name = UUnitConverter::GetUnitName(static_cast<UnitType>(n_unit));
    // The blank is added only together with a name, so a value without a unit does not end in one.
    if (sz_name != nullptr && sz_name[0] != '\0')
    {
        str_text += ' ';
        str_text += sz_name;
    }
}

// Appends the converted number and its unit name. The item's family decides the unit and decimals:
// the ruler family has a fixed unit, a block of sixteen ids uses the user unit with special
// precision, and the rest follow the user unit and that unit's own digits.
void UResultGroupPanel::FormatFloatValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id)
{
    // A copy, because the calls below could reach TraitsOf again and move the cached entry.
    const ItemTraits traits = TraitsOf(n_item_id);
    const UBaseMeasItemDefEx* p_def = traits.pDef;
    // NaN fails both comparisons and so is treated like a value that is too large: unit name only.
    const bool b_in_range = f_value > -kNoNumber && f_value < kNoNumber;
    int32_t n_shown = n_unit;
    if (p_def != nullptr && IsRulerFamily(n_item_id, traits.bNamedRuler))
    {
        n_shown = kRulerUnit;
        if (b_in_range)
        {
            const float f = UUnitConverter::Convert(static_cast<UnitType>(n_unit), f_value, kRulerUnit);
            str_text += UStrConvertor::fToChar2(f, IsOneDecimalRuler(n_item_id) ? 1 : 2);
        }
    }
    else if (p_def != nullptr && n_item_id - kDefFamilyFirst >= 0 && n_item_id - kDefFamilyFirst <= 15)
    {
        // Covers ids 113416 to 113431. Four of the units get three decimals here in place of their
        // usual digits.
        n_shown = p_def->GetUserUnit();
        if (b_in_range)
        {
            const float f = UUnitConverter::Convert(static_cast<UnitType>(n_unit), f_value,
                                                    static_cast<UnitType>(n_shown));
            const bool b_three = n_shown == 6000 || n_shown == 6003 || n_shown == 18000 || n_shown == 18002;
            str_text += UStrConvertor::fToChar2(
                f, b_three ? 3 : UUnitConverter::GetUnitDigits(static_cast<UnitType>(n_shown)));
        }
    }
    else
    {
        n_shown = p_def != nullptr ? p_def->GetUserUnit() : n_unit;
        // Items flagged bSWElas keep the unit the value came in, so the conversion below leaves
        // their number as it is.
        if (traits.bSWElas)
            n_shown = n_unit;
        if (b_in_range)
        {
            float f = UUnitConverter::Convert(static_cast<UnitType>(n_unit), f_value, static_cast<UnitType>(n_shown));
            // Only values below zero can lose a sign: the rules are asked
            // for those alone.
            if (f < 1e-6f && IsVelocityLike(n_shown, n_item_id) && ShowsVelocityWithoutSign())
                f = std::fabs(f);
            // Asked after the velocity rule, which may already have made the value positive; the
            // item lookup is then spared.
            if (f < 0.0f && UMeasDefFacade::IsPelvicBSDResult(n_item_id))
                f = std::fabs(f);
            str_text += UStrConvertor::fToChar2(f, UUnitConverter::GetUnitDigits(static_cast<UnitType>(n_shown)));
        }
    }
    if (b_in_range)
        n_shown = ShownAsSpeed(n_shown, p_def);
    AppendUnitName(str_text, n_shown);
}

// Formats one bound of a valid range. It follows the general case of FormatFloatValue, without the
// ruler and sixteen-id families and without the pelvic rule.
void UResultGroupPanel::FormatRangeValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id)
{
    const ItemTraits traits = TraitsOf(n_item_id);
    const UBaseMeasItemDefEx* p_def = traits.pDef;
    int32_t n_shown = p_def != nullptr ? p_def->GetUserUnit() : n_unit;
    if (traits.bSWElas)
        n_shown = n_unit;
    if (f_value > -kNoNumber && f_value < kNoNumber)
    {
        float f = UUnitConverter::Convert(static_cast<UnitType>(n_unit), f_value, static_cast<UnitType>(n_shown));
        if (f < 0.0f && IsVelocityLike(n_shown, n_item_id) && ShowsVelocityWithoutSign())
            f = std::fabs(f);
        str_text += UStrConvertor::fToChar2(f, UUnitConverter::GetUnitDigits(static_cast<UnitType>(n_shown)));
        n_shown = ShownAsSpeed(n_shown, p_def);
    }
    AppendUnitName(str_text, n_shown);
}

// Builds the row's name from the item's qualifier terms, its own name and the fetus mark. Terms
// may arrive in any order, so they are first sorted into slots and only then joined in a fixed
// order.
void UResultGroupPanel::SetRowCaption(UResultRow* p_row, const UMeasResultItem& item)
{
    if (p_row == nullptr)
        return;
    // FillRow has already parsed the key and lends its ids through members. Comparing addresses
    // makes sure that they belong to this very item; otherwise the item is asked.
    const int32_t n_item_id = &item == m_pFillItem ? m_nFillItemId : item.GetItemId();
    const char* sz_text = item.m_szName != nullptr ? item.m_szName : "";
    // For an IMT operation the name is shown as it stands, without qualifiers.
    if (IsIMTOperation(&item == m_pFillItem ? m_nFillOpId : item.GetOpId()))
    {
        SetLabelText(p_row->GetNameLabel(), sz_text);
        return;
    }
    std::string str_fetus;
    std::string str_side;
    // The parts of the categories used (2, 3, 4, 6 and 12), by slot.
    enum : size_t
    {
        kPart2,
        kPart3,
        kPart4,
        kPart6,
        kPart12,
        kPartCount
    };
    std::array<std::string, kPartCount> parts;
    for (const UMeasResultItemProperty& term : item.m_vecProperty)
    {
        const int32_t n_value = term.m_nValue;
        switch (term.m_nCategory)
        {
        case 0:
            if (n_value != -1)
            {
                std::string str_mark = "(_)";
                // 64 is one below 'A', so value 1 gives "(A)" and value 2 "(B)"; -1 means that no
                // mark is wanted.
                str_mark[1] = static_cast<char>(64 + n_value);
                JoinCut(str_fetus, str_mark, kPartLen, "src_len + dst_len < (n_len -1)");
            }
            break;
        case 1:
            if (n_value == 1)
                str_side = CutPart(Translate("Lt"));
            else if (n_value == 2)
                str_side = CutPart(Translate("Rt"));
            else
            {
                UException::Assert("false", "", __FILE__, __LINE__);
                str_side.clear();
            }
            str_side += ' ';
            break;
        case 2:
            // Value 4 of this category adds nothing to the name.
            if (n_value != 4)
                parts[kPart2] = QualifierPart(2, n_value);
            break;
        case 3:
            parts[kPart3] = QualifierPart(3, n_value);
            break;
        case 4:
            parts[kPart4] = QualifierPart(4, n_value);
            break;
        case 6:
            parts[kPart6] = QualifierPart(6, n_value);
            break;
        // These categories are accepted but leave no trace in the name, whereas an unknown
        // category is reported below.
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            break;
        case 12:
        {
            int32_t n_shown = n_value;
            // For items that allow it, three values are looked up under other caption numbers: 14
            // as 61, 15 as 62 and 30 as 63. The test for 27 below uses the original value, which
            // leaves the part empty.
            if (UMeasThyroidQualModify::IsCanModify(n_item_id))
            {
                if (n_value == 14)
                    n_shown = 61;
                else if (n_value == 15)
                    n_shown = 62;
                else if (n_value == 30)
                    n_shown = 63;
            }
            if (n_value != 27)
                parts[kPart12] = QualifierPart(12, n_shown);
            break;
        }
        default:
            UException::Assert("false", "", __FILE__, __LINE__);
            break;
        }
    }
    std::string str_base = sz_text;
    // Only a calculated definition that also has the ITEM_CALC flag gets the qualifiers of its
    // reference items added to the base name. This must precede the joining, which takes str_base
    // as finished.
    if (UCalcItemDefEx* p_calc = TraitsOf(n_item_id).pCalc)
        if ((p_calc->GetType() & UBaseMeasItemDefEx::ITEM_CALC) != 0)
            UCalcItemNameSynthesizer::AppendQual2CalcName(str_base, p_calc, item.m_mapRefItem);

    static constexpr const char* kJoin = "src_len + dst_len < (NAME_LEN-1)";
    // Each part brings its own trailing blank, so plain joining is enough: side "Lt ", base "Vol"
    // and fetus value 2 give "Lt Vol(B)". Each join is held to the common length limit.
    std::string str_name = str_side;
    JoinCut(str_name, parts[kPart2], kNameLen, kJoin);
    JoinCut(str_name, parts[kPart12], kNameLen, "src_len + dst_len < (NAME_LEN - 1)");
    JoinCut(str_name, parts[kPart6], kNameLen, kJoin);
    JoinCut(str_name, parts[kPart4], kNameLen, kJoin);
    JoinCut(str_name, parts[kPart3], kNameLen, kJoin);
    JoinCut(str_name, str_base, kNameLen, kJoin);
    JoinCut(str_name, str_fetus, kNameLen, kJoin);
    SetLabelText(p_row->GetNameLabel(), str_name.c_str());
}

// Writes the main value into str_text for FillRow to finish and show, and fills the SD, GA and EDD
// rows itself. Rows without data are hidden rather than removed, so the slots keep their meaning
// for the next fill.
void UResultGroupPanel::FillObRows(RowSlots& slots, const UMeasResultItem& item, std::string& str_text)
{
    // The static cast relies on FillRow having seen the type MEAS_VALUE_OB.
    const auto* p_ob = static_cast<const UOBDataValue*>(item.m_pValue);
    UResultRow* p_main = slots[0];
    UResultRow* p_sd = slots[1];
    UResultRow* p_ga = slots[2];
    UResultRow* p_edd = slots[3];
    const UMeasValue* p_inner = p_ob->GetInnerValue();
    if (p_inner == nullptr)
        UException::Assert("ob_value", "", __FILE__, __LINE__);
    const int32_t n_item_id = item.GetItemId();
    bool b_sd_shown = false;
    std::string str_sd;
    // This has to be tested before the plain float case, because both kinds have a float inside
    // and the second branch would take them all.
    if (p_inner != nullptr && p_inner->GetType() == MEAS_VALUE_FLOAT && IsEFWItem(n_item_id))
    {
        float f_inner = 0.0f;
        p_inner->GetFloatValue(f_inner);
        const UBaseMeasItemDefEx* p_item = ItemDefinition(n_item_id);
        if (p_item == nullptr)
            UException::Assert("NULL != p_item", "", __FILE__, __LINE__);
        const int32_t n_def_unit = p_item != nullptr ? p_item->GetUserUnit() : item.m_nUnit;
        UObject sender;
        const int n_mode = static_cast<int>(sender.SendSyncMessage(kObFormulaService, kMsgEFWUnitMode, 0, 0));
        UDataFormatTool::FormatEFWData2String(f_inner, static_cast<UnitType>(item.m_nUnit), n_mode,
                                              static_cast<UnitType>(n_def_unit), str_text);
        // Uses the same units and mode as the value above, so that the two texts agree.
        UDataFormatTool::FormatEFWData2String(p_ob->GetEfwSdData().fValue, static_cast<UnitType>(item.m_nUnit), n_mode,
                                              static_cast<UnitType>(n_def_unit), str_sd);
        // State 0 shows the formatted figure and state 1 only "?"; in any other state the SD row
        // is hidden.
        const int32_t n_state = p_ob->GetEfwSdData().nState;
        if (n_state == 0)
        {
            str_sd.insert(str_sd.begin(), '\x06');
            b_sd_shown = true;
        }
        else if (n_state == 1)
        {
            str_sd = "?";
            b_sd_shown = true;
        }
    }
    else if (p_inner != nullptr && p_inner->GetType() == MEAS_VALUE_FLOAT)
    {
        float f_inner = 0.0f;
        p_inner->GetFloatValue(f_inner);
        FormatFloatValue(f_inner, str_text, item.m_nUnit, n_item_id);
    }
    else if (p_inner != nullptr && p_inner->GetType() == MEAS_VALUE_HR)
    {
        HeartRateText(*p_inner, item.m_nUnit, str_text);
    }
    else if (p_inner != nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
    }
    if (p_sd != nullptr)
    {
        if (b_sd_shown)
        {
            p_sd->SetBorderStyle(0, 1);
            SetLabelText(p_sd->GetNameLabel(), Translate("SD").c_str());
            SetValueText(p_sd, str_sd.c_str());
        }
        p_sd->SetCanBeVisible(b_sd_shown);
        p_sd->SetMouseTransparent(item.m_bTemporary);
    }
    // This one item gets its own GA and EDD captions, and its main row is hidden at the end.
    // GetItemRowsHeight takes one row off for the same name, so the two places must change
    // together.
    const bool b_dog = UMeasDefFacade::GetUniqueName(n_item_id) == kBdName;
    if (p_ga != nullptr)
    {
        p_ga->SetMouseTransparent(true);
        const UOBGaData& ga = p_ob->GetGaData();
        // State 0 shows weeks and days made from the number of days, state 1 shows "OOR", and any
        // other state hides the row.
        if (ga.nState == 0 || ga.nState == 1)
        {
            p_ga->SetBorderStyle(0, 1);
            SetLabelText(p_ga->GetNameLabel(), Translate(b_dog ? "GA(Dog HD&BD)" : "GA").c_str());
            if (ga.nState == 0)
            {
                char sz_week[32] = {};
                UStrConvertor::BuildWeekDay(static_cast<short>(ga.nDays), sz_week);
                SetValueText(p_ga, sz_week);
            }
            else
            {
                SetValueText(p_ga, "OOR");
            }
            p_ga->SetCanBeVisible(true);
        }
        else
        {
            p_ga->SetCanBeVisible(false);
        }
    }
    if (p_edd != nullptr)
    {
        p_edd->SetMouseTransparent(true);
        const UOBEddData& edd = p_ob->GetEddData();
        if (edd.bAbsent)
        {
            // Emptied as well as hidden, so that the row does not keep an earlier date.
            p_edd->GetValueLabel()->SetCaption("");
            p_edd->SetCanBeVisible(false);
        }
        else
        {
            SetValueText(p_edd, DateText(edd.date).c_str());
            SetLabelText(p_edd->GetNameLabel(), Translate(b_dog ? "EDD(Dog HD&BD)" : "EDD").c_str());
            p_edd->SetCanBeVisible(true);
        }
    }
    if (b_dog && p_main != nullptr)
        p_main->SetCanBeVisible(false);
}

// Composes one item's caption and value text and shows them in its rows. The text grows in steps:
// value and unit, then the range tag, then the valid range, then the percentage. Slot 0 has to
// hold a row, or nothing is done.
void UResultGroupPanel::FillRow(RowSlots& slots, const UMeasResultItem& item)
{
    UResultRow* p_main = slots[0];
    if (p_main == nullptr)
        return;
    const int n_type = item.m_pValue != nullptr ? item.m_pValue->GetType() : -1;
    int32_t n_op_id = 0;
    int32_t n_item_id = 0;
    ReadKeyIds(item, n_op_id, n_item_id);
    // Lends the parsed ids to SetRowCaption and takes them back right after: the item belongs to
    // the caller, and a pointer left behind could later match another item at the same address.
    m_pFillItem = &item;
    m_nFillOpId = n_op_id;
    m_nFillItemId = n_item_id;
    // For a multi-string value the name is a list of captions, one per row, so no single caption
    // is composed.
    if (n_type != MEAS_VALUE_MULTI_STR)
        SetRowCaption(p_main, item);
    m_pFillItem = nullptr;
    std::string str_text;
    switch (n_type)
    {
    case MEAS_VALUE_FLOAT:
    {
        float f_value = 0.0f;
        item.m_pValue->GetFloatValue(f_value);
        FormatFloatValue(f_value, str_text, item.m_nUnit, n_item_id);
        break;
    }
    case MEAS_VALUE_INT:
    {
        int n_value = 0;
        item.m_pValue->GetIntValue(n_value);
        float f_value = static_cast<float>(n_value);
        int32_t n_unit = item.m_nUnit;
        // With a definition the number is converted to the user unit and the unit name changes
        // with it; without one both stay as they came.
        if (const UBaseMeasItemDefEx* p_def = ItemDefinition(n_item_id))
        {
            f_value = UUnitConverter::Convert(static_cast<UnitType>(item.m_nUnit), f_value, p_def->GetUserUnit());
            n_unit = p_def->GetUserUnit();
        }
        char sz_number[16] = {};
        str_text += UStrConvertor::fToChar(f_value, sz_number);
        AppendUnitName(str_text, n_unit);
        break;
    }
    case MEAS_VALUE_STR:
        // The whole text: a long one is no longer cut at a fixed buffer.
        str_text = static_cast<const UStrMeasValue*>(item.m_pValue)->GetText();
        break;
    case MEAS_VALUE_DATE:
    {
        UDate date;
        item.m_pValue->GetDateValue(date);
        str_text = DateText(date);
        break;
    }
    case MEAS_VALUE_HR:
        HeartRateText(*item.m_pValue, item.m_nUnit, str_text);
        break;
    case MEAS_VALUE_OB:
        FillObRows(slots, item, str_text);
        break;
    case MEAS_VALUE_CHECKLIST:
        if (const auto* p_list = dynamic_cast<const UCheckListValue*>(item.m_pValue))
            str_text += p_list->GetStrForValidValues(" ");
        break;
    case MEAS_VALUE_MULTI_STR:
    {
        const std::vector<std::string> parts = SplitList(item.m_szName);
        // Bounded by both the slots and the parts. If the list has grown since the rows were made,
        // the missing rows are added here, and UpdateRows keeps them because it reads the slots
        // after this call.
        for (size_t i = 0; i < slots.size() && i < parts.size(); ++i)
        {
            if (slots[i] == nullptr)
                slots[i] = AddItemRow(item.m_szKey);
            SetLabelText(slots[i]->GetNameLabel(), parts[i].c_str());
        }
        break;
    }
    default:
        break;
    }

    // Applied before the valid range is appended, so tags 2 and 3 replace only the value: tag 1
    // turns "12 mm" into "12 mm*", tag 2 into "?", and tag 3 into nothing.
    switch (item.m_nValueRangeTag)
    {
    case 1:
        str_text += '*';
        break;
    case 2:
        str_text = "?";
        break;
    case 3:
        str_text.clear();
        break;
    case 4:
        str_text += "--";
        break;
    default:
        break;
    }

    const UMeasValidRange& range = item.m_validRange;
    // Flag 1 adds both bounds, each with its unit: "12 mm*" becomes "12 mm* (10 mm~20 mm)". Flags
    // 0 and 2 add a fixed remark, and other flags add nothing.
    switch (range.m_nFlag)
    {
    case 0:
        str_text += " (GA None)";
        break;
    case 1:
    {
        std::string str_min;
        std::string str_max;
        FormatRangeValue(range.m_fMin, str_min, range.m_nUnit, n_item_id);
        FormatRangeValue(range.m_fMax, str_max, range.m_nUnit, n_item_id);
        str_text += " (" + str_min + "~" + str_max + ")";
        break;
    }
    case 2:
        str_text += " (GA OOR)";
        break;
    default:
        break;
    }

    p_main->SetMouseTransparent(item.m_bTemporary);
    // The first item that is not temporary makes the title bar take the mouse again. Clearing the
    // flag keeps the rows that follow from repeating this.
    if (m_bMouseThrough && !item.m_bTemporary)
    {
        if (m_pResultWindow != nullptr)
            m_pResultWindow->GetTitleBar()->SetMouseTransparent(false);
        m_bMouseThrough = false;
    }

    if (n_type == MEAS_VALUE_OB)
    {
        const UOBPercentData& percent = static_cast<const UOBDataValue*>(item.m_pValue)->GetPercentData();
        // A percentage is added only with flag 0 and from 0.01 up; smaller ones would add no
        // useful figure, so the plain text is shown instead.
        if (percent.nFlag == 0 && percent.fValue >= 0.01f)
        {
            std::string str_percent;
            UDataFormatTool::FormatSDPercent2String(percent.fValue, percent.nType, str_percent, true);
            SetValueText(p_main, (str_text + " " + str_percent).c_str());
            p_main->SetCanBeVisible(true);
            return;
        }
    }
    SetValueText(p_main, str_text.c_str());
}

// Puts the rows in the order of the ids given; an empty order leaves them as they are. With the
// order {5, -3}, rows 3, 9, 5 and 12 become 5, 3, 12, 9: listed ids first, then the others from
// large to small.
void UResultGroupPanel::SortRows(const std::vector<int32_t>& vec_order)
{
    if (vec_order.empty())
        return;
    // A copy, because the children are removed and added again below while this sequence is
    // walked.
    std::vector<UDockWidget*> rows(DockChildren().begin(), DockChildren().end());
    auto comes_first = [&vec_order](UDockWidget* p_row1, UDockWidget* p_row2) {
        ZUF_ASSERT(p_row1);
        ZUF_ASSERT(p_row2);
        const int n_a = AbsItemId(p_row1);
        const int n_b = AbsItemId(p_row2);
        // Equal ids must compare as "not before", which the sort requires. Being stable, it then
        // leaves the rows of one item in their order, on which the slots in UpdateRows depend.
        if (n_a == n_b)
            return false;
        // Whichever of the two ids comes up first in the order wins, so a listed row also goes
        // before one that is not listed.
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

// Places the visible rows from the bottom up, to the right of the marker. It uses the marker's
// current width, so GetMaxWidth has to run first.
void UResultGroupPanel::UpdateWidget()
{
    bool b_first = true;
    for (UDockWidget* p_child : DockChildren())
    {
        p_child->SetBorderStyle(b_first ? 0 : 3, 1);
        b_first = false;
    }
    // The difference gives the marker's offset inside the panel, which the rows' position and
    // width are based on.
    const int n_mx = m_pMarker->GetPosi()->GetX() - GetPosi()->GetX();
    const int n_mw = m_pMarker->GetWidth();
    const int n_row_height = UResultWindowStyle::RowHeight();
    int y = GetHeight() - 1;
    const std::list<UDockWidget*>& rows = DockChildren();
    // With height 62 and three rows of 20, y starts at 61 and the rows land at 40, 20 and 0.
    // Hidden rows are passed over and leave no gap.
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

// More than a query: it also sets the marker's width and centres it vertically in a row, and
// UpdateWidget relies on both.
short UResultGroupPanel::GetMaxWidth()
{
    static constexpr int kWidths[5] = {20, 25, 30, 40, 45};
    const int f = UResultWindowStyle::FontSizeConfig();
    int n_width = 25;
    // Font size 2 gives 3 * 2 + 20 = 26 for cursor type 0 and 30 otherwise. Sizes outside 0 to 4
    // keep 25.
    if (f >= 0 && f <= 4)
        n_width = UResultWindowStyle::CursorType() == 0 ? 3 * f + 20 : kWidths[f];
    // Without a channel, and with no other groups reported present, the marker column shrinks to a
    // narrow margin.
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
    // The 2 pixels are added only when a row is visible, so a panel with nothing to show takes no
    // height. GetItemRowsHeight adds the same 2.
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

// Sets the colour in two places: on the button, where ShowMarkShape reads it later, and on the
// picture, if there is one already.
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
    // The colour is stored before the picture is made or loaded, because the steps below read it
    // back from the marker.
    SetMarkerColour(m_bMarkerActive ? UResultWindowStyle::ActiveColor() : UResultWindowStyle::InactiveColor());
    const short n_w = static_cast<short>(URulerMarkLib::Width(mark_pic));
    const short n_h = static_cast<short>(URulerMarkLib::Height(mark_pic));
    const short n_cx = static_cast<short>(m_pMarker->GetWidth() / 2);
    const short n_cy = static_cast<short>(m_pMarker->GetHeight() / 2 - 1);
    // The first call creates the picture; later calls load another bitmap into the same one and
    // colour it again.
    if (m_pMarker->GetPtn() == nullptr)
    {
        m_pMarker->SetPtn(mark_pic, n_cx, n_cy, n_w, n_h);
        return;
    }
    // Wanted after layout, when the marker's size may have changed; UpdateMarker leaves the
    // position alone.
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
        // Channels share eight shapes, so channel 9 looks like channel 1. The operation named by
        // kNtName always gets shape 1 here.
        int n_shape = n_channel % 8;
        if (UMeasDefFacade::GetUniqueName(n_meas_id) == kNtName)
            n_shape = 1;
        ShowMarkShape(n_shape, false);
        return;
    }
    // Notes that a number is shown and no shape.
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

// Works out from the data alone the height a group's rows will take, without needing a panel. It
// repeats the conditions under which CreateRow and FillObRows make and show rows, so a change
// there has to be made here too.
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
            // The main row always counts, and the others under the tests that FillObRows uses to
            // show them. With rows of 20, a value with GA and EDD but no SD takes 60, or 62 with
            // the final margin.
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
        // Makes up for the hidden main row of this item; the first test keeps the sum from falling
        // below zero.
        if (n_sum >= n_row && UMeasDefFacade::GetUniqueName(item.GetItemId()) == kBdName)
            n_sum -= n_row;
    }
    return static_cast<int16_t>(n_sum == 0 ? 0 : n_sum + 2);
}

// Adds one row to the item rows for certain measurements, among them an IMT group not yet in the
// assigned set. Everything else gets the plain height of its items.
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
        // Rows of 20 with two items give 42, and 62 with the additional row. With no item rows the
        // height stays 0, so the additional row never stands alone.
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
            // Items whose metric differs from the one the image shows are not counted; without an
            // image all are.
            if (p_img != nullptr && UMeasDefFacade::GetSWEIMeasItemType(item.GetItemId(), n_metric) &&
                n_metric != p_img->GetSWEIElasType())
                continue;
            ++n_count;
        }
        // One row per counted item whatever its value type, plus one more: three items at 20 give
        // 4 * 20 + 2 = 82.
        return static_cast<int16_t>(n_count == 0 ? 0 : (n_count + 1) * n_row + 2);
    }
    return GetItemRowsHeight(p_group_data);
}

// Answers requests from the rows by writing to the request's Result. The panel adds what it knows,
// its group id, before passing something on; requests it does not know go to the base class.
void UAssignedResultGroupPanel::HandleChildRequest(UChildMessage* p_request)
{
    using namespace UResultWindowMessages;
    switch (p_request->Message)
    {
    case s_nReqCanAssign:
        // A non-zero parameter leaves the decision to the parent. Otherwise it is made here:
        // assigning is refused only while a controller other than the root study's is still
        // incomplete, and a group without a controller may be assigned.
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
    case s_nReqOpenAssignList:
        // The parameter carries the address of the child's request. The group id is filled into
        // that same object before it travels on, so the parent reads both together.
        if (auto* p_assign = reinterpret_cast<UAssignRequest*>(static_cast<intptr_t>(p_request->LParam)))
        {
            p_assign->nGroupId = GetGroupId();
            p_request->Result = RequestToParent(s_nReqOpenAssignList, 0, p_request->LParam);
        }
        return;
    case s_nReqSetGroupColour:
    {
        const auto n_colour = static_cast<uint32_t>(p_request->LParam);
        SetMarkerColour(n_colour);
        // Rows and marker change first, and a single repaint then shows them together.
        for (UResultRow* p_row : Rows())
            p_row->SetFgColor(n_colour);
        Repaint();
        return;
    }
    case s_nReqRulerColour:
    {
        // Does nothing when the group has no controller, belongs to the root study or is not run
        // by a step controller.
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
