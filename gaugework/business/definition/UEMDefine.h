#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UEMReportData;
class UReportTemplate;

// The emergency-medicine report templates: their ids and names, and the
// entries a template reports.
class GAUGEWORK_EXPORT UEMDefine
{
public:
    struct IdName
    {
        const char* szId;
        const char* szName; // the key of the translated name
    };
    static constexpr int32_t s_nTemplateNum = 5;
    static const IdName MAP_ID_NAME[s_nTemplateNum];
    static constexpr const char* OB_ID = "EM_OB";

    static bool IsEMRptTemplateId(const char* sz_id);
    // The translated name of a template id of the table; null for any other
    // id (a null id included).
    static const char* GetNameById(const char* sz_id);
    // The findings the template reports, in order, studies replaced by their
    // findings, each with an empty value slot. Empty for another template.
    static void GetData(const UReportTemplate* p_template, UEMReportData& data);
    // The finding and study ids the template reports, in order.
    static void GetDataEx(const UReportTemplate* p_template, UEMReportData& data);
};
