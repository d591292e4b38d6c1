/*
 * Lists the names found in the Group section of the settings file and hands back the one picked.
 * The constructor builds the controls, then LoadGroups fills both the table and m_mapGroups, with
 * the row's text as the map's key. On OK the current row's text is looked up in that map, and the
 * result is left in m_strGroupName and m_listGroupParams. Cancel goes to reject() and leaves both
 * members as they were.
 */
#include "UVaveParamSettingDlg.h"

#include "UVavePresetManager.h"
#include "UViewButton.h"
#include "UWholeTextDelegate.h"
#include "UWidgetStyleTool.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableWidget>

namespace
{
// %1 the standard font family.
const char* const kTableStyle =
    "QTableWidget{background-color:#505050;alternate-background-color:#464646;gridline-color:black;"
    "font-family:\"%1\";font-size:16px;color:#D2D2D2;}"
    "QTableWidget::item{color:#D2D2D2;}"
    "QTableWidget::item:selected{background-color:#004242;color:#00FFFF;border-left:none;border-right:none;"
    "border-top:3px solid qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #B200FFFF,stop:1 #B2004242);"
    "border-bottom:3px solid qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #B2004242,stop:1 #B200FFFF);}"
    "QTableCornerButton::section{background-color:#303030;}"
    "QHeaderView{font-family:\"%1\";font-size:16px;}"
    "QHeaderView::section{font-family:\"%1\";font-size:16px;background-color:#303030;color:#D2D2D2;}"
    "QScrollBar:vertical{background:rgb(0,0,0);border:0px solid #414141;width:6px;font-family:\"%1\";"
    "font-size:16px;color:#B0B0B0;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;width:6px;}"
    "QScrollBar::handle:vertical:hover{background:#2D2D2D;border-radius:3px;width:6px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:#2D2D2D;width:0px;height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#000000;}";

UViewButton* TextButton(QWidget* parent, const QString& text)
{
    auto* button = new UViewButton(parent, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}
} // namespace

UVaveParamSettingDlg::UVaveParamSettingDlg(const QString& groupName, QWidget* parent)
    : DialogFrame(parent, tr("Param Setting"), true, 450, 600), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel")),
      m_strGroupName(groupName)
{
    InitControls();
    LoadGroups();
}

UVaveParamSettingDlg::~UVaveParamSettingDlg() = default;

void UVaveParamSettingDlg::InitControls()
{
    if (!m_strOkText.isEmpty())
    {
        m_pOkButton = TextButton(this, m_strOkText);
        connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    }
    if (!m_strCancelText.isEmpty())
    {
        m_pCancelButton = TextButton(this, m_strCancelText);
        connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    }
    m_pTable = new QTableWidget(0, 1, this);
    // The row's text is the key into m_mapGroups, so it must not be edited: a changed name would
    // find no entry and give an empty list.
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setShowGrid(true);
    m_pTable->setAlternatingRowColors(true);
    // arg() replaces every %1 in the sheet, so one call sets all the font families.
    m_pTable->setStyleSheet(QString::fromLatin1(kTableStyle).arg(UWidgetStyleTool::StandardFontFamily()));
    m_pTable->setHorizontalHeaderLabels({"Parameter Group"});
    UWholeTextDelegate::Install(m_pTable);
    m_pTable->verticalHeader()->hide();
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void UVaveParamSettingDlg::LoadGroups()
{
    QSettings settings(UVavePresetManager::SettingsFile(), QSettings::IniFormat);
    settings.beginGroup("Group");
    for (const QString& name : settings.childKeys())
    {
        // The position of a piece is kept: A, tab, tab, B gives three pieces with the middle one
        // empty, and an empty value still gives one empty piece.
        m_mapGroups[name] = settings.value(name).toString().split('\t', Qt::KeepEmptyParts);
        const int row = m_pTable->rowCount();
        m_pTable->insertRow(row);
        auto* item = new QTableWidgetItem(name);
        m_pTable->setItem(row, 0, item);
        // The comparison is exact and case-sensitive. If no name matches the one given, no row is
        // made current here.
        if (name == m_strGroupName)
            m_pTable->setCurrentItem(item);
    }
    settings.endGroup();
}

void UVaveParamSettingDlg::OnOKButtonClicked()
{
    // accept() hides the dialog and sets its result, but the lines after it still run. A caller
    // waiting in exec() goes on only after this slot has returned, and so sees the name and list
    // set below; a slot connected directly to accepted() runs before they are set.
    accept();
    const QTableWidgetItem* current = m_pTable->currentItem();
    // No row chosen: the caller keeps its group.
    if (current == nullptr)
        return;
    m_strGroupName = current->text();
    m_listGroupParams = m_mapGroups.value(m_strGroupName);
}

// At 450 by 600 the buttons span x 47 to 215 and 235 to 403 at y 550, and the table, 290 by 460,
// ends at y 530, 20 pixels above them.
void UVaveParamSettingDlg::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (m_pOkButton != nullptr)
        m_pOkButton->setGeometry(w / 2 - 178, h - 50, 168, 40);
    if (m_pCancelButton != nullptr)
        m_pCancelButton->setGeometry(w / 2 + 10, h - 50, 168, 40);
    if (m_pTable != nullptr)
    {
        m_pTable->setGeometry(80, 70, w - 160, h - 140);
        m_pTable->setColumnWidth(0, m_pTable->width());
    }
}
