#pragma once

#include "UPlayerControllerBase.h"
#include "VelmoraPlatformExport.h"

#include <QFrame>
#include <QHash>
#include <QMap>
#include <QString>

class QAction;
class QLabel;
class QPixmap;
class QPushButton;
class USlider2;
class UViewMenu;

// The control bar under a cine: previous frame, position slider, next frame,
// play/pause, speed, and the time and frame texts. It drives a playback
// controller, which it takes over as its QObject child; for every frame the
// controller announces, the bar fetches the picture, updates its texts and
// slider, and hands the picture on with sigShowFrame.
//
// A base class: programs derive their own bars, replacing the slider and the
// frame total of the texts. The owner calls Init() once after construction,
// so that a derived bar's overrides are in force.
class VELMORA_PLATFORM_EXPORT UDcmPlayerCtrl : public QFrame
{
    Q_OBJECT
public:
    UDcmPlayerCtrl(UPlayerControllerBase* controller, QWidget* parent);
    ~UDcmPlayerCtrl() override;

    virtual int currentFrameNumber() const;
    virtual void JumpToFrame(int frame, int direction);
    virtual void Init();

signals:
    // The picture is deleted as soon as the emission returns: receivers copy
    // or scale it and never keep the pointer.
    void sigShowFrame(int frameNumber, QPixmap* pixmap);

public slots:
    void slotOnPlayClicked();
    void slotOnSpeedMenuTrigered(QAction* action);
    void slotOnSpeedBtnClicked();
    void slotvalueChanged(float a, float b);
    void slotGetFrame(int frameNumber);
    void slotUpdatePlayBtnIcon(UPlayerControllerBase::PlayerState state);
    void slotFrameChanged(int frameNumber);
    void slotOnLastFrameClicked();
    void slotOnNextFrameClicked();

protected:
    virtual void InitSlider();
    virtual int labelFrameCount();

    // For bars whose player tells each frame's place on its timeline
    // (frameChanged(int, int, bool)): wires the bar's slotGetFrame and play
    // button to it only when `withFrames`, the slider and slotFrameChanged
    // always; repeated calls never duplicate a connection. The slots named
    // are the derived bar's, found by name at run time.
    void ConnectTimelineController(bool withFrames);

    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void InitUI();
    void InitIcons();
    // Sets the named icon; a button that already shows it, set here from
    // the same picture and not changed since, is left as it is (setting it
    // again would only paint the same button anew).
    void SetButtonIcon(QPushButton* button, const QString& name);
    // The play button's pair by the controller's state, hovered or not.
    QString PlayIconName(bool hovered);
    bool CursorInside(QPushButton* button) const;

    USlider2* m_pSlider = nullptr;
    float m_fSliderWidthDivisor = 4.0F;
    QPushButton* m_pPlayButton = nullptr;
    QPushButton* m_pNextButton = nullptr;
    QPushButton* m_pLastButton = nullptr;
    QPushButton* m_pSpeedButton = nullptr;
    UViewMenu* m_pSpeedMenu = nullptr;
    UPlayerControllerBase* m_pController = nullptr;
    QMap<QString, QPixmap*> m_icons;
    // What SetButtonIcon last gave each button: the picture it came from
    // (null for none) with that picture's key, and the icon's own key.
    struct ShownIcon
    {
        const QPixmap* source = nullptr;
        qint64 sourceKey = 0;
        qint64 iconKey = 0;
    };
    QHash<const QPushButton*, ShownIcon> m_shownIcons;
    QLabel* m_pTimeLabel = nullptr;
    QLabel* m_pFrameLabel = nullptr;
};
