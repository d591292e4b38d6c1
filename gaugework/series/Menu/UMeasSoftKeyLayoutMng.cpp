/*
 * Decides which measurement parameter sits on which soft key and writes the result into a map from
 * slot number to parameter id. A query picks a fixed table of candidates; each candidate must be
 * allowed by the function library and fit the study, the images and the running measurement. The
 * accepted ones are packed column by column, so a rejected candidate leaves no gap. The touch pad
 * edit mode skips this and sets its slots directly. The map is added to and not cleared here, so
 * callers decide whether earlier entries stay.
 */
#include "UMeasSoftKeyLayoutMng.h"

#include "UException.h"
#include "UFuncLibrary.h"
#include "UGUID.h"
#include "UMeasDefFacade.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasStudyDesc.h"
#include "UMeasUtility.h"
#include "UObject.h"
#include "UStepController.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr int32_t kSoftKeyLayerId = 2469;
constexpr int32_t kSoftKeyMsgAutoEFImages = 26174;
// Distance between the slots of two neighbouring rows in one column: slot = column + 5 * row.
constexpr int32_t kSoftKeyRowStride = 5;
constexpr int32_t kSoftKeyViewB = 0;
constexpr int32_t kSoftKeyViewM = 1;
constexpr int32_t kSoftKeyViewD = 3;

UMeasImgInterface* SoftKeyImg() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

// The kinds are held in one local vector so that begin and end belong to the same object. p_desc
// must not be null; IsEnabled checks it beforehand.
bool SoftKeyHasKind(UMeasStudyDesc* p_desc, int32_t n_kind)
{
    const std::vector<int32_t> vec_kinds = p_desc->GetQualifier();
    return std::find(vec_kinds.begin(), vec_kinds.end(), n_kind) != vec_kinds.end();
}
} // namespace

// Entries are {column, parameter id}. Entries of one column must stand together, because
// CalcLayout restarts at row 0 when the column changes, and their order is the order from the
// first row on.
const UMeasSoftKeyLayoutMng::UMeasSoftKeyLayout UMeasSoftKeyLayoutMng::s_GeneralLayout[8] = {
    {0, 108}, {0, 113}, {1, 154}, {2, 103}, {2, 115}, {3, 136}, {3, 112}, {3, 104}};
const UMeasSoftKeyLayoutMng::UMeasSoftKeyLayout UMeasSoftKeyLayoutMng::s_AppPackageLayout[12] = {
    {0, 105}, {0, 108}, {0, 109}, {0, 110}, {0, 113}, {1, 100},
    {2, 103}, {2, 115}, {3, 112}, {3, 104}, {4, 106}, {5, 107}};
// One entry per column, so each accepted key lands in row 0 and its slot equals its column: 125
// goes to slot 0, 127 to slot 3.
const UMeasSoftKeyLayoutMng::UMeasSoftKeyLayout UMeasSoftKeyLayoutMng::s_AutoEFLayout[6] = {
    {0, 125}, {1, 126}, {2, 103}, {3, 127}, {4, 132}, {5, 133}};

// With a null p_desc IsEnabled rejects each candidate, so the map stays as it was.
void UMeasSoftKeyLayoutMng::QueryKeys(bool b_app_package, UMeasStudyDesc* p_desc,
                                      std::map<int32_t, int32_t>& map_keys)
{
    if (b_app_package)
        CalcLayout(s_AppPackageLayout, static_cast<int32_t>(std::size(s_AppPackageLayout)), map_keys, p_desc);
    else
        CalcLayout(s_GeneralLayout, static_cast<int32_t>(std::size(s_GeneralLayout)), map_keys, p_desc);
}

void UMeasSoftKeyLayoutMng::QueryAutoEFKeys(UMeasStudyDesc* p_desc, std::map<int32_t, int32_t>& map_keys)
{
    // The receiver gets the address of this stack array packed into the message parameter, so the
    // message must be handled before the call returns. Entries left null count as no image.
    UGUID* a_images[2] = {nullptr, nullptr};
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kSoftKeyLayerId, kSoftKeyMsgAutoEFImages, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(a_images)));
    UMeasImgInterface* p_img = SoftKeyImg();
    if (p_img == nullptr)
        return;
    const bool b_tracked = (a_images[0] != nullptr && p_img->AutoEFTrackingSuccess(*a_images[0])) ||
                           (a_images[1] != nullptr && p_img->AutoEFTrackingSuccess(*a_images[1]));
    // One tracked image is enough. Even then the keys are held back while auto EF is supported but
    // not entered.
    if (b_tracked && (p_img->IsEnterAutoEF() || !p_img->IsSupportAutoEF(nullptr)))
        CalcLayout(s_AutoEFLayout, static_cast<int32_t>(std::size(s_AutoEFLayout)), map_keys, p_desc);
}

// Ids 128 and 129 have no case in IsEnabled and would run into its assertion, so they don't go
// through CalcLayout.
void UMeasSoftKeyLayoutMng::QueryTouchPadEditModeKeys(std::map<int32_t, int32_t>& map_keys)
{
    map_keys[1] = 128;
    map_keys[2] = 129;
}

bool UMeasSoftKeyLayoutMng::IsDisable(int32_t n_param_id)
{
    // Works on a copy because the conversion changes the id in place. Without an accessor the
    // library is asked with the unconverted id.
    int32_t n_id = n_param_id;
    if (UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor())
        p_convert->ConvertMeasFuncId2External(n_id);
    return UFuncLibrary::GetInstance()->IsDisabled(n_id);
}

void UMeasSoftKeyLayoutMng::CalcLayout(const UMeasSoftKeyLayout* p_layout, int32_t n_count,
                                       std::map<int32_t, int32_t>& map_keys, UMeasStudyDesc* p_desc)
{
    // The library's veto comes first; IsEnabled is not asked about a disabled parameter.
    CalcLayout(p_layout, n_count, map_keys,
               [p_desc](int32_t n_param_id) { return !IsDisable(n_param_id) && IsEnabled(n_param_id, p_desc); });
}

void UMeasSoftKeyLayoutMng::CalcLayout(const UMeasSoftKeyLayout* p_layout, int32_t n_count,
                                       std::map<int32_t, int32_t>& map_keys,
                                       const std::function<bool(int32_t)>& accepted)
{
    int32_t n_row = 0;
    bool b_any_accepted = false;
    int32_t n_last_column = 0;
    for (int32_t i = 0; i < n_count; ++i)
    {
        const UMeasSoftKeyLayout& entry = p_layout[i];
        // Skipping before the row advances lets the next entry of the column move up.
        if (!accepted(entry.nParamId))
            continue;
        if (!b_any_accepted || entry.nColumn != n_last_column)
            n_row = 0;
        // In the general table, 108 and 113 share column 0: both accepted, they take slots 0 and
        // 5; with 108 rejected, 113 takes slot 0.
        map_keys[entry.nColumn + kSoftKeyRowStride * n_row] = entry.nParamId;
        ++n_row;
        n_last_column = entry.nColumn;
        b_any_accepted = true;
    }
}

bool UMeasSoftKeyLayoutMng::CanAdjustFrame()
{
    UMeasImgInterface* p_img = SoftKeyImg();
    if (p_img == nullptr || p_img->IsRealTime())
        return false;
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    // A single image of another type, such as 4 or 5, rules out adjusting. With no images at all,
    // all_of yields true.
    return std::all_of(vec_imgs.begin(), vec_imgs.end(), [p_img](const UGUID& id) {
        const int n_type = static_cast<int>(p_img->GetImgType(id));
        return (n_type >= 0 && n_type <= 3) || n_type == 6 || n_type == 7;
    });
}

bool UMeasSoftKeyLayoutMng::IsEnabled(int32_t n_param_id, UMeasStudyDesc* p_desc)
{
    if (p_desc == nullptr)
        return false;
    // A missing image interface is tolerated: elasto then counts as off with type 0, and the cases
    // below test p_img themselves where they use it directly.
    UMeasImgInterface* p_img = SoftKeyImg();
    const bool b_elasto_on = p_img != nullptr && p_img->IsElastoOn();
    const int n_elasto_type = p_img != nullptr ? p_img->GetElastoType() : 0;
    const int32_t n_view = static_cast<int32_t>(p_desc->GetMenuViewType());
    switch (n_param_id)
    {
    case 100:
    case 102:
    case 124:
    case 125:
    case 126:
    case 127:
    case 132:
    case 133:
        return true;
    case 103:
        // Elasto type 1 excludes this key while 115 requires it, so for a given type at most one
        // of the two appears in column 2.
        return !((p_img != nullptr && p_img->IsFromFile()) || !CanAdjustFrame() || n_elasto_type == 1);
    case 104:
        return n_view == kSoftKeyViewD && p_desc->HasPwMeas();
    case 105:
        return SoftKeyHasKind(p_desc, 4);
    case 106:
        return SoftKeyHasKind(p_desc, 2);
    case 107:
        return SoftKeyHasKind(p_desc, 3);
    case 108:
    case 154:
        return SoftKeyHasKind(p_desc, 14);
    case 109:
        return p_desc->HasMassOp();
    case 110:
        return SoftKeyHasKind(p_desc, 18);
    case 111:
    case 112:
        return b_elasto_on && n_elasto_type != 2 && p_desc->HasStrainMeas();
    case 113:
        return p_img != nullptr && p_img->IsContrastOn() && p_desc->HasRulerShadowOp();
    case 114:
        return b_elasto_on && n_elasto_type == 1;
    case 115: {
        if (!b_elasto_on || n_elasto_type != 1)
            return false;
        // b_elasto_on implies that p_img is set, so it is used unchecked. One image that is both
        // active and in elasto suffices; an empty list gives false.
        std::vector<UGUID> vec_imgs;
        p_img->GetGlobalImgList(vec_imgs);
        return std::any_of(vec_imgs.begin(), vec_imgs.end(),
                           [p_img](const UGUID& id) { return p_img->IsElastoOn(id) && p_img->IsImgActive(id); });
    }
    case 116:
    case 117:
    case 118:
    case 119:
        return n_view == kSoftKeyViewB;
    case 120:
        return n_view == kSoftKeyViewM;
    case 121:
    case 122:
    case 123:
        return n_view == kSoftKeyViewD;
    case 136: {
        // Depends on the measurement in progress, not on the study: without an unfinished
        // controller the key is absent.
        UStepController* p_controller = UMeasUtility::GetCurrUnFinishedController();
        if (p_controller == nullptr || p_controller->IsCompleted())
            return false;
        const int32_t n_meas = p_controller->GetMeasId();
        return UMeasDefFacade::IsCppEllipseOp(n_meas) || UMeasDefFacade::IsCppRectangleOp(n_meas);
    }
    // A parameter added to a layout table needs a case above; otherwise it asserts and counts as
    // available.
    default:
        ZUF_ASSERT(false);
        return true;
    }
}
