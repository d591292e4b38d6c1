#pragma once

#include "UVaveRoiNotify.h"

#include <QGraphicsScene>

#include <vector>

class QWidget;
class UVaveRoi;

// The regions of one analysis panel: a left press on empty image area
// starts a new region of the chosen kind (the global one, or a local one
// with the lowest free index), and what the regions report becomes Qt
// signals. The regions are items of the scene and go with it. A region that
// asks to be removed from inside one of its own handlers is destroyed once
// the scene's event has returned, never inside it. GUI thread only.
class UGraphicsRoiScene : public QGraphicsScene, public UVaveRoiNotify
{
    Q_OBJECT

public:
    explicit UGraphicsRoiScene(QObject* parent);
    ~UGraphicsRoiScene() override;

    // A new region of m_nRoiType at the global or the next local index; null
    // for an unknown kind.
    UVaveRoi* CreateRoi(bool global);
    void AddRoi(UVaveRoi* roi);
    void CopyCurrentRoi();
    // Removes the first region of that index, reporting false; nothing for
    // an unknown index.
    void DeleteRoiByIndex(int index);
    void SetShellParam(bool on, int optionIndex);
    void ClearSelection();

    const std::vector<UVaveRoi*>& GetRoiList() const { return m_roiList; }
    bool IsShellOn() const { return m_bShellOn; }
    double GetShellIndex() const { return m_dShellIndex; }
    int GetCurIndex() const { return m_nCurIndex; }
    QWidget* GetGrabWidget() const { return m_pGrabWidget; }

    void OnRoiBeginDraw(UVaveRoi* roi) override;
    void OnRoiFinished(UVaveRoi* roi, int index) override;
    void OnRoiSelected(UVaveRoi* roi) override;
    void OnRoiMoved(UVaveRoi* roi) override;
    void OnRoiDelete(UVaveRoi* roi, bool cancelled) override;
    void OnRoiShellChanged(UVaveRoi* roi, int index) override;
    // Says why (sigRoiNotTaken), then removes the region as the program
    // does (sigDelRoi with false): it was never taken, or, re-opened, it is
    // no longer one.
    void OnRoiNotTaken(UVaveRoi* roi, NotTaken why) override;

    bool m_bDrawEnabled = true;
    bool m_bGlobalRoi = true;
    int m_nRoiType = 0;
    UVaveRoi* m_pCurRoi = nullptr;

signals:
    void roiChanged(UVaveRoi* p_roi, int roi_index);
    void traceRoiChanged(UVaveRoi* p_roi, int roi_index);
    void sigRoiSelected(UVaveRoi* p_roi);
    void sigRoiMoved(UVaveRoi* p_roi);
    void sigDelRoi(UVaveRoi* p_roi, bool cancelled);
    // A trace was not taken, `why` a UVaveRoiNotify::NotTaken; sigDelRoi
    // follows.
    void sigRoiNotTaken(UVaveRoi* p_roi, int why);

public slots:
    void slotOnRoiChosed(int n_index);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void EmitChanged(UVaveRoi* roi);
    void ReleaseGrabWidget();

    bool m_bShellOn = false;
    double m_dShellIndex;
    int m_nCurIndex = 0;
    std::vector<UVaveRoi*> m_roiList;
    QWidget* m_pGrabWidget = nullptr;
    // Regions removed while an event was being handled, destroyed after it.
    int m_nEventDepth = 0;
    std::vector<UVaveRoi*> m_Doomed;
};
