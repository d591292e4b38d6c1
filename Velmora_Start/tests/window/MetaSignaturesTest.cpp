// Every launcher class with the object macro declares exactly its signals
// and slots, in order, with their access: connections by signature string
// depend on them. One row per class; the classes without any of their own
// have empty rows.

#include "StartTestApp.h"

#include "CustomCheckHeader.h"
#include "CustomCheckWidget.h"
#include "ImgItemDelegate.h"
#include "UBubbleTipWidget.h"
#include "UCommandPanel.h"
#include "UDeleteFileDialog.h"
#include "UExamTableView.h"
#include "UFlowUpFileListView.h"
#include "UImageListView.h"
#include "UImgList.h"
#include "UImportDialog.h"
#include "UTableView.h"
#include "UViewExamReviewListItem.h"
#include "UViewExamReviewListItemWidget.h"
#include "UAnalyzeTabView.h"
#include "UBaseExportDialog.h"
#include "UBasicBaseSettingView.h"
#include "UCEUSBaseSettingView.h"
#include "UCEUSParamSettingView.h"
#include "UDicomPlayerController.h"
#include "UDicomPlayerCtrl.h"
#include "UDicomPlayerSlider.h"
#include "UDicomViewer.h"
#include "UFunctionListView.h"
#include "UGroupTableView.h"
#include "UHelpPage.h"
#include "UMainFrame.h"
#include "UMainFrameTitleBar.h"
#include "UOpenSourceInfoSettingView.h"
#include "UOpenSourceLiceSettingView.h"
#include "UOpenSourceSettingView.h"
#include "UProcessManager.h"
#include "USRVaveSettingView.h"
#include "USettingPage.h"
#include "USettingPageBaseWidget.h"
#include "UStartPage.h"
#include "UStartWindow.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks what the launcher's classes tell Qt about themselves at run time. The first test walks a
// hand-written table of these rows, rebuilds each class's signal and slot lists from its static
// meta object, and compares them as text. The two later tests build a real window and a real exam
// table and ask them for their bases by class name. The tests share no state: each one that needs
// an object makes its own configuration first and the object after it.
struct MetaRow
{
    // Points at the class's static meta object, which exists without any instance, so the row owns
    // nothing and the table test builds no widget.
    const QMetaObject* meta;
    // Name of the direct base in the meta object chain, or null where the row leaves the base
    // unchecked. A base without the object macro has no meta object of its own, so the name to
    // give is that of the nearest ancestor that has one.
    const char* base;
    // Bare signatures in declaration order. Signals get no access suffix when they are collected,
    // so one must not be written here.
    std::vector<std::string> signalList;
    // "signature" or "signature private" / "signature protected".
    std::vector<std::string> slotList;
};

// Turns a slot's access into the suffix the rows use. The leading space belongs to the suffix, so
// appending it to "onChoosePath()" gives exactly "onChoosePath() private".
std::string MetaAccessSuffix(const QMetaMethod& method)
{
    switch (method.access())
    {
    case QMetaMethod::Private:
        return " private";
    case QMetaMethod::Protected:
        return " protected";
    // Public slots come here and stay unmarked, so a row entry without a suffix claims public
    // access. A slot moved from public to protected therefore fails the comparison even though its
    // signature is the same.
    default:
        return "";
    }
}
} // namespace

// Only the classes in the table are checked: a class added to the launcher needs its row written
// by hand. The order of the rows does not matter, while the order inside each list does.
TEST(LauncherMetaSignatures, EachClassDeclaresItsSignalsAndSlotsInOrder)
{
    // Signatures are written in Qt's normalized form: no spaces after commas, no parameter names,
    // and a const reference reduced to its plain type, so "QString" covers both QString and const
    // QString&. A non-const reference keeps its mark, as in "slotIsExamCanDelete(bool&,int)". A
    // default argument adds a further, shorter entry for the same function right after the full
    // one. Names are compared letter for letter, so renaming a signal or slot means changing its
    // row too.
    const std::vector<MetaRow> rows = {
        {&UAnalyzeTabView::staticMetaObject,
         "QFrame",
         {},
         {"OnClickTitle()", "OnClosePage()", "slotDestroyPage(QString)", "slotCancelDestroyPage()", "slotVelmora()",
          "slotSetting()", "slotHelp()", "slotOpenFile(UOpenWidgetInfo)", "slotOpenPage(QString,QString,QWindow*)",
          "slotCloseFile(QString)", "slotCreateFlowUpProcess(UProcessManager::ProcessInfo*)",
          "slotCreateVAVEJointProcess(UProcessManager::ProcessInfo*)", "slotIsExamCanDelete(bool&,int)",
          "slotIsImageCanDelete(bool&,QString)", "slotChangeOpenFileInfo(QString,QString,QString&)"}},
        {&UProcessManager::staticMetaObject,
         "QObject",
         {"sigOpenPage(QString,QString,QWindow*)", "sigCloseFile(QString)"},
         {"slotAddPage(QString,QWindow*)", "slotHandleProcessError(QProcess::ProcessError)"}},
        {&UMainFrame::staticMetaObject,
         "QDialog",
         {"signalPatient()", "signalTitle()", "signalSetting()", "signalHelp()"},
         {"slolShowMaximized()"}},
        {&UMainFrameTitleBar::staticMetaObject,
         "QFrame",
         {"signalMaximize()", "signalMinimize()", "signalClose()", "signalPatient()", "signalTitle()",
          "signalSetting()", "signalHelp()"},
         {}},
        {&UStartWindow::staticMetaObject, "UMainFrame", {}, {}},
        {&ImgItemDelegate::staticMetaObject, "QStyledItemDelegate", {}, {}},
        {&USettingPage::staticMetaObject, "QFrame", {}, {"SlotItemPressed(QTreeWidgetItem*,int)"}},
        {&USettingPageBaseWidget::staticMetaObject, "QScrollArea", {}, {}},
        {&UHelpPage::staticMetaObject, "QFrame", {}, {}},
        {&UFunctionListView::staticMetaObject, nullptr, {}, {}},
        {&UGroupTableView::staticMetaObject, nullptr, {}, {}},
        {&UOpenSourceSettingView::staticMetaObject, nullptr, {}, {}},
        {&UOpenSourceLiceSettingView::staticMetaObject, nullptr, {}, {}},
        {&UOpenSourceInfoSettingView::staticMetaObject, nullptr, {}, {}},
        {&UDicomPlayerSlider::staticMetaObject, nullptr, {}, {}},
        {&UBasicBaseSettingView::staticMetaObject,
         "USettingPageBaseWidget",
         {},
         {"onChoosePatientDBPath()", "onChooseTempFilePath()", "SlotLangluageComboxChange(int)"}},
        {&UCEUSBaseSettingView::staticMetaObject,
         "USettingPageBaseWidget",
         {},
         {"OnPrimaryCurveCheckBoxClicked(int)", "OnMotionTrackingCheckBox(int)", "OnFitCurveCheckBox(int)",
          "OnDataTableCheckBox(int)", "OnModelComboboxCurrentIndexChanged(int)",
          "OnAgentComboboxCurrentIndexChanged(int)", "OnLocalROIComboboxCurrentIndexChanged(int)",
          "OnGlobalROIComboboxCurrentIndexChanged(int)", "OnSmoothComboboxCurrentIndexChanged(int)",
          "OnXscaleComboboxCurrentIndexChanged(int)", "onChooseScreenShotPath()"}},
        {&UCEUSParamSettingView::staticMetaObject,
         "USettingPageBaseWidget",
         {},
         {"SlotGroupComboxChange(int)", "SlotCreateGroup()", "SlotInputGroupName(QString)", "SlotDeleteGroup()",
          "SlotLeftToRight()", "SlotLeftAllToRight()", "SlotRightToLeft()", "SlotRightAllToLeft()", "SlotTop()",
          "SlotUpward()", "SlotDownward()", "SlotBottom()"}},
        {&USRVaveSettingView::staticMetaObject,
         "USettingPageBaseWidget",
         {},
         {"OnVDComboboxCurrentIndexChanged(QString)", "OnVDRatioFixComboboxCurrentIndexChanged(QString)",
          "OnVDRatioShellComboboxCurrentIndexChanged(QString)",
          "OnVDRatioFreeRoi1ComboboxCurrentIndexChanged(QString)",
          "OnVDRatioFreeRoi2ComboboxCurrentIndexChanged(QString)"}},
        {&UBaseExportDialog::staticMetaObject,
         "DialogFrame",
         {"signalOKButton()"},
         {"OnOKButtonClicked()", "onChoosePath() private"}},
        {&UDicomPlayerController::staticMetaObject,
         "UPlayerControllerBase",
         {"frameChanged(int,int,bool)", "speedChanged(int)"},
         {"setPaused(bool)", "start(bool)", "start()", "stop()", "autoPlayToNextFrame() protected"}},
        {&UDicomViewer::staticMetaObject, "QFrame", {}, {"slotShowFrame(int,QPixmap*)"}},
        {&UTableView::staticMetaObject, "QTableWidget", {}, {}},
        {&CustomCheckWidget::staticMetaObject, "QWidget", {}, {}},
        {&CustomCheckHeader::staticMetaObject, "QHeaderView", {}, {}},
        {&UExamTableView::staticMetaObject,
         "UTableView",
         {"sigAddImg(UExamTableItemFileInfo*)", "sigClearImg()", "sigSetChecked(int,bool)",
          "sigDeleteFile(std::vector<int>)", "sigEnableJointBtn(bool)", "sigEnableAnalyzeBtn(bool)",
          "sigEnableStartFlowUpBtn(bool)", "sigEnableCancelFlowUpBtn(bool)", "sigIsExamCanDelete(bool&,int)",
          "sigIsImageCanDelete(bool&,QString)", "sigEnableDeleteExamBtn(bool)", "sigEnableDeleteImageBtn(bool)",
          "sigOpenFile(UOpenWidgetInfo)", "sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)",
          "sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*)", "sigEnableExportBtn(bool)"},
         {"onExamChoosed(QTableWidgetItem*)", "slotHasNewExam(UExamFilesInfo*,bool)",
          "slotHasNewExamFromDcm(UExamFilesInfo)", "onImageChecked(int,bool)", "slotImgDoubleClicked(int)",
          "slotIsSelectedAll(int,bool&)", "slotDeleteSeries()", "slotDeleteImage()", "slotAnalyse()", "slotJoint()",
          "OnQuery(QString)", "onBeginFlowUpBtnClicked()", "onCancelFlowUpBtnClicked()", "slotHeaderClicked(int)",
          "slotUpdateUI()", "slotThumbnailInfoChanged(UExamTableItemFileInfo)", "slotImgQuickToolClick(int)",
          "slotExport()", "slotOnExportData()", "slotReadyExport(QString)"}},
        {&UStartPage::staticMetaObject,
         "QFrame",
         {"doubleClicked(int)", "sigOpenFile(UOpenWidgetInfo)", "sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)",
          "sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*)", "sigIsExamCanDelete(bool&,int)",
          "sigIsImageCanDelete(bool&,QString)"},
         {"slotFuncItemPressed(QTreeWidgetItem*,int)", "slotOnQueryClicked()"}},
        {&UFlowUpFileListView::staticMetaObject,
         "QTableWidget",
         {"sigAddImg(UExamTableItemFileInfo*)", "sigDeleteFile(std::vector<int>)", "sigClearImg()",
          "sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)", "sigEnableDeleteExamBtn(bool)",
          "sigEnableDeleteImageBtn(bool)", "sigEnableStartFlowUpBtn(bool)"},
         {"slotHeaderClicked(int)", "onExamChoosed(QTableWidgetItem*)", "OnImageDoubleClick(int)",
          "onImageChecked(int,bool)", "slotDeleteSeries()", "slotDeleteImage()", "onBeginFlowUpBtnClicked()",
          "slotIsSelectedAll(int,bool&)", "slotThumbnailInfoChanged(UExamTableItemFileInfo)"}},
        {&UDeleteFileDialog::staticMetaObject, "DialogFrame", {}, {"OnOKButtonClicked()"}},
        {&UCommandPanel::staticMetaObject,
         "QFrame",
         {"sigjointVAVEBtnClicked()", "sigDeleteSeriesBtnClicked()", "sigDeleteImageBtnClicked()",
          "sigAnalyseBtnClicked()", "sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*,bool)",
          "sigBeginFlowUpBtnClicked()", "sigCancelFlowUpBtnClicked()", "sigExportBtnClicked()"},
         {"slotOnImportClicked()", "slotOnImportFolderClicked()", "slotEnableAnalyzeBtn(bool)",
          "slotEnableJointBtn(bool)", "slotEnableStartFlowUpBtn(bool)", "slotEnableCancelFlowUpBtn(bool)",
          "slotEnableDeleteImageBtn(bool)", "slotEnableDeleteExamBtn(bool)", "slotEnableExportBtn(bool)"}},
        {&UImageListView::staticMetaObject,
         "QFrame",
         {"doubleClicked(int)", "sigItemChecked(int,bool)", "sigIsSelectedAll(int,bool&)",
          "sigThumbnailInfoChanged(UExamTableItemFileInfo)", "sigImgQuickToolClick(int)"},
         {"slotAddImg(UExamTableItemFileInfo*)", "slotDeleteFile(std::vector<int>)", "slotClearImg()",
          "onSelectAll()", "slotSetChecked(int,bool)"}},
        {&UImgList::staticMetaObject,
         "QListWidget",
         {"doubleClicked(int)", "clicked(int)", "toggled(int,bool)", "sigThumbnailInfoChanged(UExamTableItemFileInfo)",
          "sigImgQuickToolClick(int)"},
         {}},
        {&UViewExamReviewListItemWidget::staticMetaObject,
         "QFrame",
         {"doubleClicked(int)", "toggled(int,bool)", "clicked(int)", "sigThumbnailInfoChanged(UExamTableItemFileInfo)",
          "sigImgQuickToolClick(int)"},
         {"onEditLabel()"}},
        {&UViewExamReviewListItem::staticMetaObject,
         "QFrame",
         {"doubleClicked(int)", "clicked(int)", "toggled(int,bool)", "sigImgQuickToolClick(int)"},
         {"onCheckbox(bool)", "onMenuTrigered(QAction*)"}},
        {&UImportDialog::staticMetaObject,
         "DialogFrame",
         {"signalOKButton(bool,bool,bool,QString)", "sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*,bool)",
          "sigFinishImport(QEventLoop*)"},
         {"OnOKButtonClicked()", "onChoosePath() private", "slotFinishImport(QEventLoop*) private",
          "onChooseDirPath() private"}},
        {&UBubbleTipWidget::staticMetaObject, "QFrame", {}, {"deleteBubbleTip() protected"}},
        {&UDicomPlayerCtrl::staticMetaObject,
         "UDcmPlayerCtrl",
         {},
         {"slotGetFrame(int,int,bool)", "slotFrameChanged(int,int,bool)", "slotOnLastFrameClicked()",
          "slotOnNextFrameClicked()"}},
    };
    // The class name is streamed into every check below, since all rows share the same lines and a
    // failure would otherwise not tell which class it concerns.
    for (const MetaRow& row : rows)
    {
        const QMetaObject* meta = row.meta;
        const std::string name = meta->className();
        // A null base skips both checks. Without this test the string comparison would hold a real
        // name against null and fail for rows such as UFunctionListView.
        if (row.base != nullptr)
        {
            // This is fatal because the next line reads through the pointer. A failure here ends
            // the whole test, leaving the remaining rows unchecked, whereas the other checks in
            // the loop report and carry on.
            ASSERT_NE(meta->superClass(), nullptr) << name;
            EXPECT_STREQ(meta->superClass()->className(), row.base) << name;
        }
        std::vector<std::string> signalList;
        std::vector<std::string> slotList;
        // Meta method indexes run through the whole inheritance chain, base classes first.
        // Starting at the offset leaves out what is inherited, such as QObject's destroyed(). For
        // a class that declares nothing, like UStartWindow, offset and count are equal, the loop
        // does not run, and both lists stay empty to match the empty row.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        {
            const QMetaMethod method = meta->method(i);
            // The signature comes back as a temporary byte array. Copying it into a string keeps
            // the text beyond this statement and lets the vectors compare by content, not by
            // address.
            const std::string signature = method.methodSignature().toStdString();
            // Sorting by type gives two lists that each keep declaration order. Methods that are
            // neither signal nor slot, such as invokable ones, fall through both branches and are
            // not compared.
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(signature);
            else if (method.methodType() == QMetaMethod::Slot)
                slotList.push_back(signature + MetaAccessSuffix(method));
        }
        // Comparing whole vectors catches a missing, extra, renamed or reordered entry alike, and
        // a failure prints both lists.
        EXPECT_EQ(signalList, row.signalList) << name;
        EXPECT_EQ(slotList, row.slotList) << name;
    }
}

// Covers three ways of asking for a type: the raw cast by name, inherits() and qobject_cast.
TEST(LauncherMetaSignatures, ACastByClassNameAnswersForTheClassAndItsBases)
{
    // Declared before the window so that it is in place while the window is built and is destroyed
    // only after the window is gone.
    ScopedStartConfig config;
    UStartWindow window(nullptr);
    // The names climb one chain: UStartWindow does not know "QDialog" itself, passes the question
    // to UMainFrame, and that passes it on to its own base. A wrong base class in an object macro
    // would break the climb at that step.
    for (const char* name : {"UStartWindow", "UMainFrame", "QDialog", "QWidget"})
        EXPECT_NE(window.qt_metacast(name), nullptr) << name;
    // The tab view is a widget too, but no ancestor of the window, so a common base must not be
    // enough for a cast.
    EXPECT_EQ(window.qt_metacast("UAnalyzeTabView"), nullptr);
    EXPECT_TRUE(window.inherits("UMainFrame"));
    EXPECT_NE(qobject_cast<UMainFrame*>(&window), nullptr);
    EXPECT_TRUE(window.TabView()->inherits("QFrame"));
}

// The exam table answers for its second base by name, for its first one,
// and for nothing unrelated.
TEST(LauncherMetaSignatures, TheExamTableCastsToBothOfItsBases)
{
    ScopedStartConfig config;
    UExamTableView table(nullptr, 0, 0);
    // With two bases, the second one's part of the object normally lies at another address than
    // the table itself. Checking only for non-null would miss a pointer to the wrong part, so the
    // result is compared with what the compiler's own cast gives. The inner cast has to come
    // first: turning &table straight into void* would give the table's address instead.
    EXPECT_EQ(table.qt_metacast("UZufMsgObserver"), static_cast<void*>(static_cast<UZufMsgObserver*>(&table)));
    EXPECT_EQ(table.qt_metacast("UTableView"), static_cast<void*>(static_cast<UTableView*>(&table)));
    // Both classes descend from QTableWidget, yet neither derives from the other, so the answer
    // must be null.
    EXPECT_EQ(table.qt_metacast("UFlowUpFileListView"), nullptr);
}
