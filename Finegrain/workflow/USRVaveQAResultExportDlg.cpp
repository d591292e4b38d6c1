/*
 * Asks where to export and which of two outputs to include, and keeps the answers in an ini file.
 * The constructor builds the widgets and then fills them from that file. On OK the path is
 * checked, the widgets are copied into the members, and SaveSetting writes the members, so the
 * copying must come first. Cancel goes straight to reject and saves nothing. The code here only
 * collects the choices; it writes no export.
 */
#include "USRVaveQAResultExportDlg.h"

#include "UEnvironmentConfig.h"
#include "UExportFolder.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"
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

namespace {
constexpr int kWidth = 620;
constexpr int kHeight = 320;
// LoadSetting and SaveSetting must use the same keys, and the browse button reads the path key as
// well. QSettings takes the part before the slash as the ini section, here Export. After a key is
// renamed, values stored under the old name are no longer found and the defaults apply.
const char* const kPathKey = "Export/Path";
const char* const kScreenShotKey = "Export/ExportScreenShot";
const char* const kMeasResultKey = "Export/ExportMeasResult";

// A null from GetLocation becomes an empty string, so callers can join paths without a check.
QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}
} // namespace

USRVaveQAResultExportDlg::USRVaveQAResultExportDlg(QWidget* parent)
    : DialogFrame(parent, tr("Export"), true, kWidth, kHeight), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel"))
{
    // InitUI has to come first: LoadSetting writes into the widgets it creates, and resizeEvent
    // uses the buttons and the content area without a null check.
    InitUI();
    LoadSetting();
}

USRVaveQAResultExportDlg::~USRVaveQAResultExportDlg() = default;

QString USRVaveQAResultExportDlg::SettingFilePath()
{
    QString path = Location("UserDataPath") + "\\Setting" + "\\VAVE\\SRCEUS_Setting.ini";
    // Replacing after the join also converts the backslashes in the configured folder: D:\Data
    // gives D:/Data/Setting/VAVE/SRCEUS_Setting.ini.
    path.replace('\\', '/');
    return path;
}

UViewButton* USRVaveQAResultExportDlg::MakeButton(const QString& text)
{
    auto* button = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}

void USRVaveQAResultExportDlg::InitUI()
{
    const QString ui = UWidgetStyleTool::UiFolder();
    // A single arg call fills in all three %1 markers, as they carry the same number.
    const QString boxStyle = QString("    QCheckBox{        background:transparent;    }"
                                     "    QCheckBox::indicator{        width:52px;        height:24px;    }"
                                     "    QCheckBox::indicator:checked{        image:url(%1ImageParametersButton_Switch_On.png);    }"
                                     "    QCheckBox::indicator:unchecked{        image:url(%1ImageParametersButton_Switch_Off.png);    }"
                                     "    QCheckBox::indicator:unchecked:disabled{        "
                                     "image:url(%1ImageParametersButton_Switch_Off_Invalid.png);    }    ")
                                 .arg(ui);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(16);
    // The size in the style sheet takes precedence over the font's 16 pixels, so the font mainly
    // supplies the family.
    const QString labelStyle = "    QLabel{    font-size:18px;    color:#D8D8D8;    }    ";
    auto makeLabel = [&](const QString& text) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setStyleSheet(labelStyle);
        return label;
    };

    m_pContent = new QWidget(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(20);
    // The boxes, labels and layouts are created without a parent. They get one when their rows are
    // added to the layout of m_pContent, which from then on owns them.
    m_pScreenShotBox = new QCheckBox;
    m_pScreenShotBox->setStyleSheet(boxStyle);
    m_pMeasResultBox = new QCheckBox;
    m_pMeasResultBox->setStyleSheet(boxStyle);
    auto* shotRow = new QHBoxLayout;
    shotRow->addWidget(makeLabel(tr("ScreenShot")), 4);
    shotRow->addWidget(m_pScreenShotBox, 1);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(makeLabel(tr("Meas Result")), 4);
    resultRow->addWidget(m_pMeasResultBox, 1);
    grid->addLayout(shotRow, 0, 0);
    grid->addLayout(resultRow, 0, 1);

    auto* pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(0, 0, 0, 0);
    m_pPathEdit = new QLineEdit;
    m_pPathEdit->setStyleSheet("QLineEdit{background:transparent;border:0px;border-bottom:1px solid #D2D2D2;"
                               "font-family:Roboto;font-size:18px;color:white;}");
    m_pBrowseButton = MakeButton(tr("..."));
    connect(m_pBrowseButton, SIGNAL(clicked()), this, SLOT(OnExportPathButtonClicked()));
    pathRow->addWidget(makeLabel(tr("Export Path")), 1);
    pathRow->addWidget(m_pPathEdit, 4);
    pathRow->addWidget(m_pBrowseButton, 1);

    auto* content = new QVBoxLayout(m_pContent);
    content->setSpacing(5);
    content->addLayout(grid, 3);
    content->addLayout(pathRow, 1);

    // These two buttons belong to no layout; resizeEvent gives them their place.
    m_pOkButton = MakeButton(m_strOkText);
    connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    m_pCancelButton = MakeButton(m_strCancelText);
    connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
}

void USRVaveQAResultExportDlg::LoadSetting()
{
    QSettings settings(SettingFilePath(), QSettings::IniFormat);
    // On a first run, with no file yet, the path is the default export folder and both switches
    // are on. The ini format gives booleans back as text, and toBool reads "false" as off.
    m_pPathEdit->setText(settings.value(kPathKey, UExportFolder::Default()).toString());
    m_pScreenShotBox->setChecked(settings.value(kScreenShotKey, true).toBool());
    m_pMeasResultBox->setChecked(settings.value(kMeasResultKey, true).toBool());
}

void USRVaveQAResultExportDlg::SaveSetting()
{
    QSettings settings(SettingFilePath(), QSettings::IniFormat);
    settings.setValue(kPathKey, m_strExportPath);
    settings.setValue(kScreenShotKey, m_bExportScreenShot);
    settings.setValue(kMeasResultKey, m_bExportMeasResult);
    // Writes the file now instead of leaving it to the destructor of settings.
    settings.sync();
}

void USRVaveQAResultExportDlg::OnExportPathButtonClicked()
{
    // Browsing starts from the last saved path, not from text typed in the edit since then.
    const QString start =
        QSettings(SettingFilePath(), QSettings::IniFormat).value(kPathKey, UExportFolder::Default()).toString();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose Directory"), start,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled chooser returns an empty string, and the edit then keeps its text. A chosen
    // folder is only shown here; it is saved on OK.
    if (!chosen.isEmpty())
        m_pPathEdit->setText(chosen);
}

void USRVaveQAResultExportDlg::OnOKButtonClicked()
{
    const QString path = m_pPathEdit->text();
    if (path.isEmpty())
        return;
    // The members and the file change only once the path is known to be an existing folder. An
    // empty path returns without a message, and a missing folder or a plain file brings the
    // warning; in these cases the dialog stays open.
    if (QFileInfo(path).isDir()) {
        m_bExportScreenShot = m_pScreenShotBox->isChecked();
        m_bExportMeasResult = m_pMeasResultBox->isChecked();
        m_strExportPath = path;
        SaveSetting();
        accept();
        return;
    }
    UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"), tr("The export path is not exist."), tr("OK"), QString(),
                    QString());
}

void USRVaveQAResultExportDlg::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 620 by 320, OK spans x 132 to 300 and Cancel 320 to 488, a gap of 20 around the centre,
    // both from y 270 to 310. The content spans y 64 to 256. Below a height of 250 the content
    // would reach into the buttons.
    m_pOkButton->setGeometry(w / 2 - 178, h - 50, 168, 40);
    m_pCancelButton->setGeometry(w / 2 + 10, h - 50, 168, 40);
    m_pContent->setGeometry(40, h / 5, w - 80, h * 3 / 5);
}
