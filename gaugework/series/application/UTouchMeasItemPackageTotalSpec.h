#pragma once

#include "GaugeworkExport.h"
#include "UTouchMeasItemPackageSpec.h"

#include <cstdint>

// The measurements a user may add to a page while editing it: the study's
// sub-operations of the chosen operation types, or (type 1) the
// user-defined operations that the images on screen and the app region
// support.
class GAUGEWORK_EXPORT UTouchMeasItemPackageTotalSpec : public UTouchMeasItemPackageSpec
{
public:
    static constexpr int32_t kUserDefined = 1;

    UTouchMeasItemPackageTotalSpec(int32_t studyId, int32_t imageTypes, int32_t currentViewType, int32_t opTypeFilter,
                                   bool showAll, int32_t appRegion);
    ~UTouchMeasItemPackageTotalSpec() override;

    bool AcceptChildOp(UBaseMeasOpDef* op, int32_t& funcId) override;
    void EnsureChildren() override;

    int32_t GetOpTypeFilter() const { return m_nOpTypeFilter; }
    bool IsShowAll() const { return m_bShowAll; }
    int32_t GetAppRegion() const { return m_nAppRegion; }

private:
    bool OpQualifies(UBaseMeasOpDef* op, int32_t mask) const;

    int32_t m_nOpTypeFilter;
    bool m_bShowAll;
    int32_t m_nAppRegion;
};
