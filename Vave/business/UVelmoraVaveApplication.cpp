/*
 * Constructing this object is what starts the measurement package: the constructor takes the open
 * exam's regions, builds the host objects around them and passes everything, with itself as
 * parent, to InitMeasApp. The regions are copied once, so the exam must have its list by then, and
 * a later change to that list is not picked up here.
 */
#include "UVelmoraVaveApplication.h"

#include "UMeasIdConvertAccessorImp.h"
#include "UMeasImgInterfaceImpAdapter.h"
#include "UMeasModuleInitParam.h"
#include "UMeasModuleInitializer.h"
#include "UMeasPresetInfoAccessorImpDefault.h"
#include "UMeasZuvavirAccessorImp.h"
#include "UOutlinerInterfaceImpDefault.h"
#include "URegionDcmFormat.h"
#include "UVaveExamDataMng.h"

#include <cstdint>

UVelmoraVaveApplication::UVelmoraVaveApplication(UObject* parent) : UVelmoraApplicationBase(parent)
{
    const std::vector<URegionDcmFormat> regions = UVaveExamDataMng::GetInstance()->GetRegionList();

    auto* image = new UMeasImgInterfaceImpAdapter();
    // The same regions go out in two forms: converted records for the image interface, the
    // unconverted list for the preset accessor.
    image->SetImgRegionInfo(MakeRegionRecords(regions));
    auto* preset = new UMeasPresetInfoAccessorImpDefault();
    preset->SetImgRegionInfo(regions);
    m_pOutliner = std::make_unique<UOutlinerInterfaceImpDefault>();

    UMeasModuleInitParam param;
    param.m_pParent = this;
    param.m_pImgInterface = image;
    param.m_pOutlinerInterface = m_pOutliner.get();
    param.m_pPresetInfoAccessor = preset;
    param.m_pZuvavirAccessor = new UMeasZuvavirAccessorImp();
    param.m_pIdConvertAccessor = new UMeasIdConvertAccessorImp();
    param.m_pReportAccessor = nullptr;
    param.m_bBackApp = false;
    UMeasModuleInitializer().InitMeasApp(param);
}

// Defaulted here and not in the header, which only forward-declares UOutlinerInterface: the
// unique_ptr needs the complete type to delete it.
UVelmoraVaveApplication::~UVelmoraVaveApplication() = default;

std::vector<UImgRegionInfo> UVelmoraVaveApplication::MakeRegionRecords(const std::vector<URegionDcmFormat>& regions)
{
    std::vector<UImgRegionInfo> records;
    for (size_t i = 0; i < regions.size(); ++i)
    {
        // Zeroing the whole array matters, since the loop below fills just the first 8 of the 16
        // bytes.
        unsigned char bytes[16] = {};
        const uint64_t number = i + 1;
        // Shifting gives the same bytes on any machine's byte order: region 1 becomes 01 00 00...,
        // and region 258 (0x102) becomes 02 01 00...
        for (int b = 0; b < 8; ++b)
            bytes[b] = static_cast<unsigned char>(number >> (8 * b));
        const URegionDcmFormat& region = regions[i];
        UImgRegionInfo record;
        record.m_ImgId = UGUID(bytes);
        record.m_nImgType = 0;
        record.m_BoundRect = URect(int(region.RegionLocationMinX0), int(region.RegionLocationMinY0),
                                   int(region.RegionLocationMaxX1), int(region.RegionLocationMaxY1));
        record.m_fDistanceScale = float(region.PhysicalDeltaX);
        record.m_DistanceScaleY = float(region.PhysicalDeltaY);
        records.push_back(record);
    }
    return records;
}
