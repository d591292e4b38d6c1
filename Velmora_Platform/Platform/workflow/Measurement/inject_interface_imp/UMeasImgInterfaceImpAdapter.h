#pragma once

// The Qt programs' answer to the measurement package's image questions. The
// program hands over the regions of the displayed frame; geometry questions
// are answered from them, features the programs lack get fixed answers, and
// the elastography and super-resolution questions go to the implementation a
// program plugs in (the adapter owns it from then on).

#include "VelmoraPlatformExport.h"

#include "UImgRegionInfo.h"
#include "UMeasImgInterface.h"

#include <cstdint>
#include <vector>

class USRCMeasImgInterface;
class USWElaMeasImgInterface;

class VELMORA_PLATFORM_EXPORT UMeasImgInterfaceImpAdapter : public UMeasImgInterface
{
public:
    UMeasImgInterfaceImpAdapter();
    UMeasImgInterfaceImpAdapter(const UMeasImgInterfaceImpAdapter&) = delete;
    UMeasImgInterfaceImpAdapter& operator=(const UMeasImgInterfaceImpAdapter&) = delete;
    ~UMeasImgInterfaceImpAdapter() override;

    // Regions and plug-ins.
    void SetImgRegionInfo(std::vector<UImgRegionInfo> vec_regions);
    std::vector<UImgRegionInfo>& GetImgRegionInfo();
    // Takes ownership; an implementation plugged in before is deleted, unless
    // it is the same object again.
    void SetSWElaMeasImgInterfaceImp(USWElaMeasImgInterface* p_swela_interface);
    void SetSRCMeasImgInterfaceImp(USRCMeasImgInterface* p_src_interface);

    // Answered from the regions.
    std::vector<UGUID> GetGlobalImgList(std::vector<UGUID>& vec_imgs) override;
    void GetRelativeImgList(UGUID img, std::vector<UGUID>& vec_imgs) override;
    UImgParaForMeas::ImageType GetImgType(UGUID img) override;
    URect GetImgBoundRect(UGUID img) override;
    float GetBImgDistanceScale(UGUID img) override;
    // The region's scale down a column; its scale along a row when it has
    // none of its own; 0 when no region matches.
    float GetBImgDistanceScaleY(UGUID img) override;
    bool CanEnterMeas() override;
    UGUID GetCurExamMode() override;
    int32_t GetPageNo(UGUID img, int32_t n_page) override;

    // Fixed answers of features the programs do not provide.
    bool IsImgExist(UGUID img) override;
    bool TryToFreezeUltraSys() override;
    bool TryToUnfreezeUltraSys() override;
    bool TryToStopAutoPlay() override;
    bool IsECGImgLapWithBImg() override;
    bool IsSupportIMT(UGUID img) override;
    bool HasTEImg() override;
    bool IsEnterAutoEF() override;
    bool CanBindImg(UGUID img) override;
    float GetMImgTimeScale(UGUID img) override;
    float GetMImgDistanceScale(UGUID img) override;
    float GetMImgStartDepth(UGUID img) override;
    float GetDImgTimeScale(UGUID img) override;
    float GetDImgVolocityScale(UGUID img) override;
    float GetECGImgTimeScale(UGUID img) override;
    double GetBImgQASROILength(UGUID img) override;
    int GetDImgBaseLinePos(UGUID img) override;
    int GetKeenPFRefCoord(UGUID img) override;
    int GetKeenPFRestFrmNo(UGUID img) override;
    int GetKeenPFValsalvaFrmNo(UGUID img) override;
    int GetCineCurFrmNumber(UGUID img) override;
    void GetAutoFHRSwitchState(bool& b_on) override;
    UGUID GetActiveBImg() override;
    void GetImgLayout(int& n_cols, int& n_rows) override;
    void SetKeenVTIDImgSpeedEdge(UGUID img, int n_start, int n_end, int16_t* p_edge) override;
    void GetDImgValidCyclePosInfo(UGUID img, int16_t n_start, int16_t n_end, int* p_starts, int* p_ends,
                                  int n_max) override;

    // Asked of the elastography implementation.
    UGUID GetMasterImgGUID() override;
    int CineCurrentPos(UGUID img) override;
    bool IsElastoOn(UGUID img) override;
    bool IsElastoOn() override;
    int GetElastoType(UGUID img) override;
    int GetElastoType() override;
    void CalculateEIResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, double& d_mean,
                           int& n_count, int* p_hist, int n_hist, double& d_sd, double& d_min, double& d_max,
                           int n_mode) override;
    void CalculateShellEIResult(const UShape* p_inner, const UShape* p_outer, const UGUID* p_img, const URect* p_rect,
                                double& d_mean, int& n_count, int* p_hist, int n_hist, double& d_sd, double& d_min,
                                double& d_max, int n_mode) override;
    void CalculateEIRatioResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                                double& d_ratio, double& d_a, double& d_b, int& n_count) override;
    void CalculateSTERLBResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                               int& n_first, int& n_second) override;
    bool GetElastoImgParaForColorBar(UGUID img, int& n_min, int& n_max, uint32_t*& p_colours) override;
    int GetSWEIElasType(UGUID img) override;
    int GetSWEIElasType() override;
    void GetSWElastoScale(UGUID img, float& f_min, float& f_max) override;
    const char* GetSWElasTypeName() override;
    int GetSWElasUnitType() override;
    void NotifyAutoRimResult(float f_rim) override;
    bool IsSWEIDualImageMode() override;
    bool IsElastoDualMode() override;
    bool IsElastoDualModeVertical() override;
    bool IsElastoDualModeHorizontal() override;
    bool IsElasHQEOn() override;
    bool IsSWEIQualityMapImage(UGUID img) override;
    bool HasSTEQualityMapImage() override;
    bool IsElasSupportGeneralShadow() override;
    bool IsElasSupportMetric(int n_metric) override;
    bool GetElastoRoiCenterPos(UGUID img, int16_t& x, int16_t& y) override;
    void GetElasLSTData(UGUID img, UElasRptTableData& table) override;
    bool GetSTQData(UGUID img, std::vector<UElasSpcMeasGroupData>& groups, bool b_all) override;
    void NotifySTEQImgEnterMeas() override;
    ElasModeForMeas::ModeType GetElasMode() override;
    ElasImgForMeas::ImgType GetElasImgType(UGUID img) override;
    bool IsSTEHREOnOff(const UGUID* p_img) override;
    bool GetBImgProjectionOfPoint(UGUID img, const UPoint* p_point, UPoint* p_projection) override;

    // Asked of the super-resolution implementation.
    float GetMMPerPixel() override;
    bool ProcessForVessleDistance(UGUID img, uint32_t n_index, const UPoint* p_points, uint32_t n_points) override;
    bool ProcessForVessleDistanceSmooth(UGUID img, const UPoint* p_points, uint32_t n_points) override;
    bool ProcessForVessleDensity(UGUID img, uint32_t n_index, uint32_t n_kind, const UPoint* p_points,
                                 uint32_t n_points) override;
    bool ProcessForVessleDensityRatio(UGUID img, uint32_t n_index, uint32_t n_kind, uint32_t n_other,
                                      const UPoint* p_first, uint32_t n_first, const UPoint* p_second,
                                      uint32_t n_second) override;
    bool GetVesselDistanceResult(UGUID img, uint32_t n_index, uint32_t& n_a, uint32_t& n_b, int& n_c, uint32_t& n_d,
                                 uint32_t& n_e, int& n_f, uint32_t& n_g, std::tuple<float*, int>& curve,
                                 std::vector<std::tuple<float*, int>>& curves) override;
    bool GetVesselDensityResult(UGUID img, uint32_t n_index, float& f_density, float& f_area) override;
    bool GetVesselDensityRatioResult(UGUID img, uint32_t n_index, float& f_a, float& f_b, float& f_c, float& f_d,
                                     float& f_e) override;
    bool IsFramePosInPlayRange() override;
    bool IsFinegrainQAImage() override;

    // The adapter's own questions.
    virtual void UpdateImgBoundRectGUID(const std::vector<UGUID>& guids);
    virtual float GetBImgDistanceScale2();
    virtual bool IsElastoCompareDualLive(const UGUID& img);
    virtual void NotifyVTEReportDataBeClear();
    virtual bool IsKeenEAOn(const UGUID& img);
    virtual void GetFLQSubModeData(const UGUID& img, std::vector<UElasSpcMeasGroupData>& groups, bool b_all);
    virtual bool GetFLQLAANormFreqAndUnit(const UGUID& img, float& f_frequency, int& n_unit);
    virtual void CalcLAAShapeResult(const UGUID* p_img, const UShape* p_shape, int n_mode, double& d_area,
                                    int& n_count, double& d_a, double& d_b, double& d_c, int* p_values);
    virtual void GetOvaryFollicleMeasOptions(const UGUID& img, std::vector<int>& options);

    // Line lists: 16-bit values read as (x start, x end, y) triples, the filled
    // horizontal segments of a shape ordered by y. Only whole triples count.
    // Lists handed out are made with new[]; the caller deletes them with
    // delete[].
    static bool IsPointInLineList(int16_t x, const int16_t* p_list, int n_count);
    static void GetFilledLineByY(const int16_t* p_list, int n_count, int16_t y, int16_t*& p_out, int& n_out);
    static void AssembleUsefulPoints(const int16_t* p_list_a, int n_count_a, const int16_t* p_list_b, int n_count_b,
                                     const int16_t* p_xs, int n_xs, int16_t y, std::vector<int16_t>& vec_out);
    static void UniteToOneList(const int16_t* p_list_a, int n_count_a, const int16_t* p_list_b, int n_count_b,
                               int16_t*& p_out, int& n_out);
    // The segments covered by exactly one of the two shapes (the shell between
    // an inner and an outer contour).
    static void GetShellFilledLine(const int16_t* p_points, int n_count, const int16_t* p_shell_points,
                                   int n_shell_count, int16_t*& p_out, int& n_out);

private:
    const UImgRegionInfo* FindRegion(const UGUID& img) const;

    std::vector<UImgRegionInfo> m_vImgRegionInfo;
    USWElaMeasImgInterface* m_pSWElaMeasImgInterfaceImp = nullptr;
    USRCMeasImgInterface* m_pSRCMeasImgInterfaceImp = nullptr;
};
