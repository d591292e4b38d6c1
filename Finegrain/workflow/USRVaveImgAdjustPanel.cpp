/*
 * Lays out five checkable buttons in an exclusive group and turns each click into
 * sigChangeImageLayout with the clicked button's group id. The ids are the layout numbers
 * themselves, so no table stands between button and layout. The first layout starts out checked
 * without a signal, so whoever listens has to begin in layout 1 on its own.
 */
#include "USRVaveImgAdjustPanel.h"

#include "UEnvironmentConfig.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>

namespace {

const char* const kLayoutButtonStyle =
    "QPushButton{background-color:rgba(59,59,68,0.5);border-style:solid;border-radius:5px;"
    "border-color:rgba(150,148,168,0.20);font-family:Roboto;font-size:17px;text-align:center;color:#D2D2D2;}"
    "QPushButton:checked{background-color:rgb(0,42,42);border:1px solid rgb(52, 124, 124);border-radius:5px;"
    "font-family:Roboto;font-size:17px;text-align:center;color:rgb(0,255,255);}"
    "QPushButton:hover:!checked{background-color:rgb(65,65,65);border:1px solid rgb(52, 124, 124);"
    "border-radius:5px;color:#C6C6C6;}"
    "QPushButton:hover:checked{background-color:rgb(0,60,60);border:1px solid rgb(52, 124, 124);"
    "border-radius:5px;color:rgb(0,255,255);}"
    "QPushButton:pressed:!checked{border-color:rgba(65,65,65,0.6);font-family:Roboto;font-size:17px;"
    "color:#C6C6C6;}"
    "QPushButton:pressed:checked{border-color:rgba(0,42,42,0.6);font-family:Roboto;font-size:17px;"
    "color:rgb(0,255,255);}";

} // namespace

USRVaveImgAdjustPanel::USRVaveImgAdjustPanel(QWidget* parent) : QFrame(parent)
{
    const char* uiPath = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", true);
    // A null path becomes an empty folder. The style sheet puts the file name straight after the
    // folder, so the path has to bring its own trailing slash.
    QString folder = uiPath != nullptr ? QString::fromUtf8(uiPath) : QString();
    // A backslash is an escape character in a style sheet, so the url needs forward slashes.
    folder.replace('\\', '/');
    setStyleSheet(
        QString("USRVaveImgAdjustPanel{border-image:url('%1DropDownBox_Background');border:6px;}").arg(folder));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(10);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(true);
    // Placed in this order, three to a row; the id is the layout.
    const struct {
        const char* text;
        int id;
    } buttons[] = {{"B VAVE", 1}, {"VAVE B", 3}, {"Single", 5}, {"B\nVAVE", 2}, {"VAVE\nB", 4}};
    int n = 0;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setStyleSheet(kLayoutButtonStyle);
        button->setCheckable(true);
        button->setFixedSize(100, 50);
        m_pButtonGroup->addButton(button, b.id);
        // The running count gives the cell: the fourth button has n = 3 and lands in row 1, column
        // 0.
        layout->addWidget(button, n / 3, n % 3);
        ++n;
    }
    connect(m_pButtonGroup, SIGNAL(buttonClicked(QAbstractButton*)), this,
            SLOT(slotBtnGroup1Clicked(QAbstractButton*)));
    // setChecked does not raise buttonClicked, so nothing is emitted here.
    m_pButtonGroup->button(1)->setChecked(true);
}

void USRVaveImgAdjustPanel::slotBtnGroup1Clicked(QAbstractButton* button)
{
    emit sigChangeImageLayout(m_pButtonGroup->id(button));
}
