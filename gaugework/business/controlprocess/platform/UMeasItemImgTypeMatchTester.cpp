/*
 * Decides whether an operation definition can be used on the images now shown, through a chain of
 * refusals that starts with the view mask. Composites are walked recursively for that first test;
 * the feature tests then look at the top item alone and read live state from the registered image
 * interface and UMeasParamMng. Strain, Keen, colour-percentage and automatic-trace items are
 * answered in their own branches, while the remaining ones end at the species check. Nothing is
 * cached, so an answer holds only for the moment of the call.
 */
#include "UMeasItemImgTypeMatchTester.h"

#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasViewParser.h"
#include "VetSpeciesToObAuthorType.h"

#include "NLSTranslate.h"
#include "UException.h"

#include <cstring>

namespace
{
constexpr int32_t kOpMeas = 0x02;
constexpr int32_t kOpCalc = 0x04;
constexpr int32_t kOpStudy = 0x08;
constexpr int kImgTypeB = 0;

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

bool IsRapCaption(const char* sz_caption)
{
    static char s_rap[] = "RAP";
    // The caption is compared with the translated text, so the match follows the language in use.
    const char* sz_rap = NLSTranslate(s_rap);
    return sz_caption != nullptr && sz_rap != nullptr && std::strcmp(sz_caption, sz_rap) == 0;
}

bool AnyImgOfTypeActive(UMeasImgInterface* p_img, int n_type)
{
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    for (const UGUID& img : vec_imgs)
    {
        if (p_img->GetImgType(img) == n_type && p_img->IsImgActive(img))
            return true;
    }
    return false;
}

bool HasColourBImg(UMeasImgInterface* p_img)
{
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    for (const UGUID& img : vec_imgs)
    {
        if (p_img->GetImgType(img) != kImgTypeB)
            continue;
        // Modes 1 and 2 count as colour; one such B image is enough, active or not.
        const int n_mode = p_img->GetBCImgColorModeType(img);
        if (n_mode == 1 || n_mode == 2)
            return true;
    }
    return false;
}

// The colour-pixel-percentage ops need frozen, single-view colour images.
bool IsCppUsable(UMeasImgInterface* p_img, int32_t n_id)
{
    if (!p_img->IsImgFrozen())
        return false;
    int n_cols = 0;
    int n_rows = 0;
    p_img->GetImgLayout(n_cols, n_rows);
    if (n_cols > 1 && n_rows > 1)
        return false;
    if (!HasColourBImg(p_img))
        return false;
    // Copying needs something to copy from: a last operation id above 0 and at least one recorded
    // point.
    if (UMeasDefFacade::IsCppCopyOp(n_id))
    {
        const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        return p_params->GetLastCPPOpId() > 0 && !p_params->GetLastCPPOpPoints().empty();
    }
    return true;
}
} // namespace

bool UMeasItemImgTypeMatchTester::IsOpItemMatchedWithView(const UBaseMeasOpDef* p_op, int n_mask, bool b_all)
{
    if (p_op == nullptr)
        return false;
    if (IsRapCaption(p_op->GetCaption()))
        return true;
    const int32_t n_type = p_op->GetOpType();
    // The measurement bit is tested first, so a type such as 0x06 is judged by its ruler and its
    // children are not looked at.
    if ((n_type & kOpMeas) != 0)
        return UMeasViewParser::IsRulerSupportedByViews(static_cast<RULER_TYPE>(p_op->GetRulerType()), n_mask);
    if ((n_type & (kOpCalc | kOpStudy)) != 0)
    {
        auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(const_cast<UBaseMeasOpDef*>(p_op));
        if (p_composite == nullptr)
            return true;
        const int32_t n_count = p_composite->GetSubOpCount(false);
        bool b_result = true;
        for (int32_t i = 0; i < n_count; ++i)
        {
            b_result = IsOpItemMatchedWithView(p_composite->GetChildOpByIndex(i), n_mask, b_all);
            // Stops at the first child that settles the answer: the first false with b_all, the
            // first true without it. Children answering false, true, false give false after one
            // child with b_all, and true after two without it. A composite without children stays
            // true.
            if (b_all != b_result)
                break;
        }
        return b_result;
    }
    return true;
}

// Needs a non-null p_op, which IsOpItemMatchImgType has checked before calling.
bool UMeasItemImgTypeMatchTester::IsStrainOpItemMatchCurrElastoType(UBaseMeasOpDef* p_op)
{
    const int32_t n_id = p_op->GetNodeId();
    if (!UMeasDefFacade::IsStrainOp(n_id))
        return false;
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->IsElastoOn())
        return false;
    const int n_elasto = p_img->GetElastoType();
    if (n_elasto == 2)
        return false;
    const bool b_elas_op = UMeasDefFacade::IsElasOp(n_id);
    // Type 0 admits only strain items that are not elas ops, type 1 only those that are.
    if (n_elasto == 0 && b_elas_op)
        return false;
    if (n_elasto == 1 && !b_elas_op)
        return false;
    if (UMeasDefFacade::IsSWEIRACOp(n_id) && p_img->GetSWEIElasType() != 1)
        return UMeasParamMng::GetInstance()->GetCreateRACControllerState();
    return true;
}

bool UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(const UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return false;
    if ((p_op->GetOpType() & kOpStudy) != 0)
        return true;
    // The open exam's species comes from the working database's patient
    // record; without one, or while the record names none, the preset's
    // default animal stands for it.
    int32_t n_species = -1;
    if (const UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB())
        n_species = p_db->GetPatientInfo().m_eVetSpecies;
    if (n_species < 0)
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        n_species = p_preset != nullptr ? p_preset->GetDefaultAnimalType() : 0;
    }
    const int32_t n_author = VetSpeciesToObAuthorType(n_species);
    const int32_t n_region = p_op->getParameter(1);
    // Regions 10 to 15 are tied to a species: region 12 passes only when the species maps to 12,
    // while 9 or 16 passes for any animal.
    return n_region < 10 || n_region > 15 || n_region == n_author;
}

bool UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(UBaseMeasOpDef* p_op, int n_mask, bool b_all)
{
    if (p_op == nullptr)
        return false;
    const bool r = IsOpItemMatchedWithView(p_op, n_mask, b_all);
    if (!r)
        return false;
    // r is true from here on, so the later returns that combine it with another test depend on
    // that test alone.
    const int32_t n_id = p_op->GetNodeId();
    if (UMeasDefFacade::IsStrainOp(n_id))
        return IsStrainOpItemMatchCurrElastoType(p_op);
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
    {
        // The program installs its interface before measuring; only the
        // automatic trace has an answer of its own without one.
        ZUF_ASSERT(p_img);
        if (UMeasDefFacade::IsDTraceAutoOp(n_id))
            return r;
        return MenuItemMatchedVetType(p_op);
    }
    if (UMeasDefFacade::IsPelvicBNDCalcOp(n_id) && p_img->IsVolumeImgOn())
        return false;
    if (UMeasDefFacade::IsPelvicURAOp(n_id) && !p_img->Is4DImgOn())
        return false;
    const bool b_3d_or_contrast = p_img->IsContrastOn() || p_img->IsVolumeImgOn() || p_img->Is4DImgOn();
    if (UMeasDefFacade::IsKeenCaliperOp(n_id))
        return !b_3d_or_contrast && r;
    if (UMeasDefFacade::IsKeenCalcOp(n_id))
    {
        // One active image of type 1 or 2 rules the item out, even beside an active B image.
        if (b_3d_or_contrast || AnyImgOfTypeActive(p_img, 1) || AnyImgOfTypeActive(p_img, 2))
            return false;
        return r;
    }
    if (UMeasDefFacade::IsCppEllipseOp(n_id) || UMeasDefFacade::IsCppTraceOp(n_id) ||
        UMeasDefFacade::IsCppRectangleOp(n_id) || UMeasDefFacade::IsCppCopyOp(n_id))
        return IsCppUsable(p_img, n_id) && r;
    if (UMeasDefFacade::IsDTraceAutoOp(n_id))
        return p_img->IsSupportAutoTrace();
    return r && MenuItemMatchedVetType(p_op);
}
