// The attributes of the document element.

#include "UMeasReportDataAnalyze.h"

#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UXmlElement.h"

#include <string>

namespace
{
// The abbreviation of the exam mode in use; a program without an image
// side, or an exam mode the presets do not know, gives that of an empty
// exam mode.
std::string CurrentExamModeAbbr()
{
    UExamModeDef exam_mode;
    UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_image != nullptr)
    {
        UExamModeProvider provider;
        if (!provider.GetExamModeByGUID(p_image->GetCurExamMode(), exam_mode))
            exam_mode = UExamModeDef();
    }
    return exam_mode.GetCaptionAbbr(true);
}
} // namespace

void UMeasReportDataAnalyze::SetSubReportAttribute(UXmlElement* p_root)
{
    if (p_root == nullptr)
    {
        UException::Assert("NULL != p_root_node", "", __FILE__, __LINE__);
        return;
    }
    UReportTemplate* p_template = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
    p_root->SetAttributeEx("ExamMode", CurrentExamModeAbbr());
    // The template's display name already is the emergency-medicine name
    // for those templates and the translated stored name for the others.
    p_root->SetAttributeEx("SubReport", p_template != nullptr ? p_template->GetName() : std::string());
    p_root->SetAttributeEx("DisplayAllMeas", "0");
    p_root->SetAttributeEx("DisplayAllFetus", FlagText(m_bDisplayAllFetus));
    p_root->SetAttributeEx("FetusNum", m_nFetusNum);
    p_root->SetAttributeEx("DisplayFetusCompare", "1");
    p_root->SetAttributeEx("DisplayFetusGrowthCurve", "1");
    p_root->SetAttributeEx("DisplayFetusGrowthCompare", "1");
    p_root->SetAttributeEx("DefaultFormatType", "3");
    std::string str_package;
    if (p_template != nullptr)
        str_package = p_template->IsObReportTemplate() ? "7" : std::to_string(static_cast<int32_t>(p_template->GetAppRegion()));
    p_root->SetAttributeEx("PackageType", str_package);
}
