/*
 * Builds a settings form in a grid, fills it from an ini file and writes the values back on
 * request. InitUI creates the widgets and ends in InitData, which reads the file into members,
 * copies these into the boxes and switches, and only then connects the change signals. From there
 * the slots keep the members in step with the widgets, and SaveSetting writes the members out. The
 * screenshot folder has no member: its label holds the value. Edits stay in memory until
 * SaveSetting runs.
 */
#include "UCEUSBaseSettingView.h"

#include "USettingStyles.h"
#include "UVaveSettingFile.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "UWidgetStyleTool.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
const char* const kVavePathStyle = "background:transparent;color:#D2D2D2;border-bottom:1px solid #D2D2D2";
} // namespace

// Construction already reads the file, and may create the default screenshot folder, through
// InitUI, InitData and ReadSetting.
UCEUSBaseSettingView::UCEUSBaseSettingView(QWidget* parent) : USettingPageBaseWidget(parent)
{
    setStyleSheet("QFrame{background-color:transparent;}");
    InitUI();
}

UCEUSBaseSettingView::~UCEUSBaseSettingView() = default;

// The label is the value itself, so a folder picked but not yet saved is returned too.
QString UCEUSBaseSettingView::ScreenShotPath() const
{
    return m_pPathLabel->text();
}

// Needs m_pFrame with its layouts and m_strSwitchStyle set up first. The settings file stores
// positions in `entries`, so reordering them changes the meaning of saved values.
UViewComboBox* UCEUSBaseSettingView::AddBox(const QString& label, const QStringList& entries, int row, int column)
{
    auto* cell = new QHBoxLayout;
    auto* text = new QLabel(m_pFrame);
    text->setTextFormat(Qt::PlainText);
    text->setText(label);
    text->setStyleSheet(m_strSwitchStyle);
    auto* box = new UViewComboBox(m_pFrame, "", true);
    box->addItems(entries);
    cell->addWidget(text);
    cell->addWidget(box);
    // The grid is found as the first item of the page layout, so nothing may be added to that
    // layout ahead of it.
    static_cast<QGridLayout*>(m_pFrame->layout()->itemAt(0)->layout())->addLayout(cell, row, column);
    return box;
}

// Finds the grid as AddBox does and has the same preconditions. The on and off pictures come from
// the indicator rules in m_strSwitchStyle.
QCheckBox* UCEUSBaseSettingView::AddSwitch(const QString& label, int row, int column)
{
    auto* cell = new QHBoxLayout;
    auto* text = new QLabel(m_pFrame);
    text->setTextFormat(Qt::PlainText);
    text->setText(label);
    text->setStyleSheet(m_strSwitchStyle);
    auto* check = new QCheckBox(m_pFrame);
    check->setStyleSheet(m_strSwitchStyle);
    cell->addWidget(text);
    cell->addWidget(check, 0, Qt::AlignRight);
    static_cast<QGridLayout*>(m_pFrame->layout()->itemAt(0)->layout())->addLayout(cell, row, column);
    return check;
}

void UCEUSBaseSettingView::InitUI()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    // The single arg call fills both %1 markers. The folder is joined directly to the file name,
    // so it has to end with a separator.
    m_strSwitchStyle = QString("QCheckBox{background:transparent;}"
                               "QCheckBox::indicator{width:52px;height:24px;background:transparent;}"
                               "QCheckBox::indicator:checked{image:url(%1ImageParametersButton_Switch_On.png);}"
                               "QCheckBox::indicator:unchecked{image:url(%1ImageParametersButton_Switch_Off.png);}"
                               "QLabel{font-family:Roboto;font-size:18px;color:#D2D2D2;}")
                           .arg(folder);
    QFont pathFont(UWidgetStyleTool::StandardFontFamily());
    pathFont.setPixelSize(18);

    m_pFrame = new QFrame;
    auto* page = new QVBoxLayout(m_pFrame);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(20);
    // Columns 1 and 3 hold the controls; 0, 2 and 4 are gaps. The weights add up to 7, so a
    // control column gets about 2/7 of the width and a gap about 1/7.
    const int stretches[] = {1, 2, 1, 2, 1};
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, stretches[column]);
    page->addLayout(grid);

    // Both region boxes share this list, so a shape has the same index in GlobalROIType and
    // LocalROIType.
    const QStringList shapes{tr("Rectangle"), tr("Ellipse"), tr("Trace")};
    m_pGlobalROICombo = AddBox(tr("Global ROI"), shapes, 0, 1);
    m_pModelCombo = AddBox(tr("Perfused Model"), {tr("Group Note Model")}, 0, 3);
    m_pLocalROICombo = AddBox(tr("Local ROI"), shapes, 1, 1);
    m_pAgentCombo = AddBox(tr("Contrast Agents"), {tr("Sonovue")}, 1, 3);
    m_pRawCurveCheck = AddSwitch(tr("Raw Curve"), 2, 1);
    m_pTrackingCheck = AddSwitch(tr("Motion Tracking"), 2, 3);
    m_pFitCurveCheck = AddSwitch(tr("Fitted Curve"), 3, 1);
    m_pDataTableCheck = AddSwitch(tr("Data Tables"), 3, 3);
    m_pXScaleCombo = AddBox(tr("X Scale"), {"1", "2", "3", "4", "5"}, 4, 1);
    m_pSmoothCombo = AddBox(tr("Smooth"), {"0", "1", "2", "3", "4", "5"}, 4, 3);

    auto* pathRow = new QHBoxLayout;
    m_pPathLabel = new QLabel(m_pFrame);
    // The folder is shown as it is named, never laid out as rich text.
    m_pPathLabel->setTextFormat(Qt::PlainText);
    m_pPathLabel->setStyleSheet(kVavePathStyle);
    m_pPathLabel->setFont(pathFont);
    m_pPathButton = new UViewButton(m_pFrame, false, "", "", "", false, "", "", "", 0, 0, 0);
    m_pPathButton->setText(tr("ScreenShot Path"));
    connect(m_pPathButton, SIGNAL(clicked()), this, SLOT(onChooseScreenShotPath()));
    pathRow->addWidget(m_pPathLabel, 4);
    pathRow->addWidget(m_pPathButton, 1);
    // Starts at column 1 and spans three columns, from the left control column to the right one.
    grid->addLayout(pathRow, 5, 1, 1, 3);
    page->addStretch();

    setWidget(m_pFrame);
    SetContentFrame(m_pFrame);
    USettingStyles::ApplyThinScrollBars(this);
    InitData();
}

// Fills the members and the path label but not the boxes and switches; InitData copies the members
// into those. Called alone later, it would change what SaveSetting writes without showing it.
void UCEUSBaseSettingView::ReadSetting()
{
    const QString path = UVaveSettingFile::Ensured();
    const QString defaultShots = UVaveSettingFile::DefaultScreenShotFolder();
    if (path.isEmpty())
    {
        // Nothing configured: the missing-key values, nothing made.
        m_pPathLabel->setText(defaultShots);
        return;
    }
    QSettings settings(path, QSettings::IniFormat);
    QDir().mkpath(defaultShots);
    // The fallbacks equal the members' initial values in the header, which stand when no path is
    // configured, so change both together.
    m_bTracking = settings.value("Tracking", true).toBool();
    m_bRawCurveShow = settings.value("RawCurveShow", true).toBool();
    m_bFitCurveShow = settings.value("FitCurveShow", true).toBool();
    m_bDataTableShow = settings.value("DataTabelShow", true).toBool();
    m_nAgentType = settings.value("AgentType", 0).toInt();
    m_nModelType = settings.value("ModelType", 0).toInt();
    m_nLocalROIType = settings.value("LocalROIType", 1).toInt();
    m_nGlobalROIType = settings.value("GlobalROIType", 0).toInt();
    m_nSmoothLevel = settings.value("SmoothLevel", 0).toInt();
    m_nXScale = settings.value("XScale", 1).toInt();
    const QString shots = settings.value("ScreenShotPath", defaultShots).toString();
    // A missing key already yields the default, so this test is for a key stored empty. In that
    // case the default is also written back at once.
    if (!shots.isEmpty())
    {
        m_pPathLabel->setText(shots);
        return;
    }
    m_pPathLabel->setText(defaultShots);
    settings.setValue("ScreenShotPath", defaultShots);
}

void UCEUSBaseSettingView::InitData()
{
    ReadSetting();
    m_pRawCurveCheck->setChecked(m_bRawCurveShow);
    m_pTrackingCheck->setChecked(m_bTracking);
    m_pFitCurveCheck->setChecked(m_bFitCurveShow);
    m_pDataTableCheck->setChecked(m_bDataTableShow);
    // An index outside a box's entries leaves the box empty; the value
    // keeps what was read.
    m_pModelCombo->setCurrentIndex(m_nModelType);
    m_pAgentCombo->setCurrentIndex(m_nAgentType);
    m_pLocalROICombo->setCurrentIndex(m_nLocalROIType);
    m_pGlobalROICombo->setCurrentIndex(m_nGlobalROIType);
    m_pSmoothCombo->setCurrentIndex(m_nSmoothLevel);
    // The stored scale starts at 1 and the box at 0: a stored 5 selects entry 4.
    m_pXScaleCombo->setCurrentIndex(m_nXScale - 1);

    // Connected only after the widgets are filled. With a stored LocalROIType of 7, for instance,
    // setCurrentIndex leaves the box at -1; a slot connected earlier would put -1 in the member,
    // and SaveSetting would write that in place of 7.
    connect(m_pRawCurveCheck, SIGNAL(stateChanged(int)), this, SLOT(OnPrimaryCurveCheckBoxClicked(int)));
    connect(m_pTrackingCheck, SIGNAL(stateChanged(int)), this, SLOT(OnMotionTrackingCheckBox(int)));
    connect(m_pFitCurveCheck, SIGNAL(stateChanged(int)), this, SLOT(OnFitCurveCheckBox(int)));
    connect(m_pDataTableCheck, SIGNAL(stateChanged(int)), this, SLOT(OnDataTableCheckBox(int)));
    connect(m_pModelCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnModelComboboxCurrentIndexChanged(int)));
    connect(m_pAgentCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnAgentComboboxCurrentIndexChanged(int)));
    connect(m_pLocalROICombo, SIGNAL(currentIndexChanged(int)), this,
            SLOT(OnLocalROIComboboxCurrentIndexChanged(int)));
    connect(m_pGlobalROICombo, SIGNAL(currentIndexChanged(int)), this,
            SLOT(OnGlobalROIComboboxCurrentIndexChanged(int)));
    connect(m_pSmoothCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnSmoothComboboxCurrentIndexChanged(int)));
    connect(m_pXScaleCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnXscaleComboboxCurrentIndexChanged(int)));
}

// Uses the same keys as ReadSetting; a key changed in one place must change in the other. The
// QSettings object writes its pending values when it goes out of scope.
void UCEUSBaseSettingView::SaveSetting()
{
    const QString path = UVaveSettingFile::Path();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("Tracking", m_bTracking);
    settings.setValue("RawCurveShow", m_bRawCurveShow);
    settings.setValue("FitCurveShow", m_bFitCurveShow);
    settings.setValue("DataTabelShow", m_bDataTableShow);
    settings.setValue("AgentType", m_nAgentType);
    settings.setValue("ModelType", m_nModelType);
    settings.setValue("LocalROIType", m_nLocalROIType);
    settings.setValue("GlobalROIType", m_nGlobalROIType);
    settings.setValue("SmoothLevel", m_nSmoothLevel);
    settings.setValue("XScale", m_nXScale);
    settings.setValue("ScreenShotPath", m_pPathLabel->text());
}

// stateChanged delivers 0 for unchecked and 2 for checked, so a non-zero state counts as on. The
// other switch slots do the same.
void UCEUSBaseSettingView::OnPrimaryCurveCheckBoxClicked(int state)
{
    m_bRawCurveShow = state != 0;
}

void UCEUSBaseSettingView::OnMotionTrackingCheckBox(int state)
{
    m_bTracking = state != 0;
}

void UCEUSBaseSettingView::OnFitCurveCheckBox(int state)
{
    m_bFitCurveShow = state != 0;
}

void UCEUSBaseSettingView::OnDataTableCheckBox(int state)
{
    m_bDataTableShow = state != 0;
}

void UCEUSBaseSettingView::OnModelComboboxCurrentIndexChanged(int index)
{
    m_nModelType = index;
}

void UCEUSBaseSettingView::OnAgentComboboxCurrentIndexChanged(int index)
{
    m_nAgentType = index;
}

void UCEUSBaseSettingView::OnLocalROIComboboxCurrentIndexChanged(int index)
{
    m_nLocalROIType = index;
}

void UCEUSBaseSettingView::OnGlobalROIComboboxCurrentIndexChanged(int index)
{
    m_nGlobalROIType = index;
}

void UCEUSBaseSettingView::OnSmoothComboboxCurrentIndexChanged(int index)
{
    m_nSmoothLevel = index;
}

// Reverses the shift made in InitData: picking the third entry gives index 2 and stores 3.
void UCEUSBaseSettingView::OnXscaleComboboxCurrentIndexChanged(int index)
{
    m_nXScale = index + 1;
}

// The dialog opens at the folder now shown and returns an empty string when cancelled, which
// leaves the label as it was.
void UCEUSBaseSettingView::onChooseScreenShotPath()
{
    const QString folder =
        QFileDialog::getExistingDirectory(m_pFrame, "ScreenShotPath", m_pPathLabel->text(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_pPathLabel->setText(folder);
}
