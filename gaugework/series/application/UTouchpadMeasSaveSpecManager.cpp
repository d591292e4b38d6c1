/*
 * Edits one measurement page of the touch panel and supplies the list of operations that can be
 * added to it. While editing, the object takes a fixed id under which the edit commands find it;
 * each add, move or delete goes to the preset controller first and is then mirrored in the page's
 * item tree. Such a change sets m_bModified, which decides whether UpdateToPreset commits and
 * saves or UpdateUI rolls back and reloads. Separately, region, operation type and study requests
 * arrive as messages, rebuild m_pAddPanelSpec and publish the new listing.
 */
#include "UTouchpadMeasSaveSpecManager.h"

#include "ETouchType.h"
#include "NLSTranslate.h"
#include "UCurProgressParam.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UID.h"
#include "UMaskFuncReqParam.h"
#include "UMeasAddPanelToolButtonIterator.h"
#include "UMeasCmdButton.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetInfoAccessor.h"
#include "UBaseMeasOpDef.h"
#include "UMessage.h"
#include "USaveSpecButtonMeasIterator.h"
#include "USelectionPromptManager.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchpadEditMeasCmdFactoryImp.h"
#include "UTouchpadEditNullButtonForInsert.h"
#include "UTouchpadEditNullButtonForInsertSpec.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace
{
constexpr int kIdMeasManager = 2471;
constexpr int kIdMeasLayer = 2469;
constexpr int kIdUiCentre = 0x1000002;
constexpr int kIdPresetService = 2478;
constexpr int kIdTouchBuilder = 2484;
constexpr int kMsgStopMeasuring = 26158;
constexpr int kMsgLeaveMeasuring = 5372;
constexpr int kMsgEnterMeasuring = 5429;
constexpr int kMsgMaskFuncs = 0x100101C;
constexpr int kMsgRelinquishMask = 0x100101D;
constexpr int kMsgSavePresets = 26360;
constexpr int kMsgReloadPresets = 26361;
constexpr int kMsgPackageChanged = 26142;
constexpr int kMsgTouchSoftKeys = 26237;
constexpr int32_t kUserDefinedBit = 1;
constexpr int kEditMoved = 2;
constexpr int kEditAdded = 3;

// The functions that stay enabled while the add panel is open, after the
// add panel's own soft keys.
constexpr int32_t kAddPanelFunctions[] = {
    1001083, 1001084, 1001085, 1001086, 1001087, 1001088, 1001089, 1001090, 1001091, 1001092,
    1001093, 1001094, 1001095, 1001096, 1001455, 1001456, 1001113, 1001114, 1001115, 1001116,
    1001117, 1001194, 1001118, 1001119, 1001120, 1001121, 1001122, 1001195,
};

struct OpType
{
    int32_t nType;
    const char* szName;
};

// The order here is the order in which next and previous step through the filters. The values are
// bits: "All" is 14 = 2 + 4 + 8, so it does not include 1, the user-defined bit.
constexpr OpType kOpTypes[] = {
    {2, "Measurement"}, {4, "Calculate"}, {8, "Study"}, {14, "All"}, {1, "User Defined"},
};
constexpr int kOpTypeCount = 5;

const char* Tr(const char* key) { return NLSTranslate(const_cast<char*>(key)); }

void Warn(const char* text) { ZufMessageBox(Tr(text), Tr("Warning")); }

// Reads only the leading number: "123.Last_posi_id" gives 123, "-1" gives -1, and empty or
// non-numeric text gives 0. MoveItem relies on this to get the study id out of a tagged position.
int32_t IdOf(const std::string& text) { return static_cast<int32_t>(std::atoi(text.c_str())); }

long long Param(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

// The receiver has finished when this returns, so callers may pass the address of a local variable
// through Param.
long long Send(int dest, int msg, short w_param, long long l_param)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(dest, msg, w_param, l_param);
}

// Delivery is deferred, so l_param must not point at anything local to the caller; the one use
// here passes a plain 0 or 1.
void Post(int dest, int msg, short w_param, long long l_param)
{
    UObject sender(nullptr, 0);
    sender.PostMessage(dest, msg, w_param, l_param);
}

bool IsHistogramId(int32_t n_id)
{
    return UMeasDefFacade::IsHistOp(n_id) || UMeasDefFacade::IsProfileOp(n_id) || UMeasDefFacade::IsStrainHistOp(n_id);
}

// An editable copy on a page stands for the standard operation it was made
// from, and is of that operation's kind.
bool IsHistogramLike(int32_t n_id)
{
    if (IsHistogramId(n_id))
        return true;
    // Not a histogram by its own id, so look at the operation it was copied from. A custom
    // operation whose context id is 0 or less has no such source and counts as not histogram-like.
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_defs != nullptr ? p_defs->GetOpItemById(n_id) : nullptr;
    return p_op != nullptr && p_op->IsCustomOp() && p_op->GetContextId() > 0 && IsHistogramId(p_op->GetContextId());
}

UMeasStudyDefEx* StudyDef(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetStudyDef(n_id) : nullptr;
}

// The usable regions in their offered order.
std::vector<const UMeasOptionManager::AppRegion*> UsableRegions()
{
    std::vector<const UMeasOptionManager::AppRegion*> vec_out;
    for (const UMeasOptionManager::AppRegion& region : UMeasOptionManager::AppRegionIterator::mAppRegionList)
        if (UMeasOptionManager::GetInstance()->IsAppRegionUsable(region.nRegion))
            vec_out.push_back(&region);
    return vec_out;
}

int IndexOfRegion(const std::vector<const UMeasOptionManager::AppRegion*>& vec_regions, int32_t n_region)
{
    for (size_t i = 0; i < vec_regions.size(); ++i)
        if (vec_regions[i]->nRegion == n_region)
            return static_cast<int>(i);
    return -1;
}

// Matches the whole value, not single bits: 14 gives 3, while a combination such as 6 has no entry
// and gives -1.
int IndexOfOpType(int32_t n_type)
{
    for (int i = 0; i < kOpTypeCount; ++i)
        if (kOpTypes[i].nType == n_type)
            return i;
    return -1;
}
} // namespace

UTouchpadMeasSaveSpecManager::UTouchpadMeasSaveSpecManager(UObject* parent, UTouchMeasItemPackageSpec* package_spec,
                                                           UTouchMeasItemBase* level_spec)
    : UTouchpadDataModal(parent, UID::GetInstance()->GetNewGlobalID()),
      m_pCmdFactory(new UTouchpadEditMeasCmdFactoryImp),
      m_pPresetController(new UMeasPresetAppPanelController)
{
    // The object starts under an id of its own; the fixed edit id is taken only on entering edit
    // mode, so several pages can exist side by side.
    UID::GetInstance()->RegisterID(GetId(), this);
    // The add-panel listing is built only when both specs are given. level_spec serves purely as a
    // condition and is not kept, and the package spec is borrowed: the destructor does not delete
    // it.
    if (package_spec != nullptr && level_spec != nullptr)
    {
        m_pPackageSpec = package_spec;
        BuildCurrentRegionRoot();
    }
}

UTouchpadMeasSaveSpecManager::~UTouchpadMeasSaveSpecManager()
{
    // Edit mode is left and the fixed id returned before the owned objects are deleted, since
    // until then commands can still reach this object through that id. GiveBackEditId does nothing
    // if the id has already been returned.
    ExitEditMode(false);
    GiveBackEditId();
    delete m_pCmdFactory;
    m_pCmdFactory = nullptr;
    delete m_pAddableList;
    m_pAddableList = nullptr;
    delete m_pToolButtonList;
    m_pToolButtonList = nullptr;
    delete m_pPresetController;
    m_pPresetController = nullptr;
    delete m_pAddPanelSpec;
    m_pAddPanelSpec = nullptr;
    delete m_pBlankPageInfo;
    m_pBlankPageInfo = nullptr;
}

// --- the fixed id ------------------------------------------------------------

void UTouchpadMeasSaveSpecManager::TakeEditId()
{
    if (m_bHoldsEditId)
        return;
    // With the id in use, m_bHoldsEditId stays false, so GiveBackEditId will later leave the other
    // page's registration alone. Edit commands keep going to that other page meanwhile.
    if (UObject::IsObjectExistent(ID_EDIT_DATA))
    {
        // Another page is being edited: it keeps the id.
        UException::Assert("!IsObjectExistent(ID_EDIT_DATA)", "", __FILE__, __LINE__);
        return;
    }
    ResetId(ID_EDIT_DATA);
    m_bHoldsEditId = true;
}

void UTouchpadMeasSaveSpecManager::GiveBackEditId()
{
    if (!m_bHoldsEditId)
        return;
    // Clearing the flag first makes a repeated call harmless, as when the destructor follows
    // BeforeExitEdit. The object then continues under a newly issued id and stays reachable by
    // messages.
    m_bHoldsEditId = false;
    const int n_id = UID::GetInstance()->GetNewGlobalID();
    ResetId(n_id);
    UID::GetInstance()->RegisterID(n_id, this);
}

// --- messages ----------------------------------------------------------------

void UTouchpadMeasSaveSpecManager::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_REGION:
        OnRegionRequest(msg);
        break;
    case MSG_OP_TYPE:
        OnOpTypeRequest(msg);
        break;
    case MSG_STUDY:
        OnStudyRequest(msg->LParam);
        break;
    case MSG_RUN_CALLABLE:
        // LParam carries a heap-allocated command whose ownership passes to this object with the
        // message. It is run once and deleted, so the sender must not touch it afterwards; a null
        // pointer is ignored.
        if (auto* p_callable = reinterpret_cast<UTouchpadEditCommand*>(static_cast<intptr_t>(msg->LParam)))
        {
            p_callable->Do();
            delete p_callable;
        }
        break;
    case MSG_GET_ADDABLE:
        // The result is a pointer this object still owns. It stays valid only until the next call
        // of GetCanBeAddedSpecs, which deletes the list, or until destruction.
        msg->Result = Param(GetCanBeAddedSpecs());
        break;
    case MSG_GET_FACTORY:
        msg->Result = Param(m_pCmdFactory);
        break;
    // These two are swallowed here so that the base class does not get to handle them.
    case MSG_IGNORED_A:
    case MSG_IGNORED_B:
        break;
    default:
        UTouchpadDataModal::HandleSyncMessage(msg);
        break;
    }
}

// --- the data modal ----------------------------------------------------------

int UTouchpadMeasSaveSpecManager::GetModalKind() { return 1; }

UTouchpadEditNullButton* UTouchpadMeasSaveSpecManager::CreatTouchpadEditNullButton(UObject* parent, int id, int x,
                                                                                    int y, int width, int height)
{
    return new UTouchpadEditNullButtonForInsert(parent, id, x, y, width, height);
}

bool UTouchpadMeasSaveSpecManager::IsSuportEdit() { return false; }

UWidgetInfo* UTouchpadMeasSaveSpecManager::GetBlankPageInfo()
{
    // Built on first use and then kept, so every call returns the same object, which the
    // destructor deletes. Callers must not delete it.
    if (m_pBlankPageInfo == nullptr)
    {
        m_pBlankPageInfo =
            new UTouchPadPresetGroupInfo(-10, static_cast<ETouchType>(11), nullptr, -1, -1, 0, 0, 0, 0, nullptr);
        m_pBlankPageInfo->AddChildWidget(new UTouchpadEditNullButtonForInsertSpec(0, 0, 158, 80));
    }
    return m_pBlankPageInfo;
}

UAddPanelToolButtonIteratorBase* UTouchpadMeasSaveSpecManager::GetAddPanelToolBtns()
{
    // Each call replaces the iterator, so a pointer from an earlier call is dangling after this
    // line.
    delete m_pToolButtonList;
    m_pToolButtonList = new UMeasAddPanelToolButtonIterator(this);
    return m_pToolButtonList;
}

int UTouchpadMeasSaveSpecManager::GetAddPanelType() { return kAddPanelType; }

USaveSpecButtonIteratorBase* UTouchpadMeasSaveSpecManager::GetCanBeAddedSpecs()
{
    delete m_pAddableList;
    // The member is null while the new iterator is being constructed, so nothing reached through
    // the passed this pointer can see the deleted one.
    m_pAddableList = nullptr;
    m_pAddableList = new USaveSpecButtonMeasIterator(this);
    return m_pAddableList;
}

UTouchpadEditCmdFactory* UTouchpadMeasSaveSpecManager::GetCmdFactory()
{
    if (m_pCmdFactory == nullptr)
        UException::Assert("m_pCmdFactory", "", __FILE__, __LINE__);
    return m_pCmdFactory;
}

// The argument identifies the owner: it is the same object that AfterEnterEdit and
// BeforeOpenAddPanel name in their mask requests.
void UTouchpadMeasSaveSpecManager::RelinquishMask() { Send(kIdUiCentre, kMsgRelinquishMask, 0, Param(this)); }

void UTouchpadMeasSaveSpecManager::AfterEnterEdit()
{
    // The id is taken first, so that commands find this page as soon as editing begins. Measuring
    // is then stopped and left before the mask goes up.
    TakeEditId();
    Send(kIdMeasManager, kMsgStopMeasuring, 0, 0);
    Send(kIdMeasLayer, kMsgLeaveMeasuring, 0, 0);
    // Same request as in BeforeOpenAddPanel, but with an empty list, so no function is named as
    // staying enabled.
    UMaskFuncReqParam mask(this, nullptr, 0, true);
    Send(kIdUiCentre, kMsgMaskFuncs, 0, Param(&mask));
}

void UTouchpadMeasSaveSpecManager::BeforeOpenAddPanel()
{
    // The function ids of soft keys 1 and 2. Where a convert accessor exists it may replace the
    // values, and this has to happen before the map is sent and copied below, so that the touch
    // builder and the mask agree on the ids.
    std::map<int32_t, int32_t> map_keys = {{1, 128}, {2, 129}};
    if (UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor())
        p_convert->ConvertTouchPadSoftKey2External(map_keys);
    Send(kIdTouchBuilder, kMsgTouchSoftKeys, 0, Param(&map_keys));
    // The map iterates in key order, so without conversion the list is 128, 129, then the 28 fixed
    // functions, 30 ids in all. The vector must outlive the Send below, because the mask request
    // is given its raw data pointer.
    std::vector<int> vec_ids;
    for (const auto& [n_pos, n_func] : map_keys)
        vec_ids.push_back(n_func);
    vec_ids.insert(vec_ids.end(), std::begin(kAddPanelFunctions), std::end(kAddPanelFunctions));
    UMaskFuncReqParam mask(this, vec_ids.data(), static_cast<int>(vec_ids.size()), true);
    Send(kIdUiCentre, kMsgMaskFuncs, 0, Param(&mask));
}

void UTouchpadMeasSaveSpecManager::AfterCloseAddPanel() {}

void UTouchpadMeasSaveSpecManager::PostPackageChanged()
{
    const bool b_app = m_pPackageSpec != nullptr && m_pPackageSpec->IsApplicationPackage();
    Post(kIdMeasManager, kMsgPackageChanged, 0, b_app ? 1 : 0);
}

// The saving way out of an edit. The mask is lifted and measuring stopped whether or not anything
// changed; the database commit and the preset save run only after a successful add, move or delete
// has set m_bModified.
void UTouchpadMeasSaveSpecManager::UpdateToPreset()
{
    RelinquishMask();
    Send(kIdMeasManager, kMsgStopMeasuring, 0, 0);
    if (m_bModified)
    {
        // The transaction is committed before the preset service is told to save. With no current
        // measurement database the commit is skipped but the save message still goes out.
        if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
            p_store->CommitTransaction();
        Send(kIdPresetService, kMsgSavePresets, 0, 0);
    }
    PostPackageChanged();
}

// Counterpart of UpdateToPreset that drops the changes: it returns to measuring, and if the page
// was modified it rolls the database back.
void UTouchpadMeasSaveSpecManager::UpdateUI()
{
    RelinquishMask();
    Send(kIdMeasLayer, kMsgEnterMeasuring, 0, 0);
    if (m_bModified)
    {
        if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
            p_store->RollBack();
        // Must follow the rollback; a reload before it would read the presets with the abandoned
        // edits still in them.
        Send(kIdPresetService, kMsgReloadPresets, 0, 0);
    }
    PostPackageChanged();
}

void UTouchpadMeasSaveSpecManager::BeforeExitEdit()
{
    RelinquishMask();
    Send(kIdMeasLayer, kMsgEnterMeasuring, 0, 0);
    GiveBackEditId();
}

// --- lookups -----------------------------------------------------------------

UTouchStudyItem* UTouchpadMeasSaveSpecManager::StudyOf(int32_t id) const
{
    // Gives null both for an unknown id and for an item that is not a study. The IsStudy test is
    // what makes the downcast valid, so callers need only check for null.
    if (m_pPackageSpec == nullptr)
        return nullptr;
    UTouchMeasItemBase* p_item = m_pPackageSpec->FindItem(id);
    return p_item != nullptr && p_item->IsStudy() ? static_cast<UTouchStudyItem*>(p_item) : nullptr;
}

UTouchMeasItemBase* UTouchpadMeasSaveSpecManager::ParentOf(UTouchMeasItemBase* spec) const
{
    if (spec == nullptr || spec->GetParent() == nullptr || m_pPackageSpec == nullptr)
        return nullptr;
    // The parent is looked up again by id in the package, so the result is the item the package
    // finds under that id. The package itself, having no parent, gives null.
    return m_pPackageSpec->FindItem(spec->GetParent()->GetMeasId());
}

// --- edit operations ---------------------------------------------------------

bool UTouchpadMeasSaveSpecManager::AddFromPanel(const std::string& study_id, const std::string& meas_id,
                                                std::string& new_id)
{
    UTouchStudyItem* p_study = StudyOf(IdOf(study_id));
    if (p_study == nullptr)
        return false;
    const int32_t n_meas = IdOf(meas_id);
    // The child list has to be in place before ChildOf searches it. The id -1 is exempt from the
    // duplicate test because deleted items leave blank places with that id, and those would match.
    p_study->EnsureChildren();
    if (n_meas != -1 && p_study->ChildOf(n_meas) != nullptr)
        return false;
    if (p_study->IsStandardLVStudy())
    {
        Warn("Item cannot be add to standard LV study");
        return false;
    }
    if (!p_study->IsRoot() && IsHistogramLike(n_meas))
    {
        Warn("HistoGram Or Profile Can Not Be Child Of Study");
        return false;
    }
    if (p_study->ContainsSubOp(n_meas))
        return false;
    const int32_t n_study = p_study->GetMeasId();
    // All refusals lie above this call, so a rejected add leaves the preset untouched. The
    // controller may store the operation under a different id, and from here on the page must use
    // n_new, not n_meas.
    const int32_t n_new = m_pPresetController->InsertSubOpById(n_meas, n_study, n_study, -1);
    if (n_new == -1)
    {
        // Nothing went into the preset: the page stays as it is.
        UException::Assert("n_new_meas_id != -1", "", __FILE__, __LINE__);
        return false;
    }
    // The page may decline to create a child for the operation, but the preset has changed by now,
    // so the edit is marked and published either way.
    if (UTouchMeasItemBase* p_added = p_study->AddChildForOp(n_new))
        p_added->SetEditState(kEditAdded);
    m_bModified = true;
    // new_id is written only when the id changed. A caller that wants to detect this must pass in
    // an empty string, as the add command does.
    if (n_new != n_meas)
        new_id = std::to_string(n_new);
    PublishMessage(MSG_ADDED, static_cast<short>(n_meas), n_new);
    return true;
}

bool UTouchpadMeasSaveSpecManager::AddByButtonIds(const std::string& item_button_id,
                                                  const std::string& study_button_id, std::string& new_id)
{
    // The arguments come item first here, while AddFromPanel takes the study first, hence the swap
    // below. Button ids are reduced to measurement ids and passed on as decimal text.
    const int n_meas = UMeasCmdButton::GetMeasIdFromButtonId(item_button_id.c_str());
    const int n_study = UMeasCmdButton::GetMeasIdFromButtonId(study_button_id.c_str());
    return AddFromPanel(std::to_string(n_study), std::to_string(n_meas), new_id);
}

// Turns the item something was dropped on into the id to insert before, with empty text meaning
// the end. In a study with children 11, 12, 13, 14, dragging 13 onto 11 leaves "11"; dragging 11
// onto 13 gives "14", so that 11 lands behind 13; dragging 11 onto 14 gives empty text. A false
// result means that an item or its study was not found, and position is then unchanged.
bool UTouchpadMeasSaveSpecManager::GetInsertPosition(const std::string& item_id, std::string& position)
{
    if (position.empty())
        return true;
    if (m_pPackageSpec == nullptr)
        return false;
    const int32_t n_position = IdOf(position);
    UTouchMeasItemBase* p_position = m_pPackageSpec->FindItem(n_position);
    if (p_position == nullptr)
        return false;
    UTouchMeasItemBase* p_target_item = ParentOf(p_position);
    if (p_target_item == nullptr || !p_target_item->IsStudy())
        return false;
    auto* p_target = static_cast<UTouchStudyItem*>(p_target_item);
    const int32_t n_item = IdOf(item_id);
    UTouchMeasItemBase* p_item = m_pPackageSpec->FindItem(n_item);
    if (p_item == nullptr)
        return false;
    const int32_t n_item_parent = p_item->GetParent() != nullptr ? p_item->GetParent()->GetMeasId() : -1;
    p_target->EnsureChildren();
    if (n_item_parent == p_target->GetMeasId())
    {
        if (n_position == -1 || p_target->ChildOf(n_position) == nullptr || p_target->ChildOf(n_item) == nullptr)
            return true;
        // Whichever of the two ids comes first tells the direction. Meeting the dragged item first
        // means it moves towards the back, and the search for the following place below takes
        // over.
        for (int i = 0; i < p_target->GetChildCount(); ++i)
        {
            UTouchMeasItemBase* p_child = p_target->GetChild(i);
            if (p_child == nullptr)
                continue;
            // Towards the front: the item takes the place it was dropped on.
            if (p_child->GetMeasId() == n_position)
                return true;
            if (p_child->GetMeasId() == n_item)
                break;
        }
    }
    else if (n_position == -1)
    {
        // A blank place in another study cannot be identified by its id, as all blanks share -1,
        // so the item goes to the end.
        position.clear();
        return true;
    }
    for (int i = 0; i < p_target->GetChildCount(); ++i)
    {
        UTouchMeasItemBase* p_child = p_target->GetChild(i);
        if (p_child == nullptr || p_child->GetMeasId() != n_position)
            continue;
        // Insert before the follower of the drop place. If there is none, or it is a blank with id
        // -1, no usable id exists and the position becomes the end.
        UTouchMeasItemBase* p_next = i + 1 < p_target->GetChildCount() ? p_target->GetChild(i + 1) : nullptr;
        if (p_next != nullptr && p_next->GetMeasId() > 0)
            position = std::to_string(p_next->GetMeasId());
        else
            position.clear();
        return true;
    }
    position.clear();
    return true;
}

bool UTouchpadMeasSaveSpecManager::MoveItem(const std::string& item_id, const std::string& position,
                                            std::string& new_id)
{
    if (m_pPackageSpec == nullptr)
        return false;
    const int32_t n_position = IdOf(position);
    UTouchMeasItemBase* p_position = m_pPackageSpec->FindItem(n_position);
    if (p_position == nullptr)
        return false;
    // With the tag, the number in front is the target study itself; without it, the number is an
    // item and the target is that item's parent. So "50.Last_posi_id" targets study 50, while "50"
    // targets the study containing 50.
    const bool b_to_end = position.find(kLastPositionTag) != std::string::npos;
    const int32_t n_target =
        b_to_end ? n_position : (p_position->GetParent() != nullptr ? p_position->GetParent()->GetMeasId() : -1);
    UTouchStudyItem* p_target = StudyOf(n_target);
    if (p_target == nullptr)
        return false;
    const int32_t n_item = IdOf(item_id);
    UTouchMeasItemBase* p_item = m_pPackageSpec->FindItem(n_item);
    if (p_item == nullptr || p_item == m_pPackageSpec)
        return false;
    UTouchStudyItem* p_source = StudyOf(p_item->GetParent() != nullptr ? p_item->GetParent()->GetMeasId() : -1);
    if (p_source == nullptr)
        return false;
    // A study cannot be moved into itself.
    if (p_target->GetMeasId() == n_item)
        return false;
    // Tested only between different studies, since within one study the target naturally contains
    // the item already.
    if (p_target != p_source && p_target->ContainsSubOp(n_item))
        return false;
    if (p_target->IsRoot() && IsHistogramLike(n_item))
    {
        Warn("HistoGram Or Profile Can Not Be Child Of Study");
        return false;
    }
    // The preset is changed before the page, so a failure reported as -1 can return with the item
    // tree still matching it.
    const int32_t n_new =
        m_pPresetController->RePositionSubOp(n_item, p_source->GetMeasId(), n_position, p_target->GetMeasId());
    if (n_new == -1)
    {
        UException::Assert("n_new_meas_id != -1", "", __FILE__, __LINE__);
        return false;
    }
    // The controller may have renumbered the item. The source's child entry gets the new id first,
    // because the searches and removals below go by n_new.
    p_source->ReplaceChildId(n_item, n_new);
    p_item->SetEditState(kEditMoved);
    m_bModified = true;
    if (n_new != n_item)
        new_id = std::to_string(n_new);

    if (p_target == p_source)
    {
        p_target->EnsureChildren();
        // Reorders the page only if both ids are children of this study. With children 11, 12, 13,
        // moving 13 to 11 takes 13 out and inserts it before 11, giving 13, 11, 12. The n_position
        // != n_new test matters because removing the item would otherwise remove its own reference
        // place.
        if (p_target->ChildOf(n_position) != nullptr && n_position != n_new && p_target->ChildOf(n_new) != nullptr)
        {
            UTouchMeasItemBase* p_taken = p_target->RemoveChild(n_new);
            p_target->InsertChildBefore(p_taken, n_position);
        }
    }
    else
    {
        UTouchMeasItemBase* p_removed = p_source->RemoveChild(n_new);
        if (p_removed != p_item)
            UException::Assert("p_removed_item == p_src_item", "", __FILE__, __LINE__);
        p_source->RenumberChildren();
        // Between RemoveChild and AppendChild the item belongs to no study, so it is deleted here
        // if the target does not take it. p_item must not be used after this point.
        if (p_removed != nullptr && !p_target->AppendChild(p_removed))
            delete p_removed;
    }
    PublishMessage(MSG_MOVED, static_cast<short>(n_item), n_new);
    return true;
}

bool UTouchpadMeasSaveSpecManager::DeleteItem(const std::string& id)
{
    if (m_pPackageSpec == nullptr)
        return false;
    const int32_t n_id = IdOf(id);
    UTouchMeasItemBase* p_item = m_pPackageSpec->FindItem(n_id);
    if (p_item == nullptr || p_item == m_pPackageSpec)
        return false;
    UTouchStudyItem* p_parent = StudyOf(p_item->GetParent() != nullptr ? p_item->GetParent()->GetMeasId() : -1);
    if (p_parent == nullptr)
        return false;
    if (p_parent->IsStandardLVStudy())
    {
        ZufWarningBox(Tr("Standard LV study cannot be edit"));
        return false;
    }

    // The studies from the parent up to the first user-defined one, or up
    // to the package spec when none lies between.
    std::vector<int32_t> vec_chain;
    // Runs parallel to vec_chain: entry i of both describes the same study, and the chain holds -1
    // where no study definition was found. For a standard study inside a user-defined one, the
    // chain holds the inner id, then the outer, and stops there.
    std::vector<UTouchStudyItem*> vec_specs;
    for (UTouchStudyItem* p_spec = p_parent; p_spec != nullptr; p_spec = p_spec->GetParent())
    {
        UMeasStudyDefEx* p_node = StudyDef(p_spec->GetMeasId());
        if (p_node == nullptr)
            UException::Assert("parent_study", "", __FILE__, __LINE__);
        vec_chain.push_back(p_node != nullptr ? p_spec->GetMeasId() : -1);
        vec_specs.push_back(p_spec);
        if ((p_node != nullptr && (p_node->GetOpType() & kUserDefinedBit) != 0) || p_spec == m_pPackageSpec)
            break;
    }
    // The preset is edited first, and the chain may come back with changed ids, which is why the
    // specs were remembered next to it.
    m_pPresetController->RemoveSubOp(vec_chain, p_parent->GetMeasId(), n_id, true);
    m_bModified = true;
    // Carries changed study ids over to the page. The last entry, where the climb stopped, is left
    // out; entries of -1 have no id to carry over, and unchanged ones need nothing. The rename
    // goes through the parent where there is one, so that the parent's child entry follows.
    for (size_t i = 0; i + 1 < vec_specs.size(); ++i)
    {
        UTouchStudyItem* p_spec = vec_specs[i];
        if (vec_chain[i] == -1 || vec_chain[i] == p_spec->GetMeasId())
            continue;
        if (p_spec->GetParent() != nullptr)
            p_spec->GetParent()->ReplaceChildId(p_spec->GetMeasId(), vec_chain[i]);
        else
            p_spec->SetMeasId(vec_chain[i]);
    }
    // Sent while the page still holds the item under n_id; the place is blanked only afterwards.
    PublishMessage(MSG_DELETED, 0, n_id);
    p_parent->EnsureChildren();
    // The child's id becomes -1 instead of the child being removed, so the items after it keep
    // their places. An item that is already blank needs no change.
    if (n_id != -1)
        p_parent->ReplaceChildId(n_id, -1);
    return true;
}

// --- add-panel listing ----------------------------------------------------------

void UTouchpadMeasSaveSpecManager::BuildRegionRoot(int32_t region)
{
    // The old listing goes first, so on either early return below m_pAddPanelSpec is null and
    // callers have to test for that.
    delete m_pAddPanelSpec;
    m_pAddPanelSpec = nullptr;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UMeasPackDefEx* p_pack = p_defs != nullptr ? p_defs->GetPackDef(region) : nullptr;
    if (p_pack == nullptr)
    {
        UException::Assert("p_std_pack_def", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_view = m_pPackageSpec != nullptr ? m_pPackageSpec->GetCurrentViewType() : 0;
    UMeasStudyDefEx* p_top = UMeasPackDefEx::GetStudy4Image(p_pack, n_view);
    if (p_top == nullptr)
    {
        UException::Assert("p_top_study_def", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_types = m_pPackageSpec != nullptr ? m_pPackageSpec->GetImageTypes() : 0;
    m_pAddPanelSpec =
        new UTouchMeasItemPackageTotalSpec(p_top->GetNodeId(), n_types, n_view, kMeasurementFilter, false, region);
}

// Builds the region's root with the default filter to find its top study, then makes it again with
// the requested filter. The old spec has to live until the new one is constructed, because the
// arguments are read from it.
void UTouchpadMeasSaveSpecManager::BuildRegionRoot(int32_t region, int32_t filter)
{
    BuildRegionRoot(region);
    if (m_pAddPanelSpec == nullptr)
        return;
    UTouchMeasItemPackageTotalSpec* p_old = m_pAddPanelSpec;
    m_pAddPanelSpec = new UTouchMeasItemPackageTotalSpec(p_old->GetMeasId(), p_old->GetImageTypes(),
                                                         p_old->GetCurrentViewType(), filter, false,
                                                         p_old->GetAppRegion());
    delete p_old;
}

void UTouchpadMeasSaveSpecManager::BuildCurrentRegionRoot()
{
    // Packages that are not application packages list the caliper region. For an application
    // package the region follows from the current exam mode, or is 0 if the preset accessor or the
    // image interface is unavailable.
    int32_t n_region = kCaliperRegion;
    if (m_pPackageSpec != nullptr && m_pPackageSpec->IsApplicationPackage())
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        n_region = p_preset != nullptr && p_img != nullptr ? p_preset->GetAppRegion(p_img->GetCurExamMode()) : 0;
    }
    BuildRegionRoot(n_region);
}

void UTouchpadMeasSaveSpecManager::ListStudy(int32_t region, int32_t filter, int32_t study_id)
{
    // An invalid id leaves the current listing in place, unlike BuildRegionRoot, which discards it
    // before checking.
    if (study_id <= 0)
    {
        UException::Assert("n_study_id > 0", "", __FILE__, __LINE__);
        return;
    }
    delete m_pAddPanelSpec;
    const int32_t n_types = m_pPackageSpec != nullptr ? m_pPackageSpec->GetImageTypes() : 0;
    const int32_t n_view = m_pPackageSpec != nullptr ? m_pPackageSpec->GetCurrentViewType() : 0;
    m_pAddPanelSpec = new UTouchMeasItemPackageTotalSpec(study_id, n_types, n_view, filter, true, region);
}

int32_t UTouchpadMeasSaveSpecManager::CurrentRegion() const
{
    // A page outside an application package is tied to the caliper region, whatever the listing
    // says. Otherwise the listing decides, and -1 means there is none.
    if (m_pPackageSpec != nullptr && !m_pPackageSpec->IsApplicationPackage())
        return kCaliperRegion;
    return m_pAddPanelSpec != nullptr ? m_pAddPanelSpec->GetAppRegion() : -1;
}

int32_t UTouchpadMeasSaveSpecManager::CurrentFilter() const
{
    return m_pAddPanelSpec != nullptr ? m_pAddPanelSpec->GetOpTypeFilter() : -1;
}

void UTouchpadMeasSaveSpecManager::PublishListing(UTouchMeasItemPackageTotalSpec* spec)
{
    // A null spec means the rebuild failed. The region then falls back to CurrentRegion and the
    // filter to -1, so listeners are still told and the panel is still refreshed.
    const int32_t n_region = spec != nullptr ? spec->GetAppRegion() : CurrentRegion();
    const int32_t n_filter = spec != nullptr ? spec->GetOpTypeFilter() : -1;
    PublishMessage(MSG_REGION, kListingChanged, n_region);
    PublishMessage(MSG_OP_TYPE, kListingChanged, n_filter);
    UpdateAddPanel();
    // The request handlers set this flag before rebuilding; it stays set through both messages and
    // the panel update and is dropped only here.
    m_bKeepListing = false;
}

void UTouchpadMeasSaveSpecManager::OnRegionRequest(UMessage* msg)
{
    const bool b_caliper = m_pPackageSpec != nullptr && !m_pPackageSpec->IsApplicationPackage();
    const std::vector<const UMeasOptionManager::AppRegion*> vec_regions = UsableRegions();
    const int32_t n_region = CurrentRegion();
    const int n_index = IndexOfRegion(vec_regions, n_region);
    // Also covers an empty region list, so the modulo and the division by n_count below never see
    // 0. msg->Result is left as it was.
    if (n_index < 0)
        return;
    const int n_count = static_cast<int>(vec_regions.size());
    switch (msg->WParam)
    {
    case REQ_NEXT:
    case REQ_PREVIOUS: {
        if (b_caliper)
            return;
        // Wraps at both ends. With 4 regions, next from index 3 gives 4 % 4 = 0, and previous from
        // index 0 gives (0 + 3) % 4 = 3; adding n_count keeps the left operand from going
        // negative.
        const int n_new = msg->WParam == REQ_NEXT ? (n_index + 1) % n_count : (n_index + n_count - 1) % n_count;
        // The filter is read before the rebuild, which deletes the spec it comes from.
        const int32_t n_filter = CurrentFilter();
        m_bKeepListing = true;
        BuildRegionRoot(vec_regions[n_new]->nRegion, n_filter);
        PublishListing(m_pAddPanelSpec);
        break;
    }
    case REQ_QUERY:
        msg->Result = n_region;
        break;
    case REQ_PROGRESS: {
        auto* p_progress = reinterpret_cast<UCurProgressParam*>(static_cast<intptr_t>(msg->LParam));
        if (p_progress == nullptr)
        {
            UException::Assert("p_progress_param", "", __FILE__, __LINE__);
            return;
        }
        p_progress->SetParamText(Tr(vec_regions[n_index]->szName));
        // A caliper page cannot change region, so it appears as the only entry, 0 of 1, whatever
        // its index in the list.
        p_progress->SetTotal(b_caliper ? 1 : n_count);
        p_progress->SetCurrentValue(b_caliper ? 0 : n_index);
        break;
    }
    case REQ_PERCENT:
        // Counts the current region as reached: index 1 of 4 gives 2 / 4, or 50, and the last
        // gives 100. The cast drops the fraction, so index 0 of 3 gives 33.
        msg->Result = b_caliper ? 100
                                : static_cast<int>(static_cast<float>(n_index + 1) / static_cast<float>(n_count) *
                                                   100.0F);
        break;
    default:
        break;
    }
}

void UTouchpadMeasSaveSpecManager::OnOpTypeRequest(UMessage* msg)
{
    // Without a listing the filter is -1, which has no table entry, so the request is ignored.
    const int n_index = IndexOfOpType(CurrentFilter());
    if (n_index < 0)
        return;
    switch (msg->WParam)
    {
    case REQ_NEXT:
    case REQ_PREVIOUS: {
        // Adding 4, one less than the table size, steps back with wrap-around: index 0 goes to 4
        // and index 2 to 6 % 5 = 1.
        const int n_new = msg->WParam == REQ_NEXT ? (n_index + 1) % kOpTypeCount : (n_index + 4) % kOpTypeCount;
        m_bKeepListing = true;
        BuildRegionRoot(CurrentRegion(), kOpTypes[n_new].nType);
        PublishListing(m_pAddPanelSpec);
        break;
    }
    case REQ_QUERY:
        msg->Result = kOpTypes[n_index].nType;
        break;
    case REQ_PROGRESS: {
        auto* p_progress = reinterpret_cast<UCurProgressParam*>(static_cast<intptr_t>(msg->LParam));
        if (p_progress == nullptr)
        {
            UException::Assert("p_progress_param", "", __FILE__, __LINE__);
            return;
        }
        p_progress->SetParamText(Tr(kOpTypes[n_index].szName));
        p_progress->SetTotal(kOpTypeCount);
        p_progress->SetCurrentValue(n_index);
        break;
    }
    case REQ_PERCENT:
        // Index 1 gives 2 / 5, or 40. The cast to float keeps this from being an integer division,
        // which would give 0 for all but the last entry.
        msg->Result = static_cast<int>(static_cast<float>(n_index + 1) / kOpTypeCount * 100.0F);
        break;
    default:
        break;
    }
}

void UTouchpadMeasSaveSpecManager::OnStudyRequest(long long study_id)
{
    // Region and filter are saved before either branch replaces the spec they are read from.
    const int32_t n_region = CurrentRegion();
    const int32_t n_filter = CurrentFilter();
    m_bKeepListing = true;
    // A negative id leads back to the region's root listing. An id of 0 goes to ListStudy, which
    // rejects it, so the existing listing is published again.
    if (study_id >= 0)
    {
        ListStudy(n_region, n_filter, static_cast<int32_t>(study_id));
    }
    else
    {
        BuildRegionRoot(n_region, n_filter);
    }
    PublishListing(m_pAddPanelSpec);
}
