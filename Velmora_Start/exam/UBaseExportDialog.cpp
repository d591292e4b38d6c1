/*
 * Lets the user pick an export folder and a horizontal or vertical data format, and remembers both
 * in the user's ini file. The widgets themselves hold the current choice: LoadSetting fills them
 * when the dialog is made, and SaveSetting reads them back when OK is clicked. Cancel leaves the
 * file as it was.
 */
#include "UBaseExportDialog.h"

#include "USettingLocations.h"
#include "UViewButton.h"
#include "UWidgetStyleTool.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
constexpr const char* kPauFileName = "PAU_Setting.ini";

UViewButton* PlainButton(QWidget* parent, const QString& text)
{
    auto* button = new UViewButton(parent, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}
} // namespace

UBaseExportDialog::UBaseExportDialog(QWidget* parent)
    : DialogFrame(parent, tr("Export"), true, 620, 320), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel"))
{
    setFixedSize(620, 320);
    InitBottomButtons();
    InitUI();
    // Comes after InitUI, since it writes into the path label and the radio buttons made there.
    LoadSetting();
}

UBaseExportDialog::~UBaseExportDialog() = default;

QString UBaseExportDialog::SettingFile()
{
    QString user;
    // Without a user folder the path is empty, which LoadSetting and SaveSetting both take to mean
    // that there is no settings file.
    if (!USettingLocations::User(kPauFileName, user))
        return QString();
    return QString(user + "/Setting/PAU/" + kPauFileName).replace('\\', '/');
}

void UBaseExportDialog::InitBottomButtons()
{
    if (!m_strOkText.isEmpty())
    {
        m_pOkButton = PlainButton(this, m_strOkText);
        connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    }
    if (!m_strCancelText.isEmpty())
    {
        m_pCancelButton = PlainButton(this, m_strCancelText);
        connect(m_pCancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    }
    LayoutButtons();
}

void UBaseExportDialog::LayoutButtons()
{
    // The buttons are placed as a pair, so nothing is moved unless both exist.
    if (m_pOkButton == nullptr || m_pCancelButton == nullptr)
        return;
    const int w = width();
    const int h = height();
    // At the fixed size of 620 by 320, OK spans 132 to 300 and Cancel 320 to 488: a gap of 20 with
    // equal margins outside. Both start at 270 and end 10 above the lower edge.
    m_pOkButton->setGeometry(w / 2 - 178, h - 50, 168, 40);
    m_pCancelButton->setGeometry(w / 2 + 10, h - 50, 168, 40);
}

void UBaseExportDialog::InitUI()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    m_pContent = new QWidget(this);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(16);

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(0);
    // This label is also the only place the chosen folder is kept: SaveSetting stores its text, so
    // it must hold the bare path and nothing else.
    m_pPathLabel = new QLabel(m_pContent);
    // The folder is shown as it is named, never laid out as rich text.
    m_pPathLabel->setTextFormat(Qt::PlainText);
    m_pPathLabel->setStyleSheet("background:transparent;color:#D2D2D2;border-bottom:1px solid #D2D2D2");
    m_pPathLabel->setFont(font);
    m_pChoosePathButton = PlainButton(m_pContent, tr("Choose Path"));
    connect(m_pChoosePathButton, SIGNAL(clicked()), this, SLOT(onChoosePath()));
    pathRow->addWidget(m_pPathLabel, 4);
    pathRow->addWidget(m_pChoosePathButton, 1);

    const QString labelStyle = "font-size:18px;color:#D8D8D8;";
    const QString radioStyle =
        QString("QRadioButton::indicator{width:24px;height:24px;}"
                "QRadioButton::indicator:checked{image:url(%1ImageParameters_RadioButton1_Selected_Normal.png);}"
                "QRadioButton::indicator:unchecked{image:url(%1ImageParameters_RadioButton1_Unselected_Normal.png);}"
                "QRadioButton::indicator:unchecked:disabled{"
                "image:url(%1ImageParameters_RadioButton1_Unselected_Invalid.png);}")
            .arg(folder);
    auto label = [this, &labelStyle](const QString& text) {
        auto* l = new QLabel(m_pContent);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setStyleSheet(labelStyle);
        return l;
    };
    // Both radio buttons share one parent, so Qt makes them exclusive and checking one clears the
    // other. They carry no text; their captions are the separate labels below.
    m_pHorizontal = new QRadioButton(m_pContent);
    m_pVertical = new QRadioButton(m_pContent);
    m_pHorizontal->setStyleSheet(radioStyle);
    m_pVertical->setStyleSheet(radioStyle);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(label(tr("Data Format")), 4);
    formatRow->addWidget(m_pHorizontal, 1);
    formatRow->addWidget(label(tr("Horizontal")), 3);
    formatRow->addWidget(m_pVertical, 1);
    formatRow->addWidget(label(tr("Vertical")), 3);
    formatRow->addSpacing(50);

    auto* layout = new QVBoxLayout(m_pContent);
    layout->addLayout(pathRow);
    layout->addSpacing(16);
    layout->addLayout(formatRow);
    layout->setStretch(0, 1);
    layout->setStretch(1, 1);
    // The default, set before the settings are read, so LoadSetting has to act only when the
    // vertical mode was stored.
    m_pHorizontal->setChecked(true);
}

void UBaseExportDialog::LoadSetting()
{
    const QString path = SettingFile();
    if (path.isEmpty())
    {
        // The program's own folder stands in when there is no settings file, and below also when
        // the file has no stored path.
        m_pPathLabel->setText(QCoreApplication::applicationDirPath());
        return;
    }
    QSettings settings(path, QSettings::IniFormat);
    m_pPathLabel->setText(settings.value("Export/Path", QCoreApplication::applicationDirPath()).toString());
    if (settings.value("Export/VerticalMode", false).toBool())
        m_pVertical->setChecked(true);
}

void UBaseExportDialog::SaveSetting()
{
    const QString path = SettingFile();
    // The choice is not remembered then, but the dialog still closes as accepted.
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("Export/Path", m_pPathLabel->text());
    settings.setValue("Export/VerticalMode", m_pVertical->isChecked());
}

void UBaseExportDialog::accept()
{
    // Closes without saving; the settings are written only on the way through OnOKButtonClicked.
    QDialog::accept();
}

void UBaseExportDialog::OnOKButtonClicked()
{
    // Saving comes first, so whoever receives signalOKButton can already read the new choice from
    // the settings file.
    SaveSetting();
    accept();
    emit signalOKButton();
}

void UBaseExportDialog::onChoosePath()
{
    const QString folder = QFileDialog::getExistingDirectory(nullptr, "Choose Directory", m_pPathLabel->text(),
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty string, and the old path stays. A new one reaches
    // the file only with OK.
    if (!folder.isEmpty())
        m_pPathLabel->setText(folder);
}

void UBaseExportDialog::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    LayoutButtons();
    // Multiplying before dividing matters in whole numbers, as 14 / 50 alone would be 0. A height
    // of 320 gives a top of 89 and a height of 144, so the content ends at 233, above the buttons
    // at 270.
    if (m_pContent != nullptr)
        m_pContent->setGeometry(40, height() * 14 / 50, width() - 80, height() * 45 / 100);
}
