#pragma once

#include "GaugeworkExport.h"
#include "UMeasTemplateCalc.h"
#include "UMeasTemplateOp.h"
#include "UMeasTemplateResult.h"

#include <cstdint>
#include <string>
#include <vector>

class UCalcItemDefCustomEx;

// A built-in study layout the wizard's study page offers (distances, a
// volume, ratios, stenoses) and, once filled in, the custom study it
// becomes: custom items for its results, custom calculation items for its
// formulas, custom ops for its rulers and the custom study holding the ops.
// Works on the definition graph in memory; main task only.
class GAUGEWORK_EXPORT UMeasStudyTemplate
{
public:
    static constexpr int32_t s_nTemplateCount = 7;
    static constexpr int32_t s_nVolumeTemplate = 0;

    // The seven built-in templates, ids 0 to 6, names translated.
    static std::vector<UMeasStudyTemplate> BuiltInTemplates();

    // The template's name becomes the study name; every op, result and
    // calculation name becomes the study name, a blank and its own name.
    void ApplyStudyName(const std::string& str_study_name);
    // Creates the items, ops and the study; keeps the ids made.
    void CreateStudy();
    void CreateItems();
    void CreateOps();
    // A calculation item for the record, not attached to the graph: it
    // enters it as the target of an op's result.
    UCalcItemDefCustomEx* CreateCalcItem(const UMeasTemplateCalc& calc);

    int32_t m_nId = 0;
    int32_t m_nCreatedStudyId = 0;
    std::string m_strName;
    std::vector<UMeasTemplateResult> m_vecResults;
    std::vector<UMeasTemplateCalc> m_vecCalcs;
    std::vector<UMeasTemplateOp> m_vecOps;
    int32_t m_nAppRegion = 0;
    bool m_bProxMidDist = false;
    bool m_bLeftRight = false;
    bool m_bMultiFetus = false;

private:
    const UMeasTemplateResult* FindResult(int32_t n_number) const;
    UMeasTemplateCalc* FindCalc(int32_t n_number);
    // Region, fetus, side and position of the template on a new node.
    void SetAttributes(class UMeasDAGNode* p_node, bool b_add_region) const;
};
