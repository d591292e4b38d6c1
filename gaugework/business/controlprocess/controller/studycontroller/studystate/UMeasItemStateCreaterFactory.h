#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>

class UMeasItemStateCreater;
class UMeasStudyDesc;

// Picks the record maker for an op and fills a study's menu from its
// definition.
class GAUGEWORK_EXPORT UMeasItemStateCreaterFactory
{
public:
    // A study maker for a study op, the plain one otherwise; the caller
    // deletes it.
    static UMeasItemStateCreater* CreateMeasItemStateCreater(int32_t n_op_id);
    // Adds the records of the study's sub ops to the menu (which the caller
    // empties first when it rebuilds), then its default entry and PW flag.
    static void UpdateDesc(UMeasStudyDesc* p_desc, int32_t n_study_id, int32_t n_level, MEAS_VIEW_TYPE e_view_type);
};
