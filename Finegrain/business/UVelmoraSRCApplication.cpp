/*
 * Installs the measurement package over the open exam's first region and connects it to the back
 * end's image changes. The constructor does all the work through InstallMeasurement: regions
 * become records, the first record is moved onto the quality analysis image, and the host objects
 * built around it go to the package in one parameter block. The image change handler is registered
 * last and unregistered in the destructor.
 */
#include "UVelmoraSRCApplication.h"

#include "UAppImgChangeHandlerForMeas.h"
#include "UChangeObserverForApp.h"
#include "UException.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMeasIdConvertAccessorImp.h"
#include "UMeasImgInterfaceImpAdapter.h"
#include "UMeasModuleInitParam.h"
#include "UMeasModuleInitializer.h"
#include "UMeasPresetInfoAccessorImpDefault.h"
#include "UMeasZuvavirAccessorImp.h"
#include "UOutlinerInterfaceImpDefault.h"
#include "URect.h"
#include "URegionDcmFormat.h"
#include "USRCAnalysisManager.h"
#include "UFinegrainVMInfo.h"
#include "USRCCineBuffer.h"
#include "USRCMeasImgInterfaceImpAdapter.h"

UVelmoraSRCApplication::UVelmoraSRCApplication(UObject* parent) : UVelmoraApplicationBase(parent)
{
    InstallMeasurement();
}

UVelmoraSRCApplication::~UVelmoraSRCApplication()
{
    // The handler set keeps addresses: none may outlive its handler.
    UnregisterAppImgChangeHandler(m_pImgChangeHandler.get());
}

std::vector<UImgRegionInfo> UVelmoraSRCApplication::MakeRegionRecords(const std::vector<URegionDcmFormat>& regions)
{
    std::vector<UImgRegionInfo> records;
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    for (const URegionDcmFormat& region : regions) {
        const URect rect(int(region.RegionLocationMinX0), int(region.RegionLocationMinY0),
                         int(region.RegionLocationMaxX1), int(region.RegionLocationMaxY1));
        UImgRegionInfo record;
        // The id is looked up with the region's own rectangle. PlaceOnQAImage later replaces the
        // first record's rectangle and scale but leaves this id as it is.
        record.m_ImgId = manager->GetRegionId(rect);
        record.m_nImgType = 0;
        record.m_BoundRect = rect;
        record.m_fDistanceScale = float(region.PhysicalDeltaX);
        records.push_back(record);
    }
    return records;
}

void UVelmoraSRCApplication::PlaceOnQAImage(UImgRegionInfo& record)
{
    // Needs a live analysis manager. InstallMeasurement calls this only when it has a record, and
    // records exist only if the manager did.
    const UFinegrainVMInfo* info = USRCAnalysisManager::GetInstance()->GetExam().GetCineBuffer().GetVMInfo();
    if (info == nullptr || info->SRCDSCWidth <= 0 || info->SRCDSCHeight <= 0)
        return;
    record.m_BoundRect = URect(0, 0, info->SRCDSCWidth, info->SRCDSCHeight);
    // The division by 10 turns millimetres into centimetres: a gap of 0.3 at zoom 1.5 gives 0.3 /
    // 1.5 / 10 = 0.02 per pixel. A zoom of 0 or less would break the division, so the record then
    // keeps its earlier scale.
    if (info->ZoomScaleAfterDSC > 0.0f)
        record.m_fDistanceScale = info->SampPointGap / info->ZoomScaleAfterDSC / 10.0f;
}

void UVelmoraSRCApplication::InstallMeasurement()
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    std::vector<URegionDcmFormat> regions;
    // If Assert returns, the regions stay empty, so the loop in MakeRegionRecords makes no pass
    // and its null manager is not used.
    if (manager == nullptr)
        UException::Assert("p_manager", "", __FILE__, __LINE__);
    else
        regions = manager->GetExam().GetRegions();
    std::vector<UImgRegionInfo> records = MakeRegionRecords(regions);
    if (!records.empty())
        PlaceOnQAImage(records.front());

    // The package measures on the first region only.
    auto* image = new UMeasImgInterfaceImpAdapter();
    image->SetImgRegionInfo(records.empty() ? std::vector<UImgRegionInfo>{}
                                            : std::vector<UImgRegionInfo>{records.front()});
    auto* preset = new UMeasPresetInfoAccessorImpDefault();
    // The preset accessor gets the first region as the exam holds it, not the rectangle and scale
    // PlaceOnQAImage put in the record.
    preset->SetImgRegionInfo(regions.empty() ? std::vector<URegionDcmFormat>{}
                                             : std::vector<URegionDcmFormat>{regions.front()});
    m_pOutliner = std::make_unique<UOutlinerInterfaceImpDefault>();
    auto* zuvavir = new UMeasZuvavirAccessorImp();
    auto* idConvert = new UMeasIdConvertAccessorImp();
    image->SetSRCMeasImgInterfaceImp(new USRCMeasImgInterfaceImpAdapter(image));

    UMeasModuleInitParam param;
    param.m_pParent = this;
    param.m_pImgInterface = image;
    // Only a plain pointer is handed over; m_pOutliner keeps the ownership, so the outliner lasts
    // as long as this application.
    param.m_pOutlinerInterface = m_pOutliner.get();
    param.m_pPresetInfoAccessor = preset;
    param.m_pZuvavirAccessor = zuvavir;
    param.m_pIdConvertAccessor = idConvert;
    param.m_pReportAccessor = nullptr;
    param.m_bBackApp = false;
    // The package makes its vessel QA processor (when the QA view opens)
    // and the QA items' controllers only through the creators of the
    // program that has that function.
    UMeasAurelMSCQAMsgProcessor::RegisterCreators();
    UMeasModuleInitializer().InitMeasApp(param);

    // The back end's image changes reach the package from now on.
    m_pImgChangeHandler = std::make_unique<UAppImgChangeHandlerForMeas>();
    // Coming after InitMeasApp, this lets no image change reach the handler while the package is
    // still being set up.
    RegisterAppImgChangeHandler(m_pImgChangeHandler.get());
    RegisterDefaultImgChangeTranslators();
}
