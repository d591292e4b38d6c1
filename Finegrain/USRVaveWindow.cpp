/*
 * Runs the top-level window: builds the button column and the three work areas, connects their
 * signals, and carries out what a button or the launcher asks for. Clicks from both button groups
 * arrive in slotBtnClicked, which switches the mode, takes a screenshot, exports or saves. Mode
 * changes go to the analysis manager as well as to the centre and multi-function widgets, so the
 * three have to be kept in step here. A save runs from OnSave through SaveAnalysis to SaveResult,
 * and ends with a message to the launcher the first time a result is registered. The start-up
 * arguments supply the key, exam number and file path from which messages, folders and names are
 * built.
 */
#include "USRVaveWindow.h"

#include "UBasicInfoLock.h"
#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UGeneralCommandPanel.h"
#include "ULocalClient.h"
#include "UOwnerOnlyFiles.h"
#include "UPatientArchives.h"
#include "USRCAnalysisManager.h"
#include "USRVaveCenterWidget.h"
#include "USRVaveImgParamWidget.h"
#include "USRVaveMeasResultSaveTool.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVaveQAResultExportDlg.h"
#include "USRVaveSaveDialog.h"
#include "UScreenShotFile.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UVelmoraSRCApp.h"
#include "UViewConfirmDlg.h"
#include "UWaitingDialog.h"
#include "UWidgetStyleTool.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <string>
#include <vector>

namespace {
const char* const kWindowLogger = "Finegrain.window";
// The saved measurements of an opened result are loaded once per process.
bool s_bSavedMeasLoaded = false;

// The part of a path after its last separator.
QString LastComponent(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last separator of
    // either kind, and a bare name yields cut -1 and comes back whole. For "D:\a/b.DCM" the
    // indexes are 2 and 4, and mid(5) is "b.DCM".
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(cut + 1);
}

// The path without the extension of its last component.
QString WithoutExtension(const QString& path)
{
    // A dot counts only behind the last separator, otherwise a folder's dot would cut the path. In
    // "/data.v2/loop" the dot is at 5 and the separator at 8, so the path is returned unchanged.
    const int dot = path.lastIndexOf('.');
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return dot > cut ? path.left(dot) : path;
}

// The folder a path lies in.
QString FolderOf(const QString& path)
{
    // The separator itself is dropped, and callers add their own "/". A path without a separator
    // gives an empty string.
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return cut >= 0 ? path.left(cut) : QString();
}

// The measurement package writes its sheet into the folder and answers
// whether it holds every result; a sheet holding more than its byte-order
// mark tells that some results were exported (with no finished
// measurement, or a file it could not open, it writes nothing).

// Owner-only folders, made with every missing parent.
bool MakeOwnerOnlyFolder(const QString& folder)
{
    return UOwnerOnlyFiles::MakeFolders(QFile::encodeName(folder).toStdString());
}

// The launcher splits its messages at commas: a typed name must not add
// fields.
QString MessageField(QString text)
{
    // Each comma becomes one space, so "left,apical" is sent as "left apical" and the fields
    // behind it keep their positions.
    return text.replace(',', ' ');
}
} // namespace

// The save tool is made in the initialiser list, so it already exists when the end of the body may
// enter quality analysis and send the load message to the tool's object id.
USRVaveWindow::USRVaveWindow(const QStringList& arguments, QWidget* parent)
    : QFrame(parent), m_listArguments(arguments), m_pSaveTool(std::make_unique<USRVaveMeasResultSaveTool>())
{
    // Comes first because the layout below needs the command panel this call creates.
    CreateCommandButtons();
    m_pImgParamWidget = new USRVaveImgParamWidget(this);
    m_pCenterWidget = new USRVaveCenterWidget(this);
    m_pMultiFuncWidget = new USRVaveMultiFuncWidget(this);
    auto* layout = new QHBoxLayout(this);
    // The numbers are stretch factors. The command panel has a fixed width of 100, so the other
    // three share what is left as 5 : 43 : 12: of 1200 free pixels they get 100, 860 and 240, as
    // long as their own size limits allow it.
    layout->addWidget(m_pImgParamWidget, 5);
    layout->addWidget(m_pCenterWidget, 43);
    layout->addWidget(m_pMultiFuncWidget, 12);
    layout->addWidget(m_pCommandPanel, 4);
    // The side column and the centre area are joined only through these connections. They are
    // matched by signature text at run time: a renamed or retyped slot still compiles, but the
    // connection then fails with no more than a warning from Qt.
    connect(m_pMultiFuncWidget, SIGNAL(sigChangeImageLayout(int)), m_pCenterWidget, SLOT(slotChangeImageLayout(int)));
    connect(m_pMultiFuncWidget, SIGNAL(sigOnCurveMeasBtnClicked(bool)), m_pCenterWidget,
            SLOT(slotOnCurveMeasBtnClicked(bool)));
    connect(m_pMultiFuncWidget, SIGNAL(sigUpdateCurveResultView(void*)), m_pCenterWidget,
            SLOT(slotUpdateCurveResultView(void*)));
    connect(m_pMultiFuncWidget, SIGNAL(sigShowRawCurve(bool)), m_pCenterWidget, SLOT(slotShowRawCurve(bool)));
    connect(m_pMultiFuncWidget, SIGNAL(sigShowFittedCurve(bool)), m_pCenterWidget, SLOT(slotShowFittedCurve(bool)));
    connect(m_pCenterWidget, SIGNAL(sigHasMeasCurveData(bool)), m_pMultiFuncWidget, SLOT(slotUpdateCurveBtns(bool)));
    QScreen* screen = QGuiApplication::primaryScreen();
    // windowHandle() is null until the window has a native handle; until then the primary screen
    // decides the size. With no screen at all the window keeps its default size.
    if (windowHandle() != nullptr && windowHandle()->screen() != nullptr)
        screen = windowHandle()->screen();
    if (screen != nullptr)
        resize(screen->availableGeometry().size());
    // The type selector keeps the black background to this window; without it the rule would
    // cascade into the child widgets.
    setStyleSheet("USRVaveWindow{background-color:black;}");
    // A result index other than 0 means a saved result was opened, so the window starts in quality
    // analysis. This has to stay last, as it uses the centre and multi-function widgets and the
    // Export and Save buttons.
    if (USRCAnalysisManager::GetInstance()->GetResultIndex() != 0)
        EnterQualityAnalysis();
}

// Defined here and not in the header because the unique_ptr needs the complete save tool type to
// delete it, and the header only declares that class.
USRVaveWindow::~USRVaveWindow() = default;

void USRVaveWindow::CreateCommandButtons()
{
    // Two groups share one slot. The mode group is exclusive, so one of "Image" and "QA" stays
    // pressed; the action group holds plain push buttons that keep no state.
    m_pModeGroup = new QButtonGroup(this);
    m_pActionGroup = new QButtonGroup(this);
    m_pActionGroup->setExclusive(false);
    auto make = [](const char* text, const char* icon, bool checkable) {
        auto* button = new QPushButton(tr(text));
        // StyleCommandButton reads this property back to find the button's pictures. It can differ
        // from the caption: "QA" uses the pictures named "Measure".
        button->setProperty("iconName", QString::fromLatin1(icon));
        button->setCheckable(checkable);
        return button;
    };
    m_pImageButton = make("Image", "Image", true);
    m_pQAButton = make("QA", "Measure", true);
    m_pScreenShotButton = make("ScreenShot", "ScreenShot", false);
    m_pExportButton = make("Export", "Export", false);
    m_pSaveButton = make("Save", "Save", false);
    m_pModeGroup->addButton(m_pImageButton);
    m_pModeGroup->addButton(m_pQAButton);
    m_pModeGroup->setExclusive(true);
    connect(m_pModeGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotBtnClicked(QAbstractButton*)));
    m_pActionGroup->addButton(m_pScreenShotButton);
    m_pActionGroup->addButton(m_pExportButton);
    m_pActionGroup->addButton(m_pSaveButton);
    connect(m_pActionGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotBtnClicked(QAbstractButton*)));
    // Export and Save work on quality analysis results, so they stay disabled until
    // EnterQualityAnalysis enables them; going back to "Image" disables them again.
    m_pExportButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    // Holds nothing but QPushButton objects: resizeEvent casts each entry to that type without a
    // check.
    m_vecCommandButtons = {m_pImageButton, m_pQAButton, m_pScreenShotButton, m_pExportButton, m_pSaveButton};
    m_pCommandPanel = new UGeneralCommandPanel(m_vecCommandButtons, this);
    // The column keeps its width at every window size, as the contrast
    // program's does: the buttons' pictures are drawn for buttons of 100 x
    // 75, and a narrower column's lower buttons drew each caption through
    // its picture (at 1280 pixels the column's share was 75 wide).
    m_pCommandPanel->setFixedWidth(100);
    // setChecked does not emit buttonClicked, so slotBtnClicked does not run here. It must not,
    // since the centre and multi-function widgets it uses are not created yet.
    m_pImageButton->setChecked(true);
}

QString USRVaveWindow::CommandButtonStyle(const QString& iconName, int height, int fontPixels)
{
    const QString prefix = UWidgetStyleTool::UiFolder() + "Button_" + iconName + "_";
    const QString font = UWidgetStyleTool::StandardFontFamily();
    // The paddings follow the button height so that picture and caption keep their places: a
    // height of 75 gives 15px above and 7.5px below.
    const QString top = QString::number(0.2f * float(height));
    const QString bottom = QString::number(0.1f * float(height));
    const QString common =
        QString("font-family:%1;font-size:%4px;padding-top:%2px;padding-bottom:%3px;"
                "background-position:top center;background-repeat:no-repeat;background-origin:content;"
                "text-align:center bottom;outline:none;")
            .arg(font, top, bottom, QString::number(fontPixels));
    // Builds one rule of the sheet from a selector, the shared part, a picture and the state's
    // colours. All four go into a single arg() call, which replaces in one pass, so a percent sign
    // in an inserted text is not taken for a placeholder.
    auto state = [&](const QString& selector, const QString& image, const QString& colours) {
        return QString("QPushButton%1{%2background-image:url(%3);%4}").arg(selector, common, prefix + image, colours);
    };
    // The order of the rules matters, because among equally specific selectors the later one wins.
    // A pressed button also matches its hover rule, so the pressed rules follow and replace
    // picture, border colour and text colour, while the background colour still comes from hover.
    // ":disabled" stands behind ":checked", so a disabled button that is checked shows the
    // "Invalid" picture.
    return state("", "Normal.png",
                 "background-color:rgba(59, 59, 68, 0.5);border-radius:5px;"
                 "border:1px solid rgba(150,148,168,0.20);color:#D2D2D2;") +
           state(":checked", "Activated.png",
                 "background-color:rgb(0,42,42);border-radius:5px;border:1px solid rgb(52, 124, 124);"
                 "color:rgb(0,255,255);") +
           state(":hover:!checked", "Normal.png",
                 "background-color:rgb(65,65,65);border:1px solid rgb(52, 124, 124);color:#C6C6C6;") +
           state(":hover:checked", "Activated.png",
                 "background-color:rgb(0,60,60);border:1px solid rgb(52, 124, 124);color:rgb(0,255,255);") +
           state(":pressed:!checked", "Normal_Press.png", "border-color:rgba(65,65,65,0.6);color:#C6C6C6;") +
           state(":pressed:checked", "Activated_Press.png", "border-color:rgba(0,42,42,0.6);color:rgb(0,255,255);") +
           state(":disabled", "Invalid.png",
                 "background-color:rgba(59,59,68,0.2);border-radius:5px;"
                 "border:solid rgba(150,148,168,0.20);color:rgba(240,248,255,0.20);");
}

void USRVaveWindow::StyleCommandButton(QPushButton* button)
{
    // The caption stays whole in a narrow column: set smaller where the
    // suite's font makes it wider than the button (its border and a little
    // air on each side).
    const int pixels = UWidgetStyleTool::FittingPixelSize(UWidgetStyleTool::StandardFontFamily(), kCommandFontPixels,
                                                          button->text(), button->width() - 8);
    button->setStyleSheet(CommandButtonStyle(button->property("iconName").toString(), button->height(), pixels));
}

void USRVaveWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QSize size = m_pCommandPanel->ButtonSize();
    for (QWidget* widget : m_vecCommandButtons) {
        // The size has to be set before styling: setFixedSize resizes the button at once, and
        // StyleCommandButton computes paddings and caption size from its current width and height.
        widget->setFixedSize(size);
        StyleCommandButton(static_cast<QPushButton*>(widget));
    }
}

int USRVaveWindow::Key() const
{
    // A missing or non-numeric first argument gives key 0.
    return m_listArguments.value(0).toInt();
}

void USRVaveWindow::Send(const QString& text)
{
    // Lost when the launcher is not connected: nothing is retried.
    if (m_pLocalClient != nullptr)
        m_pLocalClient->SendData(text);
}

void USRVaveWindow::Warn(const QString& text)
{
    UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), text, tr("OK"), QString(), QString());
}

void USRVaveWindow::Inform(const QString& text)
{
    UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), text, tr("OK"), QString(), QString());
}

void USRVaveWindow::SetLocalClient(ULocalClient* client, qint64 windowId)
{
    // Without a client the window works on its own, and Send drops whatever it is given.
    if (client == nullptr)
        return;
    // The window becomes the client's owner and deletes it along with its other children.
    client->setParent(this);
    m_pLocalClient = client;
    // Connected before the first message goes out, so that an answer to it finds the slot in
    // place.
    connect(client, SIGNAL(SigRecvData(QString)), this, SLOT(SlotParseServerData(QString)));
    // The message starts with a comma, which leaves its first field empty: window 4660 with key 7
    // sends ",4660,7,WID". The id is narrowed to 32 bits.
    Send(QStringLiteral(",%1,%2,WID").arg(static_cast<qint32>(windowId)).arg(Key()));
}

void USRVaveWindow::TellWhatWasRefused(const QString& notHosted, const QString& notOpened)
{
    const QString path = m_listArguments.value(3);
    if (!notHosted.isEmpty()) {
        // Logged before the box opens, so the log has the reason while the box still waits for the
        // user. The two reasons are independent, and both boxes appear, one after the other, when
        // both are given.
        USysLog::Instance()->Error(kWindowLogger, UStrLogItem("%s is shown without the launcher's tab: %s",
                                                              path.toUtf8().constData(), notHosted.toUtf8().constData()));
        Warn(tr("The launcher cannot show this exam in one of its tabs: %1. Finegrain shows it in a window of its "
                "own.")
                 .arg(notHosted));
    }
    if (!notOpened.isEmpty()) {
        USysLog::Instance()->Error(kWindowLogger, UStrLogItem("%s cannot be opened: %s", path.toUtf8().constData(),
                                                              notOpened.toUtf8().constData()));
        Warn(tr("This exam cannot be opened: its data cannot be written to the temporary folder (%1).").arg(notOpened));
    }
}

void USRVaveWindow::SlotParseServerData(QString text)
{
    // The text must match exactly, including case; any other message is ignored.
    if (text != QLatin1String("Destroy"))
        return;
    // With nothing to save the launcher gets its permission at once, for key 7 as "7,CAN_DESTROY".
    if (!m_bNeedSave) {
        Send(QStringLiteral("%1,CAN_DESTROY").arg(Key()));
        return;
    }
    // Unreached while nothing sets the flag.
    const int answer = UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Info"), tr("Would you like to save data?"),
                                       tr("Yes"), tr("No"), tr("Cancel"));
    if (answer == 1 || answer == 0)
        Send(QStringLiteral("%1,CAN_DESTROY").arg(Key()));
    else if (answer == 3)
        Send(QStringLiteral("%1,CANCEL_DESTROY").arg(Key()));
}

void USRVaveWindow::slotBtnClicked(QAbstractButton* button)
{
    if (button == m_pImageButton) {
        // The widgets leave the analysis mode before the manager does, the reverse of
        // EnterQualityAnalysis, so they are not in that mode while the manager is out of it.
        m_pCenterWidget->SetQAMode(false);
        m_pMultiFuncWidget->SetQAMode(false);
        m_pExportButton->setEnabled(false);
        m_pSaveButton->setEnabled(false);
        USRCAnalysisManager::GetInstance()->LeaveQualityAnalysis();
    } else if (button == m_pQAButton) {
        EnterQualityAnalysis();
    } else if (button == m_pScreenShotButton) {
        SaveScreenShot();
    } else if (button == m_pExportButton) {
        USRVaveQAResultExportDlg dialog(this);
        dialog.setFixedSize(550, 250);
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        if (dialog.exec() == QDialog::Accepted)
            ExportData(dialog.m_bExportScreenShot, dialog.m_bExportMeasResult, dialog.m_strExportPath);
    } else if (button == m_pSaveButton) {
        OnSave();
    }
}

void USRVaveWindow::EnterQualityAnalysis()
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    // The manager starts the analysis before the widgets are switched to it, so the mode they show
    // is already running.
    manager->StartQualityAnalysis();
    m_pCenterWidget->SetQAMode(true);
    m_pMultiFuncWidget->SetQAMode(true);
    m_pExportButton->setEnabled(true);
    m_pSaveButton->setEnabled(true);
    // Applies to an opened result only; a new analysis has index 0 and nothing to load. The flag
    // is set before the message is sent, and switching to "Image" and back finds it set and sends
    // nothing more.
    if (manager->GetResultIndex() != 0 && !s_bSavedMeasLoaded) {
        s_bSavedMeasLoaded = true;
        // The request lives on the stack and its address travels as an integer, so it is valid
        // only during the synchronous call; a receiver must not keep the pointer.
        USRVaveMeasResultSaveTool::Request request;
        request.strPath = manager->GetOpenedPath();
        request.nFileType = 1;
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(USRVaveMeasResultSaveTool::s_nObjectId, USRVaveMeasResultSaveTool::s_nMsgLoad, 0,
                               reinterpret_cast<long long>(&request));
    }
}

void USRVaveWindow::SaveScreenShot()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/UserData/ScreenShot/SRVave";
    // The time is written with hyphens, since colons are not allowed in Windows file names, and
    // from year down to second, so that names sort by time.
    const QString file = folder + "/" + "SRVaveScreenShot_" +
                         QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss") + ".jpg";
    if (!MakeOwnerOnlyFolder(folder)) {
        Warn(tr("Save Path doesn't exist."));
        return;
    }
    if (!UScreenShotFile::Save(file)) {
        Warn(tr("The screenshot %1 could not be written.").arg(file));
        return;
    }
    Inform(tr("Save screenshot completed."));
}

bool USRVaveWindow::SheetHoldsValues(const QString& folder)
{
    // A missing folder or one without a matching sheet gives an empty list, and the answer is
    // false.
    const QFileInfoList sheets =
        QDir(folder).entryInfoList(QStringList{"SR_VAVE_QA_*.csv"}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& sheet : sheets) {
        QFile file(sheet.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A record line: its channel, then the values; a result without a
        // usable value is "--", and titles and headers are no numbers.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QRegularExpression("[\\r\\n]+"))) {
            const QStringList cells = line.split(',');
            // Starts at 1 because the channel in cell 0 may itself be a number and would make an
            // empty record look measured. "2,--,--" holds no value, while "2,--,0.42" answers true
            // at its third cell.
            for (int i = 1; i < cells.size(); ++i) {
                bool number = false;
                cells[i].trimmed().toDouble(&number);
                if (number)
                    return true;
            }
        }
    }
    return false;
}

void USRVaveWindow::ExportData(bool withScreenShot, bool withMeasData, QString folder)
{
    if (!withScreenShot && !withMeasData)
        return;
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += "/";
    // The export folder is named after the opened file: "/exam/LOOP7.DCM" gives "LOOP7", so the
    // folder starts with "ExportData-LOOP7-" and ends with the current time.
    const QString name = WithoutExtension(LastComponent(m_listArguments.value(3)));
    const QString exportFolder =
        folder + "ExportData-" + name + "-" + QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss");
    // The chosen folder keeps its own mode; what is made in it is the
    // owner's alone.
    if (!MakeOwnerOnlyFolder(exportFolder)) {
        Warn(tr("The export folder %1 could not be created.").arg(exportFolder));
        return;
    }
    if (withScreenShot) {
        const QString file = exportFolder + "/" + "SRVaveScreenShot.jpg";
        // A failed screenshot ends the export here, before any measurement is written.
        if (!UScreenShotFile::Save(file)) {
            Warn(tr("The screenshot %1 could not be written.").arg(file));
            return;
        }
    }
    if (withMeasData) {
        // The package gets the address of this local string, which must live until the synchronous
        // call returns.
        const std::string target = exportFolder.toStdString();
        UObject sender(nullptr, 0);
        // The package answers whether it wrote every result.
        const bool whole = sender.SendSyncMessage(kQAProcessorId, kMsgQASubFunc, kSubFuncExport,
                                                  reinterpret_cast<long long>(&target)) != 0;
        const bool sheet = SheetHoldsValues(exportFolder);
        // Done before the results are judged, because the package may have left files even when no
        // value was exported, and the returns below would otherwise leave those without restricted
        // access.
        if (!UOwnerOnlyFiles::RestrictBelow(QFile::encodeName(exportFolder).toStdString())) {
            Warn(tr("The exported files in %1 could not be made private.").arg(exportFolder));
            return;
        }
        // Tested before `whole`: an export with no values at all may also be reported as
        // incomplete, and the user should then read "No" and not "Some".
        if (!sheet) {
            Warn(tr("No measurement results were exported."));
            return;
        }
        if (!whole) {
            Warn(tr("Some measurement results could not be exported."));
            return;
        }
    }
    Inform(tr("Export completed."));
}

void USRVaveWindow::OnSave()
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    QString typedName;
    // Only a new analysis asks for a name, and cancelling the dialog saves nothing. An opened
    // result is saved again under its existing index with an empty typed name.
    if (manager->GetResultIndex() == 0) {
        USRVaveSaveDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        typedName = dialog.GetFileName();
    }
    auto* waiting = new UWaitingDialog(this, tr("Save"), tr("Please wait..."), 350, 180);
    waiting->show();
    // The save blocks the event loop, so the waiting box must be painted now or it would stay
    // blank until the end.
    QApplication::processEvents();
    QStringList failed;
    const bool saved = SaveAnalysis(typedName, failed);
    waiting->close();
    delete waiting;
    if (!saved) {
        Warn(tr("The analysis results could not be saved."));
        return;
    }
    // The result itself was saved here; the box lists, one per line, the later steps that failed.
    // A save without failures shows no message.
    if (!failed.isEmpty())
        Warn(failed.join("\n"));
}

bool USRVaveWindow::SaveAnalysis(const QString& typedName, QStringList& failed)
{
    std::string resultName;
    if (!USRCAnalysisManager::GetInstance()->Save(typedName.toStdString(), resultName))
        return false;
    // Failures in this step do not change the answer: true means that the manager saved, and the
    // caller has to look at `failed` for the rest.
    SaveResult(QString::fromStdString(resultName), typedName, failed);
    return true;
}

// Writes the current frame and smoothing level on every save. Copying the per-file folder,
// registering, counting and telling the launcher happen only while the archive has no entry for
// the result, so saving it again just refreshes its ParamInfo.txt.
void USRVaveWindow::SaveResult(const QString& resultName, const QString& typedName, QStringList& failed)
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    // The source name is what stands before the last marker: "LOOP7-RESULT_2" gives "LOOP7.DCM" as
    // source and "LOOP7-RESULT_2.SRCER" as result file. Searching from the end keeps a source
    // whose own name contains the marker intact.
    const int marker = resultName.lastIndexOf("-RESULT_");
    const QString sourceName = (marker >= 0 ? resultName.left(marker) : resultName) + ".DCM";
    const QString resultFileName = resultName + ".SRCER";

    // Without an archive the list stays empty and the result counts as unregistered; the copying,
    // counting and announcement below still run, and only the record is left out.
    UPatientArchives* archive = g_pVelmoraSRCApp != nullptr ? g_pVelmoraSRCApp->GetHostPatientArchive() : nullptr;
    std::vector<UExamFilesInfo> files;
    if (archive != nullptr)
        archive->GetExamFileInfoList(UExamFileFilter(m_listArguments.value(2).toInt()), files);
    const UExamFilesInfo* source = nullptr;
    bool registered = false;
    for (const UExamFilesInfo& file : files) {
        // `source` points into `files`, so the vector must not change until the record below has
        // taken its values. The comparison is case-sensitive.
        if (file.m_strFileName == sourceName.toStdString())
            source = &file;
        if (file.m_strFileName == resultFileName.toStdString())
            registered = true;
    }

    // The stem is both the per-file folder and the name the lock and counter go by.
    // "/exam/LOOP7.DCM" gives the stem "/exam/LOOP7", the exam folder "/exam" and the result
    // folder "/exam/LOOP7-RESULT_2".
    const QString sourceStem = WithoutExtension(m_listArguments.value(3));
    const QString examFolder = FolderOf(sourceStem);
    const QString resultFolder = examFolder + "/" + resultName;
    {
        // Written by every save, as the result's own state.
        QSettings param(resultFolder + "/ParamInfo.txt", QSettings::IniFormat);
        param.setValue("Param/CurFrameIndex", manager->GetCurFrameIndex());
        param.setValue("Param/SmoothLevel", manager->GetSmoothLevel());
        // Forces the file to disk, so that status() reports a failed write and RestrictFile finds
        // the file in place.
        param.sync();
        if (param.status() != QSettings::NoError ||
            !UOwnerOnlyFiles::RestrictFile(QFile::encodeName(resultFolder + "/ParamInfo.txt").toStdString()))
            failed << tr("%1 could not be written.").arg(resultFolder + "/ParamInfo.txt");
    }
    // The result is whole once it is registered: its files and the copy come
    // first, so that a save cut off before the record leaves a claim that
    // the next save takes over, removing what it had written, and one cut
    // off after it leaves a whole result. Its claim goes before the counter
    // rises: a claim left by a save cut off in between is found by the next
    // save, which starts at that number, and removed.
    if (!registered) {
        {
            // Another program saving this loop at the same moment copies and
            // counts too: the per-file folder is copied under the lock (no
            // half-written file of the other is copied).
            const UBasicInfoLock lock(QFile::encodeName(sourceStem).toStdString());
            const QDir perFile(sourceStem);
            // Takes the plain files of the folder, hidden ones included; subfolders are not
            // copied.
            for (const QFileInfo& entry : perFile.entryInfoList(QDir::Files | QDir::Hidden)) {
                const QString target = resultFolder + "/" + entry.fileName();
                // Files the result already has are kept, among them the ParamInfo.txt written
                // above, which the source's own must not replace. QFile::copy does not overwrite
                // either, so without this test each of them would be reported as a failed copy.
                if (QFileInfo::exists(target))
                    continue;
                if (!QFile::copy(entry.filePath(), target) ||
                    !UOwnerOnlyFiles::RestrictFile(QFile::encodeName(target).toStdString()))
                    failed << tr("%1 could not be copied.").arg(entry.fileName());
            }
        }
        // Stays true without an archive, so that the claim is still completed and the launcher
        // still told.
        bool filed = true;
        if (archive != nullptr) {
            UExamFilesInfo record;
            // When the source has no entry in the archive, these fields keep the values of a new
            // record.
            if (source != nullptr) {
                record.m_nPatientIndex = source->m_nPatientIndex;
                record.m_nStudyIndex = source->m_nStudyIndex;
                record.m_nSeriesIndex = source->m_nSeriesIndex;
                record.m_strImageType = source->m_strImageType;
                // The launcher lists a function's files by their labels.
                record.m_nLabels = source->m_nLabels;
            }
            record.m_strFileName = resultFileName.toStdString();
            record.m_nFileType = 16;
            record.m_strResultName = typedName.toStdString();
            record.m_CreationDateTime = USysTimer::CurrentDateTime();
            record.ConvertTimeToInt();
            record.m_nInstanceNumber = 0;
            record.m_strFolderName.clear();
            record.m_strCustomName.clear();
            filed = manager->SaveExamFile(record);
            // Not registered: nothing is counted or announced, and the next
            // save of this run tries again with the same number.
            if (!filed)
                failed << tr("The result %1 could not be registered.").arg(resultFileName);
        }
        if (filed) {
            manager->CompleteResultClaim();
            // A counter that cannot be written is reported but does not hold back the
            // announcement, as the result is already complete.
            if (!UBasicInfoLock::CountSavedResult(QFile::encodeName(sourceStem).toStdString(),
                                                  manager->GetResultIndex()))
                failed << tr("%1 could not be written.").arg(sourceStem + "/BasicInfo.txt");
            // With key 7, exam 12 and the typed name "a,b" this sends
            // "SaveAs,7,/exam/LOOP7-RESULT_2.SRCER,a b,12". The single arg() call leaves a "%1" in
            // the typed name as it is.
            Send(QStringLiteral("SaveAs,%1,%2,%3,%4")
                     .arg(m_listArguments.value(0), examFolder + "/" + resultFileName, MessageField(typedName),
                          m_listArguments.value(2)));
        }
    }
}
