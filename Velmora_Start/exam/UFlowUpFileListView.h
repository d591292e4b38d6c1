#pragma once

#include "UExamTableItemFileInfo.h"
#include "UHeaderSortOrder.h"
#include "UProcessManager.h"

#include <QString>
#include <QTableWidget>

#include <vector>

class QLabel;
class UPatientBasicInfo;

// The browser of saved follow-up comparisons: one row per patient of the
// archive that has follow-up files. Choosing a row announces the patient's
// files to the image list; a double click, or Start Follow Up with exactly
// one file checked, asks for a comparison page of that file; the delete
// buttons remove checked files or all of the patient's.
class UFlowUpFileListView : public QTableWidget
{
    Q_OBJECT
public:
    struct FileItem
    {
        // Position in the archive's follow-up list of the patient: the
        // image list's key.
        int nFileIndex = -1;
        QString strPath;
        bool bChecked = false;
        QString strLabel;
        // The name the archive stores the file under.
        QString strFileName;
    };
    struct PatientRow
    {
        int nSid = 0;
        QString strId;
        QString strBirthday;
        QString strName;
        QString strGender;
        QString strAge;
    };
    enum Column
    {
        ColSid = 0,
        ColId = 1,
        ColName = 2,
        ColBirthday = 3,
        ColGender = 4,
        ColAge = 5
    };

    explicit UFlowUpFileListView(QWidget* parent);
    ~UFlowUpFileListView() override;

    void Refresh();
    void ClearAll();
    void OnQuery(const QString& text);
    void LoadFollowUpFiles(const QString& patientId);
    void StartFlowUp(const QString& path, const QString& label);
    // The row texts of a patient; birthday and age empty without a valid
    // birthday.
    static PatientRow MakeRow(const UPatientBasicInfo& info);

    int PatientIndex() const { return m_nPatientIndex; }
    int CurrentRow() const { return m_nCurRow; }
    int CheckedCount() const { return m_nCheckedCount; }
    const std::vector<FileItem>& Files() const { return m_vecFiles; }
    QLabel* MaskLabel() const { return m_pMaskLabel; }

signals:
    void sigAddImg(UExamTableItemFileInfo*);
    void sigDeleteFile(std::vector<int>);
    void sigClearImg();
    void sigCreateFlowUpProcess(UProcessManager::ProcessInfo* process_info);
    void sigEnableDeleteExamBtn(bool);
    void sigEnableDeleteImageBtn(bool);
    void sigEnableStartFlowUpBtn(bool);

public slots:
    void slotHeaderClicked(int index);
    void onExamChoosed(QTableWidgetItem* item);
    void OnImageDoubleClick(int);
    void onImageChecked(int, bool);
    void slotDeleteSeries();
    void slotDeleteImage();
    void onBeginFlowUpBtnClicked();
    void slotIsSelectedAll(int total, bool& ret);
    void slotThumbnailInfoChanged(UExamTableItemFileInfo info);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUI();
    void LoadPatients();
    void AddPatient(const UPatientBasicInfo& info);
    void InsertRow(const PatientRow& row);
    void ForgetPatient();

    QLabel* m_pMaskLabel = nullptr;
    int m_nPatientIndex = -1;
    std::vector<FileItem> m_vecFiles;
    int m_nCurRow = -1;
    int m_nCheckedCount = 0;
    UHeaderSortOrder m_SortOrder;
};
