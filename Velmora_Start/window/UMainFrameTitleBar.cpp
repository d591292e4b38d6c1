#include "UMainFrameTitleBar.h"

#include "USettingLocations.h"

#include <QPushButton>

namespace
{
const char* const kTextButtonStyle =
    "QPushButton{background-color:transparent;border:none;font-family:'Roboto';font-size:14px;color:#B0B0B0;}"
    "QPushButton:hover{background-color:#313131;}"
    "QPushButton:pressed{background-color:#161616;}";
constexpr int kRoundButtonSize = 20;
} // namespace

UMainFrameTitleBar::UMainFrameTitleBar(QWidget* parent) : QFrame(parent)
{
    InitUI();
}

UMainFrameTitleBar::~UMainFrameTitleBar() = default;

QPushButton* UMainFrameTitleBar::CreateImageButton(QWidget* parent, float radius, const QString& image,
                                                   const QString& normal, const QString& hover,
                                                   const QString& pressed, const QString& disabled)
{
    auto* button = new QPushButton(parent);
    const QString shape = QStringLiteral("border:none;border-radius:%1px;background-image:url('%2');"
                                         "background-repeat:no-repeat;background-position:center;"
                                         "background-origin:content;")
                              .arg(static_cast<int>(radius))
                              .arg(image);
    button->setStyleSheet(QStringLiteral("QPushButton{%1background-color:%2;}"
                                         "QPushButton:hover{background-color:%3;}"
                                         "QPushButton:pressed{background-color:%4;}"
                                         "QPushButton:disabled{background-color:%5;}")
                              .arg(shape, normal, hover, pressed, disabled));
    return button;
}

QPushButton* UMainFrameTitleBar::CreateTextButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setStyleSheet(kTextButtonStyle);
    return button;
}

void UMainFrameTitleBar::InitUI()
{
    const QString images = USettingLocations::Location("UI_PATH").replace('\\', '/');
    setStyleSheet("background-color:#1E1E1E");
    m_pTitleBtn = CreateTextButton(tr("Corvane Velmora"));
    connect(m_pTitleBtn, SIGNAL(clicked()), this, SIGNAL(signalTitle()));
    m_pSettingBtn = CreateTextButton(tr("Setting"));
    connect(m_pSettingBtn, SIGNAL(clicked()), this, SIGNAL(signalSetting()));
    m_pHelpBtn = CreateTextButton(tr("Help"));
    connect(m_pHelpBtn, SIGNAL(clicked()), this, SIGNAL(signalHelp()));
    m_pTitleBtn->resize(150, height());
    m_pSettingBtn->resize(100, height());
    m_pHelpBtn->resize(100, height());

    m_pMinBtn = CreateImageButton(this, 10, images + "Button_ZoomOut_Normal.png", "#FFCC49", "#FFDF8C", "#AF871F",
                                  "#1E1E1E");
    connect(m_pMinBtn, SIGNAL(clicked()), this, SIGNAL(signalMinimize()));
    m_pMaxBtn = CreateImageButton(this, 10, images + "Button_Zoom_Normal.png", "#FFCC49", "#FFDF8C", "#AF871F",
                                  "#1E1E1E");
    connect(m_pMaxBtn, SIGNAL(clicked()), this, SIGNAL(signalMaximize()));
    m_pCloseBtn = CreateImageButton(this, 10, images + "Button_Close_Normal.png", "#FF4949", "#FF8989", "#B51F1F",
                                    "#1E1E1E");
    connect(m_pCloseBtn, SIGNAL(clicked()), this, SIGNAL(signalClose()));
    for (QPushButton* round : {m_pMinBtn, m_pMaxBtn, m_pCloseBtn})
        round->resize(kRoundButtonSize, kRoundButtonSize);
}

void UMainFrameTitleBar::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    const int h = height();
    const int y = (h - kRoundButtonSize) / 2;
    m_pTitleBtn->setGeometry(5, 0, 150, h);
    m_pSettingBtn->setGeometry(m_pTitleBtn->width() + 10, 0, 100, h);
    m_pHelpBtn->setGeometry(m_pTitleBtn->width() + m_pSettingBtn->width() + 15, 0, 100, h);
    m_pCloseBtn->setGeometry(w - 25, y, kRoundButtonSize, kRoundButtonSize);
    m_pMaxBtn->setGeometry(w - 30 - m_pCloseBtn->width(), y, kRoundButtonSize, kRoundButtonSize);
    m_pMinBtn->setGeometry(w - 35 - m_pCloseBtn->width() - m_pMaxBtn->width(), y, kRoundButtonSize,
                           kRoundButtonSize);
    QFrame::resizeEvent(event);
}
