/*
 * Builds the button column in two groups, imports, deletion and export above, analysis and
 * follow-up below, and holds no state of the exams themselves. An import click runs the import
 * dialog modally from here, while a click on another button is passed on as a signal of the panel.
 * What is shown and enabled is decided from outside through the visibility methods and the enable
 * slots. m_nFuncMode is read each time the Analyse slot runs, so it has to be set before that slot
 * is called for the tip to match the function.
 */
#include "UCommandPanel.h"

#include "UImportDialog.h"
#include "UViewMainButton.h"

#include <QVBoxLayout>

UCommandPanel::UCommandPanel(QWidget* parent) : QFrame(parent)
{
    setStyleSheet("UCommandPanel{background-color:black;border:0}");
    // The two flags are "enabled" and "shown". The delete and export buttons start visible but
    // disabled, Joint and Analyse start hidden and disabled, and the follow-up buttons start
    // hidden but enabled, so showing those two is enough to make them usable.
    m_pImport = MakeButton(tr("Import"), true, true);
    m_pImportFolder = MakeButton(tr("Import Folder"), true, true);
    m_pDeleteExam = MakeButton(tr("Delete Exam"), false, true);
    m_pDeleteFile = MakeButton(tr("Delete File"), false, true);
    m_pExport = MakeButton(tr("Export"), false, true);
    m_pJoint = MakeButton(tr("Joint"), false, false);
    m_pAnalyse = MakeButton(tr("Analyse"), false, false);
    m_pStartFollowUp = MakeButton(tr("Start Follow Up"), true, false);
    m_pCancelFollowUp = MakeButton(tr("Cancel Follow Up"), true, false);
    // Disabled from the start, with the tips that say why.
    slotEnableJointBtn(false);
    slotEnableAnalyzeBtn(false);

    connect(m_pImport, SIGNAL(clicked()), this, SLOT(slotOnImportClicked()));
    connect(m_pImportFolder, SIGNAL(clicked()), this, SLOT(slotOnImportFolderClicked()));
    // From here on signals are connected to signals: the panel repeats the click under its own
    // name, and listeners need not know the buttons.
    connect(m_pDeleteExam, SIGNAL(clicked()), this, SIGNAL(sigDeleteSeriesBtnClicked()));
    connect(m_pDeleteFile, SIGNAL(clicked()), this, SIGNAL(sigDeleteImageBtnClicked()));
    connect(m_pExport, SIGNAL(clicked()), this, SIGNAL(sigExportBtnClicked()));
    connect(m_pJoint, SIGNAL(clicked()), this, SIGNAL(sigjointVAVEBtnClicked()));
    connect(m_pAnalyse, SIGNAL(clicked()), this, SIGNAL(sigAnalyseBtnClicked()));
    connect(m_pStartFollowUp, SIGNAL(clicked()), this, SIGNAL(sigBeginFlowUpBtnClicked()));
    connect(m_pCancelFollowUp, SIGNAL(clicked()), this, SIGNAL(sigCancelFlowUpBtnClicked()));

    auto* upper = new QFrame(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setSpacing(20);
    for (UViewMainButton* button : {m_pImport, m_pImportFolder, m_pDeleteExam, m_pDeleteFile, m_pExport})
        upperLayout->addWidget(button);
    upperLayout->addStretch();

    auto* lower = new QFrame(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setSpacing(20);
    lowerLayout->addStretch();
    for (UViewMainButton* button : {m_pJoint, m_pAnalyse, m_pStartFollowUp, m_pCancelFollowUp})
        lowerLayout->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    // The stretch factors 1, 15 and 10 share out the height: a small gap on top, then the upper
    // group, then the lower one. The stretches inside the groups push the first to its top and the
    // second to its bottom.
    layout->addStretch(1);
    layout->addWidget(upper, 15);
    layout->addWidget(lower, 10);
}

UViewMainButton* UCommandPanel::MakeButton(const QString& text, bool enabled, bool shown)
{
    auto* button = new UViewMainButton(this);
    button->setText(text);
    // The minimum and maximum share the height 35, so a button is fixed in height and only its
    // width follows the panel, between 110 and 210.
    button->setMinimumSize(110, 35);
    button->setMaximumSize(210, 35);
    button->setEnabled(enabled);
    // An explicit hide outlasts the showing of the panel, so a button made with shown false stays
    // away until its visibility method is called.
    button->setVisible(shown);
    return button;
}

void UCommandPanel::SetAnalyseBtnVisible(bool visible)
{
    m_pAnalyse->setVisible(visible);
}

void UCommandPanel::SetJointBtnVisible(bool visible)
{
    m_pJoint->setVisible(visible);
}

void UCommandPanel::SetStartFlowUpBtnVisible(bool visible)
{
    m_pStartFollowUp->setVisible(visible);
}

void UCommandPanel::SetCancelFlowUpBtnVisible(bool visible)
{
    m_pCancelFollowUp->setVisible(visible);
}

void UCommandPanel::RunImport(bool folderMode)
{
    auto* dialog = new UImportDialog(this, folderMode);
    // The type is set and the signal connected before exec(), which blocks in its own event loop
    // until the dialog closes. Files finished during the import are therefore reported while the
    // dialog is still open, and the dialog can be deleted as soon as exec() returns.
    dialog->m_nImportType = kImportExamType;
    connect(dialog, SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)), this,
            SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)));
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->exec();
    disconnect(dialog, SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)), this,
               SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)));
    delete dialog;
}

void UCommandPanel::slotOnImportClicked()
{
    RunImport(false);
}

void UCommandPanel::slotOnImportFolderClicked()
{
    RunImport(true);
}

void UCommandPanel::slotEnableAnalyzeBtn(bool enabled)
{
    // Joint stands beside Analyse in the contrast function only.
    EnableForCheckedCount(m_pAnalyse, enabled,
                          m_nFuncMode == kContrastMode ? tr("Analyse opens one image: check only one, or press Joint.")
                                                       : tr("Analyse opens one image: check only one."));
}

void UCommandPanel::slotEnableJointBtn(bool enabled)
{
    EnableForCheckedCount(m_pJoint, enabled, tr("Joint analyses two or more cines: check at least two."));
}

void UCommandPanel::EnableForCheckedCount(UViewMainButton* button, bool enabled, const QString& reason)
{
    button->setEnabled(enabled);
    // Qt shows a disabled button's tip too: it says what to check for the
    // button to start, where the disabled look alone differs by a shade.
    button->setToolTip(enabled ? QString() : reason);
}

void UCommandPanel::slotEnableStartFlowUpBtn(bool enabled)
{
    m_pStartFollowUp->setEnabled(enabled);
}

void UCommandPanel::slotEnableCancelFlowUpBtn(bool enabled)
{
    m_pCancelFollowUp->setEnabled(enabled);
}

void UCommandPanel::slotEnableDeleteImageBtn(bool enabled)
{
    m_pDeleteFile->setEnabled(enabled);
}

void UCommandPanel::slotEnableDeleteExamBtn(bool enabled)
{
    m_pDeleteExam->setEnabled(enabled);
}

void UCommandPanel::slotEnableExportBtn(bool b)
{
    m_pExport->setEnabled(b);
}
