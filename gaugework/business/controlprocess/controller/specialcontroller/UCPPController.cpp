/*
 * Gives a colour pixel percentage measurement its starting region and its qualifier.
 * CreateRulerCmd remembers the image and builds the command for the op's shape; for ellipse and
 * rectangle it takes the axes from RegionAxes, which starts from the colour box of
 * CalcLongAndShortAxis. With m_bCopy set, the points kept in UMeasParamMng replace that box, so
 * the flag must be set before the ruler command is created. ApplyItemQualifier later reads the
 * image stored there.
 */
#include "UCPPController.h"

#include "UException.h"
#include "ULine.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UQualifierTypes.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerTraceCmd.h"

#include <cmath>

namespace
{
UMeasImgInterface* CPPImg()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

double CPPLength(const ULine& line)
{
    const double dx = line.GetEnd().GetX() - line.GetStart().GetX();
    const double dy = line.GetEnd().GetY() - line.GetStart().GetY();
    return std::sqrt(dx * dx + dy * dy);
}

// Converts a position in image coordinates to a pixel. The result starts at (0, 0) and stays there
// if the interface writes nothing.
UPoint CPPScreen(UMeasImgInterface* p_img, const UGUID& image, double x, double y)
{
    int16_t n_x = 0;
    int16_t n_y = 0;
    p_img->GetBScreenCoord(image, x, y, n_x, n_y);
    return UPoint(n_x, n_y);
}
} // namespace

UCPPController::UCPPController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                               int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                               bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UCPPController::~UCPPController() = default;

const char* UCPPController::GetControllerName() const { return "CPPController"; }

void UCPPController::ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item)
{
    // The base class goes first, so a valid CPP value replaces whatever it set in that category.
    UMeasStepController::ApplyItemQualifier(qualifier, p_item);
    // Without an image interface the value stays -1 and fails the range test below.
    int n_cpp = -1;
    if (UMeasImgInterface* p_img = CPPImg())
        p_img->GetCPPQualEnum(m_image, n_cpp);
    // The qualifier refuses values outside 1 to 8 and keeps its own.
    if (n_cpp >= 1 && n_cpp <= 8)
        qualifier.SetValueByCategory(QUAL_CPP, n_cpp);
}

void UCPPController::GetFinishedOp(std::vector<int32_t>& vec_ops)
{
    vec_ops.push_back(m_bCopy ? s_nCopiedFinishedOp : GetMeasId());
}

void UCPPController::SetRulerSpecialBehavior(URulerInfo* p_ruler_info)
{
    // Only a copy changes the ruler. The copy flag is set even when no remembered points exist;
    // the cursor is placed only when they do, on the first of them.
    if (!m_bCopy || p_ruler_info == nullptr)
        return;
    p_ruler_info->m_bCopy = true;
    const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (!p_params->HasValidLastCPPOpPoints())
        return;
    p_ruler_info->m_cursorPoint = p_params->GetLastCPPOpPoints().front();
    p_ruler_info->m_bPlaceCursor = true;
}

bool UCPPController::CalcLongAndShortAxis(const UGUID& image, UPoint& centre, ULine& long_axis,
                                          ULine& short_axis) const
{
    // The centre defaults to (0, 0) and the size to 10 by 10; the image interface and the preset
    // may then replace them. A missing preset is no failure, but a missing image interface is,
    // because the size cannot be converted to pixels without it.
    UMeasImgInterface* p_img = CPPImg();
    int16_t n_x = 0;
    int16_t n_y = 0;
    if (p_img != nullptr)
        p_img->GetColorROICenterPos(image, n_x, n_y);
    centre = UPoint(n_x, n_y);
    int16_t n_width = s_nDefaultROISize;
    int16_t n_height = s_nDefaultROISize;
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_preset->GetCPPROISize(GetMeasId(), n_width, n_height);
    if (n_width < 0 || n_height < 0 || p_img == nullptr)
    {
        long_axis = ULine(centre, centre);
        short_axis = ULine(centre, centre);
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    // The box is laid out in image coordinates and only its end points are converted to pixels.
    // With x = 50 and a width of 10 the long axis runs from 45 to 55 before conversion.
    p_img->GetBImageCoord(image, x, y, centre.GetX(), centre.GetY());
    long_axis = ULine(CPPScreen(p_img, image, x - n_width * 0.5, y), CPPScreen(p_img, image, x + n_width * 0.5, y));
    short_axis =
        ULine(CPPScreen(p_img, image, x, y - n_height * 0.5), CPPScreen(p_img, image, x, y + n_height * 0.5));
    // The pixel lines may come out a little short of the size.
    const double d_scale = static_cast<double>(p_img->GetBImgDistanceScale(image)) * 10.0;
    // Rounding to whole pixels can shorten the line, so its end moves out by one pixel. With a
    // d_scale of 0.3 and a width of 10, a line of 33 pixels measures 9.9 and becomes 34 pixels, or
    // 10.2. The height is treated the same way.
    if (n_width > CPPLength(long_axis) * d_scale)
    {
        UPoint end = long_axis.GetEnd();
        end.SetX(static_cast<int16_t>(end.GetX() + 1));
        long_axis.SetEnd(end);
    }
    if (n_height > CPPLength(short_axis) * d_scale)
    {
        UPoint end = short_axis.GetEnd();
        end.SetY(static_cast<int16_t>(end.GetY() + 1));
        short_axis.SetEnd(end);
    }
    return true;
}

void UCPPController::RegionAxes(ULine& long_axis, ULine& short_axis) const
{
    UPoint centre;
    // The box is computed first in every case and serves as the fallback. The return value is not
    // needed, since on failure both axes are already collapsed to the centre.
    CalcLongAndShortAxis(m_image, centre, long_axis, short_axis);
    const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    const std::vector<UPoint> vec_last = p_params->GetLastCPPOpPoints();
    // A remembered region of fewer than four points keeps the box.
    if (m_bCopy && p_params->HasValidLastCPPOpPoints() && vec_last.size() >= 4)
    {
        // The order of the remembered points matters: the first two are the ends of the long axis,
        // the next two those of the short axis.
        long_axis = ULine(vec_last[0], vec_last[1]);
        short_axis = ULine(vec_last[2], vec_last[3]);
    }
}

URulerCmd* UCPPController::CreateRulerCmd(RULER_TYPE, const UGUID& image)
{
    // A null image keeps the one from an earlier call. This has to precede RegionAxes, which reads
    // m_image and not the parameter.
    if (!image.IsNull())
        m_image = image;
    const int32_t n_op = GetMeasId();
    if (UMeasDefFacade::IsCppEllipseOp(n_op))
    {
        ULine long_axis;
        ULine short_axis;
        RegionAxes(long_axis, short_axis);
        return new URulerEllipseLocate(long_axis, short_axis);
    }
    if (UMeasDefFacade::IsCppRectangleOp(n_op))
    {
        ULine long_axis;
        ULine short_axis;
        RegionAxes(long_axis, short_axis);
        // The rectangle goes out as two opposite corners, x taken from the long axis and y from
        // the short one. Axes (45,50)-(55,50) and (50,45)-(50,55) give the corners (45,45) and
        // (55,55).
        return new URulerLineLocate(UPoint(long_axis.GetStart().GetX(), short_axis.GetStart().GetY()),
                                    UPoint(long_axis.GetEnd().GetX(), short_axis.GetEnd().GetY()));
    }
    if (UMeasDefFacade::IsCppTraceOp(n_op))
    {
        const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        // A trace has no default shape, so without a remembered region there is no command.
        if (!m_bCopy || !p_params->HasValidLastCPPOpPoints())
            return nullptr;
        return new URulerTraceCmd(p_params->GetLastCPPOpPoints());
    }
    // A copy op is never measured itself.
    if (UMeasDefFacade::IsCppCopyOp(n_op))
        ZUF_ASSERT(false);
    return nullptr;
}
