/*
 * Lets the user pick five attributes from combos and hands them over as a map from key to entry
 * position. The constructor first runs the view hook, which can register the combos through
 * SetCombo, and then fills them, so a combo registered later stays empty. SetAttributes puts a map
 * into the combos, OnBtnOK reads them back into the map, and GetAttributes copies the map out.
 * Position and value are the same number because FillCombos gives each entry its index as item
 * data.
 */
#include "UMeasDicomAdvancedPropertyDlg.h"

#include "UComboBox.h"
#include "UException.h"

#include <vector>

UMeasPresetPageTools::ViewCreator UMeasDicomAdvancedPropertyDlg::m_pViewCreator = nullptr;

namespace
{
const char* const kNoAttribute = "    ";
} // namespace

const std::vector<const char*>& UMeasDicomAdvancedPropertyDlg::EntriesOf(int32_t n_key)
{
    // The tables stand in key order: key 3 reads the third one, where "Systole" is 1 and "End
    // Systole" is 4. Since the position is the value, a new entry belongs at the end of its table;
    // one in the middle would shift the meaning of existing values.
    static const std::vector<std::vector<const char*>> s_entries{
        {kNoAttribute, "Antegrade Flow", "Regurgitant Flow"},
        {kNoAttribute, "Apical two chamber", "Apical four chamber", "Apical long axis", "Parasternal long axis",
         "Parasternal short axis", "Parasternal short axis at the aortic valve level",
         "Parasternal short axis at the level of the mitral chords",
         "Parasternal short axis at the Mitral Valve level",
         "Parasternal short axis at the Papillary Muscle level", "Right Ventricular Inflow Tract View",
         "Right Ventricular Outflow Tract View", "Subcostal long axis", "Subcostal short axis",
         "Suprasternal long axis", "Suprasternal short axis"},
        {kNoAttribute, "Systole", "Diastole", "End Diastole", "End Systole"},
        {kNoAttribute, "Inspiration", "Expiration"},
        {kNoAttribute, "Area-Length Biplane", "Area-Length Single Plane", "Biplane Ellipse", "Single Plane Ellipse",
         "Cube Method", "Method of Disks,Biplane", "Method of Disks,Single Plane", "Teichholz"},
    };
    // A lasting empty list, so that a reference can be returned for a key outside 1 to 5.
    static const std::vector<const char*> s_none;
    if (n_key < 1 || n_key > kAttributeCount)
        return s_none;
    return s_entries[static_cast<size_t>(n_key - 1)];
}

UMeasDicomAdvancedPropertyDlg::UMeasDicomAdvancedPropertyDlg(UObject* p_parent)
    : UBaseDialog(p_parent, 0, 0, 0, 606, 481, nullptr, true)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasDicomAdvancedPropertyDlg");
    FillCombos();
}

UMeasDicomAdvancedPropertyDlg::~UMeasDicomAdvancedPropertyDlg() = default;

void UMeasDicomAdvancedPropertyDlg::SetCombo(int32_t n_key, UComboBox* p_combo)
{
    if (n_key >= 1 && n_key <= kAttributeCount)
        m_aCombo[static_cast<size_t>(n_key - 1)] = p_combo;
}

void UMeasDicomAdvancedPropertyDlg::FillCombos()
{
    for (int32_t n_key = 1; n_key <= kAttributeCount; ++n_key)
    {
        UComboBox* p_combo = m_aCombo[static_cast<size_t>(n_key - 1)];
        if (p_combo == nullptr)
        {
            UException::Assert("p_combo", "", __FILE__, __LINE__);
            continue;
        }
        const std::vector<const char*>& vec_entries = EntriesOf(n_key);
        for (size_t i = 0; i < vec_entries.size(); ++i)
            p_combo->InsertString(vec_entries[i], -1, static_cast<int64_t>(i));
        // Position 0 is the blank entry, so an untouched combo reads as no attribute.
        p_combo->SetCurSel(0);
    }
}

void UMeasDicomAdvancedPropertyDlg::SetAttributes(const AttributeMap& map_attributes)
{
    // An empty map changes nothing and leaves m_bInitialised as it is, which OnBtnCancel tests.
    if (map_attributes.empty())
        return;
    m_mapAttributes = map_attributes;
    for (int32_t n_key = 1; n_key <= kAttributeCount; ++n_key)
    {
        // A missing key reads as none and joins the map.
        const int32_t n_value = m_mapAttributes[n_key];
        // The value serves directly as the position: a map of {2: 3} selects "Apical long axis"
        // for key 2 and the blank entry for the other four keys.
        if (UComboBox* p_combo = m_aCombo[static_cast<size_t>(n_key - 1)])
            p_combo->SetCurSel(n_value);
    }
    m_bInitialised = true;
}

void UMeasDicomAdvancedPropertyDlg::GetAttributes(AttributeMap& map_out) const
{
    map_out.clear();
    map_out = m_mapAttributes;
}

bool UMeasDicomAdvancedPropertyDlg::OnBtnOK(UChildMessage*)
{
    // Built anew, so after OK the map holds exactly the keys 1 to 5; a missing combo or an empty
    // selection gives 0.
    m_mapAttributes.clear();
    for (int32_t n_key = 1; n_key <= kAttributeCount; ++n_key)
    {
        UComboBox* p_combo = m_aCombo[static_cast<size_t>(n_key - 1)];
        const int n_sel = p_combo != nullptr ? p_combo->GetCurSel() : -1;
        m_mapAttributes[n_key] = n_sel >= 0 ? static_cast<int32_t>(p_combo->GetData(n_sel)) : 0;
    }
    OnOK();
    return true;
}

bool UMeasDicomAdvancedPropertyDlg::OnBtnCancel(UChildMessage*)
{
    // If SetAttributes never took a map, a cancel still leaves all five keys, each 0, for
    // GetAttributes. Otherwise the map stays as it is.
    if (!m_bInitialised)
        m_mapAttributes = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    OnCancel();
    return true;
}
