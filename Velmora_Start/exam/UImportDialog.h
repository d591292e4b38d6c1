#pragma once

#include "DialogFrame.h"

#include <QStringList>

#include <atomic>
#include <vector>

class QEventLoop;
class QLabel;
class UExamFilesInfo;
class UViewButton;

// The import dialog: the user picks DICOM files (file mode) or folders
// (folder mode); on OK every chosen file goes into the host patient archive,
// one after another on a worker thread, under the progress dialog. Each
// stored file is announced; the closing box says whether all were stored.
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
    // The files of the last import that the archive tool did not store.
    int FailedFiles() const { return m_nFailed; }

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
    // Files with a listed suffix; folders are descended into, links to
    // folders are not (a link loop would never end), linked files count.
    void CollectDicomFiles(const QString& path, const QStringList& suffixes);
    void ImportFiles(QEventLoop* loop);
    void ShowChosen(const QStringList& chosen);

    UViewButton* m_pOKButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    UViewButton* m_pChooseButton = nullptr;
    QLabel* m_pPathLabel = nullptr;
    QString m_strOKText;
    QString m_strCancelText;
    QWidget* m_pContentWidget = nullptr;
    QStringList m_listFiles;
    bool m_bFolderMode;
    std::atomic<int> m_nFailed{0};
    // The records of the stored files, kept until the worker is joined.
    std::vector<UExamFilesInfo*> m_vecStored;
};
