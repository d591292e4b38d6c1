/*
 * Lets the user edit one finding item: its name, its first values and its multi-fetus flag. The
 * constructor runs the view hook, copies the item's values and fills the widgets from them; the
 * edits then live in the widgets alone. OnBtnOK checks the name, reads the rows back through
 * RowValues and writes only what differs into the item, noting a change in m_bModified. The item
 * is held by pointer and must outlive the dialog.
 */
#include "UAnatomyInfoItemConfigDlg.h"

#include "NLSTranslate.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "UEditTextListCell.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasOptionManager.h"
#include "UMeasRecords.h"
#include "UMeasZuvavirAccessor.h"
#include "USelectionPromptManager.h"
#include "UStringUtility.h"
#include "UWidget.h"

#include <algorithm>

// Shared by all dialogs of this class and read in the constructor, so it has to be set before the
// first one is made.
UMeasPresetPageTools::ViewCreator UAnatomyInfoItemConfigDlg::m_pViewCreator = nullptr;

namespace
{
constexpr short kDefaultWidth = 500;
constexpr short kDefaultHeight = 600;
constexpr short kColumnInset = 40;
constexpr const char* kNewItemName = "Item_1";

// The cast only fits the parameter type of NLSTranslate. String literals pass through here, so the
// text must not be written to.
char* Translated(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }
std::string TranslatedText(const std::string& str_text) { return Translated(str_text.c_str()); }

const char* RegionName(int32_t n_region)
{
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
        if (it.Current().nRegion == n_region)
            return it.Current().szName;
    return nullptr;
}

// The separator depends on the text gathered so far, so a leading empty value would leave no
// trace. RowValues has already dropped the empty rows.
std::string Joined(const std::vector<std::string>& vec_values)
{
    std::string str_out;
    for (const std::string& str_value : vec_values)
    {
        if (!str_out.empty())
            str_out += "\n";
        str_out += str_value;
    }
    return str_out;
}
} // namespace

UAnatomyInfoItemConfigDlg::UAnatomyInfoItemConfigDlg(UObject* p_parent, short n_x, short n_y,
                                                     UMeasFindItemDef* p_item,
                                                     const std::vector<std::string>* p_used_names)
    : UBaseDialog(p_parent, 0, n_x, n_y, kDefaultWidth, kDefaultHeight, nullptr, true), m_pFindItem(p_item)
{
    // Must come first: everything below uses the widgets, which have to be in place when the hook
    // returns. Each one is checked for null before use.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UAnatomyInfoItemConfigDlg");
    if (p_used_names != nullptr)
        m_vecUsedNames = *p_used_names;
    if (m_pFindItem == nullptr)
    {
        UException::Assert("m_pFindItem", "", __FILE__, __LINE__);
        return;
    }
    const UMeasFindItemDef::Data& item = m_pFindItem->m_Data;
    m_nRegion = item.nRegion;
    if (!item.strValue.empty())
        UStringUtility::SplitValueString(item.strValue, m_vecValues);
    const bool b_standard = item.guidStdId != UGUID(0);
    // Without an accessor m_vecStdValues gets nothing from here, and InitValueList then has no
    // standard values by which to lock rows.
    if (b_standard)
        if (UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
            p_accessor->GetReportFindItemStdValue(item.guidStdId, m_vecStdValues);

    if (m_pRegionLabel != nullptr)
    {
        const char* sz_region = RegionName(m_nRegion);
        m_pRegionLabel->SetCaption(sz_region != nullptr ? Translated(sz_region) : "");
    }
    if (m_pNameEdit != nullptr)
    {
        m_pNameEdit->LimitBytes(kNameBytes);
        // The user sees the translated name, so OnBtnOK has to compare with the translation to
        // tell whether it was changed.
        m_pNameEdit->SetCaption(item.strCaption.empty() ? kNewItemName : Translated(item.strCaption.c_str()));
        m_pNameEdit->RequestFocus();
    }
    if (m_pFetusBox != nullptr)
    {
        if (m_nRegion == kMultiFetusRegion)
        {
            m_pFetusBox->SetCanBeVisible(true);
            m_pFetusBox->Show();
            m_pFetusBox->SetChecked(item.bHasMultiFetus);
        }
        else
        {
            // OnBtnOK asks GetCanBeVisible, so for other regions an item that came in with the
            // flag set loses it on OK and counts as modified.
            m_pFetusBox->SetCanBeVisible(false);
            m_pFetusBox->Hide();
            m_pFetusBox->SetChecked(false);
        }
    }
    if (b_standard)
    {
        // A standard item's name and fetus flag are fixed.
        if (m_pNameEdit != nullptr)
            m_pNameEdit->SetEnable(false);
        if (m_pFetusBox != nullptr)
            m_pFetusBox->SetEnable(false);
    }
    // Last, because the rows are built from both m_vecValues and m_vecStdValues.
    InitValueList();
}

UAnatomyInfoItemConfigDlg::~UAnatomyInfoItemConfigDlg() = default;

void UAnatomyInfoItemConfigDlg::SetWidgets(UWidget* p_ok, UWidget* p_cancel, UWidget* p_region_label,
                                           UEditText* p_name, UListView* p_values, UCheckBox* p_fetus)
{
    m_pOkButton = p_ok;
    m_pCancelButton = p_cancel;
    m_pRegionLabel = p_region_label;
    m_pNameEdit = p_name;
    m_pValueList = p_values;
    m_pFetusBox = p_fetus;
}

void UAnatomyInfoItemConfigDlg::InitValueList()
{
    if (m_pValueList == nullptr)
        return;
    const short widths[] = {static_cast<short>(m_pValueList->GetBoundRect().Width() - kColumnInset)};
    char* titles[] = {Translated("Value")};
    m_pValueList->CreateHeader(1, widths, titles);
    m_pValueList->SetSortable(false, -1);
    // Rows beyond the stored values are made as well, blank and editable, which is how the user
    // adds a value.
    for (int i = 0; i < kValueRows; ++i)
    {
        const auto n_at = static_cast<size_t>(i);
        const std::string str_text = n_at < m_vecValues.size() ? TranslatedText(m_vecValues[n_at]) : std::string();
        auto* p_row = new UListItem("");
        // Rows are locked by position, not by comparing texts: with three standard values the
        // first three rows are plain cells and the rest can be edited. A blank row stays editable
        // even within the standard ones.
        if (n_at < m_vecStdValues.size() && !str_text.empty())
            (new UListCell(p_row))->SetText(str_text.c_str());
        else
            (new UEditTextListCell(p_row, kValueBytes))->SetText(str_text.c_str());
        m_pValueList->InsertItem(p_row, -1);
    }
    m_pValueList->UpdateList(0);
}

std::vector<std::string> UAnatomyInfoItemConfigDlg::RowValues()
{
    std::vector<std::string> vec_out;
    if (m_pValueList == nullptr)
        return vec_out;
    for (int i = 0; i < m_pValueList->GetCount(); ++i)
    {
        UListItem* p_row = m_pValueList->GetItem(i);
        UListCell* p_cell = p_row != nullptr ? p_row->GetCell(0) : nullptr;
        const char* sz_text = p_cell != nullptr ? p_cell->GetText() : nullptr;
        std::string str_text = sz_text != nullptr ? sz_text : "";
        const auto n_at = static_cast<size_t>(i);
        // An untouched row shows the translation, so it is turned back into the stored wording;
        // otherwise pressing OK would save the translation as the value. The match is made against
        // the same row only, so a text moved to another row is kept as shown.
        if (n_at < m_vecValues.size() && (str_text == TranslatedText(m_vecValues[n_at]) || str_text == m_vecValues[n_at]))
            str_text = m_vecValues[n_at];
        // Blank rows are skipped and later values move up: clearing the second of A, B, C leaves
        // A, C.
        if (!str_text.empty())
            vec_out.push_back(str_text);
    }
    return vec_out;
}

bool UAnatomyInfoItemConfigDlg::OnBtnOK(UChildMessage*)
{
    if (m_pFindItem == nullptr)
        return false;
    const char* sz_name = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : nullptr;
    const std::string str_name = sz_name != nullptr ? sz_name : "";
    // Both name checks come before the first write, so a refused name leaves the item as it was.
    if (str_name.empty())
    {
        ZufMessageBox(Translated("Name can not be blank"), Translated("Warning"));
        return false;
    }
    // An exact, case-sensitive comparison with the names as handed in. The list must not hold this
    // item's own shown name, or an unchanged item could not be confirmed.
    if (std::find(m_vecUsedNames.begin(), m_vecUsedNames.end(), str_name) != m_vecUsedNames.end())
    {
        ZufMessageBox(Translated("This item name exists!"), Translated("Warning"));
        return false;
    }
    UMeasFindItemDef::Data& item = m_pFindItem->m_Data;

    // The rows show the first twelve values only: the values beyond them
    // follow the rows' values as they were, and only a changed row changes
    // the item.
    std::vector<std::string> vec_rows = RowValues();
    // Keeps the iterators below within the list when there are fewer values than rows. With 15
    // values 12 are compared and the last 3 are appended again.
    const size_t n_shown = std::min(m_vecValues.size(), static_cast<size_t>(kValueRows));
    const std::vector<std::string> vec_shown(m_vecValues.begin(), m_vecValues.begin() + static_cast<long>(n_shown));
    if (vec_rows != vec_shown)
    {
        vec_rows.insert(vec_rows.end(), m_vecValues.begin() + static_cast<long>(n_shown), m_vecValues.end());
        const std::string str_values = Joined(vec_rows);
        if (str_values != item.strValue)
        {
            item.strValue = str_values;
            // Set for changed values only; a new name or fetus flag leaves it alone.
            item.bCanEdit = true;
            m_bModified = true;
        }
    }
    // Compared in translation so that an untouched name keeps its stored wording, which can still
    // be translated later.
    if (str_name != TranslatedText(item.strCaption))
    {
        item.strCaption = str_name;
        m_bModified = true;
    }
    // A hidden box counts as unchecked.
    const bool b_fetus = m_pFetusBox != nullptr && m_pFetusBox->GetCanBeVisible() && m_pFetusBox->GetChecked();
    if (b_fetus != item.bHasMultiFetus)
    {
        item.bHasMultiFetus = b_fetus;
        m_bModified = true;
    }
    // Last, so that the item and m_bModified are final when the dialog ends.
    OnOK();
    return true;
}

bool UAnatomyInfoItemConfigDlg::OnBtnCancel(UChildMessage*)
{
    // Nothing has to be undone, since the item is written only in OnBtnOK.
    OnCancel();
    return true;
}
