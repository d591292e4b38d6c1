#pragma once

#include <QFrame>

class UExamFilesInfo;
class UViewMainButton;

// The column of main buttons beside the exam browser: the two imports run
// the import dialog; every other button only emits its signal, and the
// start page wires the tables' enable signals back to the panel's slots.
class UCommandPanel : public QFrame
{
    Q_OBJECT
public:
    explicit UCommandPanel(QWidget* parent);

    void SetAnalyseBtnVisible(bool visible);
    void SetJointBtnVisible(bool visible);
    void SetStartFlowUpBtnVisible(bool visible);
    void SetCancelFlowUpBtnVisible(bool visible);

    // The function mode the start page writes before it enables the
    // buttons of a function; the Analyse tip names Joint in the contrast
    // function, where Joint is offered. Imports always pass the exam type
    // 7: the archive tool treats only the photoacoustic type specially.
    int m_nFuncMode = 7;
    static constexpr int kContrastMode = 1;
    static constexpr int kImportExamType = 7;

    UViewMainButton* ImportButton() const { return m_pImport; }
    UViewMainButton* ImportFolderButton() const { return m_pImportFolder; }
    UViewMainButton* DeleteExamButton() const { return m_pDeleteExam; }
    UViewMainButton* DeleteFileButton() const { return m_pDeleteFile; }
    UViewMainButton* ExportButton() const { return m_pExport; }
    UViewMainButton* JointButton() const { return m_pJoint; }
    UViewMainButton* AnalyseButton() const { return m_pAnalyse; }
    UViewMainButton* StartFollowUpButton() const { return m_pStartFollowUp; }
    UViewMainButton* CancelFollowUpButton() const { return m_pCancelFollowUp; }

signals:
    void sigjointVAVEBtnClicked();
    void sigDeleteSeriesBtnClicked();
    void sigDeleteImageBtnClicked();
    void sigAnalyseBtnClicked();
    void sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool);
    void sigBeginFlowUpBtnClicked();
    void sigCancelFlowUpBtnClicked();
    void sigExportBtnClicked();

public slots:
    void slotOnImportClicked();
    void slotOnImportFolderClicked();
    // Analyse and Joint start for one checked image and for two or more:
    // disabled, each carries a plain tip that says so, cleared once it is
    // enabled.
    void slotEnableAnalyzeBtn(bool);
    void slotEnableJointBtn(bool);
    void slotEnableStartFlowUpBtn(bool);
    void slotEnableCancelFlowUpBtn(bool);
    void slotEnableDeleteImageBtn(bool);
    void slotEnableDeleteExamBtn(bool);
    void slotEnableExportBtn(bool b);

private:
    UViewMainButton* MakeButton(const QString& text, bool enabled, bool shown);
    void RunImport(bool folderMode);
    static void EnableForCheckedCount(UViewMainButton* button, bool enabled, const QString& reason);

    UViewMainButton* m_pImport = nullptr;
    UViewMainButton* m_pImportFolder = nullptr;
    UViewMainButton* m_pDeleteExam = nullptr;
    UViewMainButton* m_pDeleteFile = nullptr;
    UViewMainButton* m_pExport = nullptr;
    UViewMainButton* m_pJoint = nullptr;
    UViewMainButton* m_pAnalyse = nullptr;
    UViewMainButton* m_pStartFollowUp = nullptr;
    UViewMainButton* m_pCancelFollowUp = nullptr;
};
