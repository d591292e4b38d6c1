#pragma once

#include "UOBPresetDataInterface.h"

#include <vector>

// The editing model of the fetal-weight page: the fetal-weight and
// corrected-circumference items with their formulas and display flags, the
// unit mode and the growth-percentile formula and type. It has no custom
// tables or formulas.
class GAUGEWORK_EXPORT UFWMeasItemDataInterface : public UOBPresetDataInterface
{
public:
    UFWMeasItemDataInterface() : UOBPresetDataInterface(UObTableItem::UNDEF_TABLE) {}

    DataInterfaceType GetDataType() const override { return FWDataInterface; }
    // Two columns: the display flag and the item name.
    void GetHeadWidthArray(short n_width, short* p_widths, short& n_count, char** p_captions) override;
    // The built-in fetal-weight formulas of a fetal-weight item, the
    // corrected-circumference formulas of HCc and ACc; nothing for others.
    void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id, int n_msg) override;
    void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id) override;
    void InitUIDesc() override;
    void LoadMeasItems() override;
    void LoadParam() override;
    // Also gives the GA and FG items of HCc and ACc the formulas that belong
    // to their chosen correction.
    void SaveDefaultFormulaAndParam() override;

    // Items listed are not shown, all others are.
    void SetNotDisplayItems(const std::vector<int>& vec_hidden);
    // The display name of a formula's short name, null for none.
    static const char* GetFWParaName(const char* sz_name);

    void SetFwUnitMode(int n) { m_nFwUnitMode = n; }
    int GetFwUnitMode() const { return m_nFwUnitMode; }
    void SetFwGpFormula(int n) { m_nFwGpFormula = n; }
    int GetFwGpFormula() const { return m_nFwGpFormula; }
    void SetFwGpType(int n) { m_nFwGpType = n; }
    int GetFwGpType() const { return m_nFwGpType; }

private:
    int m_nFwUnitMode = 0;
    int m_nFwGpFormula = 0;
    int m_nFwGpType = 0;
};
