#pragma once

#include "UExamTableItemFileInfo.h"
#include "UHeaderSortOrder.h"
#include "UExamNodeData.h"
#include "UExamFilesInfo.h"
#include "UOpenWidgetInfo.h"
#include "UPatientAttributeDef.h"
#include "UProcessManager.h"
#include "UTableView.h"
#include "UZufMsgObserver.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CustomCheckWidget;
class QProcess;
class QTimer;
class UBubbleTipWidget;
class UFileInfoPair;
class UPatientArchiveToolForDcmThread;
class UPatientArchives;
class UPatientInfoQueryWrapper;

// The exam browser's list of exams: one row per exam (series) of the host
// patient archive with its patient's data, filtered by the function mode the
// start page sets, a check box per row, search and sorting. Clicking a row
// chooses the exam and announces its files to the image list; files the
// import saves and files the storage provider receives update the rows.
class UExamTableView : public UTableView, public UZufMsgObserver
{
    Q_OBJECT
public:
    // The framework message of a received file; its lParam is a heap copy
    // of the file's path that the receiver frees.
    static constexpr int kMsgFileReceived = 30236;
    static constexpr int kColumnCount = 12;
    enum Column
    {
        ColIndex = 0,
        ColCheck = 1,
        ColId = 2,
        ColName = 3,
        ColExamType = 4,
        ColDateTime = 5,
        ColImages = 6,
        ColClips = 7,
        ColExamState = 8,
        ColGender = 9,
        ColAge = 10,
        ColState = 11
    };

    // What two contrast cines must share to be analysed together.
    struct JointProperties
    {
        float fFrameRate = 0;
        int nContrastLeft = 0;
        int nContrastTop = 0;
        int nTissueLeft = 0;
        int nTissueTop = 0;
        int nContrastWidth = 0;
        int nContrastHeight = 0;
        int nBitDepth = 0;
        int nImageWidth = 0;
        int nImageHeight = 0;
        bool bVave = false;
        bool bContrastOnLeft = true;

        bool operator==(const JointProperties& other) const;
    };

    UExamTableView(QWidget* parent, int baseArg, int mode);
    ~UExamTableView() override;

    // The function mode (0 to 6), written by the start page.
    int m_nFuncMode;

    // Lists the archive's exams of the function afresh: no row checked,
    // chosen, hidden or scrolled to.
    void RefreshExamList();
    // Lists them again as the archive holds them now, keeping what the user
    // made of the list: the chosen exam (its images too, listed again only
    // when its files changed), the checked rows, the search or follow-up
    // patient that hides rows, the column sorted by and the exam at the top
    // of the view. An exam no longer there goes with its check and, when it
    // was chosen, its images.
    // `imagesAgain`: the chosen exam's images are listed again whatever
    // they are (a program saved a result of it).
    void RelistKeepingView(bool imagesAgain = false);
    // Looks whether another program (or another connection of this one)
    // changed the archive since the list was read, and lists it again when
    // it did (RelistKeepingView): what the watch's timer does every
    // kArchiveLookMs. Not while the table is hidden (a function chosen
    // lists it afresh) or a box of the launcher is open (its question is
    // about the rows as they are): the next look does it.
    void LookForOthersChanges();
    static constexpr int kArchiveLookMs = 2000;
    void ClearExamList();
    void AddExamRow(const UExamNodeData& record);
    void AddOrUpdateExamRow(const UExamNodeData& record);
    int FindExamRow(int examIndex) const;
    // The row of an exam found by reading every row's index cell.
    int ScanForExamRow(int examIndex) const;
    void FilterRowsByPatient();
    void UpdateExamButtons();
    // Every row's box takes the state (hidden rows too).
    void SetAllRowsChecked(bool checked);
    void ChooseExam(int examIndex);
    QString GetThumbnailPath(const UFileInfoPair& file) const;
    // The files of the exam that the function lists, in the archive's
    // order: those its label mask passes, and the results of each such
    // DICOM image, found by name whatever their labels.
    static std::vector<UFileInfoPair> FilesOfTheFunction(UPatientArchives* archive, int examIndex,
                                                         UPatientAttributeDef::Labels mask);

    // Tells the user of a received file that was set aside: one bubble,
    // held longer than the received-file one, that counts those that come
    // while it is up.
    void NoticeNotFiled(const QString& fileName, const QString& patientName, const QString& patientId, int reason);
    UBubbleTipWidget* NotFiledBubble() const;

    // Enables the image buttons for the checked images (and, in mode 2,
    // the follow-up buttons for the selection).
    void UpdateImageButtons();
    // Asks the tab view to open the image in the program its kind and the
    // function mode choose.
    void OpenImage(QString path, QString label);
    // Tells the user why an analysis was not started: an information box of
    // the launcher's, its text plain.
    static void ShowRefusal(const QString& reason);
    static bool ReadJointProperties(const QString& path, JointProperties& properties);

    // Deletion of the chosen exam and of another, checked one.
    void DeleteChosenExam();
    void DeleteOtherExam(int examIndex);
    // The folder below the temporary root where the analysis programs keep
    // the image's temporary files (a super-resolution loop's named by its
    // whole path as that program names it); empty (logged) when the root or
    // the image's name would name the root itself or a folder outside it.
    QString GetTempFolder(const QString& path) const;
    // Every folder below the temporary root that an analysis program may
    // keep for the image, whatever its kind says: the contrast, elastography,
    // super-resolution and photoacoustic programs' and the one without a
    // suffix, in that order; none when GetTempFolder names none.
    std::vector<QString> GetTempFolders(const QString& path) const;
    // The image's results in the archive: the files of its exam named after
    // it ("<uid>-RESULT_" and more), whatever their labels.
    std::vector<UExamFilesInfo> DerivedFiles(const UExamTableItemFileInfo& entry) const;

    // The kind tests on the "BasicInfo.txt" beside an image file.
    static bool IsVaveFile(const QString& path);
    static bool IsElastoFile(const QString& path);
    static bool IsSRVaveFile(const QString& path);
    static bool IsPAFile(const QString& path);

    // The texts of a record's row, columns 2 to 11.
    QStringList RowTexts(const UExamNodeData& record) const;
    // The patient's name as the list shows it: its parts, family name first,
    // a space between two (none between two ideographs, as Chinese and
    // Japanese names are written).
    static QString DisplayName(const UExamNodeData& record);
    // The patient's age in whole years at the exam: the age recorded with
    // the study, else the years from the birthday to the exam's date; -1
    // when neither is known.
    static int AgeAtExam(const UExamNodeData& record);
    // The exam date column's text, "dd/MM/yyyy hh:mm:ss" (a part wider
    // than its field is written whole).
    static QString DateTimeText(const UDateTime& when);
    // The name of an exam type; "UNKNOWN" outside the table of names.
    QString ExamTypeName(int type) const;

    void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) override;

    // What the table holds, for its page and its tests.
    const std::vector<UExamTableItemFileInfo>& ImageEntries() const { return m_vecImages; }
    int CurrentExam() const { return m_nCurrentExam; }
    CustomCheckWidget* RowCheck(int examIndex) const;
    CustomCheckWidget* HeaderCheck() const { return m_pHeaderCheck; }
    void SetFollowUpPatient(const QString& patientId) { m_strFollowUpPatient = patientId; }
    QVector<UExamTableItemFileInfo>& FollowUpSelection() { return m_vecFollowUpSelection; }
    int CheckedImages() const { return m_nCheckedImages; }
    const QString& FollowUpPatient() const { return m_strFollowUpPatient; }
    const QString& TempFolder() const { return m_strTempFolder; }
    QProcess* ExportProcess() const { return m_pExportProcess; }
    bool IsExporting() const { return m_bExporting; }
    const std::vector<std::pair<int, QString>>& ExportList() const { return m_vecExportList; }

signals:
    void sigAddImg(UExamTableItemFileInfo*);
    void sigClearImg();
    void sigSetChecked(int, bool);
    void sigDeleteFile(std::vector<int>);
    void sigEnableJointBtn(bool);
    void sigEnableAnalyzeBtn(bool);
    void sigEnableStartFlowUpBtn(bool);
    void sigEnableCancelFlowUpBtn(bool);
    void sigIsExamCanDelete(bool&, int);
    void sigIsImageCanDelete(bool&, QString);
    void sigEnableDeleteExamBtn(bool);
    void sigEnableDeleteImageBtn(bool);
    void sigOpenFile(UOpenWidgetInfo);
    void sigCreateFlowUpProcess(UProcessManager::ProcessInfo*);
    void sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*);
    void sigEnableExportBtn(bool);

public slots:
    void onExamChoosed(QTableWidgetItem* item);
    void slotHasNewExam(UExamFilesInfo* info, bool b_delete_info);
    void slotHasNewExamFromDcm(UExamFilesInfo info);
    void onImageChecked(int, bool);
    void slotImgDoubleClicked(int nFileIndex);
    void slotIsSelectedAll(int, bool&);
    void slotDeleteSeries();
    void slotDeleteImage();
    void slotAnalyse();
    void slotJoint();
    void OnQuery(QString str);
    void onBeginFlowUpBtnClicked();
    void onCancelFlowUpBtnClicked();
    void slotHeaderClicked(int);
    void slotUpdateUI();
    void slotThumbnailInfoChanged(UExamTableItemFileInfo);
    void slotImgQuickToolClick(int nFileIndex);
    void slotExport();
    void slotOnExportData();
    void slotReadyExport(QString strKey);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The records the function lists, newest first.
    void ReadListing(std::vector<UExamNodeData>& records);
    void ReadAllExams(UPatientAttributeDef::Labels mask, std::vector<UExamNodeData>& records);
    void ReadVaveExams(std::vector<UExamNodeData>& records);
    // Lists the records, filling the rows already there again. With
    // `keepView` the chosen exam, its images and the follow-up selection
    // stay known (RelistKeepingView puts the rest back).
    void FillRows(const std::vector<UExamNodeData>& records, bool keepView = false);
    // What the table knows of its listing (the boxes by exam, the chosen
    // exam and its images), forgotten; the rows stay.
    void ForgetListing();
    // Only what the rows themselves are known by (their boxes, index cells
    // and follow-up records).
    void ForgetRows();
    // The exam of a row; -1 for none.
    int ExamOfRow(int row) const;
    // Hides the rows the search or the follow-up patient leaves out.
    void HideFilteredRows();
    // The rows from `first` on removed with their boxes.
    void DropRowsFrom(int first);
    // The rows left from a listing shown as new ones are: none selected or
    // hidden, the first at the top.
    void ShowKeptRowsAfresh();
    // Columns 0 and 2 to 11 of a row; the row's box in column 1.
    void FillExamItems(int row, const UExamNodeData& record);
    void AddRowCheck(int row, int examIndex);
    bool IsVaveExam(int examIndex);
    // The records of the exams the mask lets through, newest first, read by
    // one statement.
    bool ReadInOrder(UPatientAttributeDef::Labels mask, std::vector<UExamNodeData>& records);
    bool FindExamRecord(int seriesIndex, UExamNodeData& record);
    bool BelongsToFunction(const QString& path) const;
    UPatientAttributeDef::Labels ChooseMask() const;
    // The label mask of a function mode's files: `contrast` for the VAVE
    // modes, the kind's own label for the others, `other` outside them.
    static UPatientAttributeDef::Labels ModeLabelMask(int mode, UPatientAttributeDef::Labels contrast,
                                                      UPatientAttributeDef::Labels other);
    UExamTableItemFileInfo* FindImageEntry(int fileIndex);
    // Deletes every temporary folder (GetTempFolders) of every file of the
    // exam, whatever the function lists of it.
    void DeleteExamTempFolders(int examIndex) const;
    // A folder GetTempFolder named; nothing for an empty name or a missing
    // folder.
    static void DeleteFolderBelowTempRoot(const QString& folder);
    void RemoveExamRow(int examIndex);
    void ForgetChosenExam();
    // Ends the export: the program closed, the progress dialog gone.
    void EndExport();
    void OnExportProgramGone();

    UPatientInfoQueryWrapper* m_pQuery = nullptr;
    // The archive's data version when the list was read (-1: not known).
    std::int64_t m_nArchiveVersion = -1;
    QTimer* m_pArchiveWatch = nullptr;
    // The last search, which hides the rows it does not find; empty for none.
    QString m_strQuery;
    int m_nCurrentExam = -1;
    std::vector<UExamTableItemFileInfo> m_vecImages;
    int m_nCheckedImages = 0;
    int m_nJointCounter = 0;
    int m_nFollowUpCounter = 0;
    QString m_strFollowUpPatient;
    QVector<UExamTableItemFileInfo> m_vecFollowUpSelection;
    std::vector<UExamNodeData> m_vecFollowUpRecords;
    UHeaderSortOrder m_SortOrder;
    UPatientArchiveToolForDcmThread* m_pArchiveThread = nullptr;
    QPointer<UBubbleTipWidget> m_pNotFiledBubble;
    int m_nNotFiledShown = 0;
    std::map<int, CustomCheckWidget*> m_mapRowChecks;
    // Each exam's index cell, which finds its row without a pass over all.
    std::unordered_map<int, QTableWidgetItem*> m_mapIndexItems;
    CustomCheckWidget* m_pHeaderCheck = nullptr;
    QStringList m_listExamTypeNames;
    // The gender and age texts of the rows, made once like the type names.
    QString m_strFemale;
    QString m_strUnknownGender;
    const QString m_strNoAge = QStringLiteral("  ");
    // The root of the analysis programs' temporary folders.
    QString m_strTempFolder;
    std::vector<std::pair<int, QString>> m_vecExportList;
    int m_nExportIndex = 0;
    QProcess* m_pExportProcess = nullptr;
    bool m_bExporting = false;
};
