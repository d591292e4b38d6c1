#pragma once

#include "GaugeworkExport.h"
#include "UCustomMeasAbstractPanel.h"
#include "UMeasPresetPageTools.h"
#include "UMeasStudyTemplate.h"

#include <vector>

class UCheckBox;
class UComboBox;
class UCustomMeasDataInterface;
class UEditText;
class ULabel;
class UListView;
class UWidget;
struct UChildMessage;

// The wizard's page for a custom study: one of the built-in study
// templates, named after the study, with the region, the attributes, the
// results' names, units and shown flags and, for the volume template, the
// volume coefficient. Complete turns the filled-in template into the
// custom study.
class GAUGEWORK_EXPORT UCustomMeasAddStudyPanel : public UCustomMeasAbstractPanel
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kHeight = 630;
    static constexpr int kCheckToggled = 0x1002001;

    UCustomMeasAddStudyPanel(UObject* p_parent, UCustomMeasDataInterface* p_data);
    ~UCustomMeasAddStudyPanel() override;
    UCustomMeasAddStudyPanel(const UCustomMeasAddStudyPanel&) = delete;
    UCustomMeasAddStudyPanel& operator=(const UCustomMeasAddStudyPanel&) = delete;

    bool CheckInput() override;
    bool ApplyInput() override;
    int GetNewItemId() override { return m_WorkTemplate.m_nCreatedStudyId; }
    void HandleChildRequest(UChildMessage* p_request) override;

    // Handlers: region chosen, study type chosen.
    bool OnRegionChanged(UChildMessage* p_msg);
    bool OnStudyTypeChanged(UChildMessage* p_msg);

    const UMeasStudyTemplate& GetWorkTemplate() const { return m_WorkTemplate; }

private:
    bool LoadTemplate();
    void ApplyFetusVisibility();
    // The coefficient typed for the volume template; false when the text
    // is no positive finite number.
    bool ReadVolumeRatio(double& d_ratio) const;
    UMeasTemplateResult* RecordOf(int32_t n_number);

    UCustomMeasDataInterface* m_pData;
    std::vector<UMeasStudyTemplate> m_vecTemplates;
    UMeasStudyTemplate m_WorkTemplate;
    bool m_bTemplateChosen = false;
    UEditText* m_pNameEdit = nullptr;
    UComboBox* m_pRegionCombo = nullptr;
    UComboBox* m_pTypeCombo = nullptr;
    UListView* m_pResultList = nullptr;
    UWidget* m_pRatioLabel = nullptr;
    UEditText* m_pRatioEdit = nullptr;
    UCheckBox* m_pFetusCheck = nullptr;
    UCheckBox* m_pSideCheck = nullptr;
    UCheckBox* m_pPositionCheck = nullptr;
};
