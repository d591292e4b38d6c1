/*
 * Builds and keeps the children of one study. The calls that read children by place, search below
 * the study or deal with the current child first go through EnsureChildren, which walks the
 * definition once and adds what the image test and AcceptChildOp let through. ChildOf and the
 * editing calls work on the list as it stands. A set of the real ids mirrors the list, so a real
 * id occurs once among the children, while -1 may repeat. The current child is held as an id and
 * looked up on use, and Navigate carries a selection down through nested studies.
 */
#include "UTouchStudyItem.h"

#include "MenuCtrlGlyphs.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasTouchSupport.h"
#include "UTouchMeasExpandGroupButton.h"
#include "UTouchMeasItem.h"
#include "UTouchPadLayout.h"
#include "UTouchPadMeasAddPanelStudyButton.h"
#include "USinglePtn.h"

#include <algorithm>

namespace
{
// The callers below pass the lengths of these tables as plain numbers (2 or 3), so a name added
// here is only compared once the count at the call is raised too.
const char* const kStudyStrainNames[] = {"SOPID.GEN.StrainRatio", "SOPID.GEN.Strain.Rt"};
const char* const kStudyElasNames[] = {"SOPID.GEN.ElasRatio", "SOPID.GEN.Elas.Rt"};
const char* const kStudyShearWaveOps[] = {"B.MOPID.GEN.Elas.Sagittal.VMean", "B.MOPID.GEN.Elas.Axial.VMean",
                                          "SOPID.GEN.ElasRatio.RAC"};
const char* const kStudyStrainRatioOps[] = {"B.COPID.GEN.StrainRatioEllipse", "B.COPID.GEN.StrainRatioTrace"};

bool StudyShearWaveOn()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr && p_img->IsElastoOn() && p_img->GetElastoType() == 1;
}
} // namespace

UTouchStudyItem::UTouchStudyItem(int32_t measId, bool expandGroup) : UTouchMeasItemBase(measId), m_bExpandGroup(expandGroup)
{
    SetPosition(0, 0, kWidth, expandGroup ? kExpandHeight : kHeight);
}

UTouchStudyItem::~UTouchStudyItem()
{
    // Deleting a child study deletes its own children in turn. A child handed out by RemoveChild
    // is no longer in the list and belongs to the caller.
    for (UTouchMeasItemBase* p_child : m_vChildren)
        delete p_child;
    m_vChildren.clear();
}

bool UTouchStudyItem::isCustomBtnInfo() const { return true; }

// Code in this class casts a child to UTouchStudyItem with static_cast when this returns true, so
// an item type that answers true has to derive from UTouchStudyItem.
bool UTouchStudyItem::IsStudy() const { return true; }

UTouchPadButton* UTouchStudyItem::CreateCustomAddButton(UObject* parent, int id, int x, int y, int width, int height)
{
    if (!IsStudy())
        return nullptr;
    auto* p_button = new UTouchPadMeasAddPanelStudyButton(parent, id, x, y, width, height, GetMeasId());
    const int n_w = dTriSymbol[MenuCtrlGlyph::WidthIndex];
    const int n_h = dTriSymbol[MenuCtrlGlyph::HeightIndex];
    // The glyph's size is subtracted from the position, so its right and bottom edges stay in
    // place when a glyph of another size is used; a wider one grows to the left, a taller one
    // upwards.
    auto* p_arrow = new USinglePtn(p_button, 0,
                                   UTouchPadLayout::MEAS_BUTTON_WIDTH - UTouchPadLayout::MEAS_ARROW_X - n_w + 20,
                                   UTouchPadLayout::MEAS_BUTTON_HEIGHT - UTouchPadLayout::MEAS_ARROW_Y - n_h + 5, n_w, n_h);
    p_arrow->LoadBitmap(dTriSymbol);
    p_arrow->Show();
    p_button->SetArrowPattern(p_arrow);
    p_button->SetCaption(GetText().c_str());
    return p_button;
}

UTouchPadButton* UTouchStudyItem::CreateButton(UGraphObject* parent)
{
    if (!m_bExpandGroup)
        return UTouchMeasItemBase::CreateButton(parent);
    EnsureChildren();
    // The two lists are filled in step: entry i of both describes the same child, so a skipped
    // child must be left out of both.
    std::vector<int32_t> vec_funcs;
    std::vector<std::string> vec_captions;
    for (UTouchMeasItemBase* p_child : m_vChildren)
    {
        if (p_child == nullptr)
            continue;
        vec_funcs.push_back(p_child->GetFuncId());
        const char* sz_caption = p_child->GetCaption();
        // A std::string must not be built from a null pointer, so a missing caption becomes an
        // empty one and the lists keep equal length.
        vec_captions.emplace_back(sz_caption != nullptr ? sz_caption : "");
    }
    const char* sz_name = GetCaption();
    auto* p_button = new UTouchMeasExpandGroupButton(parent, GetX(), GetY(), GetWidth(), GetHeight(),
                                                     sz_name != nullptr ? sz_name : "", vec_captions, vec_funcs,
                                                     GetMeasId());
    p_button->SetExpandGroupFuncId(GetFuncId());
    InitButton(p_button);
    return p_button;
}

// In a nonzero edit state every operation is accepted and funcId is left untouched, so the caller
// has to initialise it. Otherwise the operation is accepted only if a function id exists for its
// node under this study; a null operation is refused.
bool UTouchStudyItem::AcceptChildOp(UBaseMeasOpDef* op, int32_t& funcId)
{
    if (GetEditState() != 0)
        return true;
    funcId = op != nullptr ? meastouch::FuncIdFor(op->GetNodeId(), GetMeasId(), -1) : -1;
    return funcId != -1;
}

void UTouchStudyItem::EnsureChildren()
{
    if (m_bChildrenBuilt)
        return;
    // Set before the walk, so a call that comes back here during the build returns at once. A
    // study without a definition node also counts as built and is not tried again.
    m_bChildrenBuilt = true;
    BuildFromDefinition();
}

void UTouchStudyItem::BuildFromDefinition()
{
    UBaseMeasOpDef* p_node = Node();
    if (p_node == nullptr)
        return;
    if (!p_node->IsStudyOp())
        ZUF_ASSERT_MSG(false, "p_meas_op && p_meas_op->IsStudyOp()");
    auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_node);
    if (p_composite == nullptr)
        return;
    UMeasCompositeOpDef::SubOpIterator it(p_composite);
    while (it.Next())
    {
        UBaseMeasOpDef* p_op = it.Current();
        if (p_op == nullptr)
            continue;
        const int32_t n_mask = GetRootImageTypeMask();
        const int32_t n_id = p_op->GetNodeId();
        // Failing the image test does not by itself drop an operation. The shear wave names stay
        // if StudyShearWaveOn() agrees, strain operations and the strain ratio names are dropped,
        // and any other operation goes on to AcceptChildOp.
        if (!UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, n_mask, false))
        {
            if (UMeasDefFacade::IsUniqueNameMatched(n_id, kStudyShearWaveOps, 3))
            {
                if (!StudyShearWaveOn())
                    continue;
            }
            else if (UMeasDefFacade::IsStrainOp(n_id) || UMeasDefFacade::IsUniqueNameMatched(n_id, kStudyStrainRatioOps, 2))
            {
                continue;
            }
        }
        // Stays -1 when AcceptChildOp accepts without choosing a function id, and the child is
        // then given -1.
        int32_t n_func = -1;
        if (!AcceptChildOp(p_op, n_func))
            continue;
        UTouchMeasItemBase* p_child = AddChildForNode(n_id, p_op);
        if (p_child != nullptr)
            p_child->SetFuncId(n_func);
    }
}

UTouchMeasItemBase* UTouchStudyItem::AddChildForOp(int32_t measId)
{
    return AddChildForNode(measId, meastouch::OpOf(measId));
}

UTouchMeasItemBase* UTouchStudyItem::AddChildForNode(int32_t measId, UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return nullptr;
    // A study operation becomes a nested study only with a positive expand parameter or one of the
    // listed names; otherwise it gets a plain item, like a measurement.
    const bool b_study = p_op->IsStudyOp() &&
                         (p_op->getParameter(meastouch::kParamExpand) > 0 ||
                          UMeasDefFacade::IsUniqueNameMatched(measId, kStudyStrainNames, 2) ||
                          UMeasDefFacade::IsUniqueNameMatched(measId, kStudyElasNames, 2));
    UTouchMeasItemBase* p_child = nullptr;
    if (b_study)
    {
        // Whether the nested study is an expand group is fixed here from the manager's state at
        // build time; a later change of state does not alter the existing child.
        const bool b_caliper =
            meastouch::AskObject(meastouch::kMeasManagerId, meastouch::kMsgManagerState, 0, 0) == meastouch::kCaliperState;
        p_child = new UTouchStudyItem(measId, b_caliper);
    }
    else
    {
        p_child = new UTouchMeasItem(measId);
    }
    // A refused child was not taken over by the list, so it is still owned here and must be
    // deleted.
    if (!AppendChild(p_child))
    {
        delete p_child;
        return nullptr;
    }
    return p_child;
}

bool UTouchStudyItem::AppendChild(UTouchMeasItemBase* spec)
{
    if (spec == nullptr)
        return false;
    // The insert both tests for and records the id. Blank places (-1) bypass the set, so several
    // can stand side by side. On false the caller keeps ownership.
    if (spec->GetMeasId() != -1 && !m_setChildIds.insert(spec->GetMeasId()).second)
        return false;
    spec->SetParent(this);
    m_vChildren.push_back(spec);
    spec->SetChildIndex(static_cast<int32_t>(m_vChildren.size()) - 1);
    return true;
}

// The id leaves the set too, so that it can be added again. The other children keep their indexes
// until RenumberChildren() runs: after removing 4 from 4, 7, 9, child 7 still has index 1.
UTouchMeasItemBase* UTouchStudyItem::RemoveChild(int32_t measId)
{
    for (auto it = m_vChildren.begin(); it != m_vChildren.end(); ++it)
    {
        UTouchMeasItemBase* p_child = *it;
        if ((measId == -1 && p_child == nullptr) || (p_child != nullptr && p_child->GetMeasId() == measId))
        {
            m_vChildren.erase(it);
            if (measId != -1)
                m_setChildIds.erase(measId);
            return p_child;
        }
    }
    return nullptr;
}

UTouchMeasItemBase* UTouchStudyItem::ChildOf(int32_t measId)
{
    for (UTouchMeasItemBase* p_child : m_vChildren)
        if (p_child != nullptr && p_child->GetMeasId() == measId)
            return p_child;
    return nullptr;
}

bool UTouchStudyItem::ReplaceChildId(int32_t oldId, int32_t newId)
{
    // Has to come before the duplicate test, which would otherwise find the child's own id in the
    // set and refuse.
    if (oldId == newId)
        return ChildOf(oldId) != nullptr;
    if (newId != -1 && m_setChildIds.count(newId) != 0)
        return false;
    for (UTouchMeasItemBase* p_child : m_vChildren)
    {
        if (p_child == nullptr || p_child->GetMeasId() != oldId)
            continue;
        if (oldId != -1)
            m_setChildIds.erase(oldId);
        if (newId != -1)
            m_setChildIds.insert(newId);
        p_child->SetMeasId(newId);
        return true;
    }
    return false;
}

bool UTouchStudyItem::InsertChildBefore(UTouchMeasItemBase* spec, int32_t beforeId)
{
    if (spec == nullptr)
        return false;
    if (spec->GetMeasId() != -1 && !m_setChildIds.insert(spec->GetMeasId()).second)
        return false;
    spec->SetParent(this);
    auto it = m_vChildren.begin();
    // With beforeId -1 the loop runs to the end, so blank places never serve as an insertion
    // point. With children 4 and 9, inserting 6 before 9 gives 4, 6, 9 and the indexes 0, 1, 2.
    while (it != m_vChildren.end() && (*it == nullptr || (*it)->GetMeasId() != beforeId || beforeId == -1))
        ++it;
    m_vChildren.insert(it, spec);
    RenumberChildren();
    return true;
}

void UTouchStudyItem::RenumberChildren()
{
    int32_t n_index = 0;
    for (UTouchMeasItemBase* p_child : m_vChildren)
    {
        if (p_child != nullptr)
            p_child->SetChildIndex(n_index);
        ++n_index;
    }
}

// Searches depth first and builds the children of each study it enters, so a search for an absent
// id builds the whole tree below this study.
UTouchMeasItemBase* UTouchStudyItem::FindItem(int32_t measId)
{
    if (GetMeasId() == measId)
        return this;
    EnsureChildren();
    for (UTouchMeasItemBase* p_child : m_vChildren)
    {
        if (p_child == nullptr)
            continue;
        if (p_child->IsStudy())
        {
            UTouchMeasItemBase* p_found = static_cast<UTouchStudyItem*>(p_child)->FindItem(measId);
            if (p_found != nullptr)
                return p_found;
        }
        else if (p_child->GetMeasId() == measId)
        {
            return p_child;
        }
    }
    return nullptr;
}

int UTouchStudyItem::GetChildCount()
{
    EnsureChildren();
    return static_cast<int>(m_vChildren.size());
}

UTouchMeasItemBase* UTouchStudyItem::GetChild(int index)
{
    EnsureChildren();
    // An index outside the list gives no child; callers take null as "none".
    if (index < 0 || index >= static_cast<int>(m_vChildren.size()))
    {
        ZUF_ASSERT_MSG(false, "0 <= index && index < GetChildCount()");
        return nullptr;
    }
    return m_vChildren[static_cast<size_t>(index)];
}

// True only when the current child really changes; an unknown id and the id already current both
// give false. -1 clears the selection.
bool UTouchStudyItem::SetCurrentChild(int32_t measId)
{
    EnsureChildren();
    if (measId != -1 && ChildOf(measId) == nullptr)
        return false;
    if (measId == m_nCurrentChild)
        return false;
    // Fetched before the id is overwritten, since GetCurrentChild() looks it up by that id.
    // Clearing the previous study's own current child repeats this at each level below, until a
    // level has none or its current child is not a study.
    UTouchMeasItemBase* p_previous = GetCurrentChild();
    m_bSelectionConfirmed = false;
    m_nCurrentChild = measId;
    if (p_previous != nullptr && p_previous->IsStudy())
        static_cast<UTouchStudyItem*>(p_previous)->SetCurrentChild(-1);
    return true;
}

UTouchMeasItemBase* UTouchStudyItem::GetCurrentChild()
{
    EnsureChildren();
    // No current child is no child, never a blank place (whose id is -1 too).
    return m_nCurrentChild != -1 ? ChildOf(m_nCurrentChild) : nullptr;
}

int32_t UTouchStudyItem::GetCurrentChildId()
{
    EnsureChildren();
    return m_nCurrentChild;
}

// The path is innermost first and its last entry must be this study. For {7, 5, 3}, study 3 takes
// off 3, finds child 5 and passes {7, 5} on; study 5 then finds 7. Selections made on the way down
// remain even if a deeper step fails.
bool UTouchStudyItem::Navigate(const std::vector<int32_t>& path, bool select, bool onlyStudies)
{
    if (path.empty())
        return false;
    std::vector<int32_t> vec_rest(path);
    const int32_t n_outer = vec_rest.back();
    vec_rest.pop_back();
    if (n_outer != GetMeasId())
        return false;
    if (vec_rest.empty())
        return true;
    EnsureChildren();
    const int32_t n_next = vec_rest.back();
    UTouchMeasItemBase* p_child = n_next != -1 ? ChildOf(n_next) : nullptr;
    if (p_child == nullptr)
        return false;
    if (select && (!onlyStudies || p_child->IsStudy()))
        SetCurrentChild(n_next);
    if (p_child->IsStudy())
        return static_cast<UTouchStudyItem*>(p_child)->Navigate(vec_rest, select, onlyStudies);
    // A plain item has nothing below it, so the path is valid only if this item is its last step.
    return vec_rest.size() == 1;
}

bool UTouchStudyItem::ContainsSubOp(int32_t measId)
{
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(Node());
    if (p_study == nullptr || !p_study->IsStudyOp())
    {
        ZUF_ASSERT_MSG(false, "pStudy");
        return false;
    }
    UBaseMeasOpDef* p_target = meastouch::OpOf(measId);
    const std::string str_target = p_target != nullptr ? p_target->GetFullName() : std::string();
    // Walks the definition rather than the children, so operations filtered out of the page are
    // found as well.
    UMeasCompositeOpDef::SubOpIterator it(p_study);
    while (it.Next())
    {
        UBaseMeasOpDef* p_op = it.Current();
        if (p_op == nullptr)
            continue;
        // Pseudo measurements and custom studies are compared by context id, the others by node
        // id. The full name serves as a second way to match, but only when the target was found;
        // otherwise its empty string could match an operation without a name.
        const bool b_by_context = (p_op->IsMeasOp() && p_op->IsPseudoOp()) || (p_op->IsStudyOp() && p_op->IsCustomOp());
        const int32_t n_id = b_by_context ? p_op->GetContextId() : p_op->GetNodeId();
        if (n_id == measId || (p_target != nullptr && p_op->GetFullName() == str_target))
            return true;
    }
    return false;
}

bool UTouchStudyItem::IsStandardLVStudy() const
{
    UBaseMeasOpDef* p_op = Node();
    int32_t n_id = GetMeasId();
    // A custom study is judged by the name behind its context id, so one whose context is a listed
    // study counts as standard too.
    if (p_op != nullptr && p_op->IsStudyOp() && p_op->IsCustomOp())
        n_id = p_op->GetContextId();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasDAG* p_dag = p_manager != nullptr ? p_manager->GetDAG() : nullptr;
    const char* sz_name = p_dag != nullptr ? p_dag->GetUniqueNameById(n_id) : nullptr;
    if (sz_name == nullptr)
        return false;
    const std::string str_name(sz_name);
    return str_name == "SOPID.CAR.LV2D" || str_name == "SOPID.CAR.LVM";
}
