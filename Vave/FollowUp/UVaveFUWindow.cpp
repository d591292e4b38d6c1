/*
 * Builds the follow-up window, joins its panels by signals and handles its talk with the launcher.
 * A click on a curve switch goes through the manager's curve controller to the charts view. The
 * close request leads to a question when the manager holds unsaved changes, and may run the same
 * save as the button. A first save asks for a label, registers the follow-up file in the archive,
 * creates it on disk and reports it; a save that is not cancelled ends with the manager writing
 * its data.
 */
#include "UVaveFUWindow.h"

#include "UFile.h"
#include "UGUID.h"
#include "ULocalClient.h"
#include "UPathTool.h"
#include "UPatientArchives.h"
#include "UPatientLevelFileInfo.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UVaveExamDataMng.h"
#include "UVaveFUChartProperty.h"
#include "UVaveFUChartsView.h"
#include "UVaveFUFilesListView.h"
#include "UVaveFUManager.h"
#include "UVaveFUParamListView.h"
#include "UVaveFUTICChartController.h"
#include "UVaveSaveDialog.h"
#include "UViewConfirmDlg.h"
#include "UWaitingDialog.h"
#include "VaveFUChartSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCodec>
#include <QVBoxLayout>

#include <vector>

namespace
{
const char* const kLogger = "vave.followup";

const char* const kSaveButtonStyle =
    "QPushButton{border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;background-color:#414141;}"
    "QPushButton:focus{border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;background-color:#313131;}"
    "QPushButton:hover{border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;background-color:#313131;}"
    "QPushButton:pressed{border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;background-color:#161616;}"
    "QPushButton:disabled{border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;background-color:#1F1F1F;}";

// The file-name part of a path, "/" or "\" ending the folders.
std::string FileNameOf(const std::string& path)
{
    // The name is at most as long as the path, so the path's length plus the ending zero is room
    // enough; a path the tool cannot split is returned whole.
    std::vector<char> name(path.size() + 1, '\0');
    if (!UPathTool::GetFileFromPath(path.c_str(), name.data()))
        return path;
    return std::string(name.data());
}
} // namespace

UVaveFUWindow::UVaveFUWindow(const QStringList& arguments, QWidget* parent) : QDialog(parent, Qt::WindowFlags())
{
    setStyleSheet(QStringLiteral("background-color:transparent"));
    // value() gives an empty string past the end, so a missing patient index becomes 0 instead of
    // an error.
    m_strKey = arguments.value(0);
    m_nPatientIndex = arguments.value(2).toInt();
    // InitUI creates the charts view that the next line uses.
    InitUI();
    m_pChartsView->RebuildPages(true);
}

UVaveFUWindow::~UVaveFUWindow() = default;

void UVaveFUWindow::InitUI()
{
    // toLocal8Bit follows this codec, so the label that RegisterFollowUpFile puts in the archive
    // record is UTF-8 whatever the system's locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf-8"));

    m_pChartsView = new UVaveFUChartsView(this);
    m_pFilesListView = new UVaveFUFilesListView(this);
    m_pParamListView = new UVaveFUParamListView(this);
    m_pChartProperty = new UVaveFUChartProperty(this);
    // Needs the charts view made above, because it passes the stored switch states to it.
    InitSignalsFrame();
    m_pRightPanel = new QFrame(this);

    auto* right = new QVBoxLayout();
    right->addWidget(m_pFilesListView, 4);
    right->addWidget(m_pParamListView, 4);
    right->addWidget(m_pChartProperty, 4);
    right->addWidget(m_pSignalsFrame, 2);
    // The stretches are 4 + 4 + 4 + 2 + 1 = 15; the last fifteenth stays empty for the Save
    // button, which no layout holds and resizeEvent places.
    right->addStretch(1);
    m_pRightPanel->setLayout(right);
    auto* window = new QHBoxLayout();
    window->addWidget(m_pChartsView, 7);
    window->addWidget(m_pRightPanel, 3);
    setLayout(window);

    // A child of the right panel, since resizeEvent computes its place in that panel's
    // coordinates.
    m_pSaveButton = new QPushButton(QStringLiteral("Save"), m_pRightPanel);
    m_pSaveButton->setStyleSheet(QString::fromLatin1(kSaveButtonStyle));

    connect(m_pSaveButton, &QPushButton::clicked, this, &UVaveFUWindow::slotOnSaveBtnClicked);
    connect(m_pParamListView, &UVaveFUParamListView::sigAddCommonChartView, m_pChartsView,
            &UVaveFUChartsView::slotAddCommonChartView);
    connect(m_pParamListView, &UVaveFUParamListView::sigDelCommonChartView, m_pChartsView,
            &UVaveFUChartsView::slotDelCommonChartView);
    connect(m_pChartsView, &UVaveFUChartsView::sigUpdateActivedController, m_pChartProperty,
            &UVaveFUChartProperty::slotUpdateActivedController);
    connect(m_pChartProperty, &UVaveFUChartProperty::sigChangeRoiShowState, m_pChartsView,
            &UVaveFUChartsView::slotChangeRoiShowState);
    connect(m_pFilesListView, &UVaveFUFilesListView::sigUpdateChartsView, m_pChartsView,
            &UVaveFUChartsView::slotUpdateChartsView);
    connect(m_pParamListView, &UVaveFUParamListView::sigChangeChartsViewOrder, m_pChartsView,
            &UVaveFUChartsView::slotChangeChartsViewOrder);
}

void UVaveFUWindow::InitSignalsFrame()
{
    m_pSignalsFrame = new QFrame(this);
    m_pSignalsFrame->setStyleSheet(
        QStringLiteral("QFrame{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}"));
    auto* layout = new QVBoxLayout();
    m_pTicCheckBox = new QCheckBox(QStringLiteral("TIC - Linearized signal"), m_pSignalsFrame);
    m_pFitCheckBox = new QCheckBox(QStringLiteral("FIT - Perfusion model"), m_pSignalsFrame);
    layout->addWidget(m_pTicCheckBox);
    layout->addWidget(m_pFitCheckBox);
    m_pSignalsFrame->setLayout(layout);

    const QString style = VaveFUCheckBoxStyle();
    m_pTicCheckBox->setStyleSheet(style);
    m_pFitCheckBox->setStyleSheet(style);

    // Without a curve controller both boxes stay unticked, a check box's own default, and the
    // charts view is not told.
    if (const auto* tic = dynamic_cast<const UVaveFUTICChartController*>(
            UVaveFUManager::GetInstance()->FindController(UVaveFUManager::kTicChartType)))
    {
        m_pTicCheckBox->setChecked(tic->IsTICChecked());
        m_pFitCheckBox->setChecked(tic->IsFITChecked());
        m_pChartsView->SetTicFitShown(tic->IsTICChecked(), tic->IsFITChecked());
    }
    // clicked comes from the user and not from setChecked, so setting the boxes in code, above or
    // in the slot, does not call the slot.
    connect(m_pTicCheckBox, &QCheckBox::clicked, this, &UVaveFUWindow::slotOnSignalsClicked);
    connect(m_pFitCheckBox, &QCheckBox::clicked, this, &UVaveFUWindow::slotOnSignalsClicked);
}

void UVaveFUWindow::SetLocalClient(ULocalClient* client, qint64 windowId)
{
    if (client == nullptr)
        return;
    client->setParent(this);
    m_pLocalClient = client;
    connect(client, &ULocalClient::SigRecvData, this, &UVaveFUWindow::SlotParseServerData);
    // The first field is left empty: window 4711 with key k7 sends ",4711,k7,WID".
    Send(QStringLiteral(",%1,%2,WID").arg(static_cast<qint32>(windowId)).arg(m_strKey));
}

void UVaveFUWindow::Send(const QString& text)
{
    if (m_pLocalClient != nullptr)
        m_pLocalClient->SendData(text);
}

void UVaveFUWindow::slotOnSignalsClicked()
{
    // With no exam ticked both boxes are cleared, and the slot ends before the controller or the
    // charts view hears of the click.
    if (!IsAnyFileChecked())
    {
        UViewConfirmBox(this, UVIEW_DLG_WARNING, QObject::tr("Warning"),
                        QObject::tr("No files are selected for analysis."), QObject::tr("OK"), QString(), QString());
        m_pTicCheckBox->setChecked(false);
        m_pFitCheckBox->setChecked(false);
        return;
    }
    const bool tic = m_pTicCheckBox->isChecked();
    const bool fit = m_pFitCheckBox->isChecked();
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    // The controller is activated or created before the charts view is told, because the chart
    // widget stores the switches only in a controller it can find.
    if (UVaveFUChartController* controller = manager->FindController(UVaveFUManager::kTicChartType))
        manager->SetActiveController(controller);
    else
        manager->CreateController(UVaveFUManager::kTicChartType);
    m_pChartsView->SetTicFitShown(tic, fit);
}

void UVaveFUWindow::SlotParseServerData(QString message)
{
    if (message != QLatin1String("Destroy"))
        return;
    if (!UVaveFUManager::GetInstance()->IsModified())
    {
        Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
        return;
    }
    const int answer = UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Info"), tr("Would you like to save data?"),
                                       tr("Yes"), tr("No"), tr("Cancel"));
    // By the replies sent, 1 saves and lets the tab close, 0 lets it close without saving, and 3
    // keeps it open.
    if (answer == 1)
    {
        slotOnSaveBtnClicked();
        Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
    }
    else if (answer == 0)
    {
        Send(QStringLiteral("%1,CAN_DESTROY").arg(m_strKey));
    }
    else if (answer == 3)
    {
        Send(QStringLiteral("%1,CANCEL_DESTROY").arg(m_strKey));
    }
}

bool UVaveFUWindow::IsFollowUpFileRegistered() const
{
    UPatientArchives* archive = UVaveExamDataMng::GetHostArchive();
    // Without an archive the file counts as unregistered, so a save goes on to
    // RegisterFollowUpFile, which then logs the refusal.
    if (archive == nullptr)
        return false;
    std::vector<UPatientLevelFileInfo> records;
    archive->GetFollowUpFile(m_nPatientIndex, records);
    const std::string name = FileNameOf(UVaveFUManager::GetInstance()->GetFollowUpFilePath());
    for (const UPatientLevelFileInfo& record : records)
    {
        // The folder is left out of the comparison: RegisterFollowUpFile stores the bare name.
        if (record.m_strFileName == name)
            return true;
    }
    return false;
}

bool UVaveFUWindow::RegisterFollowUpFile()
{
    const std::string& path = UVaveFUManager::GetInstance()->GetFollowUpFilePath();
    int64_t size = -1;
    {
        UFile file;
        if (file.Open(path.c_str(), 0))
            size = file.GetLength();
    }
    UPatientLevelFileInfo record;
    record.m_nPatientIndex = m_nPatientIndex;
    char id[UGUID::mStrBufSize] = {};
    UGUID().GetString(id);
    record.m_strFileID = id;
    record.m_strFileName = FileNameOf(path);
    record.m_nFileKind = UPatientLevelFileInfo::s_nKindFollowUp;
    record.m_CreationDateTime = USysTimer::CurrentDateTime();
    record.m_nFileSize = size;
    record.m_nStatus = 2;
    // Takes no argument, so the creation time must already be in the record.
    record.ConvertTimeToInt();
    record.m_strCustomName = m_strLabel.toLocal8Bit().toStdString();
    UPatientArchives* archive = UVaveExamDataMng::GetHostArchive();
    if (archive != nullptr && archive->SaveFollowUpFile(m_nPatientIndex, record))
        return true;
    // The launcher is told only of a file the archive holds; the next save
    // tries again.
    USysLog::Instance()->Error(kLogger, UStrLogItem("The archive refused the follow-up file %s of patient %d",
                                                    path.c_str(), m_nPatientIndex));
    return false;
}

void UVaveFUWindow::slotOnSaveBtnClicked()
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    // Cancelling the name dialog returns before anything is registered or written.
    if (!manager->IsSaved())
    {
        UVaveSaveDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_strLabel = dialog.GetFileName();
    }
    auto* waiting = new UWaitingDialog(this, QStringLiteral("Save"), QStringLiteral("Please wait..."), 350, 180);
    waiting->show();
    // Lets the waiting dialog paint before the work below blocks the event loop.
    QCoreApplication::processEvents();

    if (!IsFollowUpFileRegistered())
    {
        const bool registered = RegisterFollowUpFile();
        const QString rawFolder = QFileInfo(QString::fromStdString(manager->GetRawDataFilePath())).path();
        // mkdir makes one level, so the folder above must exist already.
        if (!QDir(rawFolder).exists())
            QDir().mkdir(rawFolder);
        {
            QFile file(QString::fromStdString(manager->GetFollowUpFilePath()));
            // Opening for reading and writing creates a missing file and keeps an existing one's
            // content; the end of the block closes it before the manager saves.
            file.open(QIODevice::ReadWrite);
        }
        // Set even when the archive refused, so the next save asks for no name and registers again
        // with the label kept in m_strLabel.
        manager->SetSaved(true);
        if (registered)
        {
            // The launcher splits the message at commas: the label's become
            // spaces there (the archive keeps the label as typed).
            QString label = m_strLabel;
            label.replace(QLatin1Char(','), QLatin1Char(' '));
            // Key k7, file /p/a.fu, label "left,late" and patient 12 give "SaveAs,k7,/p/a.fu,left
            // late,12".
            Send(QStringLiteral("SaveAs,%1,%2,%3,%4")
                     .arg(m_strKey, QString::fromStdString(manager->GetFollowUpFilePath()), label)
                     .arg(m_nPatientIndex));
        }
    }
    manager->Save();

    waiting->close();
    delete waiting;
}

void UVaveFUWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Centres the 80 by 30 button at a quarter of the width and in the middle of the bottom
    // fifteenth: a panel of 400 by 900 gives x = 100 - 40 = 60 and y = 840 + 30 - 15 = 855.
    const int w = m_pRightPanel->width();
    const int h = m_pRightPanel->height();
    m_pSaveButton->setGeometry(w / 4 - 40, 14 * h / 15 + (h / 2) / 15 - 15, 80, 30);
}
