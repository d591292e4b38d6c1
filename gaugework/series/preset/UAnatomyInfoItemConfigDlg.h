#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <string>
#include <vector>

class UCheckBox;
class UEditText;
class UListView;
class UMeasFindItemDef;
class UWidget;
struct UChildMessage;

// The modal dialog in which one find item of the report anatomy
// information is made or edited: its name, its multi-fetus flag (region 7
// only) and its values, twelve rows of them. OK writes the changes into
// the opener's record and notes whether anything changed; Cancel leaves
// the record alone. The opener sets the title ("New", "Edit" or
// "Property").
class GAUGEWORK_EXPORT UAnatomyInfoItemConfigDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kValueRows = 12;
    static constexpr int kNameBytes = 64;
    static constexpr int kValueBytes = 128;
    // The only region whose items may have values per fetus.
    static constexpr int32_t kMultiFetusRegion = 7;

    UAnatomyInfoItemConfigDlg(UObject* p_parent, short n_x, short n_y, UMeasFindItemDef* p_item,
                              const std::vector<std::string>* p_used_names);
    ~UAnatomyInfoItemConfigDlg() override;
    UAnatomyInfoItemConfigDlg(const UAnatomyInfoItemConfigDlg&) = delete;
    UAnatomyInfoItemConfigDlg& operator=(const UAnatomyInfoItemConfigDlg&) = delete;

    // For the form builder, before the constructor fills them.
    void SetWidgets(UWidget* p_ok, UWidget* p_cancel, UWidget* p_region_label, UEditText* p_name, UListView* p_values,
                    UCheckBox* p_fetus);
    bool OnBtnOK(UChildMessage* p_msg);
    bool OnBtnCancel(UChildMessage* p_msg);

    // OK changed the record.
    bool IsModified() const { return m_bModified; }
    UEditText* GetNameEdit() const { return m_pNameEdit; }
    UListView* GetValueList() const { return m_pValueList; }
    UCheckBox* GetFetusBox() const { return m_pFetusBox; }
    UWidget* GetRegionLabel() const { return m_pRegionLabel; }

private:
    // The form builder fills the widget members.
    friend class UAnatomyInfoItemConfigDlg_UIBuilder;

    void InitValueList();
    // The values the rows hold, in row order, empty rows left out; a row
    // still showing its value (translated or not) gives the stored value.
    std::vector<std::string> RowValues();

    UWidget* m_pOkButton = nullptr;
    UWidget* m_pCancelButton = nullptr;
    UWidget* m_pRegionLabel = nullptr;
    UEditText* m_pNameEdit = nullptr;
    UListView* m_pValueList = nullptr;
    UCheckBox* m_pFetusBox = nullptr;
    UMeasFindItemDef* m_pFindItem;
    int32_t m_nRegion = -1;
    bool m_bModified = false;
    std::vector<std::string> m_vecValues;
    std::vector<std::string> m_vecUsedNames;
    std::vector<std::string> m_vecStdValues;
};
