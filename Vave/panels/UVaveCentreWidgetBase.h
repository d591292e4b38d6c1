#pragma once

#include "ButtonState.h"

#include <QFrame>
#include <QMap>

class QPushButton;
class UGeneralCommandPanel;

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

    // Sizes the button to the command column's width by that width / 1.33,
    // gives it the activated or the normal look with the images of its
    // recorded stem and records the state.
    void SetButtonStyle(QPushButton* button, bool bActivated);
    // The recorded state of a button; a button without a record reads as
    // not activated (and gets a record, as a map subscript does).
    bool IsButtonActivated(QWidget* button);

    const QMap<QWidget*, ButtonState>& GetButtonStates() const { return m_mapButtonState; }
    UGeneralCommandPanel* GetCommandPanel() const { return m_pCommandPanel; }

    // The style sheet of a command button `h` pixels high with the images of
    // `stem` from `folder`, activated or normal, in the given look.
    static QString ButtonStyleSheet(ButtonLook look, bool bActivated, int h, const QString& folder,
                                    const QString& stem);
    // The folder of the user-interface images, with forward slashes.
    static QString UiFolder();
    // The family of the standard font.
    static QString StandardFontFamily();

protected:
    // A command button's fixed size for the column's current width.
    QSize CommandButtonSize() const;
    // The framework messages to the measurement package: 26158 to the
    // measurement manager (2471) ends the running measurement, 26323 with
    // wParam 0 to the measurement layer (2469) hides its own result window.
    static void EndRunningMeasurement();
    static void HideMeasurementResultWindow();

    UGeneralCommandPanel* m_pCommandPanel = nullptr;
    QMap<QWidget*, ButtonState> m_mapButtonState;

private:
    ButtonLook m_eLook;
};
