/*
 * Shows a text file in a scrolling page. A derived constructor calls Build, which makes the
 * widgets first and then loads the file, because LoadText writes into the label that InitUI
 * creates. Text reads that same label back, so it needs Build to have run.
 */
#include "UOpenSourceSettingView.h"

#include "USettingLocations.h"
#include "USettingStyles.h"
#include "UWidgetStyleTool.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

UOpenSourceSettingView::UOpenSourceSettingView(QWidget* parent) : USettingPageBaseWidget(parent) {}

UOpenSourceSettingView::~UOpenSourceSettingView() = default;

void UOpenSourceSettingView::SaveSetting() {}

QString UOpenSourceSettingView::Text() const
{
    return m_pLabel->text();
}

void UOpenSourceSettingView::Build(const char* locationKey)
{
    InitUI();
    const QString path = USettingLocations::Location(locationKey);
    if (!path.isEmpty())
        LoadText(path.toUtf8().constData());
}

void UOpenSourceSettingView::InitUI()
{
    // Made without a parent: setWidget below hands the frame to the scroll area, which then
    // deletes it.
    m_pFrame = new QFrame;
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(14);
    m_pLabel = new QLabel(m_pFrame);
    // The notices are read from a file: shown as they are written.
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setFont(font);
    m_pLabel->setStyleSheet("color:#D2D2D2");
    m_pLabel->setWordWrap(true);
    auto* layout = new QVBoxLayout(m_pFrame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_pLabel);
    layout->addStretch();
    setWidget(m_pFrame);
    setWidgetResizable(true);
    SetContentFrame(m_pFrame);
    USettingStyles::ApplyWideScrollBars(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void UOpenSourceSettingView::LoadText(const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    file.close();
    // The text ends at the first zero byte: "abc\0def" shows as "abc".
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    m_pLabel->setText(QString::fromUtf8(bytes));
}
