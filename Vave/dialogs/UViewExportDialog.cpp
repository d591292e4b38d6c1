/*
 * Lets the user switch kinds of export on and name a folder, then announces both in one signal.
 * kCells ties the parts together: its index is the Choice, and the same index finds the switch in
 * m_Switches, its grid cell, its settings key and whether Basic keeps it. The constructor builds
 * the controls and loads the stored choices, which SetAnalysisMode may then narrow. OK checks the
 * folder, saves, accepts and emits, in that order, while Cancel goes to reject() and stores
 * nothing.
 */
#include "UViewExportDialog.h"

#include "UExportFolder.h"
#include "UVavePresetManager.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"
#include "UViewRectCheckBox.h"
#include "UWidgetStyleTool.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
// The row and column give only the place on screen and are independent of the Choice order. The
// key names the entry in the settings file, so changing one makes the choice stored under the old
// key go unread.
struct ChoiceCell
{
    const char* label;
    int row;
    int column;
    const char* key;
    bool basic; // kept in the basic analysis
};

// Indexed by UViewExportDialog::Choice.
const ChoiceCell kCells[UViewExportDialog::ChoiceCount] = {
    {"TIC Data", 0, 0, "Export/ExportTICData", false},
    {"Sheet Data", 2, 0, "Export/ExportSheetData", false},
    {"Param Image Data", 1, 1, "Export/ExportParamImageData", false},
    {"ScreenShot", 3, 0, "Export/ExportScreenShot", true},
    {"Ultrasound Image", 2, 1, "Export/ExportImageData", true},
    {"Param Image", 1, 0, "Export/ExportParamImage", false},
    {"TIC Plot", 0, 1, "Export/ExportTICPlot", false},
    {"Global Roi Intensity", 3, 1, "Export/GlobalRoiIntensity", false},
};

// %1 the interface images' folder.
const char* const kSwitchStyle =
    "QCheckBox{background:transparent;}"
    "QCheckBox::indicator{width:52px;height:24px;background:transparent;}"
    "QCheckBox::indicator:checked{image:url(%1ImageParametersButton_Switch_On.png);}"
    "QCheckBox::indicator:unchecked{image:url(%1ImageParametersButton_Switch_Off.png);}"
    "QCheckBox::indicator:unchecked:disabled{image:url(%1ImageParametersButton_Switch_Off_Invalid.png);}";

QFont LabelFont()
{
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(16);
    return font;
}

UViewButton* TextButton(QWidget* parent, const QString& text)
{
    auto* button = new UViewButton(parent, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}
} // namespace

UViewExportDialog::UViewExportDialog(QWidget* parent)
    : DialogFrame(parent, tr("Export"), true, 620, 320), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel"))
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
    PlaceButtons();

    m_pContent = new QWidget(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(20);
    const QString switchStyle = QString::fromLatin1(kSwitchStyle).arg(UWidgetStyleTool::UiFolder());
    for (int i = 0; i < ChoiceCount; ++i)
    {
        auto* label = new QLabel(tr(kCells[i].label), m_pContent);
        label->setTextFormat(Qt::PlainText);
        label->setFont(LabelFont());
        label->setStyleSheet("font-size:18px;color:#D8D8D8;");
        // Both kinds are held as QCheckBox, so loading, saving and disabling treat them alike.
        QCheckBox* box = i == ParamImage ? new UViewRectCheckBox(m_pContent) : new QCheckBox(m_pContent);
        box->setStyleSheet(switchStyle);
        m_Switches[static_cast<std::size_t>(i)] = box;
        auto* cell = new QHBoxLayout;
        cell->addWidget(label, 4);
        cell->addWidget(box, 1);
        grid->addLayout(cell, kCells[i].row, kCells[i].column);
    }
    m_pFolderEdit = new QLineEdit(m_pContent);
    m_pFolderEdit->setFont(LabelFont());
    m_pFolderEdit->setStyleSheet("QLineEdit{background:transparent;color:#D2D2D2;border:0px;"
                                 "border-bottom:1px solid #D2D2D2;}");
    m_pChooseButton = TextButton(m_pContent, tr("Choose Path"));
    connect(m_pChooseButton, SIGNAL(clicked()), this, SLOT(onChoosePath()));
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(0);
    folderRow->addWidget(m_pFolderEdit, 4);
    folderRow->addWidget(m_pChooseButton, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(5);
    column->addLayout(grid, 3);
    column->addLayout(folderRow, 1);
    m_pContent->setLayout(column);
    // Comes last because it writes to the folder edit and to every switch, which must all exist by
    // now.
    LoadExportSettings();
}

UViewExportDialog::~UViewExportDialog() = default;

void UViewExportDialog::LoadExportSettings()
{
    QSettings settings(UVavePresetManager::SettingsFile(), QSettings::IniFormat);
    // The default is used only when the key is absent. A stored folder is shown as it is, even if
    // it has since gone, and is tested at OK.
    m_pFolderEdit->setText(settings.value("Export/Path", UExportFolder::Default()).toString());
    for (int i = 0; i < ChoiceCount; ++i)
        m_Switches[static_cast<std::size_t>(i)]->setChecked(settings.value(kCells[i].key, false).toBool());
}

void UViewExportDialog::SaveExportSettings()
{
    QSettings settings(UVavePresetManager::SettingsFile(), QSettings::IniFormat);
    settings.setValue("Export/Path", m_pFolderEdit->text());
    // A switch the mode disabled keeps the choice stored before.
    for (int i = 0; i < ChoiceCount; ++i)
        if (m_Switches[static_cast<std::size_t>(i)]->isEnabled())
            settings.setValue(kCells[i].key, m_Switches[static_cast<std::size_t>(i)]->isChecked());
}

// Works on the choices the constructor has loaded. A mode other than "Basic" changes nothing, and
// no switch is enabled again here, so a dialog once set to Basic stays that way.
void UViewExportDialog::SetAnalysisMode(const QString& mode)
{
    if (mode != "Basic")
        return;
    for (int i = 0; i < ChoiceCount; ++i)
        if (!kCells[i].basic)
        {
            // Unchecked because OK reads isChecked() of disabled switches too, and disabled so
            // that the save skips it. With Sheet Data stored as true, Basic emits false for it and
            // the file keeps true.
            m_Switches[static_cast<std::size_t>(i)]->setChecked(false);
            m_Switches[static_cast<std::size_t>(i)]->setEnabled(false);
        }
}

void UViewExportDialog::OnOKButtonClicked()
{
    const QString folder = m_pFolderEdit->text();
    // An empty folder leaves the dialog open without a message; a path that is no directory, such
    // as that of a file, gets the warning below.
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir())
    {
        UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                        tr("The export folder %1 does not exist. Choose or type a folder that exists.").arg(folder),
                        tr("OK"), QString(), QString());
        return;
    }
    std::array<bool, ChoiceCount> on{};
    for (int i = 0; i < ChoiceCount; ++i)
        on[static_cast<std::size_t>(i)] = m_Switches[static_cast<std::size_t>(i)]->isChecked();
    SaveExportSettings();
    accept();
    // Eight of the arguments are plain bools, so two swapped ones would still compile: the order
    // must match the signal's declaration and its receivers. The signal follows accept(), so the
    // dialog is already hidden when a receiver starts.
    emit signalOKButton(on[TicData], on[SheetData], on[ParamImageData], on[ScreenShot], on[UltrasoundImage],
                        on[ParamImage], on[TicPlot], on[GlobalRoiIntensity], folder);
}

void UViewExportDialog::onChoosePath()
{
    // From the folder typed, when it exists.
    const QString typed = m_pFolderEdit->text();
    const QString start = QFileInfo(typed).isDir() ? typed : UExportFolder::Default();
    const QString chosen =
        QFileDialog::getExistingDirectory(nullptr, "Choose Directory", start, QFileDialog::ShowDirsOnly);
    // Cancelling the chooser gives an empty string, and the folder typed before then stays.
    if (!chosen.isEmpty())
        m_pFolderEdit->setText(chosen);
}

void UViewExportDialog::PlaceButtons()
{
    if (m_pOkButton == nullptr || m_pCancelButton == nullptr)
        return;
    // Two buttons 168 wide stand 20 apart around the centre: at width 620 they span 132 to 300 and
    // 320 to 488.
    m_pOkButton->setGeometry(width() / 2 - 178, height() - 50, 168, 40);
    m_pCancelButton->setGeometry(width() / 2 + 10, height() - 50, 168, 40);
}

void UViewExportDialog::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    // At 620 by 320 the content starts at y 64 with height 192 and ends at 256, 14 pixels above
    // the buttons at 270.
    if (m_pContent != nullptr)
        m_pContent->setGeometry(40, height() / 5, width() - 80, 3 * height() / 5);
    PlaceButtons();
}
