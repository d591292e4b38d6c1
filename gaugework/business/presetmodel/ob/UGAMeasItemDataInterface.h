/*
 * Keeps a working copy of the GA settings: the setters change members only, and nothing reaches
 * the preset store until SaveDefaultFormulaAndParam is called.
 */
#pragma once

#include "UOBPresetDataInterface.h"

// The editing model of the gestational-age page: its items, custom GA
// tables and formulas, and the EDD, SD and fetal-weight GA display flags.
class GAUGEWORK_EXPORT UGAMeasItemDataInterface : public UOBPresetDataInterface
{
public:
    // Tables and formulas are posted to the same page, so the two ids must differ for the receiver
    // to tell which type the address points to.
    static constexpr int s_nMsgShowTable = 26466;
    static constexpr int s_nMsgShowFormula = 26467;

    UGAMeasItemDataInterface() : UOBPresetDataInterface(UObTableItem::GA_TABLE) {}

    DataInterfaceType GetDataType() const override { return GADataInterface; }
    void PostOperationMessage(UCustomObTable* p_table) override;
    void PostOperationFormulaMessage(UCustomObFormulaInfo* p_formula) override;
    using UOBPresetDataInterface::GetStandardFormulaDesc;
    void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id) override;
    void InitUIDesc() override;
    void LoadMeasItems() override;
    void LoadParam() override;
    void SaveDefaultFormulaAndParam() override;

    bool IsEddDisplay() const { return m_bEddDisplay; }
    void SetEddDisplay(bool b) { m_bEddDisplay = b; }
    bool IsSdDisplay() const { return m_bSdDisplay; }
    void SetSdDisplay(bool b) { m_bSdDisplay = b; }
    bool IsFwGaDisplay() const { return m_bFwGaDisplay; }
    void SetFwGaDisplay(bool b) { m_bFwGaDisplay = b; }

private:
    // These defaults hold until LoadParam replaces them; saving without loading would write true
    // for all three flags.
    bool m_bEddDisplay = true;
    bool m_bSdDisplay = true;
    bool m_bFwGaDisplay = true;
};
