#pragma once

#include "ButtonState.h"
#include "UVaveCommandButton.h"

#include <QFrame>
#include <QMap>
#include <QStringList>

#include <functional>
#include <vector>

class QPushButton;
class QRectF;
class UGeneralCommandPanel;
class UGraphicsRoiScene;
class UPushButtonWithMenu2;
class UImageViewWithZufScreen;
class UVaveDcmPlayerView;
class UVaveMeasResultView;

// The common base of the two analysis panels of the contrast program's main
// window. The centre widget manager tells a panel when it becomes the shown
// one (EnterWidget) and when it stops being shown (LeaveWidget); the base
// does nothing on either. It also keeps what both panels share: the column
// of command buttons at the right edge, the state record of every command
// button and their look.
class UVaveCentreWidgetBase : public QFrame
{
    Q_OBJECT

public:
    // The two looks differ only in the disabled state.
    enum class ButtonLook
    {
        Basic,
        Advanced
    };

    UVaveCentreWidgetBase(ButtonLook look, QWidget* parent);
    ~UVaveCentreWidgetBase() override;

    virtual void EnterWidget(bool b_NeedCalc);
    virtual void LeaveWidget();

    // Sizes the button as the command column gives its buttons (its width
    // by that width / 1.33 where they all fit), gives it the activated or
    // the normal look with the images of its recorded stem and records the
    // state. A command button made lower than that paints its images
    // itself, smaller.
    void SetButtonStyle(QPushButton* button, bool bActivated);
    // The recorded state of a button; a button without a record reads as
    // not activated (and gets a record, as a map subscript does).
    bool IsButtonActivated(QWidget* button);

    const QMap<QWidget*, ButtonState>& GetButtonStates() const { return m_mapButtonState; }
    UGeneralCommandPanel* GetCommandPanel() const { return m_pCommandPanel; }

    // The style sheet of a command button `h` pixels high with the images of
    // `stem` from `folder`, activated or normal, in the given look; without
    // the images for a button that paints them.
    static QString ButtonStyleSheet(ButtonLook look, bool bActivated, int h, const QString& folder,
                                    const QString& stem, bool withPictures = true);
    // The images of each state of such a button, as its style sheet names
    // them.
    static UVaveCommandButton::Pictures StatePictures(ButtonLook look, bool bActivated, const QString& folder,
                                                      const QString& stem);
    // The folder of the user-interface images, with forward slashes.
    static QString UiFolder();
    // The family of the standard font.
    static QString StandardFontFamily();

    // The image stem of a region type: 0 "Button_GROI_", 1
    // "Button_LocalROI_", any other "Button_Trace_".
    static const char* RoiTypeStem(int nType);
    // The region type menu's three images.
    static QStringList RoiTypeImages();
    // The exam data manager's flag that the exam's saved results were
    // restored and the launcher has not yet finished embedding the window.
    static bool SavedResultsRestored();
    // Whether the measurement package is measuring, as its manager says.
    static bool PackageMeasuring();

protected:
    // A command button's fixed size for the column's current width.
    QSize CommandButtonSize() const;
    // A plain command button with its record; its clicked() goes to the
    // panel's slot (a SLOT() text), or to nothing when the slot is null.
    QPushButton* MakeCommandButton(const QString& caption, const char* stem, const char* slot);
    // The region type button's steps shared by both panels (its record is
    // kept in the state map): arming or disarming it, choosing a type (the
    // player pauses and drawing is allowed), the player's permission to
    // draw, and the toggle of its record.
    void ArmRoiTypeButton(UPushButtonWithMenu2* button, bool armed);
    void ChooseRoiType(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player, int nType);
    void AllowRoiDrawing(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player, bool bCan);
    void ToggleRoiDrawing(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player);
    // The scene's region reports go to the player view; a region view over
    // every strip; `outline` is the width of the global region's outline.
    static void AttachRoiScene(UVaveDcmPlayerView* player, UGraphicsRoiScene* scene,
                               const std::vector<QRectF>& strips, int outline);
    // Connects or disconnects the exam player's sigCanDrawRoi(bool) to the
    // panel's slotCanDrawRoi(bool).
    void ListenToPlayer(bool listen);
    // The export dialog over the panel in the mode ("Basic" or
    // "Advanced"): OK makes the panel emit sigOnExportData with the choices.
    void RunExportDialog(const QString& mode);
    // The framework messages to the measurement package: 26158 to the
    // measurement manager (2471) ends the running measurement, 26323 with
    // wParam 0 to the measurement layer (2469) hides its own result window.
    static void EndRunningMeasurement();
    static void HideMeasurementResultWindow();
    // Measuring on or off by the Measurement button: its record toggled and
    // its look, the result view shown while measuring (when there is one),
    // the framework screen displayed and active and the measurement entered
    // with its default item, or the running measurement ended and the
    // screen inactive. Answers whether measuring is now on.
    // The window's measurement result view, borrowed and placed somewhere
    // in this panel, is let go before the panel's children are destroyed.
    void GiveBackMeasResultView(UVaveMeasResultView* view);
    bool SwitchMeasuring(QPushButton* measureButton, UVaveMeasResultView* view, UImageViewWithZufScreen* screen);
    // The measurement package also leaves measuring by itself (Escape on
    // the image drops the ruler being placed and ends measuring): when it
    // does while `measureButton` is lit, `endMeasuring`, the panel's own
    // end of measuring by that button, runs once the package has finished
    // leaving, so that the button, the result view and the image's screen
    // agree with the package and the next press starts measuring again.
    // Follows the view given (the one the panel holds now) only.
    void FollowPackageMeasuringEnd(UVaveMeasResultView* view, QPushButton* measureButton,
                                   std::function<void()> endMeasuring);

    UGeneralCommandPanel* m_pCommandPanel = nullptr;
    QMap<QWidget*, ButtonState> m_mapButtonState;

private:
    ButtonLook m_eLook;
    QMetaObject::Connection m_MeasuringLeft;
};
