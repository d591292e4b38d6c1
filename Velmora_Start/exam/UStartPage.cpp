/*
 * Builds the browser page and switches it between the exam table and the follow-up file list,
 * which share one image list and one command panel. What the lists send out is connected once, in
 * MakePermanentConnections; what they receive is connected through WireOnly for the list in use. A
 * press in the function list runs through slotFuncItemPressed, which rewires, shows the list, sets
 * the mode and then reloads. Searches go by the same m_nViewMode. InitViewMode has to run, or a
 * function be pressed, before either list gets input from the shared widgets.
 */
#include "UStartPage.h"

#include "UArchiveDiskLine.h"
#include "UArchiveDiskState.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFlowUpFileListView.h"
#include "UFunctionListView.h"
#include "UImageListView.h"
#include "ULocalServer.h"
#include "UReceivingLine.h"
#include "UVelmoraStartApp.h"
#include "UVelmoraStartArchitecture.h"
#include "UViewComboBox.h"
#include "UViewMainButton.h"
#include "UWidgetStyleTool.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace
{
// One connection by signature strings: a sender, its signal, a receiver and
// its slot (or signal).
struct Wire
{
    // The two strings come from the SIGNAL and SLOT macros. They are literals, so a Wire can be
    // copied freely without owning them.
    QObject* sender;
    const char* signal;
    QObject* receiver;
    const char* method;
};

// Signatures given as strings are matched at run time: a misspelt or changed one still compiles,
// and connect then only prints a warning and makes no connection. After renaming a signal or slot,
// adjust its strings here too.
void Make(const Wire& wire)
{
    QObject::connect(wire.sender, wire.signal, wire.receiver, wire.method);
}

// Which buttons a function mode shows: Joint, Analyse, Start and Cancel
// Follow Up.
struct ModeButtons
{
    bool joint;
    bool analyse;
    bool startFollowUp;
    bool cancelFollowUp;
};
// The row number is the function key, so rows must not be reordered. Seven rows accept keys 0 to
// 6, which leaves kNoMode (7) just outside; with an eighth row, a press without an item would open
// that mode unless kNoMode moves as well.
constexpr ModeButtons kModeButtons[] = {
    {false, false, false, false}, // 0 View
    {true, true, false, false},   // 1 Contrast
    {false, false, true, true},   // 2 Follow Up Analysis
    {false, false, true, false},  // 3 Follow Up File
    {false, true, false, false},  // 4 elastography Analysis
    {false, true, false, false},  // 5 Super Resolution VAVE
    {false, true, false, false},  // 6 PAU
};
} // namespace

UStartPage::UStartPage(QWidget* parent) : QFrame(parent)
{
    // Registered by name so that the type can also travel through queued connections, which copy
    // their arguments.
    qRegisterMetaType<UOpenWidgetInfo>("UOpenWidgetInfo");
    InitUI();
    connect(m_pFunctionList, SIGNAL(itemPressed(QTreeWidgetItem*, int)), this,
            SLOT(slotFuncItemPressed(QTreeWidgetItem*, int)));
}

UStartPage::~UStartPage() = default;

void UStartPage::InitUI()
{
    m_pFunctionList = new UFunctionListView(this);
    m_pExamTable = new UExamTableView(this, 0, 0);
    m_pImageList = new UImageListView(this);
    m_pCentreFrame = new QFrame(this);
    m_pCommandPanel = new UCommandPanel(this);
    m_pFollowUpList = new UFlowUpFileListView(this);

    // Reads the member pointers of the two lists, the image list and the panel, so it has to come
    // after their creation. The search bar is not among its wires and may follow.
    MakePermanentConnections();

    CreateSearchBar();
    // Enter in the box is caught by eventFilter; the box must exist by now, hence the call to
    // CreateSearchBar just before.
    m_pSearchBox->installEventFilter(this);

    m_pFunctionList->setMaximumWidth(350);
    m_pCommandPanel->setMaximumWidth(220);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    // The stretches 4, 17 and 3 share the width until a maximum is met. Leaving out margins and
    // spacing, 2400 pixels would give 400, 1700 and 300; the outer two stop at 350 and 220, and
    // the centre gets the remaining 1830.
    layout->addWidget(m_pFunctionList, 4);
    layout->addWidget(m_pCentreFrame, 17);
    layout->addWidget(m_pCommandPanel, 3);

    auto* searchFrame = new QFrame(m_pCentreFrame);
    auto* centre = new QVBoxLayout(m_pCentreFrame);
    centre->setSpacing(5);
    centre->addWidget(searchFrame, 1);
    // Where received images are looked for: said there when none can come.
    UVelmoraStartArchitecture* architecture =
        g_pVelmoraStartApp != nullptr ? g_pVelmoraStartApp->Architecture() : nullptr;
    // Without an application object or architecture the line gets a null state, which it accepts
    // and then stays empty.
    m_pReceivingLine =
        new UReceivingLine(m_pCentreFrame, architecture != nullptr ? architecture->ReceivingState() : nullptr);
    centre->addWidget(m_pReceivingLine);
    // What waits for room, beside it.
    m_pDiskState = new UArchiveDiskState(this);
    m_pDiskLine = new UArchiveDiskLine(m_pCentreFrame, m_pDiskState);
    centre->addWidget(m_pDiskLine);
    // Both lists have the same stretch and only one is shown at a time. A hidden widget takes no
    // room in the layout, so the visible one has 15 parts against 10 for the image list and 1 for
    // the search bar. The two message lines have no stretch.
    centre->addWidget(m_pExamTable, 15);
    centre->addWidget(m_pFollowUpList, 15);
    centre->addWidget(m_pImageList, 10);
    m_pFollowUpList->hide();

    auto* search = new QHBoxLayout(searchFrame);
    search->addWidget(m_pSearchBox, 4);
    search->addWidget(m_pSearchButton, 1);
    search->addStretch(6);
}

void UStartPage::CreateSearchBar()
{
    m_pSearchBox = new UViewComboBox(this, UWidgetStyleTool::UiFolder() + "Search_Icon.png", true);
    m_pSearchBox->setEditable(true);
    m_pSearchButton = new UViewMainButton(this);
    m_pSearchButton->setText(tr("Search"));
    connect(m_pSearchButton, SIGNAL(clicked()), this, SLOT(slotOnQueryClicked()));
}

// Connects what both lists emit, whichever is in use. Must run once only: Qt keeps duplicate
// connections, and a second run would deliver each signal twice. The signals that go on to this
// page's own signals are plain relays without a slot between; those with a bool& rely on a direct
// call, since the answer must be written before the emit returns.
void UStartPage::MakePermanentConnections()
{
    UExamTableView* table = m_pExamTable;
    UFlowUpFileListView* list = m_pFollowUpList;
    UImageListView* images = m_pImageList;
    UCommandPanel* panel = m_pCommandPanel;
    const Wire wires[] = {
        {table, SIGNAL(sigAddImg(UExamTableItemFileInfo*)), images, SLOT(slotAddImg(UExamTableItemFileInfo*))},
        {table, SIGNAL(sigDeleteFile(std::vector<int>)), images, SLOT(slotDeleteFile(std::vector<int>))},
        {table, SIGNAL(sigClearImg()), images, SLOT(slotClearImg())},
        {table, SIGNAL(sigOpenFile(UOpenWidgetInfo)), this, SIGNAL(sigOpenFile(UOpenWidgetInfo))},
        {table, SIGNAL(sigEnableAnalyzeBtn(bool)), panel, SLOT(slotEnableAnalyzeBtn(bool))},
        {table, SIGNAL(sigEnableDeleteImageBtn(bool)), panel, SLOT(slotEnableDeleteImageBtn(bool))},
        {table, SIGNAL(sigEnableDeleteExamBtn(bool)), panel, SLOT(slotEnableDeleteExamBtn(bool))},
        {table, SIGNAL(sigEnableJointBtn(bool)), panel, SLOT(slotEnableJointBtn(bool))},
        {table, SIGNAL(sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*)), this,
         SIGNAL(sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*))},
        {table, SIGNAL(sigIsExamCanDelete(bool&, int)), this, SIGNAL(sigIsExamCanDelete(bool&, int))},
        {table, SIGNAL(sigIsImageCanDelete(bool&, QString)), this, SIGNAL(sigIsImageCanDelete(bool&, QString))},
        {table, SIGNAL(sigSetChecked(int, bool)), images, SLOT(slotSetChecked(int, bool))},
        {table, SIGNAL(sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)), this,
         SIGNAL(sigCreateFlowUpProcess(UProcessManager::ProcessInfo*))},
        {table, SIGNAL(sigEnableStartFlowUpBtn(bool)), panel, SLOT(slotEnableStartFlowUpBtn(bool))},
        {table, SIGNAL(sigEnableCancelFlowUpBtn(bool)), panel, SLOT(slotEnableCancelFlowUpBtn(bool))},
        {table, SIGNAL(sigEnableExportBtn(bool)), panel, SLOT(slotEnableExportBtn(bool))},
        {list, SIGNAL(sigAddImg(UExamTableItemFileInfo*)), images, SLOT(slotAddImg(UExamTableItemFileInfo*))},
        {list, SIGNAL(sigDeleteFile(std::vector<int>)), images, SLOT(slotDeleteFile(std::vector<int>))},
        {list, SIGNAL(sigClearImg()), images, SLOT(slotClearImg())},
        {list, SIGNAL(itemClicked(QTableWidgetItem*)), list, SLOT(onExamChoosed(QTableWidgetItem*))},
        {list, SIGNAL(sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)), this,
         SIGNAL(sigCreateFlowUpProcess(UProcessManager::ProcessInfo*))},
        {list, SIGNAL(sigEnableDeleteImageBtn(bool)), panel, SLOT(slotEnableDeleteImageBtn(bool))},
        {list, SIGNAL(sigEnableDeleteExamBtn(bool)), panel, SLOT(slotEnableDeleteExamBtn(bool))},
        {list, SIGNAL(sigEnableStartFlowUpBtn(bool)), panel, SLOT(slotEnableStartFlowUpBtn(bool))},
    };
    for (const Wire& wire : wires)
        Make(wire);
}

// Handles the inputs of one list. Image list and panel do not know which list is shown, so with
// both lists connected a click on delete would reach both. A signal that only one list should
// answer belongs here, one that a list sends belongs in MakePermanentConnections.
void UStartPage::ConnectView(QObject* view, bool connectFlag)
{
    UImageListView* images = m_pImageList;
    UCommandPanel* panel = m_pCommandPanel;
    std::vector<Wire> wires;
    if (view == m_pExamTable)
    {
        UExamTableView* table = m_pExamTable;
        // Only the exam table listens to the local server. What the server announces while the
        // file list is in use does not reach the table; slotFuncItemPressed calls RefreshExamList
        // when the table comes back.
        QObject* server = ULocalServer::GetInstance();
        wires = {
            {server, SIGNAL(sigUpdateUI()), table, SLOT(slotUpdateUI())},
            {images, SIGNAL(doubleClicked(int)), table, SLOT(slotImgDoubleClicked(int))},
            {images, SIGNAL(sigItemChecked(int, bool)), table, SLOT(onImageChecked(int, bool))},
            {images, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)), table,
             SLOT(slotThumbnailInfoChanged(UExamTableItemFileInfo))},
            {images, SIGNAL(sigIsSelectedAll(int, bool&)), table, SLOT(slotIsSelectedAll(int, bool&))},
            {images, SIGNAL(sigImgQuickToolClick(int)), table, SLOT(slotImgQuickToolClick(int))},
            {panel, SIGNAL(sigDeleteSeriesBtnClicked()), table, SLOT(slotDeleteSeries())},
            {panel, SIGNAL(sigDeleteImageBtnClicked()), table, SLOT(slotDeleteImage())},
            {panel, SIGNAL(sigjointVAVEBtnClicked()), table, SLOT(slotJoint())},
            {panel, SIGNAL(sigAnalyseBtnClicked()), table, SLOT(slotAnalyse())},
            {panel, SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)), table,
             SLOT(slotHasNewExam(UExamFilesInfo*, bool))},
            {panel, SIGNAL(sigBeginFlowUpBtnClicked()), table, SLOT(onBeginFlowUpBtnClicked())},
            {panel, SIGNAL(sigCancelFlowUpBtnClicked()), table, SLOT(onCancelFlowUpBtnClicked())},
            {panel, SIGNAL(sigExportBtnClicked()), table, SLOT(slotExport())},
            {server, SIGNAL(sigReadyExport(QString)), table, SLOT(slotReadyExport(QString))},
        };
    }
    else
    {
        UFlowUpFileListView* list = m_pFollowUpList;
        wires = {
            {images, SIGNAL(sigIsSelectedAll(int, bool&)), list, SLOT(slotIsSelectedAll(int, bool&))},
            {images, SIGNAL(doubleClicked(int)), list, SLOT(OnImageDoubleClick(int))},
            {images, SIGNAL(sigItemChecked(int, bool)), list, SLOT(onImageChecked(int, bool))},
            {images, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)), list,
             SLOT(slotThumbnailInfoChanged(UExamTableItemFileInfo))},
            {panel, SIGNAL(sigDeleteSeriesBtnClicked()), list, SLOT(slotDeleteSeries())},
            {panel, SIGNAL(sigDeleteImageBtnClicked()), list, SLOT(slotDeleteImage())},
            {panel, SIGNAL(sigBeginFlowUpBtnClicked()), list, SLOT(onBeginFlowUpBtnClicked())},
        };
    }
    // One set of wires serves both directions, so whatever is connected here is also taken off
    // again.
    for (const Wire& wire : wires)
    {
        if (connectFlag)
            Make(wire);
        else
            QObject::disconnect(wire.sender, wire.signal, wire.receiver, wire.method);
    }
}

void UStartPage::WireOnly(QObject* view)
{
    // Removing both first keeps connections single even when the same mode is pressed twice.
    // Disconnecting a wire that was not made does nothing, so this also works on the first call.
    ConnectView(m_pFollowUpList, false);
    ConnectView(m_pExamTable, false);
    ConnectView(view, true);
}

void UStartPage::ShowButtons(bool joint, bool analyse, bool startFollowUp, bool cancelFollowUp)
{
    m_pCommandPanel->SetJointBtnVisible(joint);
    m_pCommandPanel->SetAnalyseBtnVisible(analyse);
    m_pCommandPanel->SetStartFlowUpBtnVisible(startFollowUp);
    m_pCommandPanel->SetCancelFlowUpBtnVisible(cancelFollowUp);
}

void UStartPage::DisableCommandButtons()
{
    m_pCommandPanel->slotEnableAnalyzeBtn(false);
    m_pCommandPanel->slotEnableJointBtn(false);
    m_pCommandPanel->slotEnableStartFlowUpBtn(false);
    m_pCommandPanel->slotEnableCancelFlowUpBtn(false);
    m_pCommandPanel->slotEnableDeleteExamBtn(false);
    m_pCommandPanel->slotEnableDeleteImageBtn(false);
    m_pCommandPanel->slotEnableExportBtn(false);
}

void UStartPage::InitViewMode()
{
    WireOnly(m_pExamTable);
    m_pFollowUpList->hide();
    m_pExamTable->show();
    m_pImageList->show();
    m_nViewMode = 0;
    m_pExamTable->m_nFuncMode = 0;
    m_pCommandPanel->m_nFuncMode = 0;
    ShowButtons(true, true, false, false);
    // Disabled before the refresh, so that whatever the table enables while loading stays enabled.
    m_pCommandPanel->slotEnableJointBtn(false);
    m_pCommandPanel->slotEnableAnalyzeBtn(false);
    m_pExamTable->RefreshExamList();
}

void UStartPage::slotFuncItemPressed(QTreeWidgetItem* item, int)
{
    // A missing item gives kNoMode, which fails the range check below. An item without data in
    // that role gives 0, since an empty QVariant converts to 0, and so opens mode 0.
    const int key = item != nullptr ? item->data(0, Qt::UserRole).toInt() : kNoMode;
    if (key >= 0 && key < static_cast<int>(std::size(kModeButtons)))
    {
        const ModeButtons& buttons = kModeButtons[key];
        if (key == kFollowUpFileMode)
        {
            WireOnly(m_pFollowUpList);
            m_pFollowUpList->show();
            m_pExamTable->hide();
            // The file list has no function mode to set: table and panel keep theirs. Going from
            // mode 2 to 3 leaves both at 2 while m_nViewMode becomes 3.
            m_nViewMode = key;
        }
        else
        {
            WireOnly(m_pExamTable);
            m_pFollowUpList->hide();
            m_pExamTable->show();
            m_nViewMode = key;
            m_pExamTable->m_nFuncMode = key;
            m_pCommandPanel->m_nFuncMode = key;
        }
        m_pImageList->show();
        ShowButtons(buttons.joint, buttons.analyse, buttons.startFollowUp, buttons.cancelFollowUp);
        // Reloading comes after the wiring and the mode, so signals sent while loading already
        // find the chosen list connected.
        if (key == kFollowUpFileMode)
            m_pFollowUpList->Refresh();
        else
            m_pExamTable->RefreshExamList();
    }
    // Runs for unknown keys too, and after the refresh, so buttons enabled while loading are
    // disabled again until the list sends a new enable signal. An unknown key leaves view and mode
    // as they were.
    DisableCommandButtons();
}

// Reached by the search button and by Enter. The text is passed on unchanged, even when empty; any
// mode but kFollowUpFileMode, kNoMode included, searches the exam table.
void UStartPage::slotOnQueryClicked()
{
    const QString text = m_pSearchBox->currentText();
    if (m_nViewMode == kFollowUpFileMode)
        m_pFollowUpList->OnQuery(text);
    else
        m_pExamTable->OnQuery(text);
}

bool UStartPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pSearchBox)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            slotOnQueryClicked();
            // Swallows the key, so the box does not handle it as well; an editable combo box would
            // by default add the typed text to its entries.
            return true;
        }
    }
    return false;
}
