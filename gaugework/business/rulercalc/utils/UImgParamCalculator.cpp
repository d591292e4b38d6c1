#include "UImgParamCalculator.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

namespace
{
int EdgeKind(int kind)
{
    return kind == 1 || kind == 2 ? kind : 0;
}
} // namespace

UMeasImgInterface* UImgParamCalculator::ImgInterface()
{
    UMeasImgInterface* image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (image == nullptr)
        UException::Assert("m_pMeasImgInterface", "", __FILE__, __LINE__);
    return image;
}

void UImgParamCalculator::GetMaxPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count,
                                          const URect&, bool, int edge_kind)
{
    GetMaxSpeedAddr(img, EdgeKind(edge_kind), x_pos, count, out);
}

void UImgParamCalculator::GetMeanPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count,
                                           const URect&, bool, int edge_kind)
{
    GetMeanSpeedAddr(img, EdgeKind(edge_kind), x_pos, count, out);
}

void UImgParamCalculator::GetMaxSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count,
                                          int16_t* arr)
{
    GetSpeedEdge(&UMeasImgInterface::GetDImgMaxSpeedEdge, img, edge_kind, x_pos, count, arr);
}

void UImgParamCalculator::GetMeanSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count,
                                           int16_t* arr)
{
    GetSpeedEdge(&UMeasImgInterface::GetDImgMeanSpeedEdge, img, edge_kind, x_pos, count, arr);
}

void UImgParamCalculator::GetSpeedEdge(SpeedEdgeQuery query, const UGUID& img, int edge_kind, const int16_t* x_pos,
                                       int count, int16_t* arr)
{
    if (x_pos == nullptr)
        UException::Assert("x_pos_set", "", __FILE__, __LINE__);
    if (arr == nullptr)
        UException::Assert("arr", "", __FILE__, __LINE__);
    UMeasImgInterface* image = ImgInterface();
    if (x_pos == nullptr || arr == nullptr || image == nullptr)
        return;
    (image->*query)(img, 0, 0, edge_kind, x_pos[0], count, arr);
}

void UImgParamCalculator::GetValidPwCyclePosInfo(const UGUID& img, int16_t first_x, int16_t last_x, int* start_pos,
                                                 int* end_pos, int count)
{
    if (start_pos == nullptr || end_pos == nullptr)
    {
        UException::Assert("valid_cycle_start_pos && valid_cycle_end_pos", "", __FILE__, __LINE__);
        return;
    }
    if (UMeasImgInterface* image = ImgInterface())
        image->GetDImgValidCyclePosInfo(img, first_x, last_x, start_pos, end_pos, count);
}

void UImgParamCalculator::GetDImgVelAndTimeInfo(const UGUID& img, int& base_line, float& velocity_scale,
                                                float& time_scale)
{
    UMeasImgInterface* image = ImgInterface();
    if (image == nullptr)
        return;
    base_line = image->GetDImgBaseLinePos(img);
    velocity_scale = image->GetDImgVolocityScale(img);
    time_scale = image->GetDImgTimeScale(img);
}
