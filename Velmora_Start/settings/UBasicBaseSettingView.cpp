/*
 * Edits the patient database folder, the temporary folder and the language, which are kept in one
 * ini file under the user data path. Chosen folders are checked for writing and held in members
 * until SaveSetting confirms and stores them, while a language change is confirmed and stored at
 * once. Both ways go through RewriteFile, and a successful write closes the other processes and
 * leaves the event loop with the restart code. A refused question or a failed write leaves the
 * program running.
 */
#include "UBasicBaseSettingView.h"

#include "UIniProfile.h"
#include "UProcessManager.h"
#include "USettingLocations.h"
#include "USettingStyles.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr const char* kBasicFileName = "Basic_Setting.ini";
constexpr const char* kGeneral = "General";
const char* const kLabelStyle = "color:#D2D2D2";
const char* const kPathStyle = "background:transparent;color:#D2D2D2;border-bottom:1px solid #D2D2D2";

QFont PointFont(int size)
{
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(size);
    return font;
}

// The process's effective or a supplementary group.
bool InGroup(gid_t group)
{
    // POSIX leaves open whether getgroups lists the effective group, so it is compared separately.
    if (group == ::getegid())
        return true;
    // The first call with size 0 only asks for the number of groups. A failure returns -1, which
    // becomes an empty list here and a count of 0 below, so the search finds nothing.
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), group) != groups.begin() + std::max(count, 0);
}

// A tip that shows the text as it is: Qt lays a tip out as rich text when it
// looks like it, and a folder may be named so.
QString PlainToolTip(const QString& text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

QLabel* TitleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setMaximumHeight(30);
    label->setStyleSheet(kLabelStyle);
    label->setFont(PointFont(18));
    return label;
}
} // namespace

UBasicBaseSettingView::UBasicBaseSettingView(QWidget* parent) : USettingPageBaseWidget(parent)
{
    // The combo box is connected only after InitUI has set its index; connected earlier, showing
    // the stored language could already raise the restart question.
    InitUI();
    m_bChanged = false;
    connect(m_pLanguageCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotLangluageComboxChange(int)));
}

UBasicBaseSettingView::~UBasicBaseSettingView() = default;

// Empty when the user data path is not known, so that no path starting at the root is built from
// it.
QString UBasicBaseSettingView::SettingFile()
{
    const QString user = USettingLocations::Location("UserDataPath");
    return user.isEmpty() ? QString() : user + "/Setting/Basic/" + kBasicFileName;
}

QString UBasicBaseSettingView::FactoryFile()
{
    const QString factory = USettingLocations::Location("PRESET_FACTORY_BASE_PATH");
    return factory.isEmpty() ? QString() : factory + "/Basic/" + kBasicFileName;
}

void UBasicBaseSettingView::InitUI()
{
    m_pFrame = new QFrame;
    auto* layout = new QVBoxLayout(m_pFrame);
    layout->setContentsMargins(20, 20, 12, 20);

    QFont pathFont(UWidgetStyleTool::StandardFontFamily());
    pathFont.setPixelSize(18);
    // Builds one row of path label and button. Label and button are references to the member
    // pointers, so the row's widgets end up in the members; the slot comes as the string that
    // SLOT() makes.
    auto pathRow = [&](QLabel*& label, UViewButton*& button, const char* slot) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(m_pFrame);
        // A folder is shown as it is named, never laid out as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(kPathStyle);
        label->setFont(pathFont);
        button = new UViewButton(m_pFrame, false, "", "", "", false, "", "", "", 0, 0, 0);
        button->setText(tr("..."));
        button->setMaximumSize(100, 40);
        connect(button, SIGNAL(clicked()), this, slot);
        row->addWidget(label, 4);
        row->addWidget(button, 1);
        layout->addLayout(row);
    };

    layout->addWidget(TitleLabel(tr("Patient Database Path"), m_pFrame));
    pathRow(m_pPatientDBLabel, m_pPatientDBButton, SLOT(onChoosePatientDBPath()));
    layout->addSpacing(20);
    layout->addWidget(TitleLabel(tr("Temporary File Path"), m_pFrame));
    pathRow(m_pTempFileLabel, m_pTempFileButton, SLOT(onChooseTempFilePath()));
    layout->addSpacing(20);

    auto* tip = new QLabel(m_pFrame);
    tip->setTextFormat(Qt::PlainText);
    tip->setText(tr("Tips : Modifying and saving any path will cause the system to restart immediately."));
    tip->setStyleSheet(kLabelStyle);
    tip->setFont(PointFont(12));
    layout->addWidget(tip);

    layout->addSpacing(35);
    layout->addWidget(TitleLabel(tr("Language"), m_pFrame));
    layout->addSpacing(10);
    m_pLanguageCombo = new UViewComboBox(m_pFrame, "", true);
    m_pLanguageCombo->setEditable(false);
    m_pLanguageCombo->setMinimumWidth(270);
    m_pLanguageCombo->setMaximumWidth(270);
    m_pLanguageCombo->setMaximumHeight(38);
    m_pLanguageCombo->setFont(PointFont(18));
    // The order of the items fixes the meaning of the index: 0 is English and 1 is Chinese, here,
    // in the lookup below and in WriteLanguage.
    m_pLanguageCombo->addItem(tr("English"));
    m_pLanguageCombo->addItem(tr("Chinese"));
    layout->addWidget(m_pLanguageCombo);
    layout->addStretch();

    setWidget(m_pFrame);
    SetContentFrame(m_pFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    USettingStyles::ApplyWideScrollBars(this);

    const QString language = USettingLocations::Location("Language");
    // Any stored value other than the two names gives 2, an index beyond both items.
    m_nLanguageIndex = language == "Chinese" ? 1 : language == "English" ? 0 : 2;
    m_pLanguageCombo->setCurrentIndex(m_nLanguageIndex);
}

void UBasicBaseSettingView::UpdatePathLabels()
{
    // The folders are written with "/" and compared as they are. The page
    // writes the folder the archive lies in, and shows that: showing the
    // archive itself and writing it back would put a new, empty archive
    // inside the old one.
    const QString archive = QDir::cleanPath(USettingLocations::Location("PatientDBPath"));
    // For an archive /data/exams/PatientDB the name kept is PatientDB and the folder shown is
    // /data/exams. The path is cleaned first because a trailing slash would leave QFileInfo an
    // empty file name.
    const QFileInfo place(archive);
    m_strArchiveName = archive.isEmpty() || archive == "." ? QString() : place.fileName();
    m_strPatientDBPath = m_strArchiveName.isEmpty() ? QString() : place.path();
    m_strTempFilePath = USettingLocations::Location("TempFilePath");
    m_pPatientDBLabel->setText(m_strPatientDBPath);
    // The label shows the parent folder only, so the tip carries the full path of the archive.
    m_pPatientDBLabel->setToolTip(PlainToolTip(archive));
    m_pTempFileLabel->setText(m_strTempFilePath);
}

// Checks in three steps, from cheap to real: the folder exists, its mode bits allow writing, and a
// test file can be written. Each refusal puts its reason into why, which the caller logs and
// shows.
bool UBasicBaseSettingView::IsWritableFolder(const QString& folder, QString& why)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat status = {};
    // stat follows symbolic links, so a link to a folder is accepted as a folder.
    if (folder.isEmpty() || ::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        why = tr("it is no folder");
        return false;
    }
    // The mode bits decide what may be written, also for root, who could
    // write anyway and so learns nothing from a failed write or access().
    const uid_t user = ::geteuid();
    // Just one class of bits counts, as in the kernel: owner before group before others. A folder
    // of mode 0575 owned by the user is refused although its group may write. For root one write
    // bit of any class is enough, so 0555 is refused and 0755 is not.
    mode_t writeBits = S_IWOTH;
    if (user == 0)
        writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
    else if (status.st_uid == user)
        writeBits = S_IWUSR;
    else if (InGroup(status.st_gid))
        writeBits = S_IWGRP;
    if ((status.st_mode & writeBits) == 0)
    {
        why = tr("it is read-only");
        return false;
    }
    // A read-only mount or a full disc shows only in a real write.
    QTemporaryFile probe(QDir(folder).filePath(".velmora-write-check-XXXXXX"));
    // The flush matters: without it the byte could still sit in Qt's buffer and a full disc would
    // go unnoticed. The probe file is removed when the object goes out of scope.
    if (!probe.open() || probe.write("x", 1) != 1 || !probe.flush())
    {
        why = probe.errorString();
        return false;
    }
    return true;
}

// Returns true with folder set once a writable folder is picked. On cancel or refusal folder,
// label and the changed flag stay as they were.
bool UBasicBaseSettingView::ChooseFolder(const QString& title, QLabel* label, QString& folder)
{
    QFileDialog dialog(m_pFrame, title, label->text());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() != 1)
        return false;
    // With the archive name PatientDB, picking /mnt/b/PatientDB ends up as /mnt/b. The write check
    // below therefore tests the parent folder, the one that is stored.
    QString picked = QDir::cleanPath(chosen.front());
    // An archive folder chosen stands for the folder it lies in: choosing
    // the archive shown, or another one, takes it as it is.
    if (label == m_pPatientDBLabel && !m_strArchiveName.isEmpty() &&
        QFileInfo(picked).fileName() == m_strArchiveName)
        picked = QFileInfo(picked).path();
    QString why;
    if (!IsWritableFolder(picked, why))
    {
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("%s cannot be written (%s), it is not taken",
                                              picked.toUtf8().constData(), why.toUtf8().constData()));
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                        tr("The folder %1 cannot be written: %2. Choose another folder.").arg(picked, why), tr("OK"),
                        QString(), QString());
        return false;
    }
    folder = picked;
    // Compared before the label gets its new text, since the label still holds the previous
    // folder. Picking the same folder again does not mark the page as changed.
    if (folder != label->text())
        m_bChanged = true;
    label->setText(folder);
    return true;
}

void UBasicBaseSettingView::onChoosePatientDBPath()
{
    QString folder;
    if (ChooseFolder(tr("ChoosePatientDBPath"), m_pPatientDBLabel, folder))
    {
        m_strPatientDBPath = folder;
        // Keeps the tip in step with the label: it names the archive as it would lie in the new
        // folder.
        if (!m_strArchiveName.isEmpty())
            m_pPatientDBLabel->setToolTip(PlainToolTip(QDir(folder).filePath(m_strArchiveName)));
    }
}

void UBasicBaseSettingView::onChooseTempFilePath()
{
    QString folder;
    if (ChooseFolder(tr("ChooseTempFilePath"), m_pTempFileLabel, folder))
        m_strTempFilePath = folder;
}

void UBasicBaseSettingView::SlotLangluageComboxChange(int index)
{
    // By now the combo box already shows the new entry, while m_nLanguageIndex still holds the old
    // one, which is what a refusal goes back to.
    const int answer = UViewConfirmBox(this, UVIEW_DLG_CONFIRM, tr("Information"),
                                       tr("The operation will lead to restart immediately. Are you sure to continue?"),
                                       tr("OK"), tr("Cancel"), QString());
    if (answer != 1)
    {
        // With signals on, setting the old index would call this slot again and repeat the
        // question. The earlier blocking state is put back rather than simply switched off.
        const bool blocked = m_pLanguageCombo->blockSignals(true);
        m_pLanguageCombo->setCurrentIndex(m_nLanguageIndex);
        m_pLanguageCombo->blockSignals(blocked);
        return;
    }
    m_nLanguageIndex = index;
    if (!WriteLanguage())
        return;
    UProcessManager::GetInstance()->CloseAllProcesses();
    QCoreApplication::exit(kRestartExitCode);
}

// Loads the ini file, lets change edit the profile in memory and saves it. It is a template
// because each caller passes its own lambda, which returns false when a value was not accepted;
// the file is then not saved. True means that the save succeeded, and callers restart only on
// that.
template <typename Change>
bool UBasicBaseSettingView::RewriteFile(Change change)
{
    QString user;
    QString factory;
    if (!USettingLocations::UserAndFactory(kBasicFileName, user, factory))
        return false;
    const QString path = SettingFile();
    USettingLocations::EnsureFromFactory(path, FactoryFile());
    // Kept in a variable because constData points into it, and the load, the save and the log
    // texts all use that pointer.
    const QByteArray file = path.toUtf8();
    UIniProfile profile;
    if (!profile.LoadFile(file.constData()))
    {
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("%s could not be loaded, the settings are not saved", file.constData()));
        return false;
    }
    // A value the file could not hold (a line break) is refused.
    if (!change(profile) || !profile.SaveFile(file.constData()))
    {
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("%s could not be saved, the settings are not saved", file.constData()));
        return false;
    }
    return true;
}

bool UBasicBaseSettingView::WriteLanguage()
{
    const int index = m_nLanguageIndex;
    return RewriteFile([index](UIniProfile& profile) {
        const char* language = index == 0 ? "English" : index == 1 ? "Chinese" : "";
        return profile.SetValue(kGeneral, "Language", language);
    });
}

// True only when both paths were written. No change, a refused question and a failed write all
// give false, and SaveSetting then does not restart.
bool UBasicBaseSettingView::SavePaths()
{
    if (!m_bChanged)
        return false;
    const int answer = UViewConfirmBox(
        this, UVIEW_DLG_WARNING, QCoreApplication::translate("General", "Warning"),
        QCoreApplication::translate("General",
                                    "Make sure you have saved the data, the program will restart immediately. Continue?"),
        QCoreApplication::translate("General", "OK"), QCoreApplication::translate("General", "Cancel"), QString());
    if (answer != 1)
        return false;
    const QString user = USettingLocations::Location("UserDataPath");
    // An empty member falls back to a default: the user data path itself for the database, and its
    // temporary subfolder for the other, so /home/data gives /home/data/temporary.
    const QString database = m_strPatientDBPath.isEmpty() ? user : m_strPatientDBPath;
    const QString temporary = m_strTempFilePath.isEmpty() ? user + "/temporary" : m_strTempFilePath;
    return RewriteFile([&](UIniProfile& profile) {
        // If the first value is refused the second is not tried and nothing is saved, so a refusal
        // cannot store one path without the other.
        return profile.SetValue(kGeneral, "PatientDBPath", database.toUtf8().constData()) &&
               profile.SetValue(kGeneral, "TempFilePath", temporary.toUtf8().constData());
    });
}

void UBasicBaseSettingView::SaveSetting()
{
    if (!SavePaths())
        return;
    // The processes are closed before the exit is requested; exit only tells the event loop to end
    // with this code and then returns here.
    UProcessManager::GetInstance()->CloseAllProcesses();
    QCoreApplication::exit(kRestartExitCode);
}
