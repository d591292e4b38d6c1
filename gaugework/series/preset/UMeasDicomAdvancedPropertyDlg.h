#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <array>
#include <cstdint>
#include <map>

class UComboBox;
struct UChildMessage;

// The "Attribute" dialog of a custom measurement: five structured-report
// attributes (keys 1 flow direction, 2 image view, 3 cardiac phase, 4
// respiration state, 5 volume method), each a combo whose entry position
// is its value (0: none).
class GAUGEWORK_EXPORT UMeasDicomAdvancedPropertyDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kAttributeCount = 5;
    using AttributeMap = std::map<int32_t, int32_t>;

    explicit UMeasDicomAdvancedPropertyDlg(UObject* p_parent);
    ~UMeasDicomAdvancedPropertyDlg() override;
    UMeasDicomAdvancedPropertyDlg(const UMeasDicomAdvancedPropertyDlg&) = delete;
    UMeasDicomAdvancedPropertyDlg& operator=(const UMeasDicomAdvancedPropertyDlg&) = delete;

    // For the form builder: the combo of a key (1 to 5), before the
    // constructor fills them.
    void SetCombo(int32_t n_key, UComboBox* p_combo);
    // The entries of a key's combo, in order; empty for another key.
    static const std::vector<const char*>& EntriesOf(int32_t n_key);

    void SetAttributes(const AttributeMap& map_attributes);
    void GetAttributes(AttributeMap& map_out) const;
    bool OnBtnOK(UChildMessage* p_msg);
    bool OnBtnCancel(UChildMessage* p_msg);

private:
    // The form builder fills the combos.
    friend class UMeasDicomAdvancedPropertyDlg_UIBuilder;

    void FillCombos();

    std::array<UComboBox*, kAttributeCount> m_aCombo{};
    AttributeMap m_mapAttributes;
    bool m_bInitialised = false;
};
