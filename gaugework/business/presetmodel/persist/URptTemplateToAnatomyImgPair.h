#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// RptTemplate2AnatomyImage: one anatomy image of a report template.
class GAUGEWORK_EXPORT URptTemplateToAnatomyImgPair : public UPersistObject
{
public:
    struct Data
    {
        std::string strReportTemplateId;
        std::string strAnatomyImageName;
    };
    static const UPersistFieldDef s_RptTemplate2AnatomyImageTableFieldDef[2];
    static const UTableDef* TableDef();

    URptTemplateToAnatomyImgPair();
    URptTemplateToAnatomyImgPair(const std::string& str_template_id, const std::string& str_image);
    URptTemplateToAnatomyImgPair(const URptTemplateToAnatomyImgPair& other);
    URptTemplateToAnatomyImgPair& operator=(const URptTemplateToAnatomyImgPair& other);
    ~URptTemplateToAnatomyImgPair() override;
    UPersistObject* Clone() const override { return new URptTemplateToAnatomyImgPair(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
