#pragma once

#include "IResultChangeObserver.h"
#include "UVaveRoiRecord.h"

#include <QFrame>

#include <vector>

class QAction;
class QGraphicsItem;
class QPixmap;
class QPointF;
class QPushButton;
class QRectF;
class QSizeF;
class UGraphicsRoiScene;
class UImageViewWithZufScreen;
class URoiView;
class UVavePlayerCtrl;
class UVaveRoi;
class UVaveTraceRoi;
class UViewMenu;

// The frame player of an analysis panel: the loop's frame in an image view,
// transparent region views over it in which regions are drawn, and the
// player's bar under it. Mode 0 (basic) holds the one global region, whose
// study Calculate makes and computes; mode 1 (advanced) up to twelve local
// regions, each with a local study of the same index and geometry. While a
// calculation runs the view watches the results through the result-change
// observer list. GUI thread only.
//
// Owns its bar, image view and zoom button, the region views and outline
// items, and the region scene once set (replaced or released with the view).
class UVaveDcmPlayerView : public QFrame, public IResultChangeObserver
{
    Q_OBJECT
public:
    UVaveDcmPlayerView(int mode, QWidget* parent);
    ~UVaveDcmPlayerView() override;

    void OnResultChanged() override;

    // Takes the scene over; a scene set before is deleted.
    void SetRoiScene(UGraphicsRoiScene* scene);
    UGraphicsRoiScene* GetRoiScene() const { return m_pRoiScene; }
    void SetSceneRect(const QRectF& rect);
    void AddRoiView(URoiView* view, const QPointF& position, const QSizeF& size, int outlineWidth);
    void ShowRoiViews();
    void SetRoiType(int type);
    void SetShellParam(bool on, int optionIndex);
    // Never more than one global or twelve local regions.
    void SetRoiDrawEnabled(bool enable);
    void Calculate();
    void CopyLocalRoi();
    void DeleteAllRois();
    void DeleteSelectedLocalRoi();
    void DeleteLocalRoiByIndex(int index);
    void RestoreGlobalRoi();
    void RestoreLocalRois();
    void ResetLocalAnalysis();
    void JumpToFrame(int frame);
    void ConnectPlayer(bool showFrames);

    const std::vector<UVaveRoiRecord>& GetRoiRecords() const { return m_vecRoiRecords; }
    const std::vector<URoiView*>& GetRoiViews() const { return m_vecRoiViews; }
    const std::vector<QGraphicsItem*>& GetTrackItems() const { return m_vecTrackItems; }
    int GetMode() const { return m_nMode; }

    UVavePlayerCtrl* m_pPlayerCtrl = nullptr;
    UImageViewWithZufScreen* m_pImageView = nullptr;
    UViewMenu* m_pMenu = nullptr;
    QPushButton* m_pZoomButton = nullptr;
    bool m_bTracking = false;
    bool m_bNeedCalc = true;

signals:
    void resizeClicked();
    void sigUpdateCentreWidget(bool m_bNeedCalc, bool b_NeedDel);
    void sigUpdateCalcResultInAdvanced();
    void sigUpdateSelectedShow(int index);
    void sigShowRemindInfo(bool show);
    // Emitted by the view's own deletions of local regions: the index, -1
    // for all of them.
    void sigDeleteLocalRoi(int index);
    // Words for the panel's line about the regions (a trace too small to
    // take), plain text; empty once a region is taken again.
    void sigShowNotice(const QString& words);

public slots:
    void slotShowFrame(int frameNumber, QPixmap* pixmap);
    void slotRoiChanged(UVaveRoi* roi, int roi_index);
    void slotTraceRoiChanged(UVaveRoi* roi, int roi_index);
    void slotRoiMoved(UVaveRoi* roi);
    void slotRoiSelected(UVaveRoi* roi);
    void slotDelRoi(UVaveRoi* roi, bool byUser);
    // A trace not taken (`why` a UVaveRoiNotify::NotTaken): why is said in
    // the panel's line; a re-opened region that became one goes as a
    // deleted one does (the scene removes it next).
    void slotRoiNotTaken(UVaveRoi* roi, int why);
    void slotOnBasicMenuTrigered(QAction* action);
    void slotDeleteLocalRoiTrigered(QAction* action);
    void slotDeleteOneLocalTrigered(QAction* action);
    void slotDeleteAllLocalTrigered();
    void slotOnBackBasic();
    void slotOnRectROITrigered();
    void slotOnEllipseROITrigered();
    void slotOnTraceROITrigered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateContextMenu(int mode);
    // Runs the menu built on a right press, once that press has been
    // delivered, and deletes it.
    void RunContextMenu();
    // The record of a drawn, re-shaped, copied or restored region (with
    // its polygons for a trace), stored, and in mode 1 its study.
    void RecordReportedRoi(UVaveRoi* roi, int roi_index, const UVaveTraceRoi* trace);
    void StoreRoiRecord(const UVaveRoiRecord& record);
    // The record of the item or the index; null when none has it.
    UVaveRoiRecord* FindRecord(const UVaveRoi* roi);
    UVaveRoiRecord* FindRecord(int index);
    void RemoveRecord(const UVaveRoi* roi);
    // The study of the record's geometry, updated or made (mode 1).
    void UpdateLocalStudy(const UVaveRoiRecord& record, bool create);
    void StartNextLocalCalc(int firstIndex);
    void DeleteLocalByIndex(int index);
    void DeleteTrackItems();
    void AddOutline(QGraphicsItem* item);
    void CopyMessage(const QString& text);

    UGraphicsRoiScene* m_pRoiScene = nullptr;
    int m_nMode;
    std::vector<URoiView*> m_vecRoiViews;
    std::vector<QGraphicsItem*> m_vecTrackItems;
    std::vector<UVaveRoiRecord> m_vecRoiRecords;
    int m_nOutlineWidth = 0;
    int m_nPendingCalcs = 0;
    int m_nCalcIndex = 0;
    bool m_bMenuEnabled = true;
    bool m_bObserving = false;
};
