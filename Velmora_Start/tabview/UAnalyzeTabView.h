#pragma once

#include "UOpenWidgetInfo.h"
#include "UProcessManager.h"

#include <QFrame>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <string>
#include <vector>

class QEventLoop;
class QPushButton;
class QRect;
class QWindow;
class UStartPage;

// The launcher's main widget: a strip of tabs above a page area. The first
// tab, "Exam List", holds the exam browser and cannot be closed; the others
// hold the Setting and Help pages, the launcher's own viewer pages and the
// embedded windows of the analysis programs, each with a close button.
//
// Every open file or program has an entry in the open-file list under its
// key (a decimal number, never reused in one run); a program's window
// arrives later as a page, and closing its tab asks the program with
// "Destroy" first. GUI thread only, except the waiting thread of
// CloseAllPages, which reads the answer state alone.
class UAnalyzeTabView : public QFrame
{
    Q_OBJECT
public:
    struct TitleItem
    {
        int nWidth = 0;
        QPushButton* pButton = nullptr;
        // The whole title: the button shows it shortened when its tab is
        // narrower than the title.
        QString strTitle;
    };

    enum DestroyState
    {
        DESTROY_NONE = 0,
        DESTROY_ACCEPTED = 1,
        DESTROY_CANCELLED = 2
    };

    static const char* const kExamListKey;
    static const char* const kSettingKey;
    static const char* const kHelpKey;
    static constexpr int kTitleHeight = 50;
    static constexpr int kMaximumTitleWidth = 300;
    // No overflow shrinks a tab below this (or below its own width): its
    // close button and a few letters of its title stay on it.
    static constexpr int kMinimumTitleWidth = 60;

    explicit UAnalyzeTabView(QWidget* parent);
    ~UAnalyzeTabView() override;

    // Closes every page, the last opened first; a program is asked with
    // "Destroy" and waited for. False as soon as one refuses (the pages
    // closed before stay closed).
    bool CloseAllPages();

    // The width a tab gets for its title: the title's width in the standard
    // font at 21 pixels, + 25, at most 300.
    static int TitleWidth(const QString& title);
    // The title as a tab `width` wide shows it: whole when it fits beside
    // the close button, else cut with an ellipsis.
    static QString ShownTitle(const QString& title, int width);
    // Where the tabs go: the first keeps `firstWidth`, the others their
    // recorded widths less an even share of the overflow of a strip
    // `stripWidth` wide (10 pixels between tabs). A tab whose share would
    // take it below kMinimumTitleWidth stops there, and the others share
    // the rest. With `all` false a strip that does not overflow changes
    // nothing (an empty result).
    static std::vector<QRect> PlaceTitles(const std::vector<int>& recordedWidths, int firstWidth, int stripWidth,
                                          bool all);

    const QVector<UOpenWidgetInfo>& OpenFiles() const { return m_vecOpenFiles; }
    const QMap<QString, QWidget*>& Pages() const { return m_mapPages; }
    const QMap<QString, QPushButton*>& TitleButtons() const { return m_mapTitleBtns; }
    const QMap<QString, QPushButton*>& CloseButtons() const { return m_mapCloseBtns; }
    const QVector<TitleItem>& TitleItems() const { return m_vecTitleItems; }
    QFrame* TitleFrame() const { return m_pTitleFrame; }
    QFrame* ContentFrame() const { return m_pContentFrame; }
    UStartPage* StartPage() const { return m_pStartPage; }
    // The key of the page shown; empty when none is.
    QString CurrentKey() const;
    // The DICOM files behind a path, as the viewer takes them: a ".dcm"
    // itself, the sources a saved ".vave" result lists, else the path up to
    // "-RESULT_" in its file name as the archive files it.
    std::vector<std::string> GetSourceFiles(const QString& path);
    // The DICOM file a result was made from: the path up to the first
    // "-RESULT_" of its file name (a folder above may be named like a
    // result) with the archive's ".DCM", or ".dcm" when only that exists.
    static QString ResultSourcePath(const QString& path);
    // A result (a file name with "-RESULT_", no DICOM file itself) whose
    // source is gone.
    static bool IsResultWithoutSource(const QString& path);

public slots:
    void OnClickTitle();
    void OnClosePage();
    void slotDestroyPage(QString str_key);
    void slotCancelDestroyPage();
    void slotVelmora();
    void slotSetting();
    void slotHelp();
    void slotOpenFile(UOpenWidgetInfo info);
    void slotOpenPage(QString strKey, QString strTitle, QWindow* pWindow);
    void slotCloseFile(QString strKey);
    void slotCreateFlowUpProcess(UProcessManager::ProcessInfo* info);
    void slotCreateVAVEJointProcess(UProcessManager::ProcessInfo* info);
    void slotIsExamCanDelete(bool& result, int examId);
    void slotIsImageCanDelete(bool& result, QString path);
    void slotChangeOpenFileInfo(QString key, QString path, QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddTitle(const QString& key, const QString& title, bool withCloseButton);
    void AddCloseButton(const QString& key, QPushButton* titleButton);
    void LayoutTitles(bool all);
    void ShowPage(const QString& key);
    void AddPage(const QString& key, const QString& title, QWidget* page);
    void RemovePage(const QString& key);
    // The key whose button is `button`, first in key order; empty if none.
    static QString KeyOf(const QMap<QString, QPushButton*>& buttons, const QObject* button);
    void PlaceCloseButton(QPushButton* titleButton, QPushButton* closeButton) const;
    // The button's text for its current width (the whole title in its tip
    // when it is cut).
    static void ShowTitle(const TitleItem& item);
    // A Setting or Help tab closing: the settings are saved first.
    void CloseOwnPage(const QString& key, const QString& shownAfter);
    // The key of the entry before `position`, or the exam list's.
    QString KeyBefore(int position) const;

    bool FindOpenFile(const UOpenWidgetInfo& info, QString& key);
    // Whether an open entry of the request's file stays: its page is shown
    // (a program still starting has none yet). The entry of a program that
    // has ended gives way first, its ended page and tab with it, so that
    // the request starts the program again under a new key.
    bool ShowOpenFile(const UOpenWidgetInfo& info);
    // A program started for the key that is no longer running.
    bool ProgramEnded(const QString& key);
    void AddOpenFile(const UOpenWidgetInfo& info);
    void OpenNewFile(UOpenWidgetInfo& info);
    // The source files a saved VAVE result lists in its BasicInfo.txt; false
    // when it lists none or one is missing (the user is told of the latter).
    bool ReadSourceFiles(const QString& resultPath, QStringList& files);
    void OpenVaveResult(const UOpenWidgetInfo& info);
    QString GetAnalyzeName(int type);
    QString GetProcessName(int type);
    QString NextKey();
    // Starts the program and watches it: an entry whose program cannot start
    // or ends before its window arrived is withdrawn.
    void StartProgram(const QString& programPath, const UProcessManager::ProcessInfo& info, bool followUp);
    // An analysis of `probe` already open is shown (its page, once it has
    // one); otherwise it is recorded and its program started.
    void ShowOrStartVave(const UOpenWidgetInfo& probe, const UProcessManager::ProcessInfo& info, bool followUp);
    // `unexpectedly`: the program crashed or failed (a signal, an exit code
    // other than 0), not closed by the launcher.
    void OnProgramEnded(const QString& key, bool unexpectedly);
    // A tab whose program has ended says so in place of the window that
    // went with it, until the user closes it with its cross.
    void ShowEndedProgram(const QString& key, bool unexpectedly);
    // Withdraws an entry that has no page (and its program's record).
    void WithdrawOpenFile(const QString& key);
    // Closes a page at once, without a question: its tab goes, `shownAfter`
    // is shown, and the program's record is closed, whose sigCloseFile
    // removes the entry.
    void ClosePageNow(const QString& key, const QString& shownAfter);

    void WaitDestroyReply(QEventLoop* loop);

    QFrame* m_pTitleFrame;
    QFrame* m_pContentFrame;
    QMap<QString, QWidget*> m_mapPages;
    QMap<QString, QPushButton*> m_mapTitleBtns;
    QVector<TitleItem> m_vecTitleItems;
    QMap<QString, QPushButton*> m_mapCloseBtns;
    QVector<UOpenWidgetInfo> m_vecOpenFiles;
    std::atomic<int> m_nDestroyState{DESTROY_NONE};
    UStartPage* m_pStartPage;
    // The program CloseAllPages waits for; its end counts as an agreement.
    QString m_strWaitingKey;
    // The keys of the entries whose program was started, until the entry
    // goes.
    QSet<QString> m_setProgramKeys;

    static unsigned int s_nOpenCount;
};
