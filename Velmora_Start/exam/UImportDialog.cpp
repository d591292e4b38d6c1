/*
 * Lets the user choose DICOM files or folders, remembers where they were, and files them into the
 * archive on a worker thread. The choose slots fill m_listFiles; the OK slot checks it, closes the
 * dialog and waits in a local event loop while ImportFiles walks the list. Counters and
 * m_vecRefused collect the results, and m_vecStored takes over the infos of filed files. The
 * worker's last signal brings the loop back to slotFinishImport, which ends the wait and shows the
 * result.
 */
#include "UImportDialog.h"

#include "UArchiveDisk.h"
#include "UArchiveToolForDcm.h"
#include "UDicomFile.h"
#include "UExamFilesInfo.h"
#include "UExamHostArchive.h"
#include "UFilingOutcomeText.h"
#include "UIniProfile.h"
#include "UPatientArchiveToolForDcmNotify.h"
#include "UProgressDlgManager.h"
#include "USettingLocations.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
constexpr const char* kLogger = "zuvavir.application";
constexpr const char* kBasicFileName = "Basic_Setting.ini";
constexpr const char* kSection = "UImportDialog";
constexpr const char* kPathKey = "Path";
const char* const kDimmedStyle = "background:transparent;color:rgba(210,210,210,0.3);border-bottom:1px solid #D2D2D2";
const char* const kFullStyle = "background:transparent;color:#D2D2D2;border-bottom:1px solid #D2D2D2";

UViewButton* PlainButton(QWidget* parent, const QString& text)
{
    auto* button = new UViewButton(parent, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}

QString FactoryFile()
{
    // Without a known factory folder the result is empty rather than a path that starts at the
    // root.
    const QString factory = USettingLocations::Location("PRESET_FACTORY_BASE_PATH");
    if (factory.isEmpty())
        return QString();
    return QString(factory + "/Basic/" + kBasicFileName).replace('\\', '/');
}
} // namespace

UImportDialog::UImportDialog(QWidget* parent, bool folderMode)
    : DialogFrame(parent, tr("Import"), true, 620, 320), m_strOKText(tr("OK")), m_strCancelText(tr("Cancel")),
      m_bFolderMode(folderMode)
{
    // The finish signal is emitted on the worker and delivered through the GUI thread's event
    // queue, which can carry the loop pointer only if its type is registered.
    qRegisterMetaType<QEventLoop*>("QEventLoop*");
    // The stored-file signal crosses from the worker to the GUI thread.
    qRegisterMetaType<UExamFilesInfo*>("UExamFilesInfo*");
    setFixedSize(620, 320);
    CreateButtons();
    CreatePathRow();
    LoadLastPath();
    connect(this, SIGNAL(sigFinishImport(QEventLoop*)), this, SLOT(slotFinishImport(QEventLoop*)));
}

UImportDialog::~UImportDialog()
{
    // These are the infos of files the archive accepted or already held; those of refused files
    // were deleted in ImportFiles.
    for (UExamFilesInfo* info : m_vecStored)
        delete info;
}

QString UImportDialog::SettingFile()
{
    // An empty result means there is no user folder: LoadLastPath then falls back to the program's
    // folder and SaveLastPath does nothing.
    const QString user = USettingLocations::Location("UserDataPath");
    if (user.isEmpty())
        return QString();
    return QString(user + "/Setting/Basic/" + kBasicFileName).replace('\\', '/');
}

void UImportDialog::CreateButtons()
{
    if (!m_strOKText.isEmpty())
    {
        m_pOKButton = PlainButton(this, m_strOKText);
        connect(m_pOKButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    }
    if (!m_strCancelText.isEmpty())
    {
        m_pCancelButton = PlainButton(this, m_strCancelText);
        connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    }
    LayoutButtons();
}

void UImportDialog::LayoutButtons()
{
    // Needs both buttons, so a resize that comes before they exist is harmless. At 620 by 320 they
    // span 132 to 300 and 320 to 488, with a gap of 20 around the centre.
    if (m_pOKButton == nullptr || m_pCancelButton == nullptr)
        return;
    m_pOKButton->setGeometry(width() / 2 - 178, height() - 50, 168, 40);
    m_pCancelButton->setGeometry(width() / 2 + 10, height() - 50, 168, 40);
}

void UImportDialog::CreatePathRow()
{
    m_pContentWidget = new QWidget(this);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(16);
    m_pPathLabel = new QLabel(m_pContentWidget);
    // The chosen files and folders are shown as they are named, never laid
    // out as rich text.
    m_pPathLabel->setTextFormat(Qt::PlainText);
    m_pPathLabel->setFont(font);
    m_pPathLabel->setStyleSheet(kDimmedStyle);
    if (m_bFolderMode)
    {
        m_pChooseButton = PlainButton(m_pContentWidget, tr("Choose DICOM Folder"));
        connect(m_pChooseButton, SIGNAL(clicked()), this, SLOT(onChooseDirPath()));
    }
    else
    {
        m_pChooseButton = PlainButton(m_pContentWidget, tr("Choose DICOM File"));
        connect(m_pChooseButton, SIGNAL(clicked()), this, SLOT(onChoosePath()));
    }
    auto* grid = new QGridLayout(m_pContentWidget);
    grid->addWidget(m_pPathLabel, 0, 0);
    grid->addWidget(m_pChooseButton, 0, 1);
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(1, 1);
}

void UImportDialog::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    LayoutButtons();
    // At 620 by 320 this gives x 40, y 64, width 540 and height 192; the row ends at 256, above
    // the buttons that start at 270.
    m_pContentWidget->setGeometry(40, height() / 5, width() - 80, height() * 3 / 5);
}

void UImportDialog::accept()
{
    // Calls QDialog's version directly and so skips any override in DialogFrame.
    QDialog::accept();
}

void UImportDialog::LoadLastPath()
{
    const QString file = SettingFile();
    UIniProfile profile;
    if (!file.isEmpty() && profile.LoadFile(file.toUtf8().constData()))
    {
        // The remembered path is only a starting folder for the file dialogs. It stays in the
        // dimmed style and leaves m_listFiles empty, so OK still asks for a choice.
        const char* path = profile.GetValue(kSection, kPathKey);
        if (path != nullptr && path[0] != '\0')
        {
            m_pPathLabel->setText(QString::fromUtf8(path));
            return;
        }
    }
    m_pPathLabel->setText(QCoreApplication::applicationDirPath());
}

void UImportDialog::SaveLastPath(const QString& folder)
{
    const QString file = SettingFile();
    if (file.isEmpty())
        return;
    // A user without a settings file gets one from the factory copy first, so that the load below
    // has something to read.
    if (!QFile::exists(file))
        USettingLocations::EnsureFromFactory(file, FactoryFile());
    UIniProfile profile;
    const QByteArray path = file.toUtf8();
    // The path is set in the loaded profile, among the settings already there. If the file cannot
    // be loaded, the folder is simply not remembered.
    if (!profile.LoadFile(path.constData()))
        return;
    // The folder keeps its "/": it is this system's own path.
    if (!profile.SetValue(kSection, kPathKey, folder.toUtf8().constData()) || !profile.SaveFile(path.constData()))
        USysLog::Instance()->Warn(kLogger, UStrLogItem("UImportDialog::SaveLastPath, %s could not be saved",
                                                       path.constData()));
}

void UImportDialog::ShowChosen(const QStringList& chosen)
{
    m_pPathLabel->setText(chosen.join("; "));
    m_pPathLabel->setStyleSheet(kFullStyle);
}

void UImportDialog::onChoosePath()
{
    // DICOM media and exports name their files without a suffix (IM0001):
    // every file may be chosen; the archive tool refuses what is no DICOM.
    QFileDialog dialog(this, "Choose DICOM File", m_pPathLabel->text(), "*.dcm *.DCM;;*");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the dialog was accepted, so cancelling keeps an earlier choice.
    m_listFiles = dialog.selectedFiles();
    if (m_listFiles.isEmpty())
        return;
    ShowChosen(m_listFiles);
    SaveLastPath(dialog.directory().absolutePath());
}

void UImportDialog::onChooseDirPath()
{
    QFileDialog dialog(this, "Choose DICOM Folder", m_pPathLabel->text());
    // The views looked up below by name exist only in Qt's own dialog. Their extended selection is
    // what lets several folders be chosen at once, which directory mode does not offer by itself.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* list = dialog.findChild<QAbstractItemView*>("listView"))
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (auto* tree = dialog.findChild<QAbstractItemView*>("treeView"))
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    ShowChosen(chosen);
    SaveLastPath(dialog.directory().absolutePath());
    m_bFolderChosen = true;
    for (const QString& entry : chosen)
        CollectDicomFiles(entry);
}

bool UImportDialog::IsDicomContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(132);
    file.close();
    // A DICOM file starts with a 128-byte preamble followed by the four letters DICM, hence 132
    // bytes. Testing them first avoids a full load for the usual file; a shorter file or one
    // without the mark goes on to the parser.
    if (head.size() == 132 && head.mid(128, 4) == "DICM")
        return true;
    // Older files and some exports start with the data set itself.
    UDicomFile dicom;
    const bool read = dicom.LoadFile(path.toLocal8Bit().constData());
    dicom.Close();
    return read;
}

void UImportDialog::CollectDicomFiles(const QString& path)
{
    // Each file met is either added to the list or counted in m_nNotDicom; one that cannot be
    // opened is counted too.
    const auto take = [this](const QFileInfo& file) {
        if (IsDicomContent(file.absoluteFilePath()))
            m_listFiles << file.absoluteFilePath();
        else
            ++m_nNotDicom;
    };
    const QFileInfo info(path);
    // A selected entry may itself be a file; it is tested directly, as there is nothing to descend
    // into.
    if (info.isFile())
    {
        take(info);
        return;
    }
    // Hidden entries are not requested, so they are neither taken nor counted.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries)
    {
        // Linked folders are not followed, because a link to a parent folder would make the
        // recursion endless. Linked files are still taken.
        if (entry.isFile())
            take(entry);
        else if (entry.isDir() && !entry.isSymLink())
            CollectDicomFiles(entry.absoluteFilePath());
    }
}

void UImportDialog::OnOKButtonClicked()
{
    if (m_listFiles.isEmpty() && m_bFolderChosen)
    {
        // A folder was chosen: it is not the choice that is missing.
        USysLog::Instance()->Info(kLogger, UStrLogItem("UImportDialog::OnOKButtonClicked, no DICOM file in %s.",
                                                       m_pPathLabel->text().toLocal8Bit().constData()));
        // With an empty list, a count of zero means no file was met at all; otherwise the count
        // tells how many were looked at and rejected.
        const QString text = m_nNotDicom == 0
                                 ? tr("The chosen folder holds no files.")
                                 : tr("No DICOM file was found in the chosen folder: none of its %1 files holds "
                                      "DICOM data.")
                                       .arg(m_nNotDicom);
        UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), text, tr("OK"), QString(), QString());
        return;
    }
    if (m_listFiles.isEmpty())
    {
        USysLog::Instance()->Info(kLogger, UStrLogItem("UImportDialog::OnOKButtonClicked, not choose file."));
        UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"),
                        m_bFolderMode ? tr("Please choose folder.") : tr("Please choose file."), tr("OK"), QString(),
                        QString());
        return;
    }
    // This closes the dialog on screen, but the slot goes on and the worker uses the dialog's
    // members, so the object has to live until the wait below is over.
    accept();
    // The progress dialog is given the parent's window because this dialog has just been closed.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    UProgressDlgManager* progress = UProgressDlgManager::GetInstance();
    // The list is not empty here, so the ratio below never divides by zero; four files give 0.25
    // each.
    progress->CreateProgressDlg(owner);
    // Every file fills at most its share of the bar.
    progress->SetRatio(1.0f / static_cast<float>(m_listFiles.size()));
    // The results start afresh for each run, while m_vecStored keeps its infos until the dialog is
    // destroyed.
    m_nFailed = 0;
    m_nImported = 0;
    m_nDuplicates = 0;
    m_vecRefused.clear();

    // A worker that finishes before exec starts does no harm: its signal waits in this thread's
    // queue, so quit is called only once the loop is running.
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([this, &loop] { ImportFiles(&loop); }));
    worker->start();
    loop.exec();
    // The loop can end while the worker is still leaving ImportFiles, and a QThread must not be
    // destroyed while it runs.
    worker->wait();
}

void UImportDialog::ImportFiles(QEventLoop* loop)
{
    // Runs on the worker thread. The GUI thread must leave m_listFiles alone meanwhile, and reads
    // m_vecRefused only after the finish signal.
    UPatientArchiveToolForDcmNotify notify;
    for (const QString& file : m_listFiles)
    {
        const QByteArray path = file.toLocal8Bit();
        USysLog::Instance()->Info(kLogger,
                                  UStrLogItem("UImportDialog::OnOKButtonClicked, Start Import %s.", path.constData()));
        // Every file gets its own info, which ends up either in m_vecStored or deleted in the
        // refusal branch.
        auto* info = new UExamFilesInfo;
        UArchiveToolForDcm::FilingOutcome outcome;
        if (UArchiveToolForDcm::SaveDcm(&notify, path.constData(), info, UExamHostArchive::Get(), m_nImportType,
                                        &outcome))
        {
            // A file the archive already holds also comes back as success, so it counts as a
            // duplicate and not as a failure.
            if (outcome.eKind == UArchiveToolForDcm::FilingOutcome::kAlreadyFiled)
                ++m_nDuplicates;
            else
                ++m_nImported;
            // Read and deleted on the GUI thread only, after the join.
            QMetaObject::invokeMethod(this, [this, info] { m_vecStored.push_back(info); }, Qt::QueuedConnection);
            // Emitted after the hand-over above was queued, so m_vecStored owns the info before a
            // receiver on the GUI thread gets the signal.
            emit sigFinishSaveOneDcm2PatientArchive(info, false);
        }
        else
        {
            ++m_nFailed;
            const QString detail = QString::fromStdString(outcome.strDetail);
            // Looked at right after the refusal: a disk that the system says
            // is full refused it, whatever the step that met it calls it.
            const auto bytes = static_cast<std::uintmax_t>(std::max<qint64>(QFileInfo(file).size(), 0));
            // An empty text means that lack of room is not the cause; the log line and
            // RefusedFiles then use the wording for the reason instead.
            const QString noRoom = UArchiveDisk::NoRoomFor(outcome.eReason, bytes);
            m_vecRefused.push_back({QDir::toNativeSeparators(file), static_cast<int>(outcome.eReason), detail, noRoom});
            const QString why = noRoom.isEmpty() ? UFilingOutcomeText::Reason(outcome.eReason, detail) : noRoom;
            USysLog::Instance()->Warn(kLogger, UStrLogItem("UImportDialog::ImportFiles, %s refused: %s",
                                                           path.constData(), why.toUtf8().constData()));
            delete info;
        }
    }
    UProgressDlgManager::GetInstance()->Done();
    UProgressDlgManager::GetInstance()->DeleteProgressDlg();
    // Has to come last: it releases the waiting slot and starts the summary, so counters and
    // refusals must be final by now.
    emit sigFinishImport(loop);
}

QString UImportDialog::Summary() const
{
    // Each listed file raises exactly one counter, so the three add up to this number: of 10
    // files, 7 imported and 2 skipped leave 1 refused, and the first line reads "1 of 10 files".
    // Duplicates alone still count as a successful import.
    const int found = static_cast<int>(m_listFiles.size());
    QStringList lines;
    lines << (m_nFailed == 0 ? tr("Import successed.")
                             : tr("%1 of %2 files could not be imported.").arg(m_nFailed.load()).arg(found));
    // Folders give the files that hold DICOM data; files are as chosen.
    const QString taken =
        m_bFolderMode ? tr("Found: %1 DICOM files.").arg(found) : tr("Chosen: %1 files.").arg(found);
    lines << taken + " " +
                 tr("Imported: %1. Already in the archive (skipped): %2. Refused: %3.")
                     .arg(m_nImported.load())
                     .arg(m_nDuplicates.load())
                     .arg(m_nFailed.load());
    // Only the folder search counts these files, so the line does not appear for files chosen one
    // by one.
    if (m_nNotDicom > 0)
        lines << tr("%1 other files of the chosen folders hold no DICOM data.").arg(m_nNotDicom);
    return lines.join('\n');
}

QString UImportDialog::RefusedFiles() const
{
    QStringList lines;
    // Passing both texts in one arg call fills the places in a single pass, so a "%2" in a file
    // name is not taken for a placeholder. Without refusals the result is empty.
    for (const Refused& refused : m_vecRefused)
        lines << tr("%1: %2.")
                     .arg(refused.file, refused.noRoom.isEmpty()
                                            ? UFilingOutcomeText::Reason(refused.reason, refused.detail)
                                            : refused.noRoom);
    return lines.join('\n');
}

void UImportDialog::slotFinishImport(QEventLoop* loop)
{
    // Runs on the GUI thread, inside the loop it ends. The loop's exec returns only when this slot
    // is done, so the result box comes before the worker is joined.
    loop->quit();
    UViewConfirmBox(this, m_nFailed == 0 ? UVIEW_DLG_INFO : UVIEW_DLG_WARNING, tr("Information"), Summary(), tr("OK"),
                    QString(), QString(), RefusedFiles());
}
