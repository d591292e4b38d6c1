/*
 * Turns a measurement id into the button that represents it on a touch page. Create leads to
 * CreateButton, which picks a blank place, one of three special buttons with selectable values, or
 * a plain command button, and then stamps it with id, index and caption. The definition node is
 * looked up when needed and not stored, whereas parent, function id and child index are plain
 * state that has to be set before the button is created. Parent links also supply the ancestor
 * path and the image types of the root.
 */
#include "UTouchMeasItemBase.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasCmdButton.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasStudyDesc.h"
#include "UMeasTouchSupport.h"
#include "UMeasTouchWidgetInfo.h"
#include "UTouchEditNullMeasButton.h"
#include "UTouchMeasSpreadButton.h"
#include "UTouchMeasSubTitleButton.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchStudyItem.h"

#include <algorithm>
#include <string>

namespace
{
// Gives the position of the first match, or -1, which the callers pass on as "nothing selected".
int IndexIn(const std::vector<int>& values, int value)
{
    const auto it = std::find(values.begin(), values.end(), value);
    return it != values.end() ? static_cast<int>(it - values.begin()) : -1;
}

// Message arguments are integers, so a pointer travels as its numeric value; the object behind it
// must stay alive until the call returns.
long long BaseAddress(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
} // namespace

UTouchMeasItemBase::UTouchMeasItemBase(int32_t measId) : m_nMeasId(measId)
{
    SetId(std::to_string(measId).c_str());
}

UTouchMeasItemBase::~UTouchMeasItemBase() = default;

UWidgetInfo* UTouchMeasItemBase::Clone() const { return nullptr; }

std::string UTouchMeasItemBase::GetText() const { return GetItemFullName(); }

UWidget* UTouchMeasItemBase::Create(UGraphObject* parent) { return CreateButton(parent); }

UTouchPadButton* UTouchMeasItemBase::CreateCustomAddButton(UObject*, int, int, int, int, int) { return nullptr; }

bool UTouchMeasItemBase::isCustomBtnInfo() const { return false; }

// Follows the virtual IsStudy, so a kind that overrides IsStudy becomes a package without further
// change.
bool UTouchMeasItemBase::IsPackage() const { return IsStudy(); }

bool UTouchMeasItemBase::IsRoot() const { return false; }

bool UTouchMeasItemBase::IsStudy() const { return false; }

// The blank id -1 is answered without a lookup. Callers must also expect null for a real id.
UBaseMeasOpDef* UTouchMeasItemBase::Node() const { return m_nMeasId == -1 ? nullptr : meastouch::OpOf(m_nMeasId); }

const char* UTouchMeasItemBase::GetCaption() const
{
    UBaseMeasOpDef* p_op = Node();
    return p_op != nullptr ? p_op->GetCaption() : nullptr;
}

std::string UTouchMeasItemBase::GetItemFullName() const
{
    UBaseMeasOpDef* p_op = Node();
    return p_op != nullptr ? p_op->GetFullName() : std::string();
}

bool UTouchMeasItemBase::AcceptChildOp(UBaseMeasOpDef*, int32_t&) { return false; }

void UTouchMeasItemBase::EnsureChildren() {}

int32_t UTouchMeasItemBase::GetRootImageTypeMask() const
{
    // The walk starts at the item itself, so a root answers with its own image types.
    for (const UTouchMeasItemBase* p_spec = this; p_spec != nullptr; p_spec = p_spec->GetParent())
    {
        if (p_spec->IsRoot())
        {
            // A root of another class does not end the search; the walk goes on to its parent.
            const auto* p_root = dynamic_cast<const UTouchMeasItemPackageSpec*>(p_spec);
            if (p_root != nullptr)
                return p_root->GetImageTypes();
        }
    }
    ZUF_ASSERT(false);
    return 0xFFFF;
}

void UTouchMeasItemBase::GetAncestorPath(std::vector<int32_t>& path) const
{
    // Appends the nearest parent first and leaves out the item itself. The vector is not cleared,
    // so the caller should pass an empty one.
    for (const UTouchStudyItem* p_spec = GetParent(); p_spec != nullptr; p_spec = p_spec->GetParent())
        path.push_back(p_spec->GetMeasId());
}

int32_t UTouchMeasItemBase::ParentMeasId() const { return m_pParent != nullptr ? m_pParent->GetMeasId() : -1; }

bool UTouchMeasItemBase::InitButton(UTouchPadButton* button) const { return InitButtonWith(button, GetCaption()); }

// The caption is a parameter so that CreateButton can reuse the node it already holds instead of
// looking it up again. A null caption becomes an empty text.
bool UTouchMeasItemBase::InitButtonWith(UTouchPadButton* button, const char* sz_caption) const
{
    if (button == nullptr)
        return false;
    const std::string str_index = std::to_string(m_nChildIndex);
    // The index keeps buttons with equal measurement ids apart: two blanks at places 2 and 5
    // become "-1-2" and "-1-5".
    button->SetButtonId((std::to_string(m_nMeasId) + "-" + str_index).c_str());
    button->SetAddtionalPropertie(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX), UString(str_index.c_str()));
    button->SetCaption(sz_caption != nullptr ? sz_caption : "");
    return true;
}

UTouchPadButton* UTouchMeasItemBase::CreateButton(UGraphObject* parent)
{
    // The caption of the node looked up once here (a root has its own).
    const auto CaptionOf = [this](const UBaseMeasOpDef* p_node) {
        // A root overrides GetCaption, so its own text must win over the node's.
        return IsRoot() ? GetCaption() : (p_node != nullptr ? p_node->GetCaption() : nullptr);
    };
    // Blanks are settled first, because the code below relies on a real measurement id.
    if (m_nMeasId == -1)
    {
        auto* p_blank = new UTouchEditNullMeasButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        p_blank->Hide();
        // Hidden and barred from showing until OnEnterEditMode of the blank button lifts the bar.
        p_blank->SetCanBeVisible(false);
        InitButton(p_blank);
        return p_blank;
    }
    UBaseMeasOpDef* p_op = Node();
    // A missing node or an operation that is not a measurement falls through to the plain command
    // button below.
    if (p_op != nullptr && p_op->IsMeasOp())
    {
        UTouchPadButton* p_special = nullptr;
        const int n_position = p_op->getParameter(meastouch::kParamPosition);
        if (n_position > 0)
            p_special = CreatePositionButton(parent, p_op, n_position);
        // The three checks run in rising priority: an IMT operation replaces a position button,
        // and an FHR item replaces either of them.
        if (UMeasDefFacade::IsIMTOp(m_nMeasId))
        {
            // The superseded button must be deleted before its pointer is overwritten; deleting
            // null is harmless when there was none.
            delete p_special;
            p_special = CreateAngleButton(parent, p_op);
        }
        if (UMeasDefFacade::IsFHRItem(m_nMeasId))
        {
            delete p_special;
            p_special = CreateHeartCycleButton(parent, p_op);
        }
        // Null here means that no special rule applied, or that the position rule found too few
        // values to choose from.
        if (p_special != nullptr)
        {
            InitButtonWith(p_special, CaptionOf(p_op));
            return p_special;
        }
    }
    // The first flag is true for studies except the automatic bladder study; the item's function
    // id, not its measurement id, drives the command.
    auto* p_button = new UMeasCmdButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), m_nFuncId,
                                        IsStudy() && !UMeasDefFacade::IsAutoBladderStudy(m_nMeasId), false);
    InitButtonWith(p_button, CaptionOf(p_op));
    return p_button;
}

UTouchPadButton* UTouchMeasItemBase::CreatePositionButton(UGraphObject* parent, UBaseMeasOpDef*, int position)
{
    std::vector<int> vec_values;
    UMeasQualInfoWrapper::GetValiablePositionProperties(position, vec_values);
    // A choice needs at least two values; null sends CreateButton on to its other rules. The check
    // also makes reading the first value below valid.
    if (vec_values.size() < 2)
        return nullptr;
    int n_current = 0;
    // Without a stored position for this measurement the first available one counts as current.
    if (!UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(m_nMeasId, n_current))
        n_current = vec_values[0];
    std::vector<int32_t> vec_funcs;
    for (int n_value : vec_values)
    {
        // The function id depends on the measurement, its parent and the value together; values
        // without a positive id get no child button.
        const int32_t n_func = meastouch::FuncIdFor(m_nMeasId, ParentMeasId(), n_value);
        if (n_func > 0)
            vec_funcs.push_back(n_func);
    }
    UTouchMeasSubTitleButton* p_button =
        vec_funcs.empty()
            ? new UTouchMeasSubTitleButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), m_nFuncId)
            : new UTouchMeasSubTitleButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), vec_funcs, m_nFuncId);
    p_button->SetCurSel(IndexIn(vec_values, n_current));
    // The stored value is first mapped to the one whose caption is to be shown, so the sub-title
    // can differ from the raw value.
    p_button->SetSubTitleText(
        meastouch::QualCaption(meastouch::kQualPosition, meastouch::CaptionPositionValue(m_nMeasId, n_current)));
    return p_button;
}

UTouchPadButton* UTouchMeasItemBase::CreateAngleButton(UGraphObject* parent, UBaseMeasOpDef* op)
{
    std::vector<int32_t> vec_angles;
    meastouch::AnglesOf(op, vec_angles);
    int32_t n_current = -1;
    std::vector<int32_t> vec_path;
    GetAncestorPath(vec_path);
    // The study is identified by the ancestor path, whose address goes out as an integer; the
    // reply is an address too, so vec_path has to outlive the call.
    const auto* p_desc = reinterpret_cast<const UMeasStudyDesc*>(static_cast<intptr_t>(
        meastouch::AskObject(meastouch::kMeasManagerId, meastouch::kMsgStudyDesc, 0, BaseAddress(&vec_path))));
    // A missing description or a failed lookup resets the angle to -1, discarding anything the
    // lookup may have written.
    if (p_desc == nullptr || !p_desc->GetAngle(m_nMeasId, n_current))
        n_current = -1;
    std::vector<int32_t> vec_funcs;
    for (int32_t n_angle : vec_angles)
    {
        const int32_t n_func = meastouch::FuncIdFor(m_nMeasId, ParentMeasId(), n_angle);
        if (n_func > 0)
            vec_funcs.push_back(n_func);
    }
    // An operation without angles gets a sub-title button without children
    // and an empty sub-title, never a read of the empty list.
    UTouchMeasSubTitleButton* p_button =
        vec_funcs.empty()
            ? new UTouchMeasSubTitleButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), m_nFuncId)
            : new UTouchMeasSubTitleButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), vec_funcs, m_nFuncId);
    // The list is copied into a vector of int to match the parameter type of IndexIn.
    const int n_selected = IndexIn(std::vector<int>(vec_angles.begin(), vec_angles.end()), n_current);
    p_button->SetCurSel(n_selected);
    // The index is tested before it is used, so an unknown angle leaves the sub-title empty.
    p_button->SetSubTitleText(n_selected >= 0 ? meastouch::QualCaption(meastouch::kQualAngle,
                                                                       vec_angles[static_cast<size_t>(n_selected)])
                                              : std::string());
    return p_button;
}

UTouchPadButton* UTouchMeasItemBase::CreateHeartCycleButton(UGraphObject* parent, UBaseMeasOpDef* op)
{
    int32_t n_current = -1;
    // Other operations keep -1, which matches no value from 1 to 8, so no child is selected.
    if (op->IsMeasOp() && op->IsPseudoOp())
    {
        n_current = UMeasParamMng::GetInstance()->GetHRCycle(op->GetContextId());
        // Zero means that no cycle count is set for this context, so the preset's count is used.
        // Without a preset accessor it stays 0 and again selects nothing.
        if (n_current == 0)
        {
            UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
            n_current = p_preset != nullptr ? p_preset->GetHRCycle() : 0;
        }
    }
    std::vector<int32_t> vec_funcs;
    int n_selected = -1;
    for (int32_t n_value = 1; n_value <= 8; ++n_value)
    {
        const int32_t n_func = meastouch::FuncIdFor(m_nMeasId, ParentMeasId(), n_value);
        if (n_func <= 0)
            continue;
        // The selection is a position among the accepted values, not the value itself: if 1 has no
        // function id and 2 and 3 have one, a current value of 3 selects index 1. It must be taken
        // before the push below.
        if (n_value == n_current)
            n_selected = static_cast<int>(vec_funcs.size());
        vec_funcs.push_back(n_func);
    }
    UTouchMeasSpreadButton* p_button = nullptr;
    if (!vec_funcs.empty())
    {
        p_button = new UTouchMeasSpreadButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), vec_funcs, m_nFuncId);
    }
    else
    {
        // With no function ids at all the button offers the plain texts 1 to 8.
        const std::vector<std::string> vec_texts = {"1", "2", "3", "4", "5", "6", "7", "8"};
        p_button = new UTouchMeasSpreadButton(parent, GetX(), GetY(), GetWidth(), GetHeight(), vec_texts, m_nFuncId);
        // Here all eight texts are present, so the index is the value less one: 3 selects index 2,
        // while 0 or 9 selects nothing.
        n_selected = n_current >= 1 && n_current <= 8 ? n_current - 1 : -1;
    }
    p_button->SetChildSelected(n_selected);
    return p_button;
}
