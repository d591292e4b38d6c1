/*
 * Holds what the rulers of a 2-D image need to know of their view, such as scale, rotation, depth
 * and grey table, and answers their requests in OnChildRequest. The setters for flip, offset,
 * scale and rotation ignore an unchanged value and otherwise let the rulers follow. A new image
 * shape or a volume parameter change removes the rulers instead. OnMergedCineChanged sets the
 * rulers' visibility from the frame numbers of one or two images.
 */
#include "UBMeasView.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UChildMessage.h"
#include "UObject.h"
#include "URuler.h"
#include "URulerInfo.h"
#include "UShapePersistObject.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The rulers' request for the rectangle of their view.
constexpr int kReqViewBound = 27056;
} // namespace

UBMeasView::UBMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

void UBMeasView::SetConcernedParam(const UGUID& img)
{
    // Written straight to the field, so unlike SetDistanceScale it makes no ruler follow. Without
    // an image interface the former scale stays.
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_fDistanceScale = p_img->GetBImgDistanceScale(img);
}

void UBMeasView::SetHRevFlag(bool b_rev)
{
    if (b_rev == m_bHRev)
        return;
    m_bHRev = b_rev;
    // On a flip the current ruler is given up and the remaining ones follow. The flag is stored
    // first, so that they follow to the new state.
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::SetVRevFlag(bool b_rev)
{
    if (b_rev == m_bVRev)
        return;
    m_bVRev = b_rev;
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::SetHOffset(int n_offset)
{
    if (n_offset == m_nHOffset)
        return;
    // Unlike a flip, an offset leaves the current ruler in place.
    m_nHOffset = n_offset;
    DoRulerFollow();
}

void UBMeasView::SetVOffset(int n_offset)
{
    if (n_offset == m_nVOffset)
        return;
    m_nVOffset = n_offset;
    DoRulerFollow();
}

void UBMeasView::SetDistanceScale(float f_scale)
{
    // Differences within the tolerance count as equal, so rounding noise sets off no follow. The
    // stored scale stays as it was, and the next value is compared with it.
    if (std::fabs(f_scale - m_fDistanceScale) <= s_fScaleTolerance)
        return;
    m_fDistanceScale = f_scale;
    DoRulerFollow();
}

void UBMeasView::SetRotation(int n_rotation)
{
    if (n_rotation == m_nRotation)
        return;
    m_nRotation = n_rotation;
    // As with a flip, the current ruler does not survive a turn of the image.
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::OnVolumeImgParamChanged()
{
    RemoveAllRulers();
}

void UBMeasView::SetColorVelScope(float f_low, float f_high)
{
    // The range belongs to colour views alone; request 27062, which hands it out, asserts the
    // same.
    ZUF_ASSERT(MEAS_VIEW_C == m_eViewType);
    m_fColorVelLow = f_low;
    m_fColorVelHigh = f_high;
}

// Changes the type in place, 38 to 1 and 42 to 12; other types pass unchanged.
void UBMeasView::PreprocessRulerInfo(URulerInfo& info)
{
    // The placeholder distance and parallel rulers become the 2-D ones.
    if (info.m_eRulerType == static_cast<RULER_TYPE>(38))
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
    else if (info.m_eRulerType == static_cast<RULER_TYPE>(42))
        info.m_eRulerType = static_cast<RULER_TYPE>(12);
}

// Answers travel either in Result or through a pointer that the ruler passes in LParam. Requests
// not handled here go to the base class.
bool UBMeasView::OnChildRequest(UChildMessage* c_msg)
{
    switch (c_msg->Message)
    {
    // The stored scale is in centimetres per pixel, hence the factor 10: 0.02 is answered as 0.2.
    case 27057:
        // Rulers compute in millimetres per pixel.
        return AnswerOut(c_msg, m_fDistanceScale * 10.0f);
    case 27062:
        ZUF_ASSERT(MEAS_VIEW_C == m_eViewType);
        ZUF_ASSERT(c_msg->LParam);
        // The ruler's buffer must have room for two floats, low and then high.
        if (float* p_range = OutParam<float>(c_msg->LParam))
        {
            p_range[0] = m_fColorVelLow;
            p_range[1] = m_fColorVelHigh;
        }
        return true;
    case 27065:
        // Hands out the address of the view's own table, not a copy, so the pointer holds only as
        // long as the view and shows later changes of the table.
        c_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(&m_aGrayTable[0][0][0]));
        return true;
    case 27068: {
        float* p_depth = OutParam<float>(c_msg->LParam);
        ZUF_ASSERT(p_depth);
        if (p_depth != nullptr)
            *p_depth = m_fDepth;
        return true;
    }
    case 27067: {
        auto* p_point = OutParam<UPoint>(c_msg->LParam);
        UPoint projection;
        const bool b_done = ProjectPoint(p_point, projection);
        // The ruler's point is overwritten only after a successful projection, and Result tells
        // which case it was. A null point makes ProjectPoint fail, so it is not written through.
        if (b_done)
            *p_point = projection;
        c_msg->Result = b_done ? 1 : 0;
        return true;
    }
    case 27071: {
        auto* p_point = OutParam<UPoint>(c_msg->LParam);
        if (p_point == nullptr)
        {
            c_msg->Result = 0;
            return true;
        }
        UPoint projection;
        if (!ProjectPoint(p_point, projection))
        {
            // -9999 marks a failed projection, whereas a missing point gives a plain 0. Result is
            // an integer, so the float travels as its bit pattern.
            c_msg->Result = FloatBits(-9999.0f);
            return true;
        }
        const double dx = projection.GetX() - p_point->GetX();
        const double dy = projection.GetY() - p_point->GetY();
        // The distance from the point to its projection in millimetres: 3 and 4 pixels apart at a
        // scale of 0.02 make 5 * 0.02 * 10 = 1.0.
        c_msg->Result = FloatBits(static_cast<float>(std::sqrt(dx * dx + dy * dy) * m_fDistanceScale * 10.0));
        return true;
    }
    case 27074:
        c_msg->Result = m_nRotation;
        return true;
    case 27085:
        return OnShadowRequest(c_msg);
    case 27077:
        c_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(&m_imgId));
        // The second id is written only for a merged view and a nonzero WParam. Otherwise the
        // ruler's pointer is left as it was, so the ruler must preset it.
        if (c_msg->WParam != 0 && m_bMerge)
        {
            if (const UGUID** pp_second = OutParam<const UGUID*>(c_msg->LParam))
                *pp_second = &m_secondImgId;
        }
        return true;
    case 27086: {
        ZUF_ASSERT(c_msg->LParam);
        // With the right edge at 800 and the top at 100 the area runs from 650, 102 to 760, 190.
        if (URect* p_area = OutParam<URect>(c_msg->LParam))
        {
            // Where the colour velocity profile is drawn.
            const URect bound = GetBoundRect();
            *p_area = URect(bound.Right() - 150, bound.Top() + 2, bound.Right() - 40, bound.Top() + 90);
        }
        return true;
    }
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}

bool UBMeasView::IsRulerAllVisible(int n_ruler_id)
{
    URuler* p_ruler = GetRuler(n_ruler_id);
    // An unknown id or a ruler without a proxy counts as not visible.
    return p_ruler != nullptr && p_ruler->GetUIProxy() != nullptr && p_ruler->GetUIProxy()->IsVisible();
}

void UBMeasView::SetViewParam(UMeasView* p_other)
{
    if (p_other == nullptr)
        return;
    if (p_other->GetDependOnImageType() != MEAS_VIEW_B)
        UException::Assert("MEAS_VIEW_B == p_meas_view->GetDependOnImageType()", "", __FILE__, __LINE__);
    UMeasView::SetViewParam(p_other);
    auto* p_b = dynamic_cast<UBMeasView*>(p_other);
    // The base part has been taken over by now; the rest exists only in a UBMeasView.
    if (p_b == nullptr)
        return;
    // Scale and rotation go through their setters, so that this view's rulers follow a differing
    // value. Depth and grey table are plain copies, and a differing shape removes the rulers at
    // the end.
    SetDistanceScale(p_b->m_fDistanceScale);
    SetRotation(p_b->m_nRotation);
    m_fDepth = p_b->m_fDepth;
    std::memcpy(m_aGrayTable, p_b->m_aGrayTable, sizeof m_aGrayTable);
    ChangeImgShape(p_b->m_nImgShape);
}

void UBMeasView::SetGrayTable(const uint8_t* p_table)
{
    if (p_table == nullptr)
        return;
    int32_t* p_entry = &m_aGrayTable[0][0][0];
    // Widens bytes to 32-bit entries, running through all three dimensions as one flat row. The
    // source must hold one byte for each entry of m_aGrayTable.
    for (size_t i = 0; i < sizeof m_aGrayTable / sizeof m_aGrayTable[0][0][0]; ++i)
        p_entry[i] = p_table[i];
}

void UBMeasView::ChangeImgShape(int n_shape)
{
    if (n_shape == m_nImgShape)
        return;
    m_nImgShape = n_shape;
    RemoveAllRulers();
}

void UBMeasView::OnMergedCineChanged(const UGUID& img)
{
    // Cine changes of images not shown in this view are ignored.
    if (img != m_imgId && img != m_secondImgId)
        return;
    RemoveCurRuler();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const int n_frame = p_img != nullptr ? p_img->GetCurrentFRMNo(m_imgId) : 0;
    const int n_second = p_img != nullptr ? p_img->GetCurrentFRMNo(m_secondImgId) : 0;
    for (URuler* p_ruler : GetRulerList())
    {
        if (!ContainRuler(p_ruler) || p_ruler->IsShadowRuler())
            continue;
        UShapePersistObject** pp_shapes = p_ruler->GetPersistObjects();
        // The first persist object stands for the whole ruler. A ruler without one keeps its
        // present visibility.
        if (pp_shapes == nullptr || p_ruler->GetPersistObjectCount() <= 0 || pp_shapes[0] == nullptr)
            continue;
        const int n_time = pp_shapes[0]->m_nFrmNo;
        const int n_partner = pp_shapes[0]->m_nFrmNo2;
        bool b_visible = false;
        // On a merged view both images must have reached the ruler's frames: one drawn at 10 and 4
        // shows at 12 and 4 but not at 12 and 3. On a single image a ruler of frame 10 shows from
        // frame 10 on.
        if (m_bMerge && n_time != UShapePersistObject::kAllFrames)
            b_visible = n_frame >= n_time && n_second >= n_partner;
        else
            b_visible = n_time == UShapePersistObject::kAllFrames ? n_frame == 0 : n_frame >= n_time;
        p_ruler->OnRulerVisible(b_visible, false);
    }
}

bool UBMeasView::ProjectPoint(UPoint* p_point, UPoint& projection)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr || p_point == nullptr)
        return false;
    // The image under the point, which on a merged view is one of two.
    const long long n_image = RequestToParent(26312, 0, static_cast<long long>(reinterpret_cast<intptr_t>(p_point)));
    // An answer of 0 from the parent falls back to the view's own image.
    const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(n_image));
    return p_img->GetBImgProjectionOfPoint(p_image != nullptr ? *p_image : m_imgId, p_point, &projection);
}

bool UBMeasView::OnShadowRequest(UChildMessage* c_msg)
{
    // WParam names the ruler to copy from and LParam the one that becomes its shadow.
    URuler* p_source = FindRuler(c_msg->WParam);
    URuler* p_target = FindRuler(static_cast<int>(c_msg->LParam));
    if (p_source != nullptr && p_target != nullptr)
    {
        URect source_bound;
        URect target_bound;
        // Each ruler asks its own parent, because the two can lie in different views.
        p_source->RequestToParent(kReqViewBound, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&source_bound)));
        p_target->RequestToParent(kReqViewBound, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&target_bound)));
        // The shift is target minus source: views with left edges at 400 and 100 give 300.
        p_target->Shadow(p_source, UPoint(static_cast<int16_t>(target_bound.Left() - source_bound.Left()),
                                          static_cast<int16_t>(target_bound.Top() - source_bound.Top())));
    }
    // The base class gets the request as well, whether or not both rulers were found here.
    return UMeasView::OnChildRequest(c_msg);
}
