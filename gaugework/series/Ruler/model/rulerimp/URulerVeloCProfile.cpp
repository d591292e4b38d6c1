/*
 * Measures colour velocity along a drawn line. Mouse events keep the drawer's scan line current
 * while the base builds the line. Finishing or loading then samples the image under each pixel of
 * the line, decodes the samples with the colour scale, corrects them for the angle between line
 * and scan line, and hands the profile to the drawer with the graph's rectangle.
 */
#include "URulerVeloCProfile.h"

#include "UCommonAlgm.h"
#include "UDrawerVeloCProfile.h"
#include "UException.h"
#include "UMail.h"
#include "UImgParamCalculator.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UPointExport.h"
#include "URulerCalcValues.h"
#include "URulerCanvas.h"
#include "URulerUIProxy.h"
#include "URulerVeloC.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int kReqColourScale = 27062;
constexpr int kReqImageId = 27077;
constexpr int kReqGraphRect = 27086;
constexpr int kNoFlow = UImgParamCalculator::ColourVelocityScale::kNoFlowCode;

// Packs an address into the integer message parameter. The parent fills the object in place, so it
// must stay alive until the request returns.
template <typename T> long long ParamOf(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

URulerVeloCProfile::URulerVeloCProfile(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLineBase(p_parent, n_id, info, p_port)
{
    URulerCanvas* p_canvas = GetUIProxy() != nullptr ? GetUIProxy()->GetCanvas() : nullptr;
    m_pProfileDrawer = new UDrawerVeloCProfile(this, dynamic_cast<UPointExport*>(p_canvas));
    AttachObserver(m_pProfileDrawer, 0);
    m_pProfileDrawer->SetPenStyle(1, 10, 1);
    ApplyCursorShapeMng(m_pProfileDrawer, m_info);
    BindDrawer(m_pProfileDrawer);
}

URulerVeloCProfile::~URulerVeloCProfile()
{
    // The single-drawer base deletes the drawer.
    m_pProfileDrawer = nullptr;
}

int16_t URulerVeloCProfile::NormaliseLineAngle(int16_t n_angle)
{
    return UCommonAlgm::GetSpecilizeCursorAngle(n_angle);
}

int16_t URulerVeloCProfile::LineAngle(const ULine& line)
{
    const double dx = double(line.GetEnd().GetX() - line.GetStart().GetX());
    // Screen rows grow downwards.
    const double dy = double(line.GetStart().GetY() - line.GetEnd().GetY());
    // A line of zero length has no direction; it counts as 0 degrees.
    if (dx == 0.0 && dy == 0.0)
        return 0;
    double degrees = std::atan2(dy, dx) * 180.0 / 3.14159265358979;
    if (degrees < 0.0)
        degrees += 360.0;
    // Rounds to the nearest degree and wraps: 359.6 becomes 360 and then 0. A line from (10, 10)
    // to (20, 0) has dx 10 and dy 10, which gives 45.
    const int angle = static_cast<int>(degrees + 0.5) % 360;
    return static_cast<int16_t>(angle);
}

std::vector<float> URulerVeloCProfile::DecodeProfile(const std::vector<int>& levels, float f_first, float f_second,
                                                     float f_angle)
{
    std::vector<float> profile;
    profile.reserve(levels.size());
    const UImgParamCalculator::ColourVelocityScale scale(f_first, f_second);
    // Near 90 degrees the cosine vanishes: no corrected velocity.
    const bool b_correctable = f_angle >= 0.0F && f_angle < 81.0F && scale.HasStep();
    // Dividing by the cosine enlarges the decoded value: at 60 degrees the cosine is 0.5, so 20
    // becomes 40. Just below the 81 degree limit the factor is about 6.4.
    const float cosine = std::fabs(std::cos(float(double(f_angle) * 3.14159265 / 180.0)));
    for (int level : levels)
        profile.push_back(b_correctable ? scale.Decode(level) / cosine : rulercalc::kInvalidFloat);
    return profile;
}

void URulerVeloCProfile::ComputeVelProfile()
{
    if (m_pProfileDrawer == nullptr)
    {
        UException::Assert("m_pDrawerVeloC", "", __FILE__, __LINE__);
        return;
    }
    ULine line;
    if (!m_pProfileDrawer->GetLine(line))
        return;
    int16_t* p_coords = nullptr;
    int n_points = 0;
    line.GetPoints(p_coords, n_points);
    if (p_coords == nullptr || n_points <= 0)
        return;

    const int16_t n_scan = UCommonAlgm::GetSpecilizeScanLineAngle(m_pProfileDrawer->GetScanLine());
    const int16_t n_line = NormaliseLineAngle(LineAngle(line));
    // The int16_t cast cuts the first folded angle to whole degrees before it is folded again.
    const float theta =
        UCommonAlgm::CalcVecAngle(float(static_cast<int16_t>(UCommonAlgm::CalcVecAngle(float(n_line - n_scan)))));

    float scale[2] = {0.0F, 0.0F};
    RequestToParent(kReqColourScale, 0, ParamOf(scale));

    // The colour words of the line's pixels; "no flow" where the image has
    // none (0 is a real colour code: the lowest velocity).
    std::vector<int> levels(size_t(n_points), kNoFlow);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // The answer is the address of the image id, not the id itself. With 0, or without an image
    // interface, every level stays at "no flow" and the profile is still drawn.
    const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(RequestToParent(kReqImageId, 0, 0)));
    if (p_img != nullptr && p_image != nullptr)
    {
        uint8_t* p_matrix = nullptr;
        uint16_t n_width = 0;
        uint16_t n_height = 0;
        p_img->GetImageMatrixAfterDSC(*p_image, p_matrix, n_width, n_height);
        if (p_matrix != nullptr)
        {
            for (int i = 0; i < n_points; ++i)
            {
                const int x = p_coords[2 * i];
                const int y = p_coords[2 * i + 1];
                // Points outside the image keep "no flow". Pixels take four bytes each: with a
                // width of 640, point (10, 2) reads byte (2 * 640 + 10) * 4 + 1 = 5161.
                if (x >= 0 && y >= 0 && x < n_width && y < n_height)
                    levels[size_t(i)] = p_matrix[(size_t(y) * n_width + size_t(x)) * 4 + 1];
            }
            // The matrix is on loan from the image interface and must go back once the levels are
            // copied; nothing may read it after this call.
            p_img->ReleaseImageMatrixAfterDSC(*p_image, p_matrix);
        }
    }
    const std::vector<float> profile = DecodeProfile(levels, scale[0], scale[1], theta);
    URect graph;
    RequestToParent(kReqGraphRect, 0, ParamOf(&graph));
    m_pProfileDrawer->DrawVelProfile(profile, graph);
}

void URulerVeloCProfile::MouseMove(UMessage* p_msg)
{
    ULine line;
    // Uses the midpoint of the line as it stands before the base handles this move.
    if (IsStarted() && m_pProfileDrawer != nullptr && m_pProfileDrawer->GetLine(line))
        m_pProfileDrawer->SetScanLine(URulerVeloC::ScanLineTo(this, line.GetMidpoint()));
    URulerLineBase::MouseMove(p_msg);
}

void URulerVeloCProfile::MouseLBDown(UMessage* p_msg)
{
    if (!CheckImageFrozen())
    {
        if (p_msg != nullptr)
            UMail::MessageBeHandled(p_msg);
        return;
    }
    if (m_pProfileDrawer == nullptr)
    {
        UException::Assert("m_pDrawerVeloC", "", __FILE__, __LINE__);
        return;
    }
    // Set before the base sees the press, because finishing the line runs ComputeVelProfile, which
    // reads the scan line.
    m_pProfileDrawer->SetScanLine(URulerVeloC::ScanLineTo(this, m_pProfileDrawer->GetPosi()));
    URulerLineBase::MouseLBDown(p_msg);
}

void URulerVeloCProfile::Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What, int)
{
    // The caller's load source and value are ignored. The profile is not taken from the stored
    // shapes but worked out again from the image.
    URulerLineBase::Load(pp_objects, n_count, LOAD_FROM_RELOAD, 0);
    ComputeVelProfile();
}

void URulerVeloCProfile::OnOutlinerFinished(UOutliner* p_drawer)
{
    ComputeVelProfile();
    if (m_pProfileDrawer != nullptr)
        m_pProfileDrawer->SetSelected(false);
    FinishMeasure();
    CollectMeasCase();
    (void)p_drawer;
}
