/*
 * Supplies the neutral behaviour of the elastography interface, which a derived class replaces
 * method by method. Questions are answered with false, 0, -1, a null name or a default-built
 * UGUID, and the calculations and notifications have empty bodies. Nothing here reads an argument,
 * writes an output or uses the stored adapter, so the methods can be called in whatever order.
 */
#include "USWElaMeasImgInterface.h"

USWElaMeasImgInterface::USWElaMeasImgInterface(UMeasImgInterfaceImpAdapter* p_adapter) : m_pAdapter(p_adapter)
{
}

USWElaMeasImgInterface::~USWElaMeasImgInterface() = default;

UGUID USWElaMeasImgInterface::GetMasterImgGUID()
{
    return UGUID();
}

int USWElaMeasImgInterface::CineCurrentPos(const UGUID&)
{
    return 0;
}

bool USWElaMeasImgInterface::IsElastoOn(const UGUID&)
{
    return false;
}

bool USWElaMeasImgInterface::IsElastoOn()
{
    return false;
}

int USWElaMeasImgInterface::GetElastoType(const UGUID&)
{
    return 0;
}

int USWElaMeasImgInterface::GetElastoType()
{
    return 0;
}

// Returns no status and leaves the references and p_hist as they were. A caller has to set them
// beforehand, or it reads its own uninitialised variables when this base version runs. The other
// three Calculate methods behave alike.
void USWElaMeasImgInterface::CalculateEIResult(const UShape*, const UGUID*, const URect*, double&, int&, int*, int,
                                               double&, double&, double&, int)
{
}

void USWElaMeasImgInterface::CalculateShellEIResult(const UShape*, const UShape*, const UGUID*, const URect*, double&,
                                                    int&, int*, int, double&, double&, double&, int)
{
}

void USWElaMeasImgInterface::CalculateEIRatioResult(const UShape*, const UGUID*, const URect*, int, double&, double&,
                                                    double&, int&)
{
}

void USWElaMeasImgInterface::CalculateSTERLBResult(const UShape*, const UGUID*, const URect*, int, int&, int&)
{
}

// On false the colour pointer is not set, not even to null, so it must not be followed.
bool USWElaMeasImgInterface::GetElastoImgParaForColorBar(const UGUID&, int&, int&, uint32_t*&)
{
    return false;
}

int USWElaMeasImgInterface::GetSWEIElasType(const UGUID&)
{
    return 0;
}

int USWElaMeasImgInterface::GetSWEIElasType()
{
    return 0;
}

void USWElaMeasImgInterface::GetSWElastoScale(const UGUID&, float&, float&)
{
}

// The name may be null and has to be tested before it is used as a string.
const char* USWElaMeasImgInterface::GetSWElasTypeName()
{
    return nullptr;
}

int USWElaMeasImgInterface::GetSWElasUnitType()
{
    return 0;
}

void USWElaMeasImgInterface::NotifyAutoRimResult(float)
{
}

bool USWElaMeasImgInterface::IsSWEIDualImageMode()
{
    return false;
}

bool USWElaMeasImgInterface::IsElastoDualMode()
{
    return false;
}

bool USWElaMeasImgInterface::IsElastoDualModeVertical()
{
    return false;
}

bool USWElaMeasImgInterface::IsElastoDualModeHorizontal()
{
    return false;
}

bool USWElaMeasImgInterface::IsElasHQEOn()
{
    return false;
}

bool USWElaMeasImgInterface::IsSWEIQualityMapImage(const UGUID&)
{
    return false;
}

bool USWElaMeasImgInterface::HasSTEQualityMapImage()
{
    return false;
}

bool USWElaMeasImgInterface::IsElasSupportGeneralShadow()
{
    return false;
}

bool USWElaMeasImgInterface::IsElasSupportMetric(int)
{
    return false;
}

bool USWElaMeasImgInterface::GetElastoRoiCenterPos(const UGUID&, int16_t&, int16_t&)
{
    return false;
}

bool USWElaMeasImgInterface::IsElastoCompareDualLive(const UGUID&)
{
    return false;
}

bool USWElaMeasImgInterface::IsSTEHREOnOff(const UGUID*)
{
    return false;
}

// The table stays as the caller built it, so an empty one reads as no data.
void USWElaMeasImgInterface::GetElasLSTData(const UGUID&, UElasRptTableData&)
{
}

bool USWElaMeasImgInterface::GetSTQData(const UGUID&, std::vector<UElasSpcMeasGroupData>&, bool)
{
    return false;
}

void USWElaMeasImgInterface::NotifySTEQImgEnterMeas()
{
}

// Answers -1, whereas GetElastoType answers 0, so the two defaults need different tests.
ElasModeForMeas::ModeType USWElaMeasImgInterface::GetElasMode()
{
    return -1;
}

ElasImgForMeas::ImgType USWElaMeasImgInterface::GetElasImgType(const UGUID&)
{
    return -1;
}

bool USWElaMeasImgInterface::GetBImgProjectionOfPoint(const UGUID&, const UPoint*, UPoint*)
{
    return false;
}
