#include "UAutoEFDrawer.h"

#include "AutoEFEndoDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UAutoEFEndocardiumTraceDrawer.h"
#include "UDrawerSegment.h"
#include "UOutlinerInterface.h"
#include "UPersistAutoEF.h"
#include "UOutlinerInterfaceMng.h"

namespace
{
UOutlinerInterface* Host()
{
    return UOutlinerInterfaceMng::GetInstance()->GetInterface();
}
} // namespace

UAutoEFDrawer::UAutoEFDrawer(IOutlinerEventHandler* p_handler, const UGUID& img) : UOutliner(p_handler, 1), m_img(img)
{
}

UAutoEFDrawer::~UAutoEFDrawer()
{
    delete m_apTrace[0];
    delete m_apTrace[1];
}

void UAutoEFDrawer::CreateEndocardiumTraceDrawers(UDrawerObserver* p_ed_observer, UDrawerObserver* p_es_observer)
{
    m_pGrabbed = nullptr;
    m_bAdjusting = false;
    UDrawerObserver* observers[2] = {p_ed_observer, p_es_observer};
    for (int i = 0; i < 2; ++i)
    {
        delete m_apTrace[i];
        m_apTrace[i] = new UAutoEFEndocardiumTraceDrawer(GetEventHandler());
        m_apTrace[i]->Attach(observers[i]);
        m_apTrace[i]->SetCanvasRegion(GetCanvasRegion());
    }
}

UAutoEFEndocardiumTraceDrawer* UAutoEFDrawer::GetEndocardiumTraceDrawer(int n_index) const
{
    return n_index == 0 || n_index == 1 ? m_apTrace[n_index] : nullptr;
}

void UAutoEFDrawer::SetEdOrEsFrameEditable(bool b_editable)
{
    m_bEditable = b_editable;
    if (!b_editable)
        EndAdjusting();
}

void UAutoEFDrawer::EndAdjusting()
{
    m_bAdjusting = false;
    m_pGrabbed = nullptr;
    m_nGrabbedPoint = -1;
}

bool UAutoEFDrawer::IsMouseResRequiredByBackEnd() const
{
    UOutlinerInterface* p_host = Host();
    return p_host != nullptr && p_host->IsAutoEFUsingMouse(m_img);
}

UPoint UAutoEFDrawer::GetLastLongAxisEndPoint() const
{
    for (int i : {1, 0})
    {
        const UDrawerSegment* p_segment = m_apTrace[i] != nullptr ? m_apTrace[i]->GetSegmentDrawer() : nullptr;
        if (p_segment != nullptr && p_segment->HasDiscs())
            return p_segment->GetLongAxis().GetEnd();
    }
    const URect& canvas = GetCanvasRegion();
    return UPoint(static_cast<int16_t>(canvas.Left() + canvas.Width() / 2),
                  static_cast<int16_t>(canvas.Top() + canvas.Height() / 2));
}

bool UAutoEFDrawer::UpdateDrawersWithEdAndEsFrame()
{
    UOutlinerInterface* p_host = Host();
    if (p_host == nullptr)
        return false;
    bool b_changed = false;
    for (int i = 0; i < 2; ++i)
    {
        std::vector<UPoint> contour;
        // A contour the user changed keeps the change.
        if (m_apTrace[i] == nullptr || m_apTrace[i]->m_bEdit || !p_host->GetAutoEFEndocardium(m_img, i + 1, contour))
            continue;
        if (contour == m_apTrace[i]->GetContour())
            continue;
        m_apTrace[i]->SetContour(contour);
        b_changed = true;
    }
    return b_changed;
}

void UAutoEFDrawer::ReInitDrawers()
{
    EndAdjusting();
    for (UAutoEFEndocardiumTraceDrawer* p_trace : m_apTrace)
    {
        if (p_trace != nullptr)
            p_trace->SetContour(std::vector<UPoint>(p_trace->GetContour()));
    }
    NotifyObservers();
}

UAutoEFEndocardiumTraceDrawer* UAutoEFDrawer::ShownTraceDrawer() const
{
    UOutlinerInterface* p_host = Host();
    const int n_frame = p_host != nullptr ? p_host->GetAutoEFShownFrame(m_img) : 0;
    return n_frame == 1 || n_frame == 2 ? m_apTrace[n_frame - 1] : nullptr;
}

void UAutoEFDrawer::UpdateEndocardiums()
{
    UOutlinerInterface* p_host = Host();
    if (p_host == nullptr)
        return;
    std::vector<UPoint> contour;
    if (!p_host->GetAutoEFEndocardium(m_img, 0, contour))
        contour.clear();
    m_vecCurrent = contour;
    UAutoEFEndocardiumTraceDrawer* p_shown = ShownTraceDrawer();
    if (p_shown != nullptr && !p_shown->m_bEdit && !contour.empty() && p_shown != m_pGrabbed)
        p_shown->SetContour(contour);
    NotifyObservers();
}

bool UAutoEFDrawer::OnMouseMove(int x, int y)
{
    if (IsSuspended())
        return false;
    if (!m_bAdjusting || m_pGrabbed == nullptr)
        return false;
    CorrectCursorPos(x, y);
    m_pGrabbed->MovePoint(m_nGrabbedPoint, UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UAutoEFDrawer::OnMouseLBDown(int x, int y)
{
    if (IsSuspended())
        return false;
    if (m_bAdjusting)
    {
        EndAdjusting();
        if (GetEventHandler() != nullptr)
            GetEventHandler()->AutoEFUpdateSoftkeys();
        return true;
    }
    if (!m_bEditable)
        return false;
    UAutoEFEndocardiumTraceDrawer* p_shown = ShownTraceDrawer();
    const int n_point = p_shown != nullptr ? p_shown->FindPointNear(x, y, s_nGrabReach) : -1;
    if (n_point < 0)
        return false;
    m_pGrabbed = p_shown;
    m_nGrabbedPoint = n_point;
    m_bAdjusting = true;
    m_pGrabbed->m_bEdit = true;
    if (GetEventHandler() != nullptr)
        GetEventHandler()->AutoEFUpdateSoftkeys();
    return true;
}

DrawerShapeInfo* UAutoEFDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new AutoEFEndoDrawerShapeInfo();
    p_info->m_vecPoints = m_vecCurrent;
    for (int i = 0; i < 2; ++i)
    {
        AutoEFEndoDrawerShapeInfo::Phase& phase = p_info->m_aPhases[i];
        phase.bED = i == 0;
        phase.bES = i == 1;
        const UDrawerSegment* p_segment = m_apTrace[i] != nullptr ? m_apTrace[i]->GetSegmentDrawer() : nullptr;
        if (p_segment != nullptr && p_segment->HasDiscs())
        {
            phase.vecSegWidths = p_segment->GetWidths();
            phase.lineAxis = p_segment->GetLongAxis();
        }
    }
    return p_info;
}

void UAutoEFDrawer::DrawMarks(UPointExport* p_canvas) const
{
    for (size_t i = 0; i + 1 < m_vecCurrent.size(); ++i)
        DrawPenLine(p_canvas, m_vecCurrent[i], m_vecCurrent[i + 1]);
}

bool UAutoEFDrawer::Save(UShapePersistObject*& p_shape) const
{
    PointRuns runs{m_vecCurrent};
    std::vector<double> edits;
    for (const UAutoEFEndocardiumTraceDrawer* p_trace : m_apTrace)
    {
        runs.push_back(p_trace != nullptr ? p_trace->GetContour() : std::vector<UPoint>());
        edits.push_back(p_trace != nullptr && p_trace->m_bEdit ? 1.0 : 0.0);
    }
    return StoreShape(p_shape, [] { return new UPersistAutoEF(); }, runs, edits);
}

bool UAutoEFDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 3, stored) || stored.values.size() != 2)
        return false;
    for (int i = 0; i < 2; ++i)
    {
        const double edit = stored.values[size_t(i)];
        if ((edit != 0.0 && edit != 1.0) || (m_apTrace[i] == nullptr && !stored.runs[size_t(i) + 1].empty()))
            return false;
    }
    EndAdjusting();
    RestoreStoredShape(stored);
    m_vecCurrent = stored.runs[0];
    for (int i = 0; i < 2; ++i)
    {
        if (m_apTrace[i] == nullptr)
            continue;
        m_apTrace[i]->SetContour(stored.runs[size_t(i) + 1]);
        m_apTrace[i]->m_bEdit = stored.values[size_t(i)] == 1.0;
    }
    NotifyObservers();
    return true;
}
