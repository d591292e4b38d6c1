#pragma once

#include "DialogFrame.h"

#include <QStringList>

#include <atomic>
#include <utility>
#include <vector>

class QEventLoop;
class QLabel;
class UExamFilesInfo;
class UViewButton;

// The import dialog: the user picks DICOM files (file mode) or folders
// (folder mode); on OK every chosen file goes into the host patient archive,
// one after another on a worker thread, under the progress dialog. Each
// stored file is announced; the closing box says how many files were
// found, imported, already in the archive and refused, and why. Folders
// give the files that hold DICOM data, whatever their names.
class UImportDialog : public DialogFrame
{
    Q_OBJECT
public:
    UImportDialog(QWidget* parent, bool folderMode);
    ~UImportDialog() override;

    void resizeEvent(QResizeEvent* event) override;
    void accept() override;

    // The exam type handed to the archive tool with every file.
    int m_nImportType = 7;

    const QStringList& Files() const { return m_listFiles; }
    QLabel* PathLabel() const { return m_pPathLabel; }
    UViewButton* ChooseButton() const { return m_pChooseButton; }
    // The files of the last import that the archive tool refused, stored,
    // and found filed already.
    int FailedFiles() const { return m_nFailed; }
    int ImportedFiles() const { return m_nImported; }
    int DuplicateFiles() const { return m_nDuplicates; }
    // The files of the chosen folders that hold no DICOM data.
    int NotDicomFiles() const { return m_nNotDicom; }

    // A file holds DICOM data: the "DICM" mark after its 128-byte preamble,
    // or, without one, a data set the DICOM reader opens.
    static bool IsDicomContent(const QString& path);

    // The user's settings file the last folder is kept in.
    static QString SettingFile();

signals:
    // Declared for the dialogs that share this signal table; the import
    // dialog does not emit it.
    void signalOKButton(bool, bool, bool, QString);
    // One file was stored. The record stays the dialog's: receivers read it
    // during their call (the flag is false: they do not delete it).
    void sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool);
    void sigFinishImport(QEventLoop*);

public slots:
    void OnOKButtonClicked();

private slots:
    void onChoosePath();
    void slotFinishImport(QEventLoop* loop);
    void onChooseDirPath();

private:
    void CreateButtons();
    void LayoutButtons();
    void CreatePathRow();
    void LoadLastPath();
    void SaveLastPath(const QString& folder);
    // The files holding DICOM data (IsDicomContent); folders are descended
    // into, links to folders are not (a link loop would never end), linked
    // files count; hidden files and folders are left out.
    void CollectDicomFiles(const QString& path);
    void ImportFiles(QEventLoop* loop);
    void ShowChosen(const QStringList& chosen);
    // The closing box's message: the counts of the files found, imported,
    // skipped and refused.
    QString Summary() const;
    // Its details: each refused file, one a line, with why it was refused.
    QString RefusedFiles() const;

    UViewButton* m_pOKButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    UViewButton* m_pChooseButton = nullptr;
    QLabel* m_pPathLabel = nullptr;
    QString m_strOKText;
    QString m_strCancelText;
    QWidget* m_pContentWidget = nullptr;
    QStringList m_listFiles;
    bool m_bFolderMode;
    // A folder was chosen (which may hold no DICOM file).
    bool m_bFolderChosen = false;
    int m_nNotDicom = 0;
    // Written by the worker, read once it has ended.
    std::atomic<int> m_nFailed{0};
    std::atomic<int> m_nImported{0};
    std::atomic<int> m_nDuplicates{0};
    // A refused file's path, reason (FilingOutcome::Reason) and what the
    // reason names (FilingOutcome::strDetail).
    struct Refused
    {
        QString file;
        int reason;
        QString detail;
        // The full disk that refused it (UArchiveDisk::NoRoomFor), in place
        // of the reason; empty when none did.
        QString noRoom;
    };
    std::vector<Refused> m_vecRefused;
    // The records of the stored files, kept until the worker is joined.
    std::vector<UExamFilesInfo*> m_vecStored;
};
