#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasDBService;
class UPersistFieldDef;
class UQueryExpression;

// One "RptTemplateData" row: a picture or diagnosis text of a report template.
struct RptTemplateData
{
    std::string Name;
    std::int32_t PictureType = -1;
    std::string PictureName;
    std::int32_t DisplayOrder = -1;
};

// Pictures (types 1 and 3) and diagnosis texts (type 2) of report templates.
class GAUGEWORK_EXPORT UMeasDBRptTemplateData
{
public:
    UMeasDBRptTemplateData();
    explicit UMeasDBRptTemplateData(const RptTemplateData& data);
    UMeasDBRptTemplateData(const UMeasDBRptTemplateData& other);
    UMeasDBRptTemplateData& operator=(const UMeasDBRptTemplateData& other);
    ~UMeasDBRptTemplateData();

    void Reset();
    const RptTemplateData& GetData() const { return m_Data; }

    // One row per name, type and position.
    bool Save(UMeasDBService* p_service);
    bool Load(UMeasDBService* p_service, const char* sz_name, std::int32_t n_type, std::int32_t n_order);

    // The picture names of a type, of one template or of all for "*".
    static bool GetRptImageData(UMeasDBService* p_service, std::vector<std::string>& vec_names,
                                const char* rpt_template_name, std::int32_t n_type);
    // Replaces the template's pictures of a type by the list, in list order.
    static bool SaveRptImageData(UMeasDBService* p_service, const std::vector<std::string>& vec_names,
                                 const char* rpt_template_name, std::int32_t n_type);
    // The texts of a type, of one template or of all for an empty name.
    static bool GetRptDiagnoseData(UMeasDBService* p_service, std::vector<std::string>& vec_texts,
                                   const char* rpt_template_name, std::int32_t n_type);
    static bool GetAllRptImageData(UMeasDBService* p_service, std::vector<RptTemplateData>& vec_rows,
                                   std::int32_t n_type);
    static bool ClearRptTemplateData(UMeasDBService* p_service, const char* rpt_template_name, std::int32_t n_type);
    static bool HasUltraPicOrDiagnoseData(UMeasDBService* p_service);
    static bool HasAnatomyPicData(UMeasDBService* p_service, const char* rpt_template_name);

private:
    static const UPersistFieldDef* InitPersistFieldDef();
    static std::vector<RptTemplateData> ReadRows(UMeasDBService* p_service, UQueryExpression& condition,
                                                 bool b_first_only);

    RptTemplateData m_Data;
    UPersistObject m_Persist;
};
