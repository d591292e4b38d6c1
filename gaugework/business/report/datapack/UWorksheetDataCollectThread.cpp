/*
 * Sends a StartNode marker, the parsed templates and usually an EndNode marker through the one
 * parser, from the thread's own Run. Both pointers must be set before the thread starts; if either
 * is null, Run returns without sending a marker.
 */
#include "UWorksheetDataCollectThread.h"

#include "UMeasReportData.h"
#include "UParseReportTemplate.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"

#include <string>

namespace
{
constexpr int32_t kGeneralRegion = 1;
} // namespace

UWorksheetDataCollectThread::~UWorksheetDataCollectThread()
{
    // The body reads the parser: it must have returned before the parser
    // goes.
    if (IsRunning())
        End();
    delete m_pParser;
}

void UWorksheetDataCollectThread::NotifyMarker(const char* sz_key)
{
    UMeasReportData marker;
    marker.AddProperty(sz_key, "yes");
    m_pParser->NotifyReportData(&marker);
}

int UWorksheetDataCollectThread::Run()
{
    if (m_pParser == nullptr || m_pRptDataMng == nullptr)
        return 0;
    NotifyMarker("StartNode");
    UReportTemplate* p_template = m_pRptDataMng->GetCurReportTemplate();
    if (m_pRptDataMng->IsMiniReport() && p_template != nullptr)
    {
        // In a mini report this template is not parsed, so the two markers follow each other
        // directly.
        if (std::string(p_template->GetId()) != "Fluid_Management")
        {
            if (p_template->GetAppRegion() != kGeneralRegion)
            {
                // The first template of the general region is enough; the search stops there.
                for (UReportTemplate* p_general : m_pRptDataMng->GetReportTemplateItemList())
                {
                    if (p_general != nullptr && p_general->GetAppRegion() == kGeneralRegion)
                    {
                        m_pParser->Parse(p_general, false);
                        break;
                    }
                }
            }
            m_pParser->Parse(p_template, true);
        }
    }
    else
    {
        m_pParser->Parse(p_template, true);
    }
    // In this case no EndNode follows, so a receiver cannot wait for that marker.
    if (m_pRptDataMng->IsIVFHistReport() && p_template != nullptr &&
        std::string(p_template->GetId()) == "IVFReportTemplate")
        return 0;
    NotifyMarker("EndNode");
    return 0;
}
