#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultItemProperty.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;
class UMeasPackDefEx;

// Walks the studies of a package, view type by view type, and lets the
// concrete helper collect the application ops that could receive a
// finished general measurement. Short-lived, no state.
class GAUGEWORK_EXPORT UMatchHelper
{
public:
    virtual ~UMatchHelper() = default;

    // Matches inside the package in use when it is an application package,
    // else inside the exam mode's default package (only there do the
    // selected result ids count).
    void Execute(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                 const std::vector<UMeasResultItemProperty>& properties, const std::vector<int32_t>& vec_selected);

protected:
    virtual void ExecuteImp(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_container,
                            std::vector<UBaseMeasOpDef*>& vec_matched,
                            const std::vector<UMeasResultItemProperty>& properties,
                            const std::vector<int32_t>& vec_selected) = 0;
    virtual bool UnSupportMatchItem(UBaseMeasOpDef* p_src);

    // Appends the ids of the usable sub ops of a study, in order.
    static void GetSubOpList(UBaseMeasOpDef* p_op, std::vector<int32_t>& vec_ids);
    // The op an id names (the auto-calculation op for its id), else null.
    static UBaseMeasOpDef* ResolveOp(int32_t n_id);
    // The op's home package type (its first parameter) is not the general
    // one.
    static bool IsAppOp(const UBaseMeasOpDef* p_op);

private:
    void ExcuteMatch(UMeasPackDefEx* p_pack, UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                     const std::vector<UMeasResultItemProperty>& properties,
                     const std::vector<int32_t>& vec_selected);
};
