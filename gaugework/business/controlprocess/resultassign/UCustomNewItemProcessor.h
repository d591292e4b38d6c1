#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UCustomCreateItemData;
class UMeasQualifier;
class UMeasStudyDefEx;

// Turns a general measurement into a custom measurement of a package: it
// finds a custom op of the wanted name that can take the measurement, or
// has new custom definitions made, rebuilds the package's calculation
// dependencies and adds the new op and its items to the report templates.
// Keeps no state.
class GAUGEWORK_EXPORT UCustomNewItemProcessor
{
public:
    // Told after a creation (1, 0) and after report items were added (1, 1).
    static constexpr int s_nNotifyId = 2473;
    static constexpr int s_nMsgCustomItemChanged = 26348;
    // The study definition database service and its template questions.
    static constexpr int s_nStudyDBServiceId = 2478;
    static constexpr int s_nMsgTemplateOfExam = 26400;
    static constexpr int s_nMsgTemplateById = 26398;
    static constexpr const char* s_szIMTTemplate = "IMTReportTemplate";
    static constexpr const char* s_szIVFTemplate = "IVFReportTemplate";

    // The new op's id, or -1 when nothing could be made (the report
    // templates are then left alone).
    int32_t GenerateCustomItem(const char* sz_name, int32_t n_pack_id, UCustomCreateItemData& data,
                               UMeasQualifier* p_qualifier);
    void AppendToReportTemplate(int32_t n_new_op_id, int32_t n_src_op_id, bool b_imt);

    // The id of a custom op of the name that can take the measurement of the
    // record's source op, or -1.
    static int32_t GetExsitingMeasItem(const char* sz_name, int32_t n_pack_id, UCustomCreateItemData& data);
    // The custom op that already bears the name a copy of the source op
    // would get, or null.
    static UBaseMeasOpDef* FindNameRepeatOp(const char* sz_name, int32_t n_src_op_id);
    static UBaseMeasOpDef* FindMeasOpByNameInStudy(const char* sz_full_name, UMeasStudyDefEx* p_study);

private:
    friend struct UCustomNewItemProcessorTestAccess;

    static UBaseMeasOpDef* FindMeasOpBy(const char* sz_full_name);
    static int32_t GetAngleResult(int32_t n_op_id);
    static void GetResultList(int32_t n_op_id, std::vector<int32_t>& vec_items);
};
