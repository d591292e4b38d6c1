#pragma once

#include "UOpenWidgetInfo.h"
#include "UProcessManager.h"

#include <QFrame>
#include <QString>

class QTreeWidgetItem;
class UArchiveDiskLine;
class UArchiveDiskState;
class UCommandPanel;
class UExamTableView;
class UFlowUpFileListView;
class UFunctionListView;
class UImageListView;
class UReceivingLine;
class UViewComboBox;
class UViewMainButton;

// The exam browser page, the first tab of the launcher: the function list,
// a search bar, the exam table or in its place the follow-up file list, the
// image list and the command panel. The function mode picks the list shown,
// the buttons offered and the exams loaded; exactly one of the two lists is
// wired to the image list, the command panel and the local server at a
// time. It relays the lists' open, start and deletion requests to the tab
// view under the same names; the records behind the pointers belong to the
// sender and live during the direct call only, and the bool answers are
// read by the sender after the call.
class UStartPage : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kFollowUpFileMode = 3;
    // The mode before InitViewMode: no function chosen, no list wired.
    static constexpr int kNoMode = 7;

    explicit UStartPage(QWidget* parent);
    ~UStartPage() override;

    // Puts the page into its first view: the exam table in mode 0.
    void InitViewMode();

    int ViewMode() const { return m_nViewMode; }
    UFunctionListView* FunctionList() const { return m_pFunctionList; }
    UExamTableView* ExamTable() const { return m_pExamTable; }
    UImageListView* ImageList() const { return m_pImageList; }
    UCommandPanel* CommandPanel() const { return m_pCommandPanel; }
    UFlowUpFileListView* FollowUpList() const { return m_pFollowUpList; }
    UViewComboBox* SearchBox() const { return m_pSearchBox; }
    UViewMainButton* SearchButton() const { return m_pSearchButton; }
    // The line that says whether the launcher receives over the network.
    UReceivingLine* ReceivingLine() const { return m_pReceivingLine; }
    // The line that says that the disk of the patient archive is full, and
    // the state it follows.
    UArchiveDiskLine* DiskLine() const { return m_pDiskLine; }
    UArchiveDiskState* DiskState() const { return m_pDiskState; }

signals:
    void doubleClicked(int);
    void sigOpenFile(UOpenWidgetInfo);
    void sigCreateFlowUpProcess(UProcessManager::ProcessInfo*);
    void sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*);
    void sigIsExamCanDelete(bool&, int);
    void sigIsImageCanDelete(bool&, QString);

public slots:
    void slotFuncItemPressed(QTreeWidgetItem* item, int column);
    void slotOnQueryClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitUI();
    void CreateSearchBar();
    void MakePermanentConnections();
    // Wires (true) or unwires (false) the exam table when it is the view,
    // the follow-up file list otherwise.
    void ConnectView(QObject* view, bool connectFlag);
    // Unwires both lists, then wires the one given.
    void WireOnly(QObject* view);
    void ShowButtons(bool joint, bool analyse, bool startFollowUp, bool cancelFollowUp);
    void DisableCommandButtons();

    UFunctionListView* m_pFunctionList = nullptr;
    UExamTableView* m_pExamTable = nullptr;
    UImageListView* m_pImageList = nullptr;
    QFrame* m_pCentreFrame = nullptr;
    UReceivingLine* m_pReceivingLine = nullptr;
    UArchiveDiskState* m_pDiskState = nullptr;
    UArchiveDiskLine* m_pDiskLine = nullptr;
    UCommandPanel* m_pCommandPanel = nullptr;
    UViewComboBox* m_pSearchBox = nullptr;
    UViewMainButton* m_pSearchButton = nullptr;
    UFlowUpFileListView* m_pFollowUpList = nullptr;
    int m_nViewMode = kNoMode;
};
