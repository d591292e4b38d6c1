/*
 * Chains the drawers of one measurement: m_pOutliner marks the one that takes input, and the
 * finish and cancel callbacks move it forwards or backwards through m_apDrawers. Drawer k at
 * places 1 to 4 shares its shape with record k - 1 of m_pPersistObjects, and this offset runs
 * through saving, loading, flipping and copying. Results are gathered from the drawers as shape
 * infos for one calculator. BindDrawers has to run before the ruler can take input; the records
 * are filled when an image is bound or a shape is loaded.
 */
#include "UMultipleOutlinerRuler.h"

#include "DrawerShapeInfo.h"
#include "UException.h"
#include "UMeasCoordinateConvertor.h"
#include "UMeasCursorShapeMng.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPointExport.h"
#include "URulerCanvas.h"
#include "URulerUIProxy.h"
#include "UOutliner.h"
#include "URulerResultCalculator.h"
#include "UShapePersistObject.h"

#include <algorithm>
#include <vector>

namespace
{

void Report(const char* sz_condition, int n_line)
{
    UException::Assert(sz_condition, "", __FILE__, n_line);
}
} // namespace

UMultipleOutlinerRuler::UMultipleOutlinerRuler(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : URuler(p_parent, -1, info, p_port)
{
    // Four slots exist from the start, but every entry is null until a drawer saves into it, so
    // users of the array test each entry.
    AllocPersistObjects(s_nDrawerNum);
}

UMultipleOutlinerRuler::~UMultipleOutlinerRuler()
{
    // Places 0 and 5 are skipped: whatever a subclass puts there is not owned here.
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        delete m_apDrawers[k];
        m_apDrawers[k] = nullptr;
    }
    // The pointer may alias one of the drawers just deleted, and the base destructor still has to
    // run.
    m_pOutliner = nullptr;
}

void UMultipleOutlinerRuler::BindDrawers(UOutliner* p_drawer1, UOutliner* p_drawer2, UOutliner* p_drawer3,
                                         UOutliner* p_drawer4)
{
    if (p_drawer1 == nullptr || p_drawer2 == nullptr)
    {
        Report("p_drawer1 && p_drawer2", __LINE__);
        // The ruler takes what it is given all the same, so nothing leaks.
    }
    UOutliner* given[s_nDrawerNum] = {p_drawer1, p_drawer2, p_drawer3, p_drawer4};
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        // A drawer handed in again at the same place is kept; deleting it would leave the entry
        // dangling. The comparison is per place, so a drawer that stays must keep its number.
        if (m_apDrawers[k] != given[k - 1])
            delete m_apDrawers[k];
        m_apDrawers[k] = given[k - 1];
    }
    m_pOutliner = m_apDrawers[1];
    const URect region = GetMeasRegion();
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        if (m_apDrawers[k] != nullptr)
            m_apDrawers[k]->SetCanvasRegion(region);
    }
    // Drawer 1 alone is started; the later ones get their first state in OnOutlinerFinished when
    // their turn comes.
    if (m_pOutliner != nullptr)
        m_pOutliner->SetToFirstState();
}

UOutliner* UMultipleOutlinerRuler::GetDrawer(int n_index) const
{
    return n_index >= 1 && n_index <= s_nDrawerNum ? m_apDrawers[n_index] : nullptr;
}

int UMultipleOutlinerRuler::CurrentIndex() const
{
    // Without this test a null current drawer would match the first empty entry: with drawers 1
    // and 2 bound the loop would answer 3.
    if (m_pOutliner == nullptr)
        return 0;
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        if (m_apDrawers[k] == m_pOutliner)
            return k;
    }
    return 0;
}

void UMultipleOutlinerRuler::LoadDrawers(const UShapePersistObject** pp_objects, int n_count)
{
    if (pp_objects == nullptr)
        return;
    for (int i = 0; i < std::min(n_count, s_nDrawerNum); ++i)
    {
        if (m_apDrawers[i + 1] != nullptr && pp_objects[i] != nullptr)
            m_apDrawers[i + 1]->Load(pp_objects[i]);
    }
}

void UMultipleOutlinerRuler::Reserved107() {}

UOutliner* UMultipleOutlinerRuler::GetLastDrawer()
{
    // Searching from the end passes over gaps: with drawers 1, 2 and 4 this finds drawer 4, while
    // GetDrawerCount stops at 2.
    for (int k = s_nDrawerNum; k >= 1; --k)
    {
        if (m_apDrawers[k] != nullptr)
            return m_apDrawers[k];
    }
    return nullptr;
}

void UMultipleOutlinerRuler::ClearGuiElement()
{
    SetGuiElement(0, nullptr);
}

UOutliner* UMultipleOutlinerRuler::GetDrawerForLastState()
{
    return GetLastDrawer();
}

int UMultipleOutlinerRuler::GetDrawerCount()
{
    int n_count = 0;
    while (n_count < s_nDrawerNum && m_apDrawers[n_count + 1] != nullptr)
        ++n_count;
    return n_count;
}

void UMultipleOutlinerRuler::OnOutlinerFinished(UOutliner*)
{
    // The index has to be read before m_pOutliner is cleared. For drawer 4 the next entry is the
    // trailing one, so a subclass's extra drawer gets its turn; when that one finishes, the index
    // is 0 and the measurement ends.
    const int k = CurrentIndex();
    m_pOutliner = nullptr;
    if (k != 0 && m_apDrawers[k + 1] != nullptr)
    {
        m_pOutliner = m_apDrawers[k + 1];
        m_pOutliner->SetToFirstState();
        return;
    }
    for (int i = 1; i <= s_nDrawerNum; ++i)
    {
        if (m_apDrawers[i] != nullptr)
            m_apDrawers[i]->SetSelected(false);
    }
    // The base finishes with no current drawer. RunCalculator and the records work from
    // m_apDrawers, so they do not need one.
    FinishMeasure();
}

void UMultipleOutlinerRuler::OnOutlinerCancelled(UOutliner*, CANCEL_STATE e_state)
{
    const int k = CurrentIndex();
    // For drawer 1 the previous entry is the leading one, null unless a subclass fills it.
    // Stepping back from drawer 2 resumes drawer 1, and from drawer 1 without a leading entry the
    // whole measurement is cancelled.
    UOutliner* p_previous = k != 0 ? m_apDrawers[k - 1] : nullptr;
    switch (e_state)
    {
    case CANCEL_BACK_PAST_FIRST:
        if (p_previous != nullptr)
        {
            m_pOutliner = p_previous;
            m_pOutliner->BackToLastState();
        }
        else
        {
            CancelMeasure();
        }
        break;
    case CANCEL_BY_USER:
        if (p_previous == nullptr)
            CancelMeasure();
        break;
    default:
        Report("false", __LINE__);
        break;
    }
}

bool UMultipleOutlinerRuler::IsFinishing()
{
    if (m_pOutliner == nullptr || IsTemp() || IsFinished())
        return false;
    // The last drawer has to be current and past its first state; the base is content with any
    // started ruler.
    return m_pOutliner == GetLastDrawer() && m_pOutliner->GetCurState() != m_pOutliner->GetFirstState();
}

void UMultipleOutlinerRuler::SetToLastState()
{
    m_pOutliner = GetDrawerForLastState();
    if (m_pOutliner != nullptr)
        m_pOutliner->SetToLastState();
}

void UMultipleOutlinerRuler::ResetShapeNumber(int n_number)
{
    for (UOutliner* p_drawer : m_apDrawers)
    {
        if (p_drawer != nullptr && p_drawer->GetCursorShapeMng() != nullptr)
            p_drawer->GetCursorShapeMng()->ResetShape(n_number);
    }
}

void UMultipleOutlinerRuler::RunCalculator(bool b_finish)
{
    const int n_count = GetDrawerCount();
    std::vector<DrawerShapeInfo*> infos(size_t(n_count), nullptr);
    // Each info is handed over by its drawer and deleted at the end of this method, so neither the
    // hook nor the calculator may keep a pointer to it. Stopping at GetDrawerCount means no empty
    // entry is dereferenced.
    for (int i = 0; i < n_count; ++i)
        infos[size_t(i)] = m_apDrawers[i + 1]->GetDrawerShapeInfo();
    SupplyInfoForCalculator(infos.data(), n_count);
    if (m_pCalculator != nullptr)
    {
        if (b_finish)
            m_pCalculator->FinishResult(infos.data(), n_count);
        else
            m_pCalculator->CalculateResult(infos.data(), n_count);
    }
    for (DrawerShapeInfo* p_info : infos)
        delete p_info;
}

void UMultipleOutlinerRuler::CalculateResult()
{
    RunCalculator(false);
}

void UMultipleOutlinerRuler::FinishResult()
{
    RunCalculator(true);
}

void UMultipleOutlinerRuler::Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int)
{
    // Drawers without a record keep their shape, so gaps are fine; a count
    // beyond what a frame record holds is not.
    if (!CheckRecords(pp_objects, n_count, true))
        return;
    // The ruler's own records may have gaps, because a drawer may be absent; records from outside
    // must be complete and are refused at the first null.
    const bool b_own = pp_objects == const_cast<const UShapePersistObject**>(m_pPersistObjects);
    if (!b_own)
    {
        for (int i = 0; i < n_count; ++i)
        {
            if (pp_objects[i] == nullptr)
            {
                Report("n_count <= records present", __LINE__);
                return;
            }
        }
    }
    const UGUID* p_guid = GetViewImage();
    const int n_view = GetViewTypeOfView();
    UMeasCoordinateConvertor::ImagePara para;
    FillImagePara(n_view, para, false);
    const int n_drawn = std::min(n_count, s_nDrawerNum);
    // Stored records skip the conversion. Otherwise the given records are converted in place,
    // despite their const type, and a failure returns before any drawer has changed.
    if (p_guid != nullptr && IsSupportImgFollow(true) && e_from != LOAD_FROM_STORED)
    {
        if (!UMeasCoordinateConvertor::ToGeomInfo(const_cast<UShapePersistObject**>(pp_objects), n_drawn, *p_guid,
                                                  n_view, para))
            return;
    }
    LoadDrawers(pp_objects, n_drawn);
    if (m_pPersistObjects == nullptr || m_pPersistObjects[0] == nullptr)
        CreatePersistObjs(pp_objects, n_count);
    if (e_from == LOAD_FROM_STORED)
    {
        RunResultCycle(true);
        PublishRulerMessage(s_nPubStoredOutput);
    }
    SetRulerFinishColor();
    SetCanvasTransparent(false);
}

void UMultipleOutlinerRuler::CreateObjs(const UShapePersistObject** pp_objects, int n_count)
{
    if (pp_objects == nullptr || n_count == 0)
    {
        Report("p_shapes && n_size != 0", __LINE__);
        return;
    }
    if (m_pPersistObjects == nullptr)
        AllocPersistObjects(s_nDrawerNum);
    // The count is of drawers, not of slots: with drawers 1, 2 and 4 it is 3 although the fourth
    // slot is in use. The loops in BindImage and UnbindImage therefore run to
    // m_nPersistObjectSlots.
    m_nPersistObjectCount = 0;
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        if (m_apDrawers[k] == nullptr)
            continue;
        m_apDrawers[k]->Save(m_pPersistObjects[k - 1]);
        ++m_nPersistObjectCount;
    }
    CopyPointInfoFromDataList(m_pPersistObjects, pp_objects, std::min(std::max(n_count, 0), s_nDrawerNum));
}

void UMultipleOutlinerRuler::Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for)
{
    if (pp_out == nullptr)
    {
        Report("p_shapes", __LINE__);
        return;
    }
    n_count = 0;
    const int n_view = GetViewTypeOfView();
    // n_count counts drawers while n_saved keeps the highest place filled, so that the conversion
    // below covers a record behind a gap.
    int n_saved = 0;
    for (int k = 1; k <= s_nDrawerNum; ++k)
    {
        if (m_apDrawers[k] == nullptr)
            continue;
        m_apDrawers[k]->Save(pp_out[k - 1]);
        ++n_count;
        n_saved = k;
        UShapePersistObject* p_out = pp_out[k - 1];
        if (p_out == nullptr || e_for != SAVE_FOR_RECORD)
            continue;
        UMeasCoordinateConvertor::ImagePara para;
        FillImagePara(n_view, para, true);
        const UShapePersistObject* p_first = m_pPersistObjects != nullptr ? m_pPersistObjects[0] : nullptr;
        const UShapePersistObject* p_own = m_pPersistObjects != nullptr ? m_pPersistObjects[k - 1] : nullptr;
        if (n_view == s_nViewM || n_view == s_nViewAnatomyM || n_view == s_nViewD || n_view == s_nViewTVI)
        {
            // Time-based views store the frame shown now, whatever was kept.
            p_out->m_nFrmNo = QueryCurrentFrameNo();
        }
        else if (n_view != s_nViewVolume && n_view >= 0 && n_view <= s_nViewAnatomyM)
        {
            // An all-frames mark on the first record holds for every drawer. Failing that, a
            // drawer keeps its own positive frame number, and one without it takes the frame shown
            // now.
            if (p_first != nullptr && p_first->m_nFrmNo == UShapePersistObject::kAllFrames)
                p_out->m_nFrmNo = UShapePersistObject::kAllFrames;
            else if (p_own != nullptr && p_own->m_nFrmNo > 0)
                p_out->m_nFrmNo = p_own->m_nFrmNo;
            else
                p_out->m_nFrmNo = QueryCurrentFrameNo();
        }
    }
    const UGUID* p_second = nullptr;
    const UGUID* p_guid = GetViewImage(&p_second);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // When the view shows two images, the second is taken if the ruler lies inside its rectangle.
    if (p_second != nullptr && p_img != nullptr && IsInRect(p_img->GetImgBoundRect(*p_second)))
        p_guid = p_second;
    if (p_guid != nullptr && e_for == SAVE_FOR_RECORD && IsNeedImgFollow() && ParentRequest(s_nReqFollowsImage, 0, 0) != 0)
    {
        UMeasCoordinateConvertor::ImagePara para;
        FillImagePara(n_view, para, true);
        UMeasCoordinateConvertor::ToImageInfo(pp_out, n_saved, *p_guid, n_view, para);
    }
    if (e_for == SAVE_FOR_COPY)
        CopyPointInfoFromDataList(pp_out, m_pPersistObjects, std::min(n_saved, m_nPersistObjectSlots));
}

void UMultipleOutlinerRuler::BindImage()
{
    const bool b_frozen = SendSyncMessage(s_nLayerId, s_nLayerImageFrozen, 0, 0) != 0;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_guid = GetViewImage();
    if (p_img == nullptr || !p_img->CanBindImg(p_guid != nullptr ? *p_guid : UGUID(0)))
        return;
    if (!m_bPersistObjectsBound)
    {
        if (m_pPersistObjects == nullptr || m_nPersistObjectCount == 0)
        {
            Report("m_pPersistObjects && m_nPersistObjectCount != 0", __LINE__);
            return;
        }
        Save(m_pPersistObjects, m_nPersistObjectCount, SAVE_FOR_RECORD);
        m_bPersistObjectsBound = true;
        // On an image that is not frozen there is no single frame to tie the shape to, so all
        // records are marked for all frames.
        if (m_pPersistObjects[0] != nullptr && !b_frozen)
        {
            for (int i = 0; i < m_nPersistObjectSlots; ++i)
            {
                if (m_pPersistObjects[i] != nullptr)
                    m_pPersistObjects[i]->m_nFrmNo = UShapePersistObject::kAllFrames;
            }
        }
        return;
    }
    if (m_pPersistObjects == nullptr || !b_frozen)
        return;
    // Records bound while the image was live get the current frame once it is frozen: an
    // all-frames mark becomes 12 when frame 12 is shown.
    for (int i = 0; i < m_nPersistObjectSlots; ++i)
    {
        if (m_pPersistObjects[i] != nullptr && m_pPersistObjects[i]->m_nFrmNo == UShapePersistObject::kAllFrames)
            m_pPersistObjects[i]->m_nFrmNo = QueryCurrentFrameNo();
    }
}

void UMultipleOutlinerRuler::UnbindImage()
{
    if (!m_bPersistObjectsBound || m_pPersistObjects == nullptr)
        return;
    // The array and its slot count stay, so that BindImage can save into the emptied slots again.
    for (int i = 0; i < m_nPersistObjectSlots; ++i)
    {
        delete m_pPersistObjects[i];
        m_pPersistObjects[i] = nullptr;
    }
    m_bPersistObjectsBound = false;
}

void UMultipleOutlinerRuler::FlipRecords(bool b_vertical, int n_axis)
{
    if (m_pPersistObjects == nullptr)
        return;
    const int n_slots = std::min(m_nPersistObjectSlots, s_nDrawerNum);
    // Every record is prepared before the convertor mirrors them together.
    for (int i = 0; i < n_slots; ++i)
    {
        if (m_pPersistObjects[i] != nullptr)
            m_pPersistObjects[i]->PrepareData();
    }
    if (b_vertical)
        UMeasCoordinateConvertor::VRevert(m_pPersistObjects, n_slots, n_axis);
    else
        UMeasCoordinateConvertor::HRevert(m_pPersistObjects, n_slots, n_axis);
    for (int i = 0; i < n_slots; ++i)
    {
        if (m_pPersistObjects[i] == nullptr)
            continue;
        m_pPersistObjects[i]->ResetAngle(!b_vertical, b_vertical);
        if (m_apDrawers[i + 1] != nullptr)
            m_apDrawers[i + 1]->Load(m_pPersistObjects[i]);
    }
}

void UMultipleOutlinerRuler::VRevert(int n_axis)
{
    SetConcernedParamInDrawer(CHANGED_VERTICAL_FLIP);
    FlipRecords(true, n_axis);
}

void UMultipleOutlinerRuler::HRevert(int n_axis)
{
    FlipRecords(false, n_axis);
}

void UMultipleOutlinerRuler::AttachObserver(UOutliner* p_drawer, int n_type)
{
    if (p_drawer == nullptr || GetUIProxy() == nullptr)
        return;
    p_drawer->Attach(NewCanvasObserver(n_type, GetUIProxy()->GetCanvas()));
}
