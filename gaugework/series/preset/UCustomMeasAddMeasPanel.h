#pragma once

#include "GaugeworkExport.h"
#include "UCustomMeasAbstractPanel.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <map>
#include <vector>

class UButton;
class UCheckBox;
class UComboBox;
class UCustomMeasDataInterface;
class UEditText;
class UListView;
class UMeasOpDef;
class UWidget;
struct UChildMessage;

// The wizard's page for a custom measurement: region, measuring tool, the
// tool's results to offer with their names and units, and the attributes
// (left/right, prox-mid-dist, fetuses, the cardiac structured-report
// attributes). Also edits an existing custom measure op.
class GAUGEWORK_EXPORT UCustomMeasAddMeasPanel : public UCustomMeasAbstractPanel
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kHeight = 630;
    static constexpr int kCheckToggled = 0x1002001;

    // A row of the tool table: the ruler and the result types checked for
    // a new measurement.
    struct ToolRow
    {
        int32_t nRuler;
        const char* szName;
        std::vector<int32_t> defaults;
    };
    static const ToolRow* ToolTable(int& n_count);

    UCustomMeasAddMeasPanel(UObject* p_parent, UCustomMeasDataInterface* p_data);
    ~UCustomMeasAddMeasPanel() override;
    UCustomMeasAddMeasPanel(const UCustomMeasAddMeasPanel&) = delete;
    UCustomMeasAddMeasPanel& operator=(const UCustomMeasAddMeasPanel&) = delete;

    bool CheckInput() override;
    bool ApplyInput() override;
    int GetNewItemId() override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // Handlers: region chosen, tool chosen, "Advanced" clicked.
    bool OnRegionChanged(UChildMessage* p_msg);
    bool OnToolChanged(UChildMessage* p_msg);
    bool OnAdvanced(UChildMessage* p_msg);

    const std::map<int32_t, int32_t>& GetAttributes() const { return m_mapAttributes; }

private:
    void ApplyRegionVisibility();
    void FillResultList();
    void LoadEditedOp();
    UMeasOpDef* EditedMeasOp() const;
    int32_t CurrentRuler() const;
    bool IsRowOfOutput(int n_row, int32_t n_output) const;
    void OnRowChecked(int n_row);

    UCustomMeasDataInterface* m_pData;
    UEditText* m_pNameEdit = nullptr;
    UComboBox* m_pRegionCombo = nullptr;
    UComboBox* m_pToolCombo = nullptr;
    UListView* m_pResultList = nullptr;
    UCheckBox* m_pFetusCheck = nullptr;
    UCheckBox* m_pSideCheck = nullptr;
    UCheckBox* m_pPositionCheck = nullptr;
    UWidget* m_pAttrGroup = nullptr;
    UWidget* m_pAdvanced = nullptr;
    std::map<int32_t, int32_t> m_mapAttributes;
    bool m_bAttributesEdited = false;
};
