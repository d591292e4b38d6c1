/*
 * Turns published result groups into table rows. ResultDataChanged is the way in: it adds, updates
 * or removes a group, and data() later reads only the text form. Two lists carry the state,
 * m_vResultGroups with the copies and m_vStrGroups with the texts, matched by group id; the rows
 * are the lines of the text groups counted through in list order. A change in the number of rows
 * is made between Qt's begin and end calls, so row numbers are worked out from the texts before
 * these are touched.
 */
#include "UResultViewModel.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResultGroupIdCompare.h"
#include "UMeasValue.h"
#include "UUnitUtils.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
constexpr int kColumnCount = 5;
// The elastography speed unit: shown in m/s or kPa by the image's metric.
constexpr UnitType kElasticityUnit = 4004;
constexpr int kElasTypeVelocity = 1;

QVariant TextCell(const std::string& str_text)
{
    return QVariant(QString::fromStdString(str_text));
}

// The unit goes only with a value: "12" and "mm" give "12mm", while an empty value gives an empty
// cell.
QVariant ValueCell(const std::string& str_value, const std::string& str_unit)
{
    return TextCell(str_value.empty() ? std::string() : str_value + str_unit);
}

// The value that decides whether an item is shown: its first value, or its
// third when it has no first.
const UMeasValue* ShownValue(const UMeasResultItem& item)
{
    return item.m_pValue != nullptr ? item.m_pValue : item.m_pThirdValue;
}
} // namespace

UResultViewModel::UResultViewModel(QObject* parent) : QAbstractTableModel(parent) {}

UResultViewModel::~UResultViewModel() = default;

// A table has no child rows, so a valid parent counts 0. The total also serves as the row at which
// lines added to the end of the table begin, and is then read before the texts change.
int UResultViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    int n_rows = 0;
    for (const UMeasResultStrGroup& str_group : m_vStrGroups)
        n_rows += str_group.RowCount();
    return n_rows;
}

int UResultViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant UResultViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int n_column = index.column();
    if (role == Qt::TextAlignmentRole)
    {
        const Qt::Alignment alignment = n_column <= 1 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                       : (Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(static_cast<int>(alignment));
    }
    if (role != Qt::DisplayRole)
        return QVariant();

    int n_line = index.row();
    for (const UMeasResultStrGroup& str_group : m_vStrGroups)
    {
        if (n_line >= str_group.RowCount())
        {
            n_line -= str_group.RowCount();
            continue;
        }
        const int n_headers = static_cast<int>(str_group.vHeaderLines.size());
        if (n_line < n_headers)
        {
            if (n_column == 0)
                return TextCell(n_line == 0 ? str_group.strGroupName : std::string(" "));
            if (n_column == 1)
                return TextCell(str_group.vHeaderLines[static_cast<size_t>(n_line)]);
            return QVariant();
        }
        const UMeasResultStr& item = str_group.vItems[static_cast<size_t>(n_line - n_headers)];
        switch (n_column)
        {
        case 0:
            // The group name stands on the group's first line and is repeated further down only
            // with an index label, as in "2(b)". n_line still counts the header lines here, so an
            // item right below a metric line has a blank cell unless it has a label.
            if (n_line != 0 && item.strIndexLabel.empty())
                return TextCell(" ");
            return TextCell(str_group.strGroupName + item.strIndexLabel);
        case 1:
            return TextCell(item.strName);
        case 2:
            return ValueCell(item.strValue, item.strUnit);
        case 3:
            return ValueCell(item.strValue2, item.strUnit);
        case 4:
            return ValueCell(item.strValue3, item.strUnit);
        default:
            return QVariant();
        }
    }
    return QVariant();
}

void UResultViewModel::ResultDataChanged(const UMeasResultGroup* group_data)
{
    ZUF_ASSERT(group_data);
    if (group_data == nullptr)
        return;

    auto it_found = std::find_if(m_vResultGroups.begin(), m_vResultGroups.end(),
                                 UMeasResultGroupIdCompare(group_data->m_nGroupId));
    if (it_found != m_vResultGroups.end())
    {
        if (!group_data->m_bState)
        {
            RemoveGroupData(it_found);
            return;
        }
        // Only the last group is updated in place, because an update appends new lines at the end
        // of the table. It also walks just the incoming items and would keep stored ones missing
        // from them, so a shorter list, say 2 items over 3 stored, is removed and added anew.
        if (it_found + 1 == m_vResultGroups.end() && group_data->m_vecItem.size() >= it_found->m_vecItem.size())
        {
            UpdateGroupData(*group_data, *it_found);
            return;
        }
        // This erases the element it_found points to, so the iterator must not be used afterwards.
        RemoveGroupData(it_found);
    }
    else if (!group_data->m_bState)
    {
        // The removal of a group that was never stored changes nothing.
        return;
    }
    AddGroupData(group_data);
}

// Expects that no group with this id is stored; ResultDataChanged removes an old entry first. A
// group without a single valid item is not stored at all.
void UResultViewModel::AddGroupData(const UMeasResultGroup* p_group)
{
    const int n_rows_before = rowCount();
    const auto n_valid = std::count_if(p_group->m_vecItem.begin(), p_group->m_vecItem.end(),
                                       [](const UMeasResultItem& item) { return item.m_bValid; });
    if (n_valid == 0)
        return;

    UMeasResultGroup stored(*p_group);
    // Valid items that get no line are kept too, so that a later update finds them by key and can
    // give them one.
    std::erase_if(stored.m_vecItem, [](const UMeasResultItem& item) { return !item.m_bValid; });

    UMeasResultStrGroup str_group;
    str_group.nGroupId = p_group->m_nGroupId;

    int n_first_item_row = n_rows_before;
    // These groups get their metric line as an insertion of its own. With 5 rows in the table it
    // becomes row 5, and the items start at row 6.
    if (UMeasDefFacade::IsElasOp(p_group->m_nMeasId) || UMeasDefFacade::IsECompareRatioOp(p_group->m_nMeasId))
    {
        std::string str_header = "Elas. Metric:";
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        const char* sz_type = p_img != nullptr ? p_img->GetSWElasTypeName() : nullptr;
        if (sz_type != nullptr)
            str_header += sz_type;
        str_group.vHeaderLines.push_back(str_header);
        // The metric line shows the group's name from the start: naming it
        // only when the items arrive would change a line already announced.
        SetNameFromChannel(*p_group, str_group);
        beginInsertRows(QModelIndex(), n_rows_before, n_rows_before);
        m_vStrGroups.push_back(str_group);
        endInsertRows();
        n_first_item_row = rowCount();
    }

    // Qt takes an insertion whose last row lies before its first for a
    // broken model: a group without item lines announces nothing.
    const auto n_item_rows = static_cast<int>(
        std::count_if(stored.m_vecItem.begin(), stored.m_vecItem.end(), [](const UMeasResultItem& item) {
            return IsItemShown(item);
        }));
    // The range must match the lines that AddStrMeasResults adds, and both sides count with
    // IsItemShown. Three items starting at row 6 take rows 6 to 8.
    if (n_item_rows > 0)
        beginInsertRows(QModelIndex(), n_first_item_row, n_first_item_row + n_item_rows - 1);
    m_vResultGroups.push_back(stored);
    AddStrMeasResults(&m_vResultGroups.back(), str_group);
    if (n_item_rows > 0)
        endInsertRows();
}

// Completes str_group, which may arrive with header lines, and leaves it as the last text group.
// It announces nothing itself: AddGroupData has the insertion open around it.
void UResultViewModel::AddStrMeasResults(const UMeasResultGroup* p_group, UMeasResultStrGroup& str_group)
{
    for (size_t n_item = 0; n_item < p_group->m_vecItem.size(); ++n_item)
    {
        const UMeasResultItem& item = p_group->m_vecItem[n_item];
        if (!IsItemShown(item))
            continue;
        if (n_item == 0 || str_group.strGroupName.empty())
        {
            SetNameFromChannel(*p_group, str_group);
            str_group.nGroupId = p_group->m_nGroupId;
        }
        str_group.vItems.push_back(MakeItemStr(item));
    }
    sortMeasItems(str_group.vItems, p_group->m_vecResultList);
    // The header lines went in on their own before the items: that entry is
    // replaced by the whole group.
    if (!str_group.vHeaderLines.empty() && !m_vStrGroups.empty())
        m_vStrGroups.pop_back();
    m_vStrGroups.push_back(str_group);
}

// Brings the stored group up to the incoming one item by item, and announces each gained or lost
// line by itself so that the views' row count stays right at every step. The reference into
// m_vResultGroups holds throughout because that list is not resized here.
void UResultViewModel::UpdateGroupData(const UMeasResultGroup& incoming, UMeasResultGroup& stored)
{
    // The group's own fields come first: the text rebuilds below read the channel and the order
    // list from the stored copy.
    stored.m_nGroupId = incoming.m_nGroupId;
    stored.m_nMeasId = incoming.m_nMeasId;
    stored.m_bLoaded = incoming.m_bLoaded;
    stored.m_nChannel = incoming.m_nChannel;
    stored.m_vecResultList = incoming.m_vecResultList;
    stored.m_bState = incoming.m_bState;
    stored.m_nMarkType = incoming.m_nMarkType;
    stored.m_nMarkData = incoming.m_nMarkData;
    stored.SetMarkText(incoming.m_szMarkText);

    for (const UMeasResultItem& item : incoming.m_vecItem)
    {
        const int n_found = FindStoredItem(stored, item.m_szKey);
        if (n_found < 0)
        {
            if (!item.m_bValid)
                continue;
            // The group is the last one: its lines end the table.
            const bool b_new_row = IsItemShown(item);
            const int n_row = rowCount();
            if (b_new_row)
                beginInsertRows(QModelIndex(), n_row, n_row);
            stored.m_vecItem.push_back(item);
            UpdateStrMeasResults(&stored);
            if (b_new_row)
            {
                endInsertRows();
                // The order list may have put the new line before others.
                AnnounceGroupChanged(stored);
            }
            continue;
        }

        const auto n_index = static_cast<size_t>(n_found);
        // Read before the stored item is erased or overwritten, as it decides which row calls are
        // needed.
        const bool b_had_row = IsItemShown(stored.m_vecItem[n_index]);
        int n_first = 0;
        int n_last = 0;
        if (!item.m_bValid)
        {
            // The row is looked up through the stored item's name in the present texts, so this
            // has to come before the erase. An item that had no line goes without an announcement.
            const int n_row = b_had_row ? getStrMeasRow(&stored, n_found, n_first, n_last) : -1;
            if (n_row >= 0)
                beginRemoveRows(QModelIndex(), n_row, n_row);
            stored.m_vecItem.erase(stored.m_vecItem.begin() + n_found);
            UpdateStrMeasResults(&stored);
            if (n_row >= 0)
            {
                endRemoveRows();
                AnnounceGroupChanged(stored);
            }
            continue;
        }

        const bool b_has_row = IsItemShown(item);
        // A valid item can still lose its line, when its shown value is gone or is of a type that
        // is not shown. The old name finds the row, so the search precedes the assignment.
        if (b_had_row && !b_has_row)
        {
            const int n_row = getStrMeasRow(&stored, n_found, n_first, n_last);
            if (n_row >= 0)
                beginRemoveRows(QModelIndex(), n_row, n_row);
            stored.m_vecItem[n_index] = item;
            UpdateStrMeasResults(&stored);
            if (n_row >= 0)
                endRemoveRows();
        }
        else if (!b_had_row && b_has_row)
        {
            // The new line is announced at the end of the table even if the order list places it
            // higher; the refresh after the branches makes the views read the whole group again.
            const int n_row = rowCount();
            beginInsertRows(QModelIndex(), n_row, n_row);
            stored.m_vecItem[n_index] = item;
            UpdateStrMeasResults(&stored);
            endInsertRows();
        }
        else
        {
            // The number of lines stays the same, so no row calls are needed and the refresh is
            // enough.
            stored.m_vecItem[n_index] = item;
            UpdateStrMeasResults(&stored);
        }
        AnnounceGroupChanged(stored);
    }
}

// Rebuilds the item texts from the stored items and leaves the header lines alone. The views are
// told nothing here: a caller whose change alters the number of lines must have the matching row
// calls open around it.
void UResultViewModel::UpdateStrMeasResults(const UMeasResultGroup* p_group)
{
    for (UMeasResultStrGroup& str_group : m_vStrGroups)
    {
        if (str_group.nGroupId != p_group->m_nGroupId)
            continue;
        str_group.vItems.clear();
        for (size_t n_item = 0; n_item < p_group->m_vecItem.size(); ++n_item)
        {
            const UMeasResultItem& item = p_group->m_vecItem[n_item];
            if (IsItemShown(item))
                str_group.vItems.push_back(MakeItemStr(item));
            if (n_item == 0)
            {
                SetNameFromChannel(*p_group, str_group);
                str_group.nGroupId = p_group->m_nGroupId;
            }
        }
        sortMeasItems(str_group.vItems, p_group->m_vecResultList);
    }
}

void UResultViewModel::RemoveGroupData(GroupIterator it_stored)
{
    // The id and the row count are copied out because the iterator and the text group pointer do
    // not survive the erases below.
    const int32_t n_group_id = it_stored->m_nGroupId;
    int n_first_row = 0;
    const UMeasResultStrGroup* p_str_group = FindStrGroup(n_group_id, n_first_row);
    if (p_str_group == nullptr)
    {
        m_vResultGroups.erase(it_stored);
        return;
    }
    const int n_rows = p_str_group->RowCount();
    // Four lines starting at row 5 are announced as rows 5 to 8. A group without lines is dropped
    // silently.
    if (n_rows > 0)
        beginRemoveRows(QModelIndex(), n_first_row, n_first_row + n_rows - 1);
    RemoveStrMeasResults(n_group_id);
    m_vResultGroups.erase(it_stored);
    if (n_rows > 0)
        endRemoveRows();
}

void UResultViewModel::RemoveStrMeasResults(int32_t n_group_id)
{
    auto it = std::find_if(m_vStrGroups.begin(), m_vStrGroups.end(),
                           [n_group_id](const UMeasResultStrGroup& str_group) { return str_group.nGroupId == n_group_id; });
    if (it != m_vStrGroups.end())
        m_vStrGroups.erase(it);
}

// The first and last row are set even when the result is -1 for want of an item, and
// AnnounceGroupChanged relies on that by passing index -1. Without a text group both are left
// untouched. A group with no lines gets a last row one below its first.
int UResultViewModel::getStrMeasRow(const UMeasResultGroup* p_group, int n_item_index, int& n_first_row,
                                    int& n_last_row) const
{
    int n_first = 0;
    const UMeasResultStrGroup* p_str_group = FindStrGroup(p_group->m_nGroupId, n_first);
    if (p_str_group == nullptr)
        return -1;
    n_first_row = n_first;
    n_last_row = n_first + p_str_group->RowCount() - 1;
    if (n_item_index < 0 || static_cast<size_t>(n_item_index) >= p_group->m_vecItem.size())
        return -1;
    // The name links item and record, as their positions differ: hidden items have no record, and
    // sortMeasItems moves the records.
    const char* sz_name = p_group->m_vecItem[static_cast<size_t>(n_item_index)].m_szName;
    const std::string str_name = sz_name != nullptr ? sz_name : "";
    for (size_t n_record = 0; n_record < p_str_group->vItems.size(); ++n_record)
    {
        if (p_str_group->vItems[n_record].strName == str_name)
            return n_first + static_cast<int>(p_str_group->vHeaderLines.size() + n_record);
    }
    return -1;
}

void UResultViewModel::getStrByFloat(UnitType e_from, UnitType e_to, float f_value, std::string& str_out)
{
    // The range is that of the source unit, so it is tested before the conversion. The text
    // MakeItemStr passes in is still empty, and the cell then shows neither number nor unit.
    if (!UUnitConverter::InUnitRange(f_value, e_from))
        return;
    UUnitConvert convert;
    convert.eFrom = e_from;
    convert.eTo = e_to;
    convert.fValue = f_value;
    UUnitUtils::ConvertAuto(convert);
    str_out = QString::number(static_cast<double>(convert.fResult), 'f', 2).toStdString();
    // Negative values are not shown.
    if (str_out.find('-') != std::string::npos)
        str_out = "?";
}

void UResultViewModel::getStrValueDisplay(std::string& str_text)
{
    // Only a text that starts with a digit is handled, so an empty text and the "?" of
    // getStrByFloat pass through unchanged.
    if (str_text.empty() || std::isdigit(static_cast<unsigned char>(str_text[0])) == 0)
        return;
    // Wider than the int32_t limit tested in the loop, so that passing the limit is noticed before
    // the sum can overflow: 2147483648.00 returns there and keeps its decimals.
    int64_t n_integer = 0;
    for (const char c : str_text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            break;
        n_integer = n_integer * 10 + (c - '0');
        if (n_integer > std::numeric_limits<int32_t>::max())
            return;
    }
    const double f_number = std::strtod(str_text.c_str(), nullptr);
    // "0.50" gives 0 against 0.5 and stays as it is, while "7.00" gives 7 against 7.0 and becomes
    // "7".
    if (std::fabs(static_cast<double>(n_integer) - f_number) < 1e-6)
        str_text = std::to_string(n_integer);
}

// Each listed id is swapped into the next place from the front. Ids 3, 5, 7 with the order 7, 3
// become 7, 5, 3 and then 7, 3, 5. An id without a record takes up no place. The swaps may change
// the order among records that are not listed.
void UResultViewModel::sortMeasItems(std::vector<UMeasResultStr>& vec_items, std::vector<int> vec_order)
{
    size_t n_write = 0;
    for (const int n_id : vec_order)
    {
        auto it = std::find_if(vec_items.begin(), vec_items.end(),
                               [n_id](const UMeasResultStr& item) { return item.nItemId == n_id; });
        if (it == vec_items.end())
            continue;
        std::swap(*it, vec_items[n_write]);
        ++n_write;
    }
}

// The same test serves for counting rows and for making texts; if one of them used another, the
// announced rows would no longer match the lines. A second value alone does not give an item a
// line.
bool UResultViewModel::IsItemShown(const UMeasResultItem& item)
{
    if (!item.m_bValid)
        return false;
    const UMeasValue* p_value = ShownValue(item);
    return p_value != nullptr && (p_value->GetType() == MEAS_VALUE_FLOAT || p_value->GetType() == MEAS_VALUE_STR);
}

// Call this only for an item that IsItemShown accepts, because the shown value is taken to be
// non-null below.
UMeasResultStr UResultViewModel::MakeItemStr(const UMeasResultItem& item)
{
    UMeasResultStr str_item;
    str_item.nItemId = UMeasResultItem::GetMeasItemId(item.m_szKey);
    str_item.strName = item.m_szName != nullptr ? item.m_szName : "";
    // Index 0 gives "(a)" and 25 gives "(z)"; an index outside that range gets no label.
    if (item.m_nSubIndex >= 0 && item.m_nSubIndex < 26)
        str_item.strIndexLabel = std::string("(") + static_cast<char>('a' + item.m_nSubIndex) + ")";

    const UMeasValue* p_value = ShownValue(item);
    // A text value is shown as it stands, without unit or conversion, and the second and third
    // value cells stay empty.
    if (p_value->GetType() == MEAS_VALUE_STR)
    {
        char sz_text[UMeasValue::STR_VALUE_SIZE] = {};
        p_value->GetStrValue(sz_text, UMeasValue::STR_VALUE_SIZE);
        str_item.strValue = sz_text;
        return str_item;
    }

    const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(item.GetItemId());
    // Values are shown in the unit from the item's definition; without a definition they stay in
    // the unit they came in.
    const UnitType e_unit = p_def != nullptr ? p_def->GetUserUnit() : item.m_nUnit;
    str_item.strUnit = UnitText(e_unit);
    const std::pair<const UMeasValue*, std::string*> values[] = {{item.m_pValue, &str_item.strValue},
                                                                {item.m_pSecondValue, &str_item.strValue2},
                                                                {item.m_pThirdValue, &str_item.strValue3}};
    // The three values are handled independently: a missing one leaves its own cell empty and the
    // others still show.
    for (const auto& [p_source, p_text] : values)
    {
        float f_value = 0.0F;
        if (p_source != nullptr && p_source->GetFloatValue(f_value))
            getStrByFloat(item.m_nUnit, e_unit, f_value, *p_text);
        getStrValueDisplay(*p_text);
    }
    return str_item;
}

std::string UResultViewModel::UnitText(UnitType e_unit)
{
    // Here the unit text follows the current image and not the item; without an image it is "kPa".
    if (e_unit == kElasticityUnit)
    {
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        return p_img != nullptr && p_img->GetSWEIElasType() == kElasTypeVelocity ? "m/s" : "kPa";
    }
    const char* sz_name = UUnitConverter::GetUnitName(e_unit);
    return sz_name != nullptr ? sz_name : "";
}

// Channel 3 names the group "3"; a new group with channel 0 keeps its empty name.
void UResultViewModel::SetNameFromChannel(const UMeasResultGroup& group, UMeasResultStrGroup& str_group)
{
    if (group.m_nChannel > 0)
        str_group.strGroupName = std::to_string(group.m_nChannel);
}

// The first row is the sum of the lines ahead: after groups of 3 and 2 lines, the next starts at
// row 5. The pointer leads into m_vStrGroups and holds only until that list changes.
const UMeasResultStrGroup* UResultViewModel::FindStrGroup(int32_t n_group_id, int& n_first_row) const
{
    int n_row = 0;
    for (const UMeasResultStrGroup& str_group : m_vStrGroups)
    {
        if (str_group.nGroupId == n_group_id)
        {
            n_first_row = n_row;
            return &str_group;
        }
        n_row += str_group.RowCount();
    }
    return nullptr;
}

// Call this after the row calls have ended, so that the indexes fit the new row count. The
// starting values 0 and -1 form an empty range, which remains when no text group is found.
void UResultViewModel::AnnounceGroupChanged(const UMeasResultGroup& group)
{
    int n_first = 0;
    int n_last = -1;
    getStrMeasRow(&group, -1, n_first, n_last);
    // A group whose text lines are missing has nothing to refresh.
    if (n_last >= n_first)
        emit dataChanged(index(n_first, 0), index(n_last, kColumnCount - 1));
}

// Keys are compared by their characters, not their addresses. Two null keys count as equal, and a
// null key never matches a text.
int UResultViewModel::FindStoredItem(const UMeasResultGroup& stored, const char* sz_key)
{
    for (size_t n_item = 0; n_item < stored.m_vecItem.size(); ++n_item)
    {
        const char* sz_stored = stored.m_vecItem[n_item].m_szKey;
        const bool b_same = (sz_stored == nullptr || sz_key == nullptr) ? sz_stored == sz_key
                                                                         : std::strcmp(sz_stored, sz_key) == 0;
        if (b_same)
            return static_cast<int>(n_item);
    }
    return -1;
}
