/*
 * Recomputes the flags and rulers stored in a study menu's tree of entries, and publishes messages
 * about measured, all-done and enabled states. The public refresh methods take the live entry
 * vector from the menu and run recursive passes over it; the flag passes hand each entry's id down
 * as the parent id of its sub entries. Op definitions are looked up by id on every visit, and
 * nothing is cached between calls. RefreshEnabledFlag has to run before SetMenuDescPwMeasProp if
 * the latter is to see current enabled flags.
 */
#include "UMeasStudyDescTool.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasItemProperty.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasQualifierChecker.h"
#include "UMeasStudyDesc.h"
#include "UMeasValueChecker.h"
#include "UMeasViewParser.h"
#include "UObject.h"
#include "URulerLib.h"

#include <array>

namespace
{
// Published to the measurement menus; each carries a list of ids.
constexpr int kDescToolMsgMeasured = 5450;
constexpr int kDescToolMsgEnabled = 5452;
// The list has two layouts: entry id and parent id for a whole entry, or variant code, op id and
// parent id for one qualifier variant. A receiver has to tell them apart by length.
constexpr int kDescToolMsgAllDone = 5456;

constexpr int32_t kDescToolKindStudy = 1;
constexpr int32_t kDescToolKindCalc = 2;
constexpr int32_t kDescToolKindMeas = 3;
constexpr int32_t kDescToolParamSide = 2;
constexpr int32_t kDescToolParamDistance = 3;
constexpr int32_t kDescToolParamAngle = 14;
constexpr int32_t kDescToolNoAngle = -1;
// Marks the root of the all-done pass, whose result is returned but neither stored nor published.
constexpr int32_t kDescToolNoParent = -1;
constexpr int32_t kDescToolSideLeft = 1;

// One qualifier variant looked up by the all-done pass: its Loc and Dist
// values (-1 for none) and the code the menus know it by.
struct DescToolVariant
{
    int32_t nLoc;
    int32_t nDist;
    int32_t nCode;
};
constexpr std::array<DescToolVariant, 2> kDescToolSideVariants = {{{1, -1, 1}, {2, -1, 2}}};
constexpr std::array<DescToolVariant, 3> kDescToolDistVariants = {{{-1, 1, 0x30}, {-1, 2, 0x20}, {-1, 3, 0x10}}};
// The low hex digit of a code is Loc, or 0 for none, and the high digit is 4 minus Dist, or 0 for
// none. Loc 2 with Dist 1 gives 3 and 2, hence 0x32.
constexpr std::array<DescToolVariant, 6> kDescToolBothVariants = {
    {{1, 1, 0x31}, {1, 2, 0x21}, {1, 3, 0x11}, {2, 1, 0x32}, {2, 2, 0x22}, {2, 3, 0x12}}};

// The result can be null, so callers test it before use.
UBaseMeasOpDef* DescToolOp(int32_t n_id)
{
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
}

// Needs a non-null op. A parameter the op does not have counts as not being one.
bool DescToolParamIsOne(const UBaseMeasOpDef* p_op, int32_t n_param)
{
    return p_op->HasParameter(n_param) && p_op->getParameter(n_param) == 1;
}

// Publications leave from a temporary object; the list lives only during
// the call.
void DescToolPublish(int n_msg, short n_wparam, std::vector<int32_t> vec_list)
{
    UObject sender(nullptr, 0);
    // The message carries the vector's address as an integer, so a receiver has to cast it back to
    // the same vector type and copy whatever it wants to keep.
    sender.PublishMessage(n_msg, n_wparam, static_cast<long long>(reinterpret_cast<intptr_t>(&vec_list)));
}

// Takes the lookup and text functions as pointers because they are private to the class: a member
// may pass their addresses to this free function, which could not name them itself. The size
// parameter lets tables of different lengths share the loop.
template <size_t N>
bool DescToolAllVariantsHaveValues(const std::array<DescToolVariant, N>& variants, UBaseMeasOpDef* p_op,
                                   int32_t n_parent_id,
                                   bool (*p_lookup)(UBaseMeasOpDef*, const std::string&, int32_t, int32_t),
                                   std::string (*p_text)(int32_t, int32_t))
{
    // Every variant is looked up (and published), even after a miss.
    bool b_all = true;
    for (const DescToolVariant& variant : variants)
    {
        if (!p_lookup(p_op, p_text(variant.nLoc, variant.nDist), variant.nCode, n_parent_id))
        {
            b_all = false;
        }
    }
    return b_all;
}
} // namespace

// Both lists are replaced, not merged, so a list that the checker leaves empty clears the menu's
// earlier one.
void UMeasStudyDescTool::UpdateMenuDescQualifier(UMeasStudyDesc* p_desc, const std::vector<int32_t>& vec_op_ids)
{
    if (p_desc == nullptr)
    {
        return;
    }
    std::vector<int> vec_locations;
    std::vector<int> vec_positions;
    UMeasQualifierChecker::GetQualifier(vec_op_ids, vec_locations, vec_positions);
    p_desc->SetQualifier(vec_locations);
    p_desc->SetPositions(vec_positions);
}

// Looks at top-level entries only, not at their sub entries. For a view other than MEAS_VIEW_D the
// flag is still written, as false, so that no value from an earlier view remains.
void UMeasStudyDescTool::SetMenuDescPwMeasProp(UMeasStudyDesc* p_desc, MEAS_VIEW_TYPE e_view_type)
{
    if (p_desc == nullptr)
    {
        return;
    }
    bool b_pw = false;
    if (e_view_type == MEAS_VIEW_D)
    {
        for (const UMeasItemInfo& item : *p_desc->GetMenuItemList())
        {
            if (!item.m_bEnabled)
            {
                continue;
            }
            const bool b_composite = item.m_eItemKind == kDescToolKindStudy || item.m_eItemKind == kDescToolKindCalc;
            // Lets through studies and calculations that are not extended, and measurements. An
            // extended study makes the first part true and is not kind 3, so it is skipped; a
            // plain calculation makes the first part false and stays.
            if (!(b_composite && !item.m_bExtended) && item.m_eItemKind != kDescToolKindMeas)
            {
                continue;
            }
            UBaseMeasOpDef* p_op_def = DescToolOp(item.m_nItemId);
            if (b_composite)
            {
                ZUF_ASSERT(p_op_def);
            }
            if (p_op_def != nullptr && UMeasItemProperty::HasAutoPwMeas(p_op_def))
            {
                b_pw = true;
                break;
            }
        }
    }
    p_desc->SetPWMeas(b_pw);
}

bool UMeasStudyDescTool::SetDefaultItem(UMeasCompositeOpDef* p_op, UMeasStudyDesc& desc)
{
    if (p_op == nullptr)
    {
        return false;
    }
    const int32_t n_default_id = p_op->GetDefaultId();
    if (n_default_id == -1)
    {
        // An id of -1 means the op names no default; the menu's default and remembered entries
        // stay as they were.
        return false;
    }
    const int32_t n_index = desc.SetDefaultItem(n_default_id);
    if (n_index >= 0)
    {
        // Done only after the id was found, so a failed lookup does not disturb the remembered
        // entry.
        desc.RememberItem(n_default_id);
    }
    return n_index >= 0;
}

void UMeasStudyDescTool::RefreshMeasuredFlag(UMeasStudyDesc* p_desc, int32_t n_study_id)
{
    if (p_desc == nullptr)
    {
        return;
    }
    std::vector<UMeasItemInfo>& vec_items = *p_desc->GetMenuItemList();
    UpdateMeasuredFlag(vec_items, n_study_id);
    // A temporary root entry, needed so that the top-level entries get the study id as their
    // parent. The all-done pass asks the value checker itself and does not read the measured flags
    // just set.
    UMeasItemInfo study;
    study.m_nItemId = n_study_id;
    UpdateMeasAllDoneFlag(study, vec_items, kDescToolNoParent);
}

// The parent id is used only in the messages about top-level entries; deeper entries report the
// entry that holds them.
void UMeasStudyDescTool::RefreshEnabledFlag(UMeasStudyDesc* p_desc, int32_t n_img_type, int32_t n_parent_id)
{
    if (p_desc == nullptr)
    {
        return;
    }
    std::vector<UMeasItemInfo>& vec_items = *p_desc->GetMenuItemList();
    UpdateEnabledFlag(vec_items, n_img_type, n_parent_id);
    UpdateRulerInfo(vec_items, n_img_type);
}

// Stops at the first usable entry and does not descend into sub entries. An empty list gives
// false.
bool UMeasStudyDescTool::HasUsableItem(const std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type)
{
    for (const UMeasItemInfo& item : vec_items)
    {
        UBaseMeasOpDef* op_def = DescToolOp(item.m_nItemId);
        ZUF_ASSERT(op_def);
        if (op_def == nullptr)
        {
            continue;
        }
        // A study counts as usable whatever the image type; any other op has to match it.
        if (op_def->IsStudyOp() || UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(op_def, n_img_type, false))
        {
            return true;
        }
    }
    return false;
}

void UMeasStudyDescTool::UpdateMeasuredFlag(std::vector<UMeasItemInfo>& vec_items, int32_t n_parent_id)
{
    const int n_side = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    for (UMeasItemInfo& item : vec_items)
    {
        const UBaseMeasOpDef* p_op = DescToolOp(item.m_nItemId);
        if (p_op == nullptr)
        {
            // Skipping an entry without a definition also skips its sub entries.
            continue;
        }
        int32_t n_angle = kDescToolNoAngle;
        if ((p_op->HasParameter(kDescToolParamAngle) && p_op->getParameter(kDescToolParamAngle) > 0) ||
            p_op->IsCalcOp() || p_op->IsStudyOp())
        {
            // The angle matters only for ops with a positive angle parameter, calculations and
            // studies; others are looked up with -1. Side 1 takes the left angle and any other
            // side value the right one.
            n_angle = n_side == kDescToolSideLeft ? item.m_nLeftAngle : item.m_nRightAngle;
        }
        const bool b_measured = UMeasValueChecker::HasValue(item.m_nItemId, n_angle);
        // Compared before the flag is overwritten, since afterwards the change could no longer be
        // seen.
        const bool b_changed = b_measured != item.m_bMeasured;
        item.m_bMeasured = b_measured;
        // An auto bladder study is published on every pass, even when its flag did not change.
        if (b_changed || UMeasDefFacade::IsAutoBladderStudy(item.m_nItemId))
        {
            SetMeasuredFlag(item.m_nItemId, n_parent_id, b_measured);
        }
        if (!item.m_vecSubItems.empty())
        {
            UpdateMeasuredFlag(item.m_vecSubItems, item.m_nItemId);
        }
    }
}

// Works from the leaves up: an entry with sub entries is done when all of them are, and a leaf is
// done when its values exist. Returns the state so that the level above can combine it.
bool UMeasStudyDescTool::UpdateMeasAllDoneFlag(UMeasItemInfo& item, std::vector<UMeasItemInfo>& vec_sub_items,
                                               int32_t n_parent_id)
{
    bool b_done = false;
    if (!vec_sub_items.empty())
    {
        b_done = true;
        for (UMeasItemInfo& sub : vec_sub_items)
        {
            // The loop goes on after a miss because the call also refreshes and publishes each sub
            // entry's own flag. With one sub done and the next not, the result is false but both
            // flags are current.
            if (!UpdateMeasAllDoneFlag(sub, sub.m_vecSubItems, item.m_nItemId))
            {
                b_done = false;
            }
        }
    }
    else
    {
        UBaseMeasOpDef* p_op = DescToolOp(item.m_nItemId);
        if (p_op == nullptr)
        {
            // Without a definition the stored flag is left alone and no message is sent, yet the
            // parent still counts as not done.
            return false;
        }
        if (DescToolParamIsOne(p_op, kDescToolParamSide) || DescToolParamIsOne(p_op, kDescToolParamDistance))
        {
            b_done = UpdateMeasQualItemFlag(p_op, n_parent_id);
        }
        else
        {
            b_done = UMeasValueChecker::HasValue(item.m_nItemId, kDescToolNoAngle);
        }
    }
    // The stored flag is an integer, so it is turned into a truth value before comparing. Only a
    // real change below the root goes on to the store and the message.
    if (n_parent_id == kDescToolNoParent || b_done == (item.m_bAllDone != 0))
    {
        return b_done;
    }
    item.m_bAllDone = b_done ? 1 : 0;
    DescToolPublish(kDescToolMsgAllDone, static_cast<short>(b_done ? 1 : 0), {item.m_nItemId, n_parent_id});
    return b_done;
}

bool UMeasStudyDescTool::UpdateMeasQualItemFlag(UBaseMeasOpDef* p_op, int32_t n_parent_id)
{
    const bool b_side = DescToolParamIsOne(p_op, kDescToolParamSide);
    const bool b_distance = DescToolParamIsOne(p_op, kDescToolParamDistance);
    // Has to be tested before the single cases: an op with both parameters would otherwise stop at
    // the side branch and have two variants checked instead of six.
    if (b_side && b_distance)
    {
        return DescToolAllVariantsHaveValues(kDescToolBothVariants, p_op, n_parent_id, &UpdateSingleQualItemFlag,
                                             &GetQualifierString);
    }
    if (b_side)
    {
        return DescToolAllVariantsHaveValues(kDescToolSideVariants, p_op, n_parent_id, &UpdateSingleQualItemFlag,
                                             &GetQualifierString);
    }
    if (b_distance)
    {
        return DescToolAllVariantsHaveValues(kDescToolDistVariants, p_op, n_parent_id, &UpdateSingleQualItemFlag,
                                             &GetQualifierString);
    }
    return false;
}

// Publishes on every call, changed or not, because no earlier state is kept per variant. An op
// that is neither a measurement nor a calculation gives false without a message.
bool UMeasStudyDescTool::UpdateSingleQualItemFlag(UBaseMeasOpDef* p_op, const std::string& str_qualifier,
                                                  int32_t n_code, int32_t n_parent_id)
{
    bool b_value = false;
    // Both the C++ type and the op's own kind have to agree before the typed lookup is used.
    if (auto* p_meas = dynamic_cast<UMeasOpDef*>(p_op); p_meas != nullptr && p_op->IsMeasOp())
    {
        b_value = UMeasValueChecker::HasMeasQualValue(p_meas, str_qualifier.c_str());
    }
    else if (auto* p_calc = dynamic_cast<UCalcOpDef*>(p_op); p_calc != nullptr && p_op->IsCalcOp())
    {
        b_value = UMeasValueChecker::HasCalcQualValue(p_calc, str_qualifier.c_str());
    }
    else
    {
        return false;
    }
    DescToolPublish(kDescToolMsgAllDone, static_cast<short>(b_value ? 1 : 0), {n_code, p_op->GetNodeId(), n_parent_id});
    return b_value;
}

// A value of -1 leaves its category unset, so Loc -1 with Dist 2 yields a text built from the
// distance alone.
std::string UMeasStudyDescTool::GetQualifierString(int32_t n_loc, int32_t n_dist)
{
    UMeasQualifier qualifier;
    if (n_loc != -1)
    {
        qualifier.SetValueByCategory(QUAL_LOC, n_loc);
    }
    if (n_dist != -1)
    {
        qualifier.SetValueByCategory(QUAL_DIST, n_dist);
    }
    return qualifier.CreateQualifierString();
}

void UMeasStudyDescTool::SetMeasuredFlag(int32_t n_id, int32_t n_parent_id, bool b_flag)
{
    DescToolPublish(kDescToolMsgMeasured, static_cast<short>(b_flag ? 1 : 0), {n_id, n_parent_id});
}

void UMeasStudyDescTool::SetEnabledFlag(int32_t n_id, int32_t n_parent_id, bool b_flag)
{
    DescToolPublish(kDescToolMsgEnabled, static_cast<short>(b_flag ? 1 : 0), {n_id, n_parent_id});
}

void UMeasStudyDescTool::UpdateEnabledFlag(std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type,
                                           int32_t n_parent_id)
{
    for (UMeasItemInfo& item : vec_items)
    {
        UBaseMeasOpDef* p_op = DescToolOp(item.m_nItemId);
        if (p_op == nullptr)
        {
            continue;
        }
        bool b_enabled = false;
        if (p_op->IsStudyOp())
        {
            // An extended study is enabled whatever the image type, unless it is a SWEIRAC op;
            // that one, like a plain study, has to match the image.
            b_enabled = (item.m_bExtended && !UMeasDefFacade::IsSWEIRACOp(item.m_nItemId)) ||
                        UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, n_img_type, false);
        }
        else
        {
            b_enabled = UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, n_img_type, true);
            UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
            if (b_enabled && UMeasDefFacade::IsKeenHRIOp(item.m_nItemId))
            {
                // Checked only after the image type matched, so it can withdraw the enabled state
                // but not grant it. Without an image interface the entry is disabled.
                b_enabled = p_img != nullptr && p_img->IsAutoLiverUsable();
            }
            if (b_enabled && UMeasDefFacade::IsKeenCaliperOp(item.m_nItemId))
            {
                b_enabled = p_img != nullptr && p_img->IsKeenCaliperUsable();
            }
        }
        if (b_enabled != item.m_bEnabled)
        {
            item.m_bEnabled = b_enabled;
            SetEnabledFlag(item.m_nItemId, n_parent_id, b_enabled);
        }
        // Runs whether or not the parent is enabled, so sub entries keep their own state. An empty
        // list ends the recursion.
        UpdateEnabledFlag(item.m_vecSubItems, n_img_type, item.m_nItemId);
    }
}

// Changes rulers silently: unlike the flag passes, this one publishes nothing.
void UMeasStudyDescTool::UpdateRulerInfo(std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type)
{
    for (UMeasItemInfo& item : vec_items)
    {
        const UBaseMeasOpDef* op_def = DescToolOp(item.m_nItemId);
        ZUF_ASSERT(op_def);
        if (op_def == nullptr)
        {
            continue;
        }
        if (op_def->IsMeasOp())
        {
            const int32_t n_ruler = op_def->GetRulerType();
            RULER_TYPE e_ruler = item.m_eRulerType;
            // The entry's ruler is replaced only if the op's ruler type is abstract, its method
            // can be selected and the current ruler does not fit the views. A ruler that still
            // fits is kept.
            if (URulerLib::IsAbstractRulerType(n_ruler) && op_def->GetCanSelectMeasMethod() &&
                !UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_img_type))
            {
                for (RULER_TYPE e_concrete : URulerLib::GetConerectListOfAbstract(n_ruler))
                {
                    if (UMeasViewParser::IsRulerSupportedByViews(e_concrete, n_img_type))
                    {
                        // The first fitting ruler wins, so the order of the list decides. If none
                        // fits, the entry keeps its old ruler.
                        e_ruler = e_concrete;
                        break;
                    }
                }
            }
            item.m_eRulerType = e_ruler;
        }
        UpdateRulerInfo(item.m_vecSubItems, n_img_type);
    }
}
