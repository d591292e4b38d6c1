#include "UAnalyzeTabView.h"

#include "UDicomViewer.h"
#include "UHelpPage.h"
#include "ULocalServer.h"
#include "UPatientArchiveInfo.h"
#include "USettingLocations.h"
#include "USettingPage.h"
#include "UStartPage.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UViewConfirmDlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <string>
#include <future>
#include <thread>

const char* const UAnalyzeTabView::kExamListKey = "Key=Exam List";
const char* const UAnalyzeTabView::kSettingKey = "Setting";
const char* const UAnalyzeTabView::kHelpKey = "Help";
unsigned int UAnalyzeTabView::s_nOpenCount = 1;

namespace
{
const char* const kTabViewStyle = "UAnalyzeTabView{background-color:transparent;}";
const char* const kTitleFrameStyle =
    "QFrame{background-color:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #505050,stop:1 #1a1a1a)}";
const char* const kContentFrameStyle = "QFrame{background-color:transparent;}";
const char* const kVaveProgram = "Vave";
const char* const kTabViewLogger = "zuvavir.application";

QString StandardFont()
{
    return USettingLocations::Location("STANDARD_FONT");
}

// A title as its tab paints it: the standard font at 21 pixels, bold.
QFont TitleFont()
{
    QFont font(StandardFont());
    font.setPixelSize(21);
    font.setBold(true);
    return font;
}

// Beside a title: the style's right padding (20), under which the close
// button sits, and a gap.
constexpr int kTitleRoom = 25;

QString UiFolder()
{
    return USettingLocations::Location("UI_PATH").replace('\\', '/');
}

QString TitleStyle(bool selected)
{
    const QString font = StandardFont();
    // A border of its own, none at all when not selected: without one the
    // widget style paints its own opaque button panel under the title.
    const QString normal =
        selected ? QStringLiteral("color:#00B1AA;margin:0px;border:0px solid #00B1AA;border-bottom:6px solid #00B1AA;")
                 : QStringLiteral("color:#B0B0B0;margin:0px 0px 6px 0px;border:0px;");
    return QStringLiteral("QPushButton{outline:none;background-color:transparent;padding:5px 20px 0px 0px;%1"
                          "font-size:21px;font-weight:bold;font-family:'%2';text-align:left center;}"
                          "QPushButton:hover,QPushButton:pressed{color:#00B1AA;margin:0px;border:0px solid #00B1AA;"
                          "border-bottom:6px solid #00B1AA;font-family:'%2';}"
                          "QPushButton::menu-indicator{image:none;}")
        .arg(normal, font);
}

QString CloseButtonStyle()
{
    const QString ui = UiFolder();
    // The tab's own style reaches its close button too: without margins,
    // padding and border of its own, the tab's bottom margin would squeeze
    // the picture.
    return QStringLiteral("QPushButton{margin:0px;padding:0px;border:0px;background-color:transparent;"
                          "border-image:url('%1Close_Button_Normal.png');}"
                          "QPushButton:hover{background-color:transparent;border-image:url('%1Close_Button_Float.png');}"
                          "QPushButton:pressed{background-color:#303030;border-image:url('%1Close_Button_Float.png');}")
        .arg(ui);
}

bool IsOwnPageKey(const QString& key)
{
    return key == QLatin1String(UAnalyzeTabView::kSettingKey) || key == QLatin1String(UAnalyzeTabView::kHelpKey);
}

// The BasicInfo.txt in the folder a saved VAVE result names (its path
// without ".vave").
QString ResultInfoFile(const QString& resultPath)
{
    return resultPath.left(resultPath.size() - 5) + "/BasicInfo.txt";
}

// The path up to "-RESULT_" in its own file name, as a result names the file
// it was made from; empty when the file name holds none (a folder above may
// be named like a result).
QString ResultStem(const QString& path)
{
    const QByteArray bytes = path.toUtf8();
    const std::string::size_type marker = UPatientArchiveInfo::FindResultMarker(bytes.toStdString());
    return marker == std::string::npos ? QString() : QString::fromUtf8(bytes.left(static_cast<int>(marker)));
}

bool SamePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.toUpper() == b.toUpper();
}

bool SamePaths(const QStringList& a, const QStringList& b)
{
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!SamePath(a[i], b[i]))
            return false;
    return true;
}

bool IsVaveType(int type)
{
    return type == UOpenWidgetInfo::OPEN_TYPE_VAVE || type == UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT;
}
} // namespace

UAnalyzeTabView::UAnalyzeTabView(QWidget* parent) : QFrame(parent)
{
    qRegisterMetaType<QWindow*>("QWindow*");
    qRegisterMetaType<UOpenWidgetInfo>("UOpenWidgetInfo");
    setStyleSheet(kTabViewStyle);
    m_pTitleFrame = new QFrame(this);
    m_pTitleFrame->setStyleSheet(kTitleFrameStyle);
    // As high as its tabs, on any screen: a strip shared out by the
    // layout's stretch would be lower than them on a screen under 940
    // pixels high and cut them off.
    m_pTitleFrame->setFixedHeight(kTitleHeight);
    m_pContentFrame = new QFrame(this);
    m_pContentFrame->setStyleSheet(kContentFrameStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_pTitleFrame, 1);
    layout->addWidget(m_pContentFrame, 17);

    m_pStartPage = new UStartPage(m_pContentFrame);
    m_pStartPage->InitViewMode();
    m_pStartPage->setGeometry(0, 0, m_pContentFrame->width(), m_pContentFrame->height());
    m_mapPages[kExamListKey] = m_pStartPage;
    AddTitle(kExamListKey, tr("Exam List"), false);
    ShowPage(kExamListKey);

    connect(m_pStartPage, SIGNAL(sigIsExamCanDelete(bool&, int)), this, SLOT(slotIsExamCanDelete(bool&, int)));
    connect(m_pStartPage, SIGNAL(sigIsImageCanDelete(bool&, QString)), this, SLOT(slotIsImageCanDelete(bool&, QString)));
    connect(m_pStartPage, SIGNAL(sigOpenFile(UOpenWidgetInfo)), this, SLOT(slotOpenFile(UOpenWidgetInfo)));
    connect(m_pStartPage, SIGNAL(sigCreateFlowUpProcess(UProcessManager::ProcessInfo*)), this,
            SLOT(slotCreateFlowUpProcess(UProcessManager::ProcessInfo*)));
    connect(m_pStartPage, SIGNAL(sigCreateVAVEJointProcess(UProcessManager::ProcessInfo*)), this,
            SLOT(slotCreateVAVEJointProcess(UProcessManager::ProcessInfo*)));
    UProcessManager* processes = UProcessManager::GetInstance();
    connect(processes, SIGNAL(sigOpenPage(QString, QString, QWindow*)), this,
            SLOT(slotOpenPage(QString, QString, QWindow*)));
    connect(processes, SIGNAL(sigCloseFile(QString)), this, SLOT(slotCloseFile(QString)));
    ULocalServer* server = ULocalServer::GetInstance();
    // Once, however many views were made over the same two singletons: a
    // second connection would hand the same window over twice, and the
    // second hand-over deletes it as a repeated announcement.
    connect(server, SIGNAL(sigAddPage(QString, QWindow*)), processes, SLOT(slotAddPage(QString, QWindow*)),
            Qt::UniqueConnection);
    connect(server, SIGNAL(sigCloseFile(QString)), this, SLOT(slotCloseFile(QString)));
    connect(server, SIGNAL(sigChangeOpenFileInfo(QString, QString, QString&)), this,
            SLOT(slotChangeOpenFileInfo(QString, QString, QString&)));
}

UAnalyzeTabView::~UAnalyzeTabView() = default;

int UAnalyzeTabView::TitleWidth(const QString& title)
{
    return std::min(QFontMetrics(TitleFont()).horizontalAdvance(title) + kTitleRoom, kMaximumTitleWidth);
}

QString UAnalyzeTabView::ShownTitle(const QString& title, int width)
{
    const QFontMetrics metrics(TitleFont());
    if (metrics.horizontalAdvance(title) + kTitleRoom <= width)
        return title;
    return metrics.elidedText(title, Qt::ElideRight, std::max(width - kTitleRoom, 0));
}

std::vector<QRect> UAnalyzeTabView::PlaceTitles(const std::vector<int>& recordedWidths, int firstWidth,
                                                int stripWidth, bool all)
{
    const int count = static_cast<int>(recordedWidths.size());
    int sum = 0;
    for (int width : recordedWidths)
        sum += width + 10;
    const bool overflows = sum > stripWidth && count > 1;
    if (!all && !overflows)
        return {};
    std::vector<int> widths(recordedWidths);
    if (overflows)
    {
        // Every tab but the first gives an even share of the overflow; one
        // that would go below its floor gives only down to it (a share
        // larger than a small tab would leave it no room for its close
        // button, or no width at all), and the others share the rest.
        const auto floorOf = [&](int i) {
            return std::min(recordedWidths[static_cast<size_t>(i)], kMinimumTitleWidth);
        };
        std::vector<bool> atFloor(static_cast<size_t>(count), false);
        int overflow = sum - stripWidth;
        int sharing = count - 1;
        for (bool settled = false; !settled && sharing > 0;)
        {
            settled = true;
            const int share = overflow / sharing;
            for (int i = 1; i < count; ++i)
            {
                const size_t at = static_cast<size_t>(i);
                if (atFloor[at] || recordedWidths[at] - share >= floorOf(i))
                    continue;
                atFloor[at] = true;
                overflow -= recordedWidths[at] - floorOf(i);
                --sharing;
                settled = false;
            }
        }
        const int share = sharing > 0 ? overflow / sharing : 0;
        for (int i = 1; i < count; ++i)
        {
            const size_t at = static_cast<size_t>(i);
            widths[at] = atFloor[at] ? floorOf(i) : recordedWidths[at] - share;
        }
    }
    std::vector<QRect> places;
    int x = 0;
    for (int i = 0; i < count; ++i)
    {
        const int width = i == 0 ? firstWidth : widths[static_cast<size_t>(i)];
        places.emplace_back(x, 0, width, kTitleHeight);
        x += width + 10;
    }
    return places;
}

QString UAnalyzeTabView::CurrentKey() const
{
    for (auto it = m_mapPages.constBegin(); it != m_mapPages.constEnd(); ++it)
        if (!it.value()->isHidden())
            return it.key();
    return QString();
}

void UAnalyzeTabView::AddTitle(const QString& key, const QString& title, bool withCloseButton)
{
    auto* button = new QPushButton(m_pTitleFrame);
    button->setStyleSheet(TitleStyle(false));
    button->setText(title);
    const int width = TitleWidth(title);
    int x = 0;
    for (const QPushButton* other : m_mapTitleBtns)
        x += other->width() + 10;
    button->setGeometry(x, 0, width, kTitleHeight);
    button->show();
    connect(button, SIGNAL(clicked()), this, SLOT(OnClickTitle()));
    m_mapTitleBtns[key] = button;
    m_vecTitleItems.append(TitleItem{width, button, title});
    if (withCloseButton)
        AddCloseButton(key, button);
    LayoutTitles(false);
}

void UAnalyzeTabView::ShowTitle(const TitleItem& item)
{
    const QString shown = ShownTitle(item.strTitle, item.pButton->width());
    item.pButton->setText(shown);
    // A title comes from the archive: its tooltip shows it as plain text
    // (Qt lays out a tooltip that looks like markup as rich text).
    item.pButton->setToolTip(shown == item.strTitle ? QString()
                                                    : Qt::convertFromPlainText(item.strTitle, Qt::WhiteSpaceNoWrap));
}

void UAnalyzeTabView::PlaceCloseButton(QPushButton* titleButton, QPushButton* closeButton) const
{
    closeButton->setGeometry(titleButton->width() - 15, (titleButton->height() - 15) / 2, 15, 15);
}

void UAnalyzeTabView::AddCloseButton(const QString& key, QPushButton* titleButton)
{
    auto* close = new QPushButton(titleButton);
    close->setStyleSheet(CloseButtonStyle());
    PlaceCloseButton(titleButton, close);
    close->show();
    connect(close, SIGNAL(clicked()), this, SLOT(OnClosePage()));
    m_mapCloseBtns[key] = close;
}

void UAnalyzeTabView::LayoutTitles(bool all)
{
    if (m_vecTitleItems.isEmpty())
        return;
    std::vector<int> widths;
    for (const TitleItem& item : m_vecTitleItems)
        widths.push_back(item.nWidth);
    const std::vector<QRect> places =
        PlaceTitles(widths, m_vecTitleItems.first().pButton->width(), m_pTitleFrame->width(), all);
    for (size_t i = 0; i < places.size(); ++i)
        m_vecTitleItems[static_cast<int>(i)].pButton->setGeometry(places[i]);
    for (const TitleItem& item : m_vecTitleItems)
        ShowTitle(item);
    for (auto it = m_mapCloseBtns.constBegin(); it != m_mapCloseBtns.constEnd(); ++it)
    {
        QPushButton* titleButton = m_mapTitleBtns.value(it.key());
        if (titleButton != nullptr)
            PlaceCloseButton(titleButton, it.value());
    }
}

void UAnalyzeTabView::ShowPage(const QString& key)
{
    for (auto it = m_mapPages.constBegin(); it != m_mapPages.constEnd(); ++it)
        it.value()->setVisible(it.key() == key);
    for (auto it = m_mapTitleBtns.constBegin(); it != m_mapTitleBtns.constEnd(); ++it)
        it.value()->setStyleSheet(TitleStyle(it.key() == key));
}

void UAnalyzeTabView::AddPage(const QString& key, const QString& title, QWidget* page)
{
    if (!m_mapPages.contains(key))
    {
        if (page == nullptr)
            return;
        page->setParent(m_pContentFrame);
        page->setGeometry(0, 0, m_pContentFrame->width(), m_pContentFrame->height());
        m_mapPages[key] = page;
        AddTitle(key, title, true);
    }
    ShowPage(key);
}

void UAnalyzeTabView::RemovePage(const QString& key)
{
    if (QWidget* page = m_mapPages.take(key))
        delete page;
    if (QPushButton* button = m_mapTitleBtns.take(key))
    {
        for (int i = 0; i < m_vecTitleItems.size(); ++i)
        {
            if (m_vecTitleItems[i].pButton == button)
            {
                m_vecTitleItems.remove(i);
                break;
            }
        }
        delete button;
    }
    m_mapCloseBtns.remove(key);
}

QString UAnalyzeTabView::KeyOf(const QMap<QString, QPushButton*>& buttons, const QObject* button)
{
    for (auto it = buttons.constBegin(); it != buttons.constEnd(); ++it)
        if (it.value() == button)
            return it.key();
    return QString();
}

void UAnalyzeTabView::OnClickTitle()
{
    const QString key = KeyOf(m_mapTitleBtns, sender());
    if (!key.isEmpty())
        ShowPage(key);
}

void UAnalyzeTabView::CloseOwnPage(const QString& key, const QString& shownAfter)
{
    if (key == QLatin1String(kSettingKey))
        if (auto* settings = qobject_cast<USettingPage*>(m_mapPages.value(key)))
            settings->SaveSettings();
    RemovePage(key);
    ShowPage(shownAfter);
    LayoutTitles(true);
}

void UAnalyzeTabView::OnClosePage()
{
    const QObject* button = sender();
    const QString key = button != nullptr ? KeyOf(m_mapTitleBtns, button->parent()) : QString();
    if (key.isEmpty() || !m_mapPages.contains(key))
        return;
    if (IsOwnPageKey(key))
    {
        CloseOwnPage(key, kExamListKey);
        return;
    }
    // A program that runs decides itself, by its answer to "Destroy".
    if (UProcessManager::GetInstance()->IsProcessRunning(key) &&
        ULocalServer::GetInstance()->SendData(key, QStringLiteral("Destroy")) != -1)
        return;
    ClosePageNow(key, kExamListKey);
}

void UAnalyzeTabView::ClosePageNow(const QString& key, const QString& shownAfter)
{
    RemovePage(key);
    ShowPage(shownAfter);
    LayoutTitles(true);
    // Its sigCloseFile drops the entry.
    UProcessManager::GetInstance()->CloseProcess(key);
}

void UAnalyzeTabView::slotDestroyPage(QString str_key)
{
    if (m_mapPages.contains(str_key))
    {
        RemovePage(str_key);
        ShowPage(kExamListKey);
    }
    UProcessManager::GetInstance()->CloseProcess(str_key);
    LayoutTitles(true);
    m_nDestroyState = DESTROY_ACCEPTED;
}

void UAnalyzeTabView::slotCancelDestroyPage()
{
    m_nDestroyState = DESTROY_CANCELLED;
}

void UAnalyzeTabView::slotVelmora() {}

void UAnalyzeTabView::slotSetting()
{
    UOpenWidgetInfo entry;
    entry.strKey = kSettingKey;
    AddOpenFile(entry);
    if (m_mapPages.contains(kSettingKey))
        ShowPage(kSettingKey);
    else
        AddPage(kSettingKey, tr("Setting"), new USettingPage(this));
}

void UAnalyzeTabView::slotHelp()
{
    UOpenWidgetInfo entry;
    entry.strKey = kHelpKey;
    AddOpenFile(entry);
    if (m_mapPages.contains(kHelpKey))
        ShowPage(kHelpKey);
    else
        AddPage(kHelpKey, tr("Help"), new UHelpPage(this));
}

bool UAnalyzeTabView::FindOpenFile(const UOpenWidgetInfo& info, QString& key)
{
    for (const UOpenWidgetInfo& entry : m_vecOpenFiles)
    {
        // The path an entry was opened with still names it after a save;
        // an empty path (the Setting and Help pages) matches by key alone.
        const bool sameFile = SamePath(info.strPath, entry.strPath) || SamePath(info.strPath, entry.strOpenedPath) ||
                              SamePaths(info.listSourcePaths, entry.listSourcePaths);
        if (entry.strKey == info.strKey ||
            (sameFile && (entry.nType == info.nType || (IsVaveType(entry.nType) && IsVaveType(info.nType)))))
        {
            key = entry.strKey;
            return true;
        }
    }
    return false;
}

void UAnalyzeTabView::AddOpenFile(const UOpenWidgetInfo& info)
{
    QString found;
    if (!FindOpenFile(info, found))
        m_vecOpenFiles.append(info);
}

QString UAnalyzeTabView::NextKey()
{
    return QString::number(s_nOpenCount++);
}

void UAnalyzeTabView::slotOpenFile(UOpenWidgetInfo info)
{
    if (!ShowOpenFile(info))
        OpenNewFile(info);
}

bool UAnalyzeTabView::ShowOpenFile(const UOpenWidgetInfo& info)
{
    QString key;
    while (FindOpenFile(info, key))
    {
        if (!ProgramEnded(key))
        {
            // Still starting when it has no page: nothing to show yet.
            if (m_mapPages.contains(key))
                ShowPage(key);
            return true;
        }
        // A tab that only says its program ended would keep the file from
        // ever being analysed again until the user closed it.
        if (m_mapPages.contains(key))
            ClosePageNow(key, kExamListKey);
        else
            WithdrawOpenFile(key);
    }
    return false;
}

bool UAnalyzeTabView::ProgramEnded(const QString& key)
{
    // Also before the end's own notice has turned the page into the ended
    // one: the program has gone all the same.
    return m_setProgramKeys.contains(key) && !UProcessManager::GetInstance()->IsProcessRunning(key);
}

QString UAnalyzeTabView::ResultSourcePath(const QString& path)
{
    const QString stem = ResultStem(path);
    const QString base = stem.isEmpty() ? path : stem;
    // The archive files a DICOM file as "<SOP Instance UID>.DCM"; a folder
    // of a file system that tells letter cases apart may hold ".dcm".
    const QString filed = base + ".DCM";
    const QString lower = base + ".dcm";
    return !QFile::exists(filed) && QFile::exists(lower) ? lower : filed;
}

bool UAnalyzeTabView::IsResultWithoutSource(const QString& path)
{
    if (ResultStem(path).isEmpty() || path.endsWith(QLatin1String(".dcm"), Qt::CaseInsensitive))
        return false;
    return !QFile::exists(ResultSourcePath(path));
}

void UAnalyzeTabView::OpenNewFile(UOpenWidgetInfo& info)
{
    info.strKey = NextKey();
    AddOpenFile(info);
    if (info.nType == UOpenWidgetInfo::OPEN_TYPE_VIEWER)
    {
        AddPage(info.strKey, info.strName, new UDicomViewer(GetSourceFiles(info.strPath), this));
        return;
    }
    if (info.nType == UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT)
    {
        OpenVaveResult(info);
        return;
    }
    // A program given a result reads its source, and could only fail on
    // it long after it started.
    if (IsResultWithoutSource(info.strPath))
    {
        UViewConfirmBox(nullptr, UVIEW_DLG_INFO, tr("Information"),
                        tr("The source file of this result has been deleted, so the result cannot be opened."),
                        tr("OK"), QString(), QString());
        WithdrawOpenFile(info.strKey);
        return;
    }
    UProcessManager::ProcessInfo process;
    process.strKey = info.strKey;
    process.strTitle = GetAnalyzeName(info.nType) + "-" + info.strName;
    process.vecFilePath = {info.strPath};
    process.nArchiveIndex = info.nExamId;
    process.nMode = 0;
    StartProgram(QCoreApplication::applicationDirPath() + "/" + GetProcessName(info.nType), process, false);
}

bool UAnalyzeTabView::ReadSourceFiles(const QString& resultPath, QStringList& files)
{
    QSettings basicInfo(ResultInfoFile(resultPath), QSettings::IniFormat);
    if (!basicInfo.contains("VAVE/SrcDcmFile"))
        return false;
    files = basicInfo.value("VAVE/SrcDcmFile").toStringList();
    for (const QString& file : files)
    {
        if (!QFile::exists(file))
        {
            UViewConfirmBox(nullptr, UVIEW_DLG_INFO, tr("Information"), tr("The source files can not find."),
                            tr("OK"), QString(), QString());
            files.clear();
            return false;
        }
    }
    return true;
}

std::vector<std::string> UAnalyzeTabView::GetSourceFiles(const QString& path)
{
    std::vector<std::string> files;
    if (path.isEmpty())
        return files;
    if (path.endsWith(QLatin1String(".dcm"), Qt::CaseInsensitive))
        return {path.toUtf8().toStdString()};
    if (path.endsWith(QLatin1String(".vave"), Qt::CaseInsensitive))
    {
        QStringList sources;
        if (ReadSourceFiles(path, sources))
            for (const QString& source : sources)
                files.push_back(source.toUtf8().toStdString());
        return files;
    }
    return {ResultSourcePath(path).toUtf8().toStdString()};
}

void UAnalyzeTabView::OpenVaveResult(const UOpenWidgetInfo& info)
{
    QStringList sources;
    if (!ReadSourceFiles(info.strPath, sources))
    {
        // Nothing was started: the result can be asked for again.
        WithdrawOpenFile(info.strKey);
        return;
    }
    UProcessManager::ProcessInfo process;
    process.strKey = info.strKey;
    process.strTitle = tr("VAVE") + "-" + info.strName;
    process.vecFilePath = {info.strPath};
    for (const QString& source : sources)
        process.vecFilePath.push_back(source);
    process.nArchiveIndex = info.nExamId;
    process.nMode = 1;
    StartProgram(QCoreApplication::applicationDirPath() + "/" + kVaveProgram, process, false);
}

void UAnalyzeTabView::slotCreateVAVEJointProcess(UProcessManager::ProcessInfo* info)
{
    if (info == nullptr)
        return;
    info->strKey = NextKey();
    info->strTitle = tr("VAVE") + "-" + info->strTitle;
    if (info->vecFilePath.empty())
        return;
    UOpenWidgetInfo probe;
    probe.strPath = info->vecFilePath.front();
    probe.strKey = info->strKey;
    probe.nType = UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT;
    probe.strName = info->strTitle;
    // The cines joined and their exam stay while the program reads them.
    for (size_t i = 1; i < info->vecFilePath.size(); ++i)
        probe.listSourcePaths << info->vecFilePath[i];
    probe.vecSourceExams << info->nArchiveIndex;
    ShowOrStartVave(probe, *info, false);
}

void UAnalyzeTabView::slotCreateFlowUpProcess(UProcessManager::ProcessInfo* info)
{
    if (info == nullptr)
        return;
    info->strKey = NextKey();
    info->strTitle = tr("FollowUp") + "-" + info->strTitle;
    if (info->vecFlowUpFile.empty())
        return;
    UOpenWidgetInfo probe;
    probe.strPath = info->vecFlowUpFile.front().second;
    if (!probe.strPath.endsWith(QLatin1String(".cfu"), Qt::CaseInsensitive))
        probe.strPath += ".cfu";
    probe.strKey = info->strKey;
    probe.nType = UOpenWidgetInfo::OPEN_TYPE_VAVE;
    probe.strName = info->strTitle;
    // The compared results and their exams stay while the program reads
    // them.
    for (const auto& [exam, path] : info->vecFlowUpFile)
    {
        probe.listSourcePaths << path;
        if (!probe.vecSourceExams.contains(exam))
            probe.vecSourceExams << exam;
    }
    ShowOrStartVave(probe, *info, true);
}

void UAnalyzeTabView::ShowOrStartVave(const UOpenWidgetInfo& probe, const UProcessManager::ProcessInfo& info,
                                      bool followUp)
{
    if (ShowOpenFile(probe))
        return;
    AddOpenFile(probe);
    StartProgram(QCoreApplication::applicationDirPath() + "/" + kVaveProgram, info, followUp);
}

void UAnalyzeTabView::StartProgram(const QString& programPath, const UProcessManager::ProcessInfo& given,
                                   bool followUp)
{
    UProcessManager* processes = UProcessManager::GetInstance();
    // The program announces its window to the server: one that could not
    // listen (its socket refused by a full disk, say) is tried again first,
    // and a program it still cannot host is told why.
    UProcessManager::ProcessInfo info = given;
    ULocalServer* server = ULocalServer::GetInstance();
    if (!server->ListenAgain())
    {
        info.strNotHosted = server->WhyNotListening();
        USysLog::Instance()->Error(kTabViewLogger,
                                   UStrLogItem("%s starts without a tab for its window: the launcher does not listen for "
                                               "its programs (%s)",
                                               programPath.toUtf8().constData(),
                                               info.strNotHosted.toUtf8().constData()));
    }
    if (followUp)
        processes->StartFlowUpProcess(programPath, info);
    else
        processes->StartProcess(programPath, info);
    const QString key = info.strKey;
    if (!processes->IsProcessRunning(key))
    {
        WithdrawOpenFile(key);
        return;
    }
    m_setProgramKeys.insert(key);
    QProcess* process = processes->Records().value(key).pProcess;
    const QPointer<QProcess> watched(process);
    // Queued: the end is looked at once the close that caused it, if any,
    // has finished its own work.
    connect(
        process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        [this, key, watched](int exitCode, QProcess::ExitStatus status) {
            // Gone with the manager, which closed it.
            if (watched.isNull())
                return;
            const bool closed = UProcessManager::GetInstance()->ClosedByLauncher(watched.data());
            OnProgramEnded(key, !closed && (status == QProcess::CrashExit || exitCode != 0));
        },
        Qt::QueuedConnection);
    // A program file that cannot be run is reported once the start was
    // tried, and never ends.
    connect(
        process, &QProcess::errorOccurred, this,
        [this, key](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                OnProgramEnded(key, true);
        },
        Qt::QueuedConnection);
}

void UAnalyzeTabView::OnProgramEnded(const QString& key, bool unexpectedly)
{
    // A program that ends while the exit waits for its answer has agreed.
    if (key == m_strWaitingKey)
    {
        slotDestroyPage(key);
        return;
    }
    // One whose window is in a tab keeps its tab, which says so, until the
    // user closes it.
    if (!m_mapPages.contains(key))
        WithdrawOpenFile(key);
    else
        ShowEndedProgram(key, unexpectedly);
}

void UAnalyzeTabView::ShowEndedProgram(const QString& key, bool unexpectedly)
{
    QWidget* ended = m_mapPages.value(key);
    auto* page = new QLabel(m_pContentFrame);
    page->setObjectName(QStringLiteral("EndedProgramPage"));
    page->setTextFormat(Qt::PlainText);
    page->setAlignment(Qt::AlignCenter);
    page->setWordWrap(true);
    page->setStyleSheet(
        QStringLiteral("QLabel{background-color:black;color:#FFFFFF;font-size:18px;font-family:'%1';}")
            .arg(StandardFont()));
    page->setText(unexpectedly ? tr("The program ended unexpectedly. Unsaved results are lost.")
                               : tr("The program has ended."));
    page->setGeometry(0, 0, m_pContentFrame->width(), m_pContentFrame->height());
    page->setVisible(!ended->isHidden());
    m_mapPages[key] = page;
    // The window container, and the program's window with it, which
    // otherwise stays black.
    delete ended;
}

void UAnalyzeTabView::WithdrawOpenFile(const QString& key)
{
    if (m_mapPages.contains(key))
        return;
    // Drops the record too; its sigCloseFile removes the entry.
    UProcessManager::GetInstance()->CloseProcess(key);
    slotCloseFile(key);
}

QString UAnalyzeTabView::GetAnalyzeName(int type)
{
    switch (type)
    {
    case UOpenWidgetInfo::OPEN_TYPE_VAVE:
    case UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT:
        return tr("VAVE");
    case UOpenWidgetInfo::OPEN_TYPE_QUIVER:
        return tr("Quiver");
    case UOpenWidgetInfo::OPEN_TYPE_ELASTO:
        return tr("Elasto");
    case UOpenWidgetInfo::OPEN_TYPE_SRCEUS:
        return tr("SRVave");
    case UOpenWidgetInfo::OPEN_TYPE_PAU:
        return tr("PAU");
    default:
        return QString();
    }
}

QString UAnalyzeTabView::GetProcessName(int type)
{
    // The VAVE result has no program of its own; it is reopened by Vave.
    if (type == UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT)
        return QString();
    return UProcessManager::ProgramFileForType(type);
}

void UAnalyzeTabView::slotCloseFile(QString strKey)
{
    m_setProgramKeys.remove(strKey);
    for (int i = 0; i < m_vecOpenFiles.size(); ++i)
    {
        if (m_vecOpenFiles[i].strKey == strKey)
        {
            m_vecOpenFiles.remove(i);
            return;
        }
    }
}

void UAnalyzeTabView::slotIsExamCanDelete(bool& result, int examId)
{
    result = true;
    for (const UOpenWidgetInfo& entry : m_vecOpenFiles)
        if (entry.nExamId == examId || entry.vecSourceExams.contains(examId))
            result = false;
}

void UAnalyzeTabView::slotIsImageCanDelete(bool& result, QString path)
{
    result = true;
    for (const UOpenWidgetInfo& entry : m_vecOpenFiles)
        if (entry.strPath == path || (!path.isEmpty() && entry.strOpenedPath == path) ||
            entry.listSourcePaths.contains(path))
            result = false;
}

void UAnalyzeTabView::slotOpenPage(QString strKey, QString strTitle, QWindow* pWindow)
{
    if (m_mapPages.contains(strKey) || pWindow == nullptr)
    {
        // Nobody else holds the foreign window made for this announcement.
        delete pWindow;
        return;
    }
    pWindow->setFlags(pWindow->flags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::FramelessWindowHint);
    QWidget* container = QWidget::createWindowContainer(pWindow, m_pContentFrame);
    // The program's window is frameless here: it takes the page area, no
    // more, and follows it (resizeEvent).
    container->setGeometry(0, 0, m_pContentFrame->width(), m_pContentFrame->height());
    m_mapPages[strKey] = container;
    AddTitle(strKey, strTitle, true);
    ShowPage(strKey);
    ULocalServer::GetInstance()->SendData(strKey, QStringLiteral("FinishOpenPage"));
}

void UAnalyzeTabView::slotChangeOpenFileInfo(QString key, QString path, QString& name)
{
    for (UOpenWidgetInfo& entry : m_vecOpenFiles)
    {
        if (entry.strKey != key)
            continue;
        if (!path.isEmpty() && path != entry.strPath)
        {
            // The program still has the file it was opened with.
            if (entry.strOpenedPath.isEmpty())
                entry.strOpenedPath = entry.strPath;
            entry.strPath = path;
        }
        entry.strName = name;
        UProcessManager::GetInstance()->ChangeOpenFileInfo(key, entry.strPath, name);
        // The tab takes the new title's width as its own: the tabs after it
        // are placed by it, so none of them covers the new title or the
        // close button at its end, and an overflowing strip can still
        // shrink it.
        if (QPushButton* button = m_mapTitleBtns.value(key))
        {
            for (TitleItem& item : m_vecTitleItems)
            {
                if (item.pButton != button)
                    continue;
                item.nWidth = TitleWidth(name);
                item.strTitle = name;
            }
            LayoutTitles(true);
        }
        return;
    }
}

QString UAnalyzeTabView::KeyBefore(int position) const
{
    if (position > 0 && position - 1 < m_vecOpenFiles.size())
        return m_vecOpenFiles[position - 1].strKey;
    return kExamListKey;
}

bool UAnalyzeTabView::CloseAllPages()
{
    m_nDestroyState = DESTROY_NONE;
    UProcessManager* processes = UProcessManager::GetInstance();
    for (int a = m_vecOpenFiles.size() - 1; a >= 0; --a)
    {
        // Pages the user closed during a wait shrink the list under the
        // walk.
        if (a >= m_vecOpenFiles.size())
            a = m_vecOpenFiles.size() - 1;
        if (a < 0)
            break;
        const UOpenWidgetInfo entry = m_vecOpenFiles[a];
        const QString key = entry.strKey;
        if (!m_mapPages.contains(key))
            continue;
        if (IsOwnPageKey(key))
        {
            CloseOwnPage(key, KeyBefore(a));
            continue;
        }
        // A program that has ended cannot answer.
        if (!processes->IsProcessRunning(key) || ULocalServer::GetInstance()->SendData(key, "Destroy") == -1)
        {
            ClosePageNow(key, KeyBefore(a));
            continue;
        }
        ShowPage(key);
        QEventLoop loop;
        m_strWaitingKey = key;
        std::future<void> waiting = std::async(std::launch::async, [this, &loop] { WaitDestroyReply(&loop); });
        loop.exec();
        waiting.get();
        m_strWaitingKey.clear();
        if (m_nDestroyState != DESTROY_ACCEPTED)
        {
            m_nDestroyState = DESTROY_NONE;
            return false;
        }
        if (a > 0)
            ShowPage(KeyBefore(a));
        m_nDestroyState = DESTROY_NONE;
    }
    return true;
}

void UAnalyzeTabView::WaitDestroyReply(QEventLoop* loop)
{
    while (m_nDestroyState == DESTROY_NONE)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
}

void UAnalyzeTabView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Every page fills the page area again, the programs' windows too: a
    // page kept at the size it had when it was added would be cut off by a
    // smaller window or leave a larger one empty.
    for (QWidget* page : m_mapPages)
        page->setGeometry(0, 0, m_pContentFrame->width(), m_pContentFrame->height());
    // A strip that grew gives shrunk tabs their titles' widths back; one
    // that shrank shares its overflow.
    LayoutTitles(true);
}
