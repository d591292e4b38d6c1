/*
 * Holds a trace whose outline is done: the constructor builds its shell, if it has one, and ends
 * the editing when asked to. Mouse events go to m_Input, whose answer at the release decides
 * whether the region stays finished or returns to UVaveTraceRoiState1.
 */
#include "UVaveTraceRoiState2.h"

#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWidget>

#include <memory>

UVaveTraceRoiState2::UVaveTraceRoiState2(UVaveTraceRoi* roi, bool finish) : UVaveTraceRoiState(roi)
{
    if (m_pRoi->HasShell())
    {
        m_pRoi->BuildShell();
        // Integer division: with 5 options the half is 2, so indexes from 3 up are brought into
        // the scene.
        if (finish && m_pRoi->m_nShellIndex > UVaveRoi::ShellOptionCount() / 2)
            m_pRoi->KeepInScene();
    }
    if (finish)
        m_pRoi->FinishEditing();
}

void UVaveTraceRoiState2::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    m_Input.Press(m_pRoi, event);
}

void UVaveTraceRoiState2::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    m_Input.Move(m_pRoi, event);
}

void UVaveTraceRoiState2::OnMouseDoubleClick(QGraphicsSceneMouseEvent* event)
{
    m_Input.DoubleClick(event);
}

void UVaveTraceRoiState2::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (m_Input.Release(m_pRoi))
        return;
    // Re-opened: tracing goes on after the last point.
    m_pRoi->SetSelected(true);
    // Moves without a pressed button reach a graphics item only while it grabs the mouse, and
    // tracing goes on without one.
    m_pRoi->grabMouse();
    m_pRoi->MoveCursorToLastPoint(UVaveFinishedRoiInput::ViewOf(event));
    m_pRoi->DeleteShell();
    // Last, since the new state replaces this one and no member may be used after it.
    m_pRoi->SetState(std::make_unique<UVaveTraceRoiState1>(m_pRoi));
}
