/*
 * Manages the current custom package of an exam mode for the preset page: it finds or creates the
 * package, checks its name, lists the packages, saves their assignment and frees leftovers. The
 * current package is kept as an id and looked up in the definition manager at each use, so the
 * methods test the result for null. InitDefaultPackage stores the exam mode that creation, listing
 * and saving then rely on. The listing methods are more than queries, since they also remove
 * packages with a blank caption from the manager. ProcessRequest gives child pages access to the
 * values kept per view and to the current package.
 */
#include "UMeasAppPresetPageController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UMeasDAG.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetDialogController.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetPanelCotrollerBase.h"
#include "UPresetModelUtil.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cstring>

namespace
{
// Custom packages whose region is not 1.
constexpr int32_t kAppCustomPacks = UMeasPackIterator::FILTER_NOT_GENERAL | UMeasPackIterator::FILTER_CUSTOM;
// The region of the studies of a new application package.
constexpr int32_t kNewStudyRegion = 18;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// The flags in p_defaults run parallel to the returned list: entry i tells whether package i is a
// default. They are appended, so the caller passes an empty vector. Without an exam mode the walk
// is not tied to one exam.
std::vector<UMeasPackDefEx*> AppCustomPacks(const UGUID* p_exam_mode, std::vector<bool>* p_defaults = nullptr)
{
    std::vector<UMeasPackDefEx*> vec_packs;
    auto walk = [&](UMeasPackIterator& it) {
        while (it.Next())
        {
            vec_packs.push_back(it.Current());
            if (p_defaults != nullptr)
                p_defaults->push_back(it.IsDefault());
        }
    };
    if (p_exam_mode != nullptr)
    {
        UMeasPackIterator it(*p_exam_mode, kAppCustomPacks, false);
        walk(it);
    }
    else
    {
        UMeasPackIterator it(kAppCustomPacks, false);
        walk(it);
    }
    return vec_packs;
}
} // namespace

// Gives the slot of a view in the per-view arrays. C has slot 1 and M has slot 2, so the slots do
// not follow the table's order. An undefined view counts as B and gives 0; a view outside the
// table gives -1, which must be tested before indexing.
int32_t UMeasAppPresetPageController::ViewType2Index(int32_t n_view)
{
    static const int32_t kSlots[][2] = {{MEAS_VIEW_B, 0}, {MEAS_VIEW_M, 2}, {MEAS_VIEW_C, 1}, {MEAS_VIEW_D, 3}};
    if (n_view == UNDEF_MEAS_VIEW)
        n_view = MEAS_VIEW_B;
    for (const auto& pair : kSlots)
        if (pair[0] == n_view)
            return pair[1];
    return -1;
}

bool UMeasAppPresetPageController::IsBlank(const char* sz_text) { return UStrConvertor::IsBlankString(sz_text); }

UMeasPackDefEx* UMeasAppPresetPageController::CurrentPack() { return Defs()->GetPackDef(m_nCurPack); }

// Views without a study are left out, so a position in the result does not tell the view. A study
// that serves two views, as B and C may share one, appears twice.
std::vector<UMeasStudyDefEx*> UMeasAppPresetPageController::ViewStudies(UMeasPackDefEx* p_pack)
{
    std::vector<UMeasStudyDefEx*> vec_studies;
    if (p_pack == nullptr)
        return vec_studies;
    for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(e_view))
            vec_studies.push_back(p_study);
    return vec_studies;
}

// A null package gives an empty study list and therefore false.
bool UMeasAppPresetPageController::HasMeasurements(UMeasPackDefEx* p_pack)
{
    const std::vector<UMeasStudyDefEx*> vec_studies = ViewStudies(p_pack);
    return std::any_of(vec_studies.begin(), vec_studies.end(),
                       [](UMeasStudyDefEx* p_study) { return p_study->GetSubOpCount(true) > 0; });
}

// True means that the current package has changed, not that one exists: if neither lookup nor
// creation gives a package, the current id becomes -1.
bool UMeasAppPresetPageController::InitDefaultPackage(const UGUID& exam_mode)
{
    m_ExamMode = exam_mode;
    int32_t n_pack = Defs()->GetDefaultPackOfExam(exam_mode, true);
    if (n_pack == -1)
        n_pack = CreateEmptyPackage();
    if (n_pack == m_nCurPack)
        return false;
    m_nCurPack = n_pack;
    return true;
}

int32_t UMeasAppPresetPageController::CreateEmptyPackage()
{
    UMeasPackDefExCustom* p_pack = CreateCustomPack("");
    if (p_pack == nullptr)
        return -1;
    p_pack->SetChanged(true);
    // This flag lets CheckPackageName accept the package while it has neither a name nor
    // measurements.
    m_bNewPackage = true;
    Defs()->GetDAG()->AttachNode(p_pack);
    Defs()->ApplyPackToExam(m_ExamMode, p_pack, true, true);
    return p_pack->GetNodeId();
}

// The returned package is in no graph yet. The caller either attaches it, as CreateEmptyPackage
// does, or has to free it, as ReleasePackages does for packages outside the graph.
UMeasPackDefExCustom* UMeasAppPresetPageController::CreateCustomPack(const char* sz_name)
{
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_PACK) : -1;
    if (n_id < 0)
        return nullptr;
    const char* sz_caption = sz_name != nullptr ? sz_name : "";
    auto* p_pack = new UMeasPackDefExCustom(n_id, sz_caption);
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    p_pack->SetAppRegion(p_accessor != nullptr ? p_accessor->GetAppRegion(m_ExamMode) : 0);
    for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
    {
        if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(e_view))
        {
            // Both views then work on one study; if C comes after B in the view order, its turn
            // finds this study and makes no second one.
            if (e_view == MEAS_VIEW_B)
                p_pack->SetStudy4Image(MEAS_VIEW_C, p_study);
            continue;
        }
        const int32_t n_study = p_ids->Generate(UMeasIdGenerator::ID_NS_STUDY);
        // A failed id costs only this view its study; the package is still returned, so a view may
        // have none.
        if (n_study < 0)
            continue;
        p_pack->SetStudy4Image(e_view, new UMeasStudyDefExCustom(n_study, kNewStudyRegion, sz_caption, -1));
    }
    return p_pack;
}

// True means that no other custom package has exactly this caption; the first match gives false.
// All custom packages of the walk count, not just those of the current exam mode.
bool UMeasAppPresetPageController::HasRepeatName()
{
    UMeasPackDefEx* p_current = CurrentPack();
    const char* sz_caption = p_current != nullptr ? p_current->GetCaption() : "";
    for (UMeasPackDefEx* p_pack : AppCustomPacks(nullptr))
        if (p_pack != p_current && std::strcmp(p_pack->GetCaption(), sz_caption) == 0)
            return false;
    return true;
}

// True means that the page may go on. The two flags are only ever set to true here, so the caller
// clears them first. False with neither flag set means that there is no current package.
bool UMeasAppPresetPageController::CheckPackageName(bool& b_blank, bool& b_repeated)
{
    UMeasPackDefEx* p_pack = CurrentPack();
    if (p_pack == nullptr)
        return false;
    const bool b_measurements = HasMeasurements(p_pack);
    const bool b_blank_caption = IsBlank(p_pack->GetCaption());
    if (m_bNewPackage)
    {
        if (!b_blank_caption)
            m_bDataChanged = true;
        // An untouched new package is no error; ClearInvalidPackage removes such a package.
        if (!b_measurements && b_blank_caption)
            return true;
        if (b_blank_caption)
        {
            b_blank = true;
            return false;
        }
    }
    else if (b_blank_caption && b_measurements)
    {
        b_blank = true;
        return false;
    }
    // An older package with a blank caption and no measurements also gets here, so its caption is
    // compared like any other.
    if (!HasRepeatName())
    {
        b_repeated = true;
        return false;
    }
    // The studies carry the package's caption, so an accepted name is passed on to them from a
    // copy.
    const std::string str_caption = p_pack->GetCaption();
    for (UMeasStudyDefEx* p_study : ViewStudies(p_pack))
        p_study->SetCaption(str_caption.c_str());
    return true;
}

// Drops the current package only if it has neither measurements nor a caption; either one is
// enough to keep it.
void UMeasAppPresetPageController::ClearInvalidPackage()
{
    UMeasPackDefEx* p_pack = CurrentPack();
    if (p_pack == nullptr || HasMeasurements(p_pack) || !IsBlank(p_pack->GetCaption()))
        return;
    Defs()->RemovePackDef(m_nCurPack);
    m_nCurPack = -1;
}

// Without a current package both outputs stay untouched. Blank packages assigned to the exam are
// removed on the way, and if the current one is among them the current id becomes -1.
void UMeasAppPresetPageController::GetSelectedCustomPackList(PackList& vec_packs, int32_t& n_selected)
{
    if (CurrentPack() == nullptr)
        return;
    std::vector<bool> vec_defaults;
    const std::vector<UMeasPackDefEx*> vec_assigned = AppCustomPacks(&m_ExamMode, &vec_defaults);
    std::vector<int32_t> vec_blank;
    bool b_selected = false;
    for (size_t i = 0; i < vec_assigned.size(); ++i)
    {
        UMeasPackDefEx* p_pack = vec_assigned[i];
        const int32_t n_id = p_pack->GetNodeId();
        if (IsBlank(p_pack->GetCaption()))
        {
            vec_blank.push_back(n_id);
            m_bNewPackage = false;
            if (n_id == m_nCurPack)
                m_nCurPack = -1;
            continue;
        }
        vec_packs.push_back(p_pack);
        if (!b_selected && n_id == m_nCurPack && vec_defaults[i])
        {
            // The index counts listed packages only: with A, a blank one and then B assigned, B
            // gets index 1, not 2. It is set only if the current package is also flagged as a
            // default.
            n_selected = static_cast<int32_t>(vec_packs.size()) - 1;
            b_selected = true;
        }
    }
    // Removal waits until the loop is done, because the loop still reads the packages through
    // their pointers.
    for (int32_t n_id : vec_blank)
        Defs()->RemovePackDef(n_id);
}

void UMeasAppPresetPageController::GetUnSelectedCustomPackList(PackList& vec_packs)
{
    PackList vec_selected;
    int32_t n_unused = -1;
    // This call also removes blank packages of the exam, so the walk over all packages has to come
    // after it.
    GetSelectedCustomPackList(vec_selected, n_unused);
    for (UMeasPackDefEx* p_pack : AppCustomPacks(nullptr))
        if (std::find(vec_selected.begin(), vec_selected.end(), p_pack) == vec_selected.end())
            vec_packs.push_back(p_pack);
    CheckInValidPackage(vec_packs);
}

void UMeasAppPresetPageController::GetAllCustomPackList(PackList& vec_packs)
{
    for (UMeasPackDefEx* p_pack : AppCustomPacks(nullptr))
        vec_packs.push_back(p_pack);
    CheckInValidPackage(vec_packs);
}

// Takes blank packages out of the list first and then removes them from the manager by id, so the
// list keeps no pointer to a removed package. Null entries stay in the list.
void UMeasAppPresetPageController::CheckInValidPackage(PackList& vec_packs)
{
    std::vector<int32_t> vec_blank;
    std::erase_if(vec_packs, [&](UMeasPackDefEx* p_pack) {
        if (p_pack == nullptr || !IsBlank(p_pack->GetCaption()))
            return false;
        vec_blank.push_back(p_pack->GetNodeId());
        return true;
    });
    for (int32_t n_id : vec_blank)
        Defs()->RemovePackDef(n_id);
}

// The order matters: new packages enter the graph before they are applied by id, and the exam's
// old assignment is cleared before the new one is built.
void UMeasAppPresetPageController::SavePackageChanges(const PackList& vec_attach, const std::vector<int32_t>& vec_remove,
                                                      const std::vector<int32_t>& vec_apply, int32_t n_default)
{
    for (UMeasPackDefEx* p_pack : vec_attach)
        if (p_pack != nullptr)
            Defs()->GetDAG()->AttachNode(p_pack);
    for (int32_t n_id : vec_remove)
        Defs()->RemovePackDef(n_id);
    Defs()->RemoveAppPackFromExam(m_ExamMode);
    // If n_default is not in vec_apply, no package is applied as the default, yet it still becomes
    // the current id below.
    for (int32_t n_id : vec_apply)
        Defs()->ApplyPackToExam(m_ExamMode, n_id, true, n_id == n_default);
    m_nCurPack = n_default;
}

// Empties the studies of a custom package but leaves the package itself in place; other packages
// are not touched.
void UMeasAppPresetPageController::ClearMeasPack(UMeasPackDefEx* p_pack)
{
    if (p_pack == nullptr || !p_pack->IsCustom())
        return;
    UMeasDAG* p_dag = Defs()->GetDAG();
    for (UMeasStudyDefEx* p_study : ViewStudies(p_pack))
    {
        // The children are noted before RemoveAll, since afterwards the study can no longer name
        // them.
        std::vector<UPersistDAGData*> vec_children;
        for (int32_t i = 0; i < p_study->GetChildsNum(); ++i)
            vec_children.push_back(p_study->GetChildData(i));
        p_study->RemoveAll(false);
        // The children live in the graph: the ones made for this package
        // (roots nothing else holds) leave it through the graph, which would
        // otherwise keep pointing at them; the others stay.
        for (UPersistDAGData* p_child : vec_children)
            if (p_dag != nullptr && p_child->GetDAG() == p_dag && !p_child->HasParent() && p_dag->IsRootNode(p_child))
                p_dag->DetachNode(p_child, nullptr, true);
    }
}

void UMeasAppPresetPageController::ReleasePackages(PackList& vec_packs)
{
    for (UMeasPackDefEx*& p_pack : vec_packs)
    {
        if (p_pack == nullptr)
            continue;
        // Only packages outside the graph are this page's to free.
        if (p_pack->GetDAG() == nullptr)
        {
            ClearMeasPack(p_pack);
            delete p_pack;
        }
        // Entries in the graph are only forgotten, not freed. The vector keeps its size and holds
        // nothing but nulls afterwards.
        p_pack = nullptr;
    }
}

std::string UMeasAppPresetPageController::GetExamModeName() const
{
    return UMeasPresetDialogController::ExamModeCaption(m_ExamMode);
}

// Sets the text without testing for blank or repeated names, which is left to CheckPackageName. A
// null caption is stored as empty text.
bool UMeasAppPresetPageController::SetPackCaption(const char* sz_caption)
{
    UMeasPackDefEx* p_pack = CurrentPack();
    if (p_pack == nullptr)
        return false;
    const char* sz_text = sz_caption != nullptr ? sz_caption : "";
    p_pack->SetCaption(sz_text);
    for (UMeasStudyDefEx* p_study : ViewStudies(p_pack))
        p_study->SetCaption(sz_text);
    m_bDataChanged = true;
    return true;
}

const char* UMeasAppPresetPageController::GetPackCaption()
{
    const UMeasPackDefEx* p_pack = CurrentPack();
    // Null means that there is no current package, which differs from a package with an empty
    // caption.
    return p_pack != nullptr ? p_pack->GetCaption() : nullptr;
}

bool UMeasAppPresetPageController::IsCurAppRegionUsable() const
{
    return UMeasPresetDialogController::IsAppRegionUsable(m_ExamMode);
}

// True means that the request was handled. Slot requests carry the view in WParam and a new value
// in LParam.
bool UMeasAppPresetPageController::ProcessRequest(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    const int32_t n_slot = ViewType2Index(p_msg->WParam);
    const int32_t n_value = static_cast<int32_t>(p_msg->LParam);
    auto slot_value = [&](int32_t(&values)[s_nSlotCount], bool b_set) {
        // An unknown view leaves both the arrays and the result alone; the requests without a slot
        // never reach this test.
        if (n_slot < 0)
            return false;
        if (b_set)
            values[n_slot] = n_value;
        else
            p_msg->Result = values[n_slot];
        return true;
    };
    switch (p_msg->Message)
    {
    case REQ_GET_STUDY_VALUE: return slot_value(m_arrStudyValue, false);
    case REQ_SET_STUDY_VALUE: return slot_value(m_arrStudyValue, true);
    case REQ_GET_REGION_INDEX: return slot_value(m_arrRegionIndex, false);
    case REQ_SET_REGION_INDEX: return slot_value(m_arrRegionIndex, true);
    case REQ_GET_OP_TYPE_INDEX: return slot_value(m_arrOpTypeIndex, false);
    case REQ_SET_OP_TYPE_INDEX: return slot_value(m_arrOpTypeIndex, true);
    case REQ_GET_CONTROLLER: p_msg->Result = UPresetModelUtil::Address(this); return true;
    case REQ_GET_PACKAGE: p_msg->Result = m_nCurPack; return true;
    case REQ_SET_DATA_CHANGED: m_bDataChanged = true; return true;
    default: return false;
    }
}
