/*
 * Builds, styles and tracks the command buttons of the analysis panels, and runs the region
 * drawing, export and measuring steps behind them. The map from button to ButtonState ties it
 * together: MakeCommandButton or ChooseRoiType writes the image stem, SetButtonStyle turns stem
 * and state into a look, and the toggles read the state back. Make a button's record before
 * styling it, since the picture names come from there. Region work goes through the player view
 * and the exam's player controller, measuring through synchronous framework messages. Slots and
 * signals named as text are looked up in the derived panel, which has to declare them.
 */
#include "UVaveCentreWidgetBase.h"

#include "UEnvironmentConfig.h"
#include "UGeneralCommandPanel.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "UObject.h"
#include "UPushButtonWithMenu2.h"
#include "URoiView.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveMeasResultView.h"
#include "VaveButtonColours.h"
#include "UVelmoraVaveApp.h"
#include "UViewExportDialog.h"
#include "UWidgetStyleTool.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMeasurementManagerId = 2471;
constexpr int kMeasurementLayerId = 2469;
constexpr int kMsgEndMeasurement = 26158;
constexpr int kMsgIsMeasuring = 26120;
constexpr int kMsgShowMeasResultWindow = 26323;
// The smallest caption of a command button made lower than its full
// height, in points.
constexpr int kSmallestCaption = 9;

// Paddings and the like in the shortest decimal form, at most six
// significant digits ("15", "7.5").
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// A location that comes back null turns into an empty string, so callers need no null check of
// their own.
QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return QString::fromUtf8(value != nullptr ? value : "");
}

// The image, its place and the caption's, shared by every state.
const char* const kImage = "background-image:url(%1);background-origin:content;background-position:center top;"
                           "background-repeat:no-repeat;";

QString Image(const QString& path)
{
    return QString(kImage).arg(path);
}
} // namespace

UVaveCentreWidgetBase::UVaveCentreWidgetBase(ButtonLook look, QWidget* parent) : QFrame(parent), m_eLook(look) {}

UVaveCentreWidgetBase::~UVaveCentreWidgetBase() = default;

void UVaveCentreWidgetBase::EnterWidget(bool) {}

void UVaveCentreWidgetBase::LeaveWidget() {}

// Forward slashes matter because the path ends up inside url(...) in a style sheet, where a
// backslash starts an escape.
QString UVaveCentreWidgetBase::UiFolder()
{
    return Location("UI_PATH").replace('\\', '/');
}

QString UVaveCentreWidgetBase::StandardFontFamily()
{
    return Location("STANDARD_FONT");
}

// The path is plain concatenation, so the folder has to end with its own slash: "D:/ui/" with
// "Button_GROI_" gives "D:/ui/Button_GROI_Normal.png". An activated button that is disabled shows
// the "Invalid" picture in the Basic look but keeps "Activated" in the Advanced one.
UVaveCommandButton::Pictures UVaveCentreWidgetBase::StatePictures(ButtonLook look, bool bActivated,
                                                                  const QString& folder, const QString& stem)
{
    const auto file = [&](const char* state) { return folder + stem + state + ".png"; };
    if (bActivated)
        return {file("Activated"), file("Activated_Press"), file(look == ButtonLook::Basic ? "Invalid" : "Activated")};
    return {file("Normal"), file("Normal_Press"), file("Invalid")};
}

QString UVaveCentreWidgetBase::ButtonStyleSheet(ButtonLook look, bool bActivated, int h, const QString& folder,
                                                const QString& stem, bool withPictures)
{
    using namespace VaveButtonColours;
    // The paddings follow the height: a button 75 pixels high gets 15 above and 7.5 below, leaving
    // the picture at the top of the content and the caption at the bottom.
    const QString top = Number(h * 0.2);
    const QString bottom = Number(h * 0.1);
    const UVaveCommandButton::Pictures pictures = StatePictures(look, bActivated, folder, stem);
    // Without its pictures, the button paints them itself.
    const auto image = [withPictures](const QString& path) { return withPictures ? Image(path) : QString(); };
    const QString padding = QString("padding-top:%1;padding-bottom:%2;");
    if (bActivated)
    {
        // The disabled rule is left without its closing brace so that a look can still append to
        // it; the brace is added at the very end of the returned sheet. The same holds for the
        // normal state below.
        QString disabled = QString("QPushButton:disabled{outline:none;background-color:rgba(59,59,68,0.2);"
                                   "border-style:solid;border-color:") +
                           kNormalBorderColour + ";border-radius:5px;color:rgba(240,248,255,0.20);" +
                           image(pictures.disabled);
        if (look == ButtonLook::Basic)
            disabled += "text-align:center center;";
        return QString("QPushButton{outline:none;background-color:") + kActiveBackground + ";border:1px solid " +
               kActiveBorderColour + ";border-radius:5px;" + padding.arg(top, bottom) + "color:" + kActiveText + ";" +
               image(pictures.normal) +
               "text-align:center bottom;}"
               "QPushButton:hover{outline:none;background-color:rgba(0,42,42,0.6);border-color:#00ffff;color:" +
               kActiveText + ";" + image(pictures.normal) +
               "}"
               "QPushButton:pressed{outline:none;background-color:rgba(0,42,42,0.6);border-color:" +
               kActiveBorderColour + ";color:" + kActiveText + ";" + image(pictures.pressed) + "}" + disabled +
               "}";
    }
    QString disabled = "QPushButton:disabled{outline:none;background-color:rgba(59,59,68,0.2);"
                       "color:rgba(240,248,255,0.20);" +
                       image(pictures.disabled);
    if (look == ButtonLook::Advanced)
        disabled += QString("border-style:solid;border-color:") + kNormalBorderColour + ";border-radius:5px;";
    // The hover rule sets a 1px border and takes one pixel off both paddings, so border and
    // padding together stay the same: at height 75, 1 + 14 and 1 + 6.5 match the 15 and 7.5 of the
    // resting state. Change one without the other and the picture and caption shift under the
    // mouse.
    return QString("QPushButton{outline:none;background-color:") + kNormalBackground +
           ";border-style:solid;border-color:" + kNormalBorderColour + ";border-radius:5px;" +
           padding.arg(top, bottom) + "color:" + kNormalText + ";" + image(pictures.normal) +
           "text-align:center bottom;}"
           "QPushButton:hover{outline:none;background-color:" +
           kHoverBackground + ";border:1px solid " + kActiveBorderColour + ";" +
           padding.arg(Number(h * 0.2 - 1), Number(h * 0.1 - 1)) + "color:" + kHoverText + ";" +
           image(pictures.normal) +
           "}"
           "QPushButton:pressed{outline:none;border-color:" +
           kNormalPressedBorderColour + ";color:" + kHoverText + ";" + image(pictures.pressed) + "}" + disabled +
           "}";
}

// Without a command column the size is 0 by 0, and SetButtonStyle would fix the button to that, so
// a panel sets m_pCommandPanel before it styles its buttons.
QSize UVaveCentreWidgetBase::CommandButtonSize() const
{
    return m_pCommandPanel != nullptr ? m_pCommandPanel->ButtonSize() : QSize(0, 0);
}

void UVaveCentreWidgetBase::SetButtonStyle(QPushButton* button, bool bActivated)
{
    if (button == nullptr)
        return;
    const QSize size = CommandButtonSize();
    button->setFixedSize(size);
    ButtonState& state = m_mapButtonState[button];
    // A button lower than its full height (a column too low for all of its
    // buttons) keeps its look in proportion: its caption a little smaller,
    // never below nine points, and its picture, drawn for the full height,
    // made smaller to stand above the caption.
    const double share = UGeneralCommandPanel::HeightShare(size);
    auto* command = qobject_cast<UVaveCommandButton*>(button);
    // Only a UVaveCommandButton can paint its own pictures. Any other QPushButton keeps them in
    // the style sheet, however low it is made.
    const bool painted = command != nullptr && share < 1.0;
    button->setStyleSheet(ButtonStyleSheet(m_eLook, bActivated, size.height(), UiFolder(), state.strStem, !painted));
    QFont font(StandardFontFamily());
    // The caption shrinks with the height: a share of 0.8 gives 9.6, rounded to 10 points, while
    // 0.7 gives 8.4, rounded to 8 and lifted to 9.
    font.setPointSize(share < 1.0 ? std::max(kSmallestCaption, int(std::lround(12 * share))) : 12);
    // Pictures come either from the style sheet or from the button's own painting, not both. At
    // full height an empty set is handed over, which replaces one given while the button was
    // lower.
    if (command != nullptr)
        command->SetPaintedPictures(painted ? StatePictures(m_eLook, bActivated, UiFolder(), state.strStem)
                                            : UVaveCommandButton::Pictures{},
                                    share, QFontMetrics(font).height());
    // The caption stays whole in the column: a long one in a wide font is
    // set smaller (the border and a little air on each side).
    button->setFont(UWidgetStyleTool::FittedFont(font, button->text(), size.width() - 8));
    state.bActivated = bActivated;
}

// The subscript may insert a record, which is why this query is not const.
bool UVaveCentreWidgetBase::IsButtonActivated(QWidget* button)
{
    return m_mapButtonState[button].bActivated;
}

void UVaveCentreWidgetBase::EndRunningMeasurement()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kMeasurementManagerId, kMsgEndMeasurement, 0, 0);
}

void UVaveCentreWidgetBase::HideMeasurementResultWindow()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kMeasurementLayerId, kMsgShowMeasResultWindow, 0, 0);
}

const char* UVaveCentreWidgetBase::RoiTypeStem(int nType)
{
    switch (nType)
    {
    case 0:
        return "Button_GROI_";
    case 1:
        return "Button_LocalROI_";
    default:
        return "Button_Trace_";
    }
}

// The entries stand in the order of the type numbers RoiTypeStem takes, so an image's index is its
// region type; keep the two in step.
QStringList UVaveCentreWidgetBase::RoiTypeImages()
{
    const QString folder = UiFolder();
    return {folder + "Button_GROI_Normal.png", folder + "Button_LocalROI_Normal.png",
            folder + "Button_Trace_Normal.png"};
}

bool UVaveCentreWidgetBase::SavedResultsRestored()
{
    const UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    return exam->IsResultsOpened() && !exam->IsPageOpened();
}

// The button is made without a parent, so the caller has to put it in a layout or give it one. It
// starts recorded as not activated and has no style until SetButtonStyle is called. The slot text
// is resolved against the derived panel's meta-object, so a wrong name shows only at run time, as
// a failed connect.
QPushButton* UVaveCentreWidgetBase::MakeCommandButton(const QString& caption, const char* stem, const char* slot)
{
    auto* button = new UVaveCommandButton(caption);
    m_mapButtonState[button] = ButtonState{false, QString::fromLatin1(stem)};
    if (slot != nullptr)
        connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

void UVaveCentreWidgetBase::ArmRoiTypeButton(UPushButtonWithMenu2* button, bool armed)
{
    button->m_bActivated = armed;
    ButtonState& state = m_mapButtonState[button];
    state.bActivated = armed;
    // The character pointer belongs to a temporary byte array and is valid only until this
    // statement ends.
    button->SetIconStem(state.strStem.toLatin1().constData());
}

void UVaveCentreWidgetBase::ChooseRoiType(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player, int nType)
{
    const char* stem = RoiTypeStem(nType);
    // The whole record is replaced, so the stem chosen here is the one that ArmRoiTypeButton and
    // AllowRoiDrawing use for the icon later.
    m_mapButtonState[button] = ButtonState{true, QString::fromLatin1(stem)};
    button->SetIconStem(stem);
    if (UVaveDcmPlayerController* controller = UVaveExamDataMng::GetInstance()->GetPlayerController())
        controller->setPaused(true);
    player->SetRoiDrawEnabled(true);
    player->SetRoiType(nType);
}

void UVaveCentreWidgetBase::AllowRoiDrawing(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player, bool bCan)
{
    ButtonState& state = m_mapButtonState[button];
    // A repeated report of the same permission stops here, leaving player, button and icon
    // untouched. The record therefore has to mirror the permission last given to the player.
    if (state.bActivated == bCan)
        return;
    state.bActivated = bCan;
    player->SetRoiDrawEnabled(bCan);
    button->setEnabled(bCan);
    button->SetIconStem(state.strStem.toLatin1().constData());
}

// Unlike AllowRoiDrawing, this leaves the button enabled and its icon as it was, so the user can
// press again to switch back. Only switching on pauses the player; switching off does not resume
// it.
void UVaveCentreWidgetBase::ToggleRoiDrawing(UPushButtonWithMenu2* button, UVaveDcmPlayerView* player)
{
    ButtonState& state = m_mapButtonState[button];
    state.bActivated = !state.bActivated;
    if (state.bActivated)
    {
        if (UVaveDcmPlayerController* controller = UVaveExamDataMng::GetInstance()->GetPlayerController())
            controller->setPaused(true);
        player->SetRoiDrawEnabled(true);
    }
    else
    {
        player->SetRoiDrawEnabled(false);
    }
}

// Call this once for a scene and player: the connections are not unique, so a second call would
// deliver every region report twice.
void UVaveCentreWidgetBase::AttachRoiScene(UVaveDcmPlayerView* player, UGraphicsRoiScene* scene,
                                           const std::vector<QRectF>& strips, int outline)
{
    player->SetRoiScene(scene);
    connect(scene, SIGNAL(roiChanged(UVaveRoi*, int)), player, SLOT(slotRoiChanged(UVaveRoi*, int)));
    connect(scene, SIGNAL(traceRoiChanged(UVaveRoi*, int)), player, SLOT(slotTraceRoiChanged(UVaveRoi*, int)));
    connect(scene, SIGNAL(sigRoiMoved(UVaveRoi*)), player, SLOT(slotRoiMoved(UVaveRoi*)));
    connect(scene, SIGNAL(sigDelRoi(UVaveRoi*, bool)), player, SLOT(slotDelRoi(UVaveRoi*, bool)));
    connect(scene, SIGNAL(sigRoiNotTaken(UVaveRoi*, int)), player, SLOT(slotRoiNotTaken(UVaveRoi*, int)));
    // All the views share this one scene. Its rectangle is fixed to the first strip, so it does
    // not grow as regions are added or moved.
    if (!strips.empty())
        scene->setSceneRect(strips.front());
    for (const QRectF& strip : strips)
    {
        auto* view = new URoiView(nullptr);
        view->setStyleSheet("background: transparent;border-style: none;");
        view->setMouseTracking(true);
        view->setScene(scene);
        player->AddRoiView(view, strip.topLeft(), strip.size(), outline);
    }
}

void UVaveCentreWidgetBase::ListenToPlayer(bool listen)
{
    UVaveDcmPlayerController* controller = UVaveExamDataMng::GetInstance()->GetPlayerController();
    if (controller == nullptr)
        return;
    // Qt::UniqueConnection lets a panel ask to listen repeatedly without its slot running several
    // times per signal. With no controller nothing is connected, so the call has to be repeated
    // once there is one.
    if (listen)
        connect(controller, SIGNAL(sigCanDrawRoi(bool)), this, SLOT(slotCanDrawRoi(bool)), Qt::UniqueConnection);
    else
        disconnect(controller, SIGNAL(sigCanDrawRoi(bool)), this, SLOT(slotCanDrawRoi(bool)));
}

void UVaveCentreWidgetBase::RunExportDialog(const QString& mode)
{
    UViewExportDialog dialog(this);
    dialog.setFixedSize(650, 400);
    if (mode == "Basic")
    {
        dialog.SetAnalysisMode(mode);
        dialog.setWindowModality(Qt::WindowModal);
    }
    dialog.setWindowFlags(Qt::WindowFlags(0x803));
    // The signal is forwarded to the panel's own sigOnExportData, found by its text, so the
    // parameter lists of both have to stay compatible. The dialog lives on the stack, and exec()
    // blocks until it is closed.
    connect(&dialog, SIGNAL(signalOKButton(bool, bool, bool, bool, bool, bool, bool, bool, QString)), this,
            SIGNAL(sigOnExportData(bool, bool, bool, bool, bool, bool, bool, bool, QString)));
    dialog.exec();
    dialog.disconnect();
}

bool UVaveCentreWidgetBase::SwitchMeasuring(QPushButton* measureButton, UVaveMeasResultView* view,
                                            UImageViewWithZufScreen* screen)
{
    const bool measuring = !IsButtonActivated(measureButton);
    // The new state is recorded before the package is told anything. When measuring is ended by
    // the button, a queued sigMeasuringLeft then finds the button unlit, and the handler set in
    // FollowPackageMeasuringEnd does not end it a second time.
    SetButtonStyle(measureButton, measuring);
    if (view != nullptr)
        view->setVisible(measuring);
    if (measuring)
    {
        // The screen is displayed before the measurement is entered and active before the default
        // item starts. The result view may be null, but the screen is used unchecked in both
        // branches.
        screen->displayZufScreen(true);
        EnterVaveMeasurement(g_pVelmoraVaveApp);
        screen->setZufScreenActive(true);
        if (view != nullptr)
            view->StartDefaultMeas();
    }
    else
    {
        EndRunningMeasurement();
        screen->setZufScreenActive(false);
    }
    return measuring;
}

void UVaveCentreWidgetBase::FollowPackageMeasuringEnd(UVaveMeasResultView* view, QPushButton* measureButton,
                                                      std::function<void()> endMeasuring)
{
    // Dropping the earlier connection first means one view at most is followed, and passing a null
    // view simply stops following. The panel is the connection's context object, so the handler
    // cannot run after the panel is gone; the captured button has to live as long.
    disconnect(m_MeasuringLeft);
    if (view == nullptr || measureButton == nullptr)
        return;
    // Queued: the package announces its leaving in the middle of its own
    // handling of the key, which the panel's end must not re-enter. By then
    // the user may have pressed the button again: only a button still lit
    // over a package that no longer measures is switched off.
    m_MeasuringLeft = connect(
        view, &UVaveMeasResultView::sigMeasuringLeft, this,
        [this, measureButton, endMeasuring = std::move(endMeasuring)] {
            if (IsButtonActivated(measureButton) && !PackageMeasuring())
                endMeasuring();
        },
        Qt::QueuedConnection);
}

bool UVaveCentreWidgetBase::PackageMeasuring()
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(kMeasurementManagerId, kMsgIsMeasuring, 0, 0) != 0;
}

// Taking the view out of the panel keeps Qt from deleting it along with the panel's children. A
// view that has meanwhile been placed elsewhere is not a descendant and is left alone.
void UVaveCentreWidgetBase::GiveBackMeasResultView(UVaveMeasResultView* view)
{
    if (view != nullptr && isAncestorOf(view))
    {
        view->hide();
        view->setParent(nullptr);
    }
}
