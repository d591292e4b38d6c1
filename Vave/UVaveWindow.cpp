/*
 * Runs the analysis window of one loop or several joined ones, from opening to saving and export.
 * Opening starts on the launcher's word, on its silence or standalone; it settles which side the
 * contrast image is on, waiting for converted frames if need be, then restores or calculates the
 * whole-loop curve. Result changes arrive through the observer list and set the flag that makes
 * closing ask about saving. A save writes the results, registers them in the patient archive and
 * tells the launcher. The advanced panel may be built late, so settings for it are queued until it
 * exists.
 */
#include "UVaveWindow.h"

#include "UBasicInfoLock.h"
#include "UDBManage.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDcm2RgbUtil.h"
#include "UDBValuePair.h"
#include "UDicomFile.h"
#include "UDicomFileVistor_Manufacturer.h"
#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UExamNodeData.h"
#include "ULocalClient.h"
#include "UOwnerOnlyFiles.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "UPatientInfoQueryWrapper.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "USetVAVEPositionUI.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveCentreWidgetMng.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveMeasResultView.h"
#include "UVavePrivateInfo.h"
#include "UVaveWholeTICStudy.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveSaveDialog.h"
#include "UScreenShotFile.h"
#include "UViewConfirmDlg.h"
#include "UWaitingDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <vector>

namespace
{
const char* const kWindowLogger = "vave.window";

UVaveExamDataMng* WindowExam()
{
    return UVaveExamDataMng::GetInstance();
}

// The last item of a path, either separator.
QString WindowPathItem(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so the later of the two wins: "D:\a/b.dcm"
    // gives "b.dcm", and a bare name comes back whole because mid then starts at 0.
    const int at = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(at + 1);
}

// The path before its last separator; empty without one.
QString WindowParentOf(const QString& path)
{
    const int at = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return at < 0 ? QString() : path.left(at);
}

// The path cut at its last "." (the companion folder of a DICOM file).
QString WindowWithoutExtension(const QString& path)
{
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? path : path.left(dot);
}

QString WindowBasicInfoOf(const QString& companion)
{
    return companion + "/" +
           QString::fromStdString(UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmBasicInfo());
}

void WindowLogWarning(const QString& text)
{
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    USysLog::Instance()->Warn(kWindowLogger, UStrLogItem("%s", text.toUtf8().constData()));
}

// One per-frame intensity table: the rectangle, then the values row by row,
// each followed by a comma.
QByteArray WindowIntensityTable(int frame, const QRect& rect, const std::vector<float>& values)
{
    QString text = QStringLiteral("frame_index,global_roi_x,global_roi_y,global_roi_width,global_roi_height\r\n");
    text += QStringLiteral("%1,%2,%3,%4,%5\r\n\r\n")
                .arg(frame)
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
    // An empty rectangle leaves a table with its heading but no values.
    for (int y = 0; y < rect.height(); ++y)
    {
        for (int x = 0; x < rect.width(); ++x)
        {
            // values must hold width times height entries: in a rectangle 3 wide, column 1 of row
            // 1 is entry 1 * 3 + 1 = 4. The size_t factors keep the product from overflowing an
            // int.
            text += QString::number(static_cast<double>(values[size_t(y) * size_t(rect.width()) + size_t(x)]), 'g', 6);
            text += ',';
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
} // namespace

UVaveWindow::UVaveWindow(const QStringList& arguments, QWidget* parent, AdvancedBuild advancedBuild)
    : QDialog(parent, Qt::WindowFlags())
{
    // Here the key is at index 1, followed by mode, exam id and item path.
    m_strKey = arguments.value(1);
    m_nMode = arguments.value(2).toInt();
    m_nExamId = arguments.value(3).toInt();
    m_strItemPath = arguments.value(4);
    // A sixth argument marks a joint analysis: with seven, indexes 5 and 6 are its two loops and
    // the first also becomes m_strDcmPath. With five or fewer the item path is itself the loop.
    if (arguments.size() > 5)
    {
        m_bJoint = true;
        m_strDcmPath = arguments.value(5);
        for (int i = 5; i < arguments.size(); ++i)
            m_vecDcmPaths.push_back(arguments.at(i));
    }
    else
    {
        m_strDcmPath = arguments.value(4);
    }

    setStyleSheet(QStringLiteral("background-color:transparent"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto* side = new QFrame(this);
    side->setAutoFillBackground(true);
    QPalette palette = side->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black));
    side->setPalette(palette);
    side->setStyleSheet(QStringLiteral("background-color:black"));
    side->setFrameShape(QFrame::NoFrame);
    layout->addWidget(side, 0);
    m_pCentreWidgetMng = new UVaveCentreWidgetMng(this);
    m_pCentreWidgetMng->setAutoFillBackground(true);
    layout->addWidget(m_pCentreWidgetMng, 30);

    m_pMeasResultView = new UVaveMeasResultView(this);
    BuildPanels(advancedBuild);

    // A centre on no screen falls back to the primary one; with no screen at all the size is left
    // alone.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
    {
        const QRect available = screen->availableGeometry();
        resize(available.width(), available.height() - 32);
    }

    ConnectPanel(m_pBasicWidget);
    if (m_pAdvancedWidget != nullptr)
        ConnectAdvancedPanel();
    // Shows the basic panel without calculating; the first curve waits for the opening.
    SetCentreWidget("Basic", false);
    // Comes last, so that a result notice finds the basic panel and its connections in place.
    UResultChangeObserverList::GetInstance()->AddObserver(this);
}

UVaveWindow::~UVaveWindow()
{
    // No call of the conversion reaches the window once it goes.
    StopWaitingForSide();
    // The observer list was given the window's address and could otherwise call a window already
    // destroyed.
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
}

void UVaveWindow::BuildPanels(AdvancedBuild advancedBuild)
{
    if (advancedBuild == AdvancedBuild::AtStart)
    {
        m_pAdvancedWidget = new UVaveAdvancedWidget(this);
        m_pAdvancedWidget->hide();
        m_pCentreWidgetMng->AddWidget("Advanced", m_pAdvancedWidget);
    }
    else
    {
        // The regions read their shell widths from the exam's list, which
        // the advanced panel fills as it is built: filled now as it would.
        const QStringList shells = UVaveAdvancedWidget::ShellTexts();
        WindowExam()->GetShellLabels().assign(shells.begin(), shells.end());
    }
    // Follows both branches, so the shell labels are in the exam's list before this panel is
    // built.
    m_pBasicWidget = new UVaveBasicWidget(this);
    m_pCentreWidgetMng->AddWidget("Basic", m_pBasicWidget);
}

void UVaveWindow::ConnectPanel(QWidget* panel)
{
    // Connecting by signature text lets one method serve both panel classes through QWidget. The
    // match is checked at run time: a parameter list changed on one side alone leaves the pair
    // unconnected and only logs a warning.
    connect(panel, SIGNAL(sigUpdateCentreWidget(bool, bool)), this, SLOT(slotUpdateCentreWidget(bool, bool)));
    connect(panel, SIGNAL(sigOnExportData(bool, bool, bool, bool, bool, bool, bool, bool, QString)), this,
            SLOT(slotOnExportData(bool, bool, bool, bool, bool, bool, bool, bool, QString)));
    connect(panel, SIGNAL(sigOnSave()), this, SLOT(slotOnSave()));
    connect(panel, SIGNAL(sigOnScreenShotButtonClicked()), this, SLOT(slotOnScreenShotBtnClicked()));
}

void UVaveWindow::ConnectAdvancedPanel()
{
    // The slot fills a reference, which works because a same-thread connection runs it before the
    // emit returns.
    connect(m_pAdvancedWidget, SIGNAL(sigGetMeasResultView(UVaveMeasResultView*&)), this,
            SLOT(slotGetMeasResultView(UVaveMeasResultView*&)));
    ConnectPanel(m_pAdvancedWidget);
}

void UVaveWindow::BuildAdvancedPanel()
{
    // Reached from the queued call of paintEvent, from GetAdvancedWidget and from SetCentreWidget;
    // whichever comes first builds the panel and the others return here.
    if (m_pAdvancedWidget != nullptr)
        return;
    // Built into a window on screen, the panel's player slider would take
    // the focus from where the user has it; the panel is hidden, as it is
    // when built at start.
    QWidget* focused = QApplication::focusWidget();
    m_pAdvancedWidget = new UVaveAdvancedWidget(this);
    m_pAdvancedWidget->hide();
    m_pCentreWidgetMng->AddWidget("Advanced", m_pAdvancedWidget);
    ConnectAdvancedPanel();
    // The queue is moved out first, then applied in the order of the calls, so of two SetXScale
    // calls made before the panel existed the later one stands.
    std::vector<std::function<void(UVaveAdvancedWidget&)>> pending;
    pending.swap(m_vecAdvancedPending);
    for (const auto& apply : pending)
        apply(*m_pAdvancedWidget);
    if (focused != nullptr && QApplication::focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
}

UVaveAdvancedWidget* UVaveWindow::GetAdvancedWidget()
{
    BuildAdvancedPanel();
    return m_pAdvancedWidget;
}

void UVaveWindow::ForAdvanced(std::function<void(UVaveAdvancedWidget&)> apply)
{
    // Runs at once on an existing panel, otherwise later from BuildAdvancedPanel; the function
    // must therefore own what it captures.
    if (m_pAdvancedWidget != nullptr)
        apply(*m_pAdvancedWidget);
    else
        m_vecAdvancedPending.push_back(std::move(apply));
}

void UVaveWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // After the picture of this paint is on screen.
    if (m_pAdvancedWidget == nullptr && !m_bAdvancedBuildQueued)
    {
        // The flag keeps several paints before the build from queuing it more than once. A queued
        // call runs only when control is back in the event loop, and Qt drops it if the window is
        // destroyed first.
        m_bAdvancedBuildQueued = true;
        QMetaObject::invokeMethod(this, [this] { BuildAdvancedPanel(); }, Qt::QueuedConnection);
    }
}

// Called through the observer list when results change. Each message below has its own flag or
// number, set before the dialog is queued, so that a further notice does not repeat it. A dialog
// runs an event loop of its own; the zero timers let this call return to the observer list first.
void UVaveWindow::OnResultChanged()
{
    UVaveExamDataMng* exam = WindowExam();
    // The whole-loop curve waited for every frame: the conversion has said
    // by now whether the machine kept some from coming.
    if (!m_bToldOfOpeningFailure)
    {
        const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
        const QString failure = UVaveAnalysisReadiness::OpeningFailure(exam);
        if (whole != nullptr && whole->IsCalculated() && !failure.isEmpty())
        {
            m_bToldOfOpeningFailure = true;
            QTimer::singleShot(0, this, [this, failure] {
                WindowLogWarning(failure);
                UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), failure, tr("OK"), QString(), QString());
            });
        }
    }
    // A calculation that could not read its frames ended without a result:
    // said once, in the system's words.
    uint64_t failed = m_nToldReadFailure;
    // failed starts at the number last told and is taken over only with a text to show, so that
    // the next call can tell a new failure from this one.
    const QString refused = UVaveAnalysisReadiness::CalculationFailure(exam, m_nToldReadFailure, failed);
    if (!refused.isEmpty())
    {
        m_nToldReadFailure = failed;
        QTimer::singleShot(0, this, [this, refused] {
            WindowLogWarning(refused);
            UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), refused, tr("OK"), QString(), QString());
        });
    }
    // Set by CalculateOpeningCurve, so the check of the signal runs for a curve calculated at
    // opening and not for a restored one.
    if (m_bOpeningSignalUnchecked)
    {
        const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
        if (whole != nullptr && whole->IsCalculated())
        {
            m_bOpeningSignalUnchecked = false;
            // Once every observer has been told and the progress is gone.
            QTimer::singleShot(0, this, [this] { TellOfColourLoopWithoutSignal(); });
        }
    }
    // The whole-loop curve read every frame: the conversion has said by now
    // whether the disk took them. Frames that never came are said above
    // instead: nothing of such an exam is analysed.
    if (!m_bToldOfHeldFrames && !m_bToldOfOpeningFailure && exam->GetConversion() != nullptr)
    {
        // This block must stay below the opening-failure one: the flag set there in the same call
        // keeps the user from getting two messages about the same frames.
        const UVaveWholeTICStudy* whole = exam->FindWholeTicStudy();
        const std::string why = exam->GetConversion()->WhyHeldInMemory();
        if (whole != nullptr && whole->IsCalculated() && !why.empty())
        {
            m_bToldOfHeldFrames = true;
            // Every frame came: those the memory could not hold were
            // converted again once the disk took them.
            const bool all = exam->GetConversion()->AllHeld() || exam->GetOpeningFailure().empty();
            // all is false when some frames are not held and the opening also has a failure; it
            // picks the wording that admits missing frames.
            QTimer::singleShot(0, this, [this, why, all] { TellOfFramesHeldInMemory(QString::fromStdString(why), all); });
        }
    }
    // The loop's own curve, reported (once or more) while nothing was
    // drawn, excluded or calculated besides it, is the loop as opened.
    if (m_bOpeningCurvePending && exam->GetGlobalStudy() == nullptr && exam->GetLocalStudyCount() == 0 &&
        exam->GetExclusiveFrames().empty())
        return;
    // The return above leaves m_bRemindSave unset, so a loop that was only opened closes without
    // the question about saving. The first global region, local study or excluded frame ends that
    // wait, and from then on each notice asks for a save.
    m_bOpeningCurvePending = false;
    m_bRemindSave = true;
}

void UVaveWindow::TellOfFramesHeldInMemory(const QString& why, bool all)
{
    USysLog::Instance()->Warn(kWindowLogger, UStrLogItem("The frames of %s are held in memory: %s",
                                                         m_strDcmPath.toUtf8().constData(), why.toUtf8().constData()));
    UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                    all ? tr("This exam's frames cannot be written to the temporary folder: %1. Velmora holds them in "
                             "memory to show and analyse them.")
                              .arg(why)
                        : tr("This exam's frames cannot be written to the temporary folder: %1. Velmora shows and "
                             "analyses the frames it could hold.")
                              .arg(why),
                    tr("OK"), QString(), QString());
}

void UVaveWindow::SetLocalClient(ULocalClient* client, qint64 windowId)
{
    if (client == nullptr)
        return;
    client->setParent(this);
    m_pLocalClient = client;
    connect(client, SIGNAL(SigRecvData(QString)), this, SLOT(SlotParseServerData(QString)));
    Send(QStringLiteral(",%1,%2,WID").arg(static_cast<qint32>(windowId)).arg(m_strKey));
    // Gives the launcher LauncherAnswerMs to send FinishOpenPage. NoticeSilentLauncher looks at
    // both flags again, because the page may have opened in the meantime.
    if ((m_nMode == 0 || m_nMode == 1) && !WindowExam()->IsPageOpened() && !m_bFramesOpened)
        QTimer::singleShot(LauncherAnswerMs, this, &UVaveWindow::NoticeSilentLauncher);
}

void UVaveWindow::NoticeSilentLauncher()
{
    if (WindowExam()->IsPageOpened() || m_bFramesOpened)
        return;
    // The client's reason, if it has one, picks the first message; without one the message speaks
    // of the time waited.
    const QString unreachable = m_pLocalClient != nullptr ? m_pLocalClient->WhyNotConnected() : QString();
    if (!unreachable.isEmpty())
        OpenAlone(tr("Velmora cannot reach the launcher to show this exam in one of its tabs (%1), so it shows the "
                     "exam in a window of its own.")
                      .arg(unreachable));
    else
        OpenAlone(tr("The launcher has not shown this exam in one of its tabs within %1 s, so Velmora shows it in "
                     "a window of its own.")
                      .arg(LauncherAnswerMs / 1000));
}

void UVaveWindow::OpenWithoutTab(const QString& why)
{
    OpenAlone(tr("The launcher cannot show this exam in one of its tabs: %1. Velmora shows it in a window of its "
                 "own.")
                  .arg(why));
}

void UVaveWindow::OpenAlone(const QString& why)
{
    // An exam already open needs neither the log entry nor the warning.
    if (m_bFramesOpened)
        return;
    USysLog::Instance()->Error(kWindowLogger, UStrLogItem("%s is opened without the launcher's page: %s",
                                                          m_strItemPath.toUtf8().constData(),
                                                          why.toUtf8().constData()));
    // Its frames are read from the archive as the page's opening reads
    // them: nothing of it waits for the launcher.
    OpenFrames();
    // Once the window is on screen, after what the opening itself asks.
    QTimer::singleShot(0, this, [this, why] {
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), why, tr("OK"), QString(), QString());
    });
}

void UVaveWindow::OpenFrames()
{
    // The launcher's FinishOpenPage, its silence and OpenWithoutTab all lead here, and a late page
    // may follow a lone opening; the first caller opens and the rest return.
    if (m_bFramesOpened)
        return;
    m_bFramesOpened = true;
    // Stored before the side is read: if that has to wait, LookAtConvertedFrames calls
    // ContinueOpening later, which takes its task from here.
    m_eOpening = WindowExam()->IsResultsOpened() ? Opening::kRestore : Opening::kCalculate;
    const bool settled = ReadImagePosition();
    WindowExam()->SetPageOpened(true);
    // Otherwise once the frames have told the side.
    if (settled)
        ContinueOpening();
}

void UVaveWindow::Send(const QString& text)
{
    if (m_pLocalClient != nullptr)
        m_pLocalClient->SendData(text);
}

void UVaveWindow::SetCentreWidget(const std::string& name, bool b_NeedCalc)
{
    // The panel must be built and added under its name before it can be made current.
    if (name == "Advanced")
        BuildAdvancedPanel();
    m_strCentreName = name;
    m_pCentreWidgetMng->SetCurrentWidget(name, b_NeedCalc);
}

void UVaveWindow::StartStandalone()
{
    // No launcher page is involved: the page flag is left alone, and the curve is calculated even
    // where stored results were opened.
    m_eOpening = Opening::kCalculate;
    if (ReadImagePosition())
        ContinueOpening();
}

void UVaveWindow::ContinueOpening()
{
    const Opening opening = m_eOpening;
    // Taken and cleared at once, so a second call does nothing.
    m_eOpening = Opening::kNothing;
    if (opening == Opening::kRestore)
    {
        m_pBasicWidget->UpdateWholeTic(false);
        // OpenFrames chose restoring by this mark; it is cleared once the panel has been updated.
        WindowExam()->ClearResultsOpened();
    }
    else if (opening == Opening::kCalculate)
    {
        CalculateOpeningCurve();
    }
}

void UVaveWindow::CalculateOpeningCurve()
{
    // The panel's answer sets two waits in OnResultChanged: the opening curve's own notices do not
    // count as a change to save, and the finished curve is checked for signal.
    m_bOpeningCurvePending = m_pBasicWidget->UpdateWholeTic(true);
    m_bOpeningSignalUnchecked = m_bOpeningCurvePending;
}

bool UVaveWindow::IsTakenForColourData() const
{
    const int32_t mode = WindowExam()->GetConversionMode();
    // Either coloured frames decided the side, or the conversion itself took the grey levels from
    // the colour map.
    return m_bSideFromColour || mode == CONVERSION_GAIN_LINEAR || mode == CONVERSION_GAIN_INDEX;
}

void UVaveWindow::TellOfColourLoopWithoutSignal()
{
    const UVaveWholeTICStudy* whole = WindowExam()->FindWholeTicStudy();
    // Asked again because a zero timer brought this call: the study may have gone or be
    // recalculating by now.
    if (!IsTakenForColourData() || whole == nullptr || !whole->IsCalculated() || whole->HoldsSignal())
        return;
    USysLog::Instance()->Warn(kWindowLogger,
                              UStrLogItem("%s was taken for colour data (%s), but its whole-loop curve holds no "
                                          "contrast signal",
                                          m_strDcmPath.toUtf8().constData(),
                                          m_bSideFromColour ? "its frames hold colour"
                                                            : "its grey levels come from its colour map"));
    UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                    tr("This loop was taken for colour data, but its whole-loop curve holds no contrast signal: "
                       "Velmora may be analysing the wrong image of the loop or reading its colours wrongly, and "
                       "its results would show no contrast."),
                    tr("OK"), QString(), QString());
}

void UVaveWindow::SlotParseServerData(QString message)
{
    if (message == QLatin1String("Destroy"))
    {
        // Modes 0 and 1 may hold unsaved analysis and ask first; mode 2 agrees at once.
        if (m_nMode == 0 || m_nMode == 1)
            AnswerDestroy();
        else if (m_nMode == 2)
            Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
        return;
    }
    if (message == QLatin1String("FinishOpenPage") && (m_nMode == 0 || m_nMode == 1))
        OpenFrames();
}

void UVaveWindow::AnswerDestroy()
{
    if (!m_bRemindSave)
    {
        Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
        return;
    }
    const int answer = UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Info"), tr("Would you like to save data?"),
                                       tr("Yes"), tr("No"), tr("Cancel"));
    // 1 saves and then lets the failure flag decide, 3 keeps the tab, and any other answer closes
    // it without saving.
    if (answer == 1)
    {
        // The panel's save hands nothing back here, so this flag carries the outcome: slotOnSave
        // raises it when writing or registering failed.
        m_bLastSaveFailed = false;
        if (m_pCentreWidgetMng->GetCurrentWidget() == m_pBasicWidget)
            m_pBasicWidget->OnSaveButtonClicked();
        else
            GetAdvancedWidget()->OnSaveButtonClicked();
        // A save that could not write its results keeps the tab: closing it
        // would lose the analysis the user just asked to keep.
        Send((m_bLastSaveFailed ? QStringLiteral("%1,CANCEL_DESTROY") : QStringLiteral("%1,CAN_DESTROY"))
                 .arg(m_strKey));
    }
    else if (answer == 3)
    {
        Send(QStringLiteral("%1,CANCEL_DESTROY").arg(m_strKey));
    }
    else
    {
        Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
    }
}

bool UVaveWindow::ReadImagePosition()
{
    // A look again while the frames are converted: the file's maker was read
    // the first time.
    bool quillon = false;
    // Waiting starts only after a first look that found another maker or none, so leaving quillon
    // false on later looks changes nothing.
    if (!m_bWaitingForSide)
    {
        UDicomFile file;
        UDicomFileVistor_Manufacturer visitor;
        if (file.LoadFile(m_strDcmPath.toUtf8().constData()))
            file.Visit(visitor);
        // A file that cannot be loaded, or has a single frame, gives an empty name and goes on to
        // the other branches.
        quillon = visitor.GetManufacturer() == "Quillon";
    }
    bool left = true;
    bool waiting = false;
    m_bSideFromColour = false;
    if (quillon)
    {
        left = true;
    }
    else if (m_bJoint)
    {
        // Each loop is asked in turn and the last answer stands; the first loop still waiting for
        // frames ends the round, and the next look starts again from the first.
        for (const QString& path : m_vecDcmPaths)
        {
            left = ReadPositionFromBasicInfo(path, waiting);
            if (waiting)
                break;
        }
    }
    else
    {
        left = ReadPositionFromBasicInfo(m_strDcmPath, waiting);
    }
    if (waiting)
    {
        // false tells the caller to hold back ContinueOpening; LookAtConvertedFrames makes that
        // call once the side is known.
        WaitForSide();
        return false;
    }
    StopWaitingForSide();
    // Reached only with a settled side, before ContinueOpening starts on the curve.
    WindowExam()->SetProbeOnLeft(left);
    return true;
}

void UVaveWindow::WaitForSide()
{
    if (m_bWaitingForSide)
        return;
    // Set before the listener goes in, since LookAtConvertedFrames ignores a look that finds the
    // flag down.
    m_bWaitingForSide = true;
    auto look = [this] {
        // The listener can be called from another thread, so it touches just an atomic flag and
        // posts the look to the window's thread. exchange returns the old value: of ten frames
        // converted before the look runs, the first queues it and the other nine add nothing.
        if (!m_bLookQueued.exchange(true))
            QMetaObject::invokeMethod(this, [this] { LookAtConvertedFrames(); }, Qt::QueuedConnection);
    };
    WindowExam()->SetConversionListener(look);
    // Frames converted since the verdict last looked would tell no one.
    look();
}

void UVaveWindow::StopWaitingForSide()
{
    if (!m_bWaitingForSide)
        return;
    m_bWaitingForSide = false;
    WindowExam()->SetConversionListener({});
}

void UVaveWindow::LookAtConvertedFrames()
{
    // Lowered before looking, so a frame that arrives during the look queues another one.
    m_bLookQueued.store(false);
    // A look queued before the wait ended still arrives and is dropped by the first test.
    if (m_bWaitingForSide && ReadImagePosition())
        ContinueOpening();
}

bool UVaveWindow::ReadPositionFromBasicInfo(const QString& dcmPath, bool& waiting)
{
    QSettings info(WindowBasicInfoOf(WindowWithoutExtension(dcmPath)), QSettings::IniFormat);
    const QString key = QStringLiteral("VAVE/VAVE_Position");
    m_bSideFromColour = false;
    waiting = false;
    // A stored side wins over the colours of the frames. "left" and "LEFT" count as left, and any
    // other text as right.
    if (info.contains(key))
        return info.value(key).toString().compare(QLatin1String("Left"), Qt::CaseInsensitive) == 0;
    bool left = true;
    CentreColour verdict = CentreColour::kUnsure;
    const UVaveLoopColourVerdict::Progress progress = WindowExam()->JudgeLoopColour(verdict);
    if (progress == UVaveLoopColourVerdict::Progress::kWaiting)
    {
        waiting = true;
        // The value returned with waiting set is not used: ReadImagePosition returns before it
        // stores a side.
        return left;
    }
    // Told, or never to be: no later look may ask again while the dialog
    // below asks.
    StopWaitingForSide();
    // The contrast image is the coloured one; the first region is the left.
    if (progress == UVaveLoopColourVerdict::Progress::kDecided && verdict != CentreColour::kUnsure)
    {
        left = verdict == CentreColour::kColour;
        // Raised only when colour in the first region decided the side; IsTakenForColourData
        // relies on it for the later signal check.
        m_bSideFromColour = left;
    }
    else
    {
        // The dialog puts one question when the frames were judged without a clear result and
        // another when they could not be judged.
        USetVAVEPositionUI dialog(nullptr, progress == UVaveLoopColourVerdict::Progress::kDecided
                                               ? USetVAVEPositionUI::Question::kColourNotTold
                                               : USetVAVEPositionUI::Question::kSide);
        dialog.exec();
        left = dialog.IsLeftSelected();
    }
    // Stored in the loop's companion folder, so the next opening finds the key and needs neither
    // verdict nor dialog; sync writes it now instead of when info is destroyed.
    info.setValue(key, left ? QStringLiteral("Left") : QStringLiteral("Right"));
    info.sync();
    return left;
}

void UVaveWindow::SetTracking(int tracking)
{
    ForAdvanced([tracking](UVaveAdvancedWidget& panel) { panel.SetTracking(tracking != 0); });
}

void UVaveWindow::SetRawCurveShow(bool show)
{
    ForAdvanced([show](UVaveAdvancedWidget& panel) { panel.SetRawCurveShow(show); });
}

void UVaveWindow::SetFitCurveShow(bool show)
{
    ForAdvanced([show](UVaveAdvancedWidget& panel) { panel.SetFitCurveShow(show); });
}

void UVaveWindow::SetDataTableShow(bool show)
{
    ForAdvanced([show](UVaveAdvancedWidget& panel) { panel.SetDataTableShow(show); });
}

void UVaveWindow::SetLocalRoiType(int type)
{
    ForAdvanced([type](UVaveAdvancedWidget& panel) { panel.SetLocalRoiType(type); });
}

void UVaveWindow::SetGlobalRoiType(int type)
{
    if (m_pBasicWidget != nullptr)
        m_pBasicWidget->SetGlobalRoiType(type);
}

void UVaveWindow::SetXScale(int scale)
{
    // Goes to both panels, the advanced one perhaps only once it is built.
    if (m_pBasicWidget != nullptr)
        m_pBasicWidget->SetXScale(scale);
    ForAdvanced([scale](UVaveAdvancedWidget& panel) { panel.SetXScale(scale); });
}

void UVaveWindow::SetScreenShotPath(const std::string& path)
{
    m_strScreenShotPath = path;
}

void UVaveWindow::slotGetMeasResultView(UVaveMeasResultView*& view)
{
    view = m_pMeasResultView;
}

void UVaveWindow::slotResetRemindSave()
{
    m_bRemindSave = false;
}

void UVaveWindow::slotRemindUpdateUI()
{
    Send(QStringLiteral("UpdateUI"));
}

void UVaveWindow::slotUpdateCentreWidget(bool b_NeedCalc, bool b_NeedDel)
{
    // The question comes only when results would be deleted; anything but 1, the Yes button,
    // leaves the panel as it is.
    if (b_NeedDel &&
        UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Info"),
                        tr("Analysis result will be deleted, Would you like to continue?"), tr("Yes"), tr("No"),
                        QString()) != 1)
        return;
    if (m_strCentreName == "Basic")
    {
        SetCentreWidget("Advanced", b_NeedCalc);
        return;
    }
    SetCentreWidget("Basic", b_NeedCalc);
    // Reached on the way back to the basic panel, since the switch to the advanced one returned
    // above.
    if (b_NeedDel)
    {
        GetAdvancedWidget()->ClearAnalysisResult();
        m_pBasicWidget->ClearAnalysisResult();
    }
}

// ---- Saving ---------------------------------------------------------------

void UVaveWindow::slotOnSave()
{
    m_bLastSaveFailed = false;
    // Nothing worth keeping yet: the results would be the zeros of frames
    // never read.
    if (UVaveAnalysisReadiness::RefuseIfNotReady(this, WindowExam(), UVaveAnalysisReadiness::Action::Save))
        return;
    QString userName;
    // A positive index belongs to a result already saved, which is not named again; cancelling the
    // dialog writes nothing.
    if (WindowExam()->GetSaveIndex() <= 0)
    {
        UVaveSaveDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        userName = dialog.GetFileName();
    }
    auto* waiting = new UWaitingDialog(this, tr("Save"), tr("Please wait..."), 350, 180);
    waiting->show();
    // Lets the waiting dialog appear before the save blocks the event loop.
    QApplication::processEvents();
    const bool saved = SaveAndRegister(userName);
    waiting->close();
    delete waiting;
    if (!saved)
    {
        // The flag stays: the analysis is not on disk yet, or not listed
        // where the user finds it.
        m_bLastSaveFailed = true;
        WindowLogWarning(QStringLiteral("The analysis results of %1 could not be saved").arg(m_strItemPath));
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), tr("The analysis results could not be saved."),
                        tr("OK"), QString(), QString());
        return;
    }
    m_bRemindSave = false;
}

bool UVaveWindow::SaveAndRegister(const QString& userName)
{
    // Later saves of the run write the same result and ask for no name: the
    // one typed stays the result's until the result is listed.
    if (!userName.isEmpty())
        m_strUnlistedUserName = userName;
    QString resultName;
    // Results are written first: what cannot be written is not registered.
    if (!WindowExam()->SaveResults(resultName))
        return false;
    const bool listed = !m_vecDcmPaths.empty() ? RegisterJointResult(m_strUnlistedUserName)
                                               : RegisterSingleResult(resultName, m_strUnlistedUserName);
    // A refused registration keeps the name for the next save, which may pass an empty one.
    if (listed)
        m_strUnlistedUserName.clear();
    return listed;
}

namespace
{
// The launcher splits "SaveAs" at commas: a typed name must not add fields.
QString WindowSaveAsField(const QString& text)
{
    // "left,late" becomes "left late", so the message keeps its five fields.
    QString field = text;
    return field.replace(',', ' ');
}
} // namespace

bool UVaveWindow::RegisterSingleResult(const QString& resultName, const QString& userName)
{
    UPatientArchives* archive = UVaveExamDataMng::GetHostArchive();
    if (archive == nullptr)
    {
        WindowLogWarning(QStringLiteral("No patient archive is open: the result %1 is not registered").arg(resultName));
        return false;
    }
    // For a loop /x/loop.dcm and the result name r1, the archive's list is searched for loop.dcm,
    // the source, and r1.CER, the result.
    const std::string dcmName = WindowPathItem(m_strDcmPath).toStdString();
    const std::string cerName = (resultName + ".CER").toStdString();
    std::vector<UExamFilesInfo> files;
    archive->GetExamFileInfoList(UExamFileFilter(m_nExamId), files);
    const UExamFilesInfo* source = nullptr;
    bool registered = false;
    // One pass finds both. source points into files, which must not change while the record is
    // filled.
    for (const UExamFilesInfo& file : files)
    {
        if (file.m_strFileName == dcmName)
            source = &file;
        if (file.m_strFileName == cerName)
            registered = true;
    }
    // Registered by an earlier save of this run, which completed its claim.
    if (registered)
        return true;

    const QString companion = WindowWithoutExtension(m_strDcmPath);
    const QString dcmFolder = WindowParentOf(m_strDcmPath);
    // The result is whole once it is registered: the copy comes first, so
    // that a save cut off before the record leaves a claim that the next
    // save takes over, removing the part it had copied, and one cut off
    // after it leaves a whole result. Its claim goes before the counter
    // rises: a claim left by a save cut off in between is found by the next
    // save, which starts at that number, and removed.
    {
        // Another program saving this loop at the same moment copies and
        // counts too: the companion folder is copied under the lock (no
        // half-written file of the other is copied).
        const UBasicInfoLock lock(QFile::encodeName(companion).toStdString());
        // In the example /x/loop is copied into /x/r1. The lock is named by the loop's companion
        // folder and ends with this block, before the record is offered to the archive.
        CopyCompanionFiles(companion, dcmFolder + "/" + resultName);
    }

    UExamFilesInfo record;
    // A loop the archive does not list leaves these fields at their defaults; the record is still
    // offered.
    if (source != nullptr)
    {
        record.m_nPatientIndex = source->m_nPatientIndex;
        record.m_nStudyIndex = source->m_nStudyIndex;
        record.m_nSeriesIndex = source->m_nSeriesIndex;
        record.m_nFileType = source->m_nFileType;
        record.m_strImageType = source->m_strImageType;
        // The launcher lists a function's files by their labels.
        record.m_nLabels = source->m_nLabels;
    }
    record.m_strFileName = cerName;
    record.m_strResultName = userName.toStdString();
    record.m_nStatus = 2;
    record.m_CreationDateTime = USysTimer::CurrentDateTime();
    // Works on the record's own fields, so it follows the creation time.
    record.ConvertTimeToInt();
    record.m_nInstanceNumber = 0;
    record.m_strFolderName.clear();
    record.m_strCustomName.clear();
    if (!WindowExam()->SaveExamFile(record))
    {
        // Not registered: the next save tries again with the same folder.
        WindowLogWarning(QStringLiteral("The archive refused the result %1 of exam %2").arg(resultName).arg(m_nExamId));
        return false;
    }
    // Only a registered result completes its claim; the refusal above returns first.
    WindowExam()->CompleteResultClaim();

    // A failure here is logged but does not fail the save: the result is already registered.
    if (!UBasicInfoLock::CountSavedResult(QFile::encodeName(companion).toStdString(), WindowExam()->GetSaveIndex()))
        WindowLogWarning(QStringLiteral("The counters of %1 could not be written").arg(WindowBasicInfoOf(companion)));
    // Key k7, exam 12 and name "late" give "SaveAs,k7,/x/r1.CER,late,12".
    Send(QStringLiteral("SaveAs,%1,%2,%3,%4")
             .arg(m_strKey, dcmFolder + "/" + resultName + ".CER", WindowSaveAsField(userName))
             .arg(m_nExamId));
    return true;
}

void UVaveWindow::CopyCompanionFiles(const QString& companion, const QString& resultFolder)
{
    const QFileInfoList files = QDir(companion).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files)
    {
        const QString name = file.fileName();
        // Every name with this ending qualifies, "0.bmp" as well as "frame10.bmp", and exchanging
        // the last four characters makes the second "frame10.jpg". A picture that cannot be read
        // falls through to the plain copy.
        if (name.endsWith(QLatin1String("0.bmp")))
        {
            const QImage picture(file.filePath());
            if (!picture.isNull())
            {
                const QString jpeg = resultFolder + "/" + name.left(name.size() - 4) + ".jpg";
                // Unlike the plain copy below, this does not look for an existing target first;
                // the access rights are set only after the picture was written.
                if (!picture.save(jpeg, "JPG") || !UOwnerOnlyFiles::RestrictFile(QFile::encodeName(jpeg).toStdString()))
                    WindowLogWarning(QStringLiteral("%1 could not be written as a JPEG picture").arg(name));
                continue;
            }
        }
        const QString target = resultFolder + "/" + name;
        // Files already in the result folder are left as they are. The tests run left to right, so
        // rights are set only on a file just copied, and one failed file is logged without
        // stopping the rest.
        if (!QFile::exists(target) &&
            (!QFile::copy(file.filePath(), target) ||
             !UOwnerOnlyFiles::RestrictFile(QFile::encodeName(target).toStdString())))
            WindowLogWarning(QStringLiteral("%1 could not be copied into the result folder").arg(name));
    }
}

bool UVaveWindow::RegisterJointResult(const QString& userName)
{
    UPatientArchives* archive = UVaveExamDataMng::GetHostArchive();
    if (archive == nullptr)
    {
        WindowLogWarning(QStringLiteral("No patient archive is open: the joint result is not registered"));
        return false;
    }
    UDBPropertyExp order;
    order.SetAscOrder(UPatientArchives::s_szSeriesIndex);
    std::vector<std::int32_t> series;
    archive->QuerySeriesList(nullptr, series, &order);
    UPatientInfoQueryWrapper query(archive);
    std::vector<UExamNodeData> nodes;
    for (std::int32_t id : series)
    {
        UExamNodeData node;
        if (query.GetPatientInfo(id, node))
            nodes.push_back(node);
    }
    const UExamNodeData* exam = nullptr;
    // exam points into nodes, which must stay unchanged until the record is filled.
    for (const UExamNodeData& node : nodes)
    {
        if (node.m_nSeriesIndex == m_nExamId)
        {
            exam = &node;
            break;
        }
    }
    if (exam == nullptr)
    {
        // A record without its exam would belong to no patient.
        WindowLogWarning(QStringLiteral("Exam %1 is not in the patient archive: the joint result is not registered")
                       .arg(m_nExamId));
        return false;
    }
    // A repeated save finds its earlier record, so neither a second record nor a second message is
    // made.
    if (IsJointResultRegistered())
        return true;
    UExamFilesInfo record;
    WindowExam()->GetExamFilesInfo(record, *exam, userName);
    // The file index tells the outcome: 0 or less counts as refused.
    if (record.m_nExamFileIndex <= 0)
    {
        WindowLogWarning(QStringLiteral("The archive refused the joint result of exam %1").arg(m_nExamId));
        return false;
    }
    Send(QStringLiteral("SaveAs,%1,%2,%3,%4")
             .arg(m_strKey, WindowExam()->GetExamPath(), WindowSaveAsField(userName))
             .arg(m_nExamId));
    return true;
}

bool UVaveWindow::IsJointResultRegistered()
{
    // An exam path /x/joint.dcm is looked up as joint.VAVE.
    const std::string sought = (WindowWithoutExtension(WindowPathItem(WindowExam()->GetExamPath())) + ".VAVE").toStdString();
    UPatientArchives* archive = UVaveExamDataMng::GetHostArchive();
    // Each failure from here on answers false, which makes RegisterJointResult try to register.
    if (archive == nullptr)
        return false;
    char examFolder[UPatientArchives::s_nExamPathBufferSize] = {};
    if (!archive->GetExamFullPath(m_nExamId, examFolder, sizeof(examFolder)))
        return false;
    // The archive keeps one database for all its patients; its exam-files
    // table is the one that lists the results.
    const std::string database = archive->GetDBFilePath();
    if (!QFileInfo(QString::fromStdString(database)).isFile())
        return false;
    UDBSession session(database.c_str());
    if (!session.IsDBOpenSuccess())
        return false;
    // The sought name is bound as ?1 and not pasted in, so a quote in it needs no escaping.
    const std::string sql = std::string("SELECT ") + UPatientArchives::s_szExamFiles + " FROM " +
                            UPatientArchives::s_szExamFilesTableName + " WHERE " + UPatientArchives::s_szExamFiles +
                            " = ?1;";
    UDBManage* manage = session.GetDBManage();
    UDBStatement* statement = manage->CompileStatement(sql.c_str(), -1, false);
    if (statement == nullptr)
        return false;
    bool registered = false;
    const UDBValuePair name("name", sought.c_str());
    if (session.PrepareStmt(statement, &name, 1))
    {
        UDBRecordSet* rows = statement->Execute();
        // One row is proof enough, so nothing is read from it.
        registered = rows != nullptr && !rows->AtEnd();
    }
    // Runs whether or not the statement could be prepared.
    manage->Finalize();
    return registered;
}

// ---- Export and screenshots ----------------------------------------------

QString UVaveWindow::MakeExportFolderName(const QString& chosen, const QDateTime& now) const
{
    // Choosing "/out\" for a loop named a.b.dcm gives "/out/ExportData-a.b-" and the time: one
    // trailing backslash is exchanged for a slash, and only the last extension is cut.
    QString folder = chosen;
    // A backslash at the end is the chosen folder's separator too.
    if (folder.endsWith('\\'))
        folder.chop(1);
    if (!folder.endsWith('/'))
        folder += '/';
    QString name = WindowPathItem(m_strDcmPath);
    const int dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.left(dot);
    return folder + "ExportData-" + name + "-" + now.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
}

QString UVaveWindow::ScreenShotFolder() const
{
    // A path set through SetScreenShotPath wins over the default below the program's folder; its
    // backslashes become slashes.
    if (!m_strScreenShotPath.empty())
        return QString::fromStdString(m_strScreenShotPath).replace('\\', '/');
    return QCoreApplication::applicationDirPath() + "/UserData/ScreenShot/Vave";
}

bool UVaveWindow::SaveScreenGrab(const QString& path)
{
    // Before the window has a native handle there is no screen to name, and null is passed.
    return UScreenShotFile::Save(path, windowHandle() != nullptr ? windowHandle()->screen() : nullptr);
}

bool UVaveWindow::ExportCurrentImage(const QString& exportFolder)
{
    UVaveDcmPlayerController* player = WindowExam()->GetPlayerController();
    if (player == nullptr)
        return false;
    QPixmap frame;
    if (!player->getPixmap(player->currentFrameNumber(), frame, nullptr))
        return false;
    return frame.toImage().save(exportFolder + "/CurrentImage.jpg", "jpg");
}

bool UVaveWindow::ExportGlobalRoiIntensity(const QString& exportFolder)
{
    UVaveGlobalROIStudy* study = WindowExam()->GetGlobalStudy();
    UVaveDcmPlayerController* player = WindowExam()->GetPlayerController();
    if (study == nullptr || player == nullptr)
    {
        WindowLogWarning(QStringLiteral("No global region study: its intensities are not exported"));
        return false;
    }
    const QString folder = exportFolder + "/GlobalRoiContrastIntensity";
    if (!QDir().mkpath(folder))
        return false;
    bool written = true;
    const int count = player->frameCount();
    for (int i = 0; i < count; ++i)
    {
        const QRect rect = study->GetTrackedRect(i);
        // A negative width or height counts as 0, so the product cannot wrap to a huge size_t; a
        // 40 by 30 region needs 1200 values.
        const size_t n = size_t(std::max(rect.width(), 0)) * size_t(std::max(rect.height(), 0));
        // Every value the study leaves is all ones, a NaN.
        std::vector<float> values(n);
        std::memset(values.data(), 0xFF, n * sizeof(float));
        // A failure without a read reason still writes the table, with NaN where the study left no
        // value; one with a reason stops the loop and keeps the tables of earlier frames.
        if (n > 0 && !study->ExportContrastIntensity(i, values.data()))
        {
            written = false;
            const UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
            const std::string why = proc != nullptr ? proc->GetReadFailure() : std::string();
            // No table of a frame the machine did not let be read: its
            // cells would read as a region that wrote nothing.
            if (!why.empty())
            {
                m_strExportReadFailure = QString::fromStdString(why);
                WindowLogWarning(QStringLiteral("The global region's intensities are not exported: %1")
                                     .arg(m_strExportReadFailure));
                break;
            }
        }
        QFile table(folder + QStringLiteral("/Frame_%1.csv").arg(i));
        const QByteArray bytes = WindowIntensityTable(i, rect, values);
        // A table that cannot be opened or is cut short marks the export as incomplete, and the
        // loop goes on.
        if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate) || table.write(bytes) != bytes.size())
            written = false;
        table.close();
        // Spreads about 50 points over the frames: with 51 frames each adds 50 / 50 = 1. A single
        // frame adds none, since the divisor would be 0.
        if (count > 1)
            UProgressDlgManager::GetInstance()->AddValue(50.0F / float(count - 1));
        QApplication::processEvents();
    }
    return written;
}

void UVaveWindow::slotOnExportData(bool ticData, bool sheetData, bool paramImageData, bool screenShot,
                                   bool ultrasoundImage, bool paramImage, bool ticPlot, bool globalRoiIntensity,
                                   QString folder)
{
    // With nothing chosen no folder is made and no message shown.
    if (!(ticData || sheetData || paramImageData || screenShot || ultrasoundImage || paramImage || ticPlot ||
          globalRoiIntensity))
        return;
    if (UVaveAnalysisReadiness::RefuseIfNotReady(this, WindowExam(), UVaveAnalysisReadiness::Action::Export))
        return;
    // Otherwise the reason of an earlier export would show up in this one's message.
    m_strExportReadFailure.clear();
    UProgressDlgManager* progress = UProgressDlgManager::GetInstance();
    progress->CreateProgressDlg(window());
    QApplication::processEvents();
    const QString exportFolder = MakeExportFolderName(folder, QDateTime::currentDateTime());
    // The chosen folder keeps its own mode; the export folder made in it and
    // all it holds are the owner's alone.
    const bool folderMade = QFileInfo(QFileInfo(exportFolder).path()).isDir() &&
                            UOwnerOnlyFiles::MakeFolders(QFile::encodeName(exportFolder).toStdString());
    // Starts false when the chosen folder does not exist: only the export folder inside it is made
    // here.
    bool written = folderMade;
    if (folderMade)
    {
        // The export stands to the left of && here and below, so it runs even after an earlier one
        // failed, and written remembers the failure.
        written = GetAdvancedWidget()->ExportViewData(ticData, sheetData, paramImageData, ticPlot, exportFolder) &&
                  written;
        // The steps add 25, 5, 20 and about 50 points, roughly 100 with everything chosen.
        progress->AddValue(25);
        QApplication::processEvents();
        if (ultrasoundImage)
        {
            written = ExportCurrentImage(exportFolder) && written;
            progress->AddValue(5);
            QApplication::processEvents();
        }
        if (paramImage)
        {
            written = GetAdvancedWidget()->ExportImages(exportFolder) && written;
            progress->AddValue(20);
            QApplication::processEvents();
        }
        if (globalRoiIntensity)
            written = ExportGlobalRoiIntensity(exportFolder) && written;
    }
    else
    {
        WindowLogWarning(QStringLiteral("The export folder %1 could not be made").arg(exportFolder));
    }
    progress->Done();
    QApplication::processEvents();
    // Gone before the screenshot is taken, which could otherwise show it.
    progress->DeleteProgressDlg();
    if (screenShot && folderMade)
        written = SaveScreenGrab(exportFolder + "/ScreenShot.jpg") && written;
    // Comes after the last file, the screenshot, so that its rights are set too.
    if (folderMade && !UOwnerOnlyFiles::RestrictBelow(QFile::encodeName(exportFolder).toStdString()))
    {
        WindowLogWarning(QStringLiteral("The exported files in %1 could not be made private").arg(exportFolder));
        written = false;
    }
    // One failed part turns the whole export into the warning, which adds the reason if frames
    // could not be read.
    if (written)
        UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), tr("Export data successed."), tr("OK"), QString(),
                        QString());
    else
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                        m_strExportReadFailure.isEmpty()
                            ? tr("Some of the data could not be exported.")
                            : tr("Some of the data could not be exported: %1.").arg(m_strExportReadFailure),
                        tr("OK"), QString(), QString());
}

void UVaveWindow::slotOnScreenShotBtnClicked()
{
    // Handles waiting paints first, so the grab shows the window's current state.
    QApplication::processEvents();
    // The milliseconds keep two shots within one second apart.
    const QString name = "VaveScreenShot_" +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) + ".jpg";
    const QString folder = ScreenShotFolder();
    const bool saved =
        UOwnerOnlyFiles::MakeFolders(QFile::encodeName(folder).toStdString()) && SaveScreenGrab(folder + "/" + name);
    if (saved)
        UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), tr("Save screenshot completed."), tr("OK"),
                        QString(), QString());
    else
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), tr("The screenshot could not be saved."), tr("OK"),
                        QString(), QString());
}
