#pragma once

#include "GaugeworkExport.h"
#include "UBaseMeasController.h"
#include "UPromptlyControllerCreateInfo.h"

#include <string>

class UCalcItemDefEx;
class UMeasCalcCalculator;

// A controller without steps or rulers: it computes one calculation item
// for one qualifier from what its strategies give and keeps the value as
// its result.
class GAUGEWORK_EXPORT UPromptlyController : public UBaseMeasController
{
public:
    UPromptlyController(UObject* p_parent, const UPromptlyControllerCreateInfo& info);
    ~UPromptlyController() override;

    const std::string& GetQualifier() const { return m_strQualifier; }
    void SetQualifier(const std::string& str_qualifier) { m_strQualifier = str_qualifier; }
    int32_t GetCalcItemId() const { return m_nCalcItemId; }
    // Takes ownership; the calculator held before is freed.
    void SetCalculator(UMeasCalcCalculator* p_calculator);
    UMeasCalcCalculator* GetCalculator() const { return m_pCalculator; }

    // Computes the item, then saves the result.
    void HandleResult();

    // The qualifier holds exactly the item's qualifier categories.
    static bool CheckQualifier(const UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier);

private:
    void CalcResult();
    void OrganizeData(UUnivMeasData& data, const UCalcItemDefEx* p_calc_def, int32_t n_scan_mode, bool b_valid,
                      float f_value);

    int32_t m_nCalcItemId;
    std::string m_strQualifier;
    int32_t m_nValueSelector;
    int32_t m_nMeasSequence;
    UMeasCalcCalculator* m_pCalculator = nullptr;
};
