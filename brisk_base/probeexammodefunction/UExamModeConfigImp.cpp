/*
 * Answers the exam-mode side's two queries by forwarding them to the UProbeExamModeFuncMng
 * singleton, fetched at each call, so the object holds no data itself.
 */
#include "UExamModeConfigImp.h"

#include "UExamMode2Probe.h"
#include "UProbeExamModeFuncMng.h"

UExamModeConfigImp::~UExamModeConfigImp() = default;

bool UExamModeConfigImp::GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& vec_links)
{
    return UProbeExamModeFuncMng::GetInstance()->GetAllProbeMapExamMode(vec_links);
}

bool UExamModeConfigImp::GetAllExamMode(std::vector<UGUID>& vec_modes)
{
    return UProbeExamModeFuncMng::GetInstance()->GetAllExamMode(vec_modes);
}
