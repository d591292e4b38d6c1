/*
 * Edits the colour range of one parameter's image in a small popup and passes changes straight to
 * the global study. The Auto switch and the two editors all end in ApplyScale, which sets the
 * range in the study, then fetches the pixels and the colour bar back for the tile. The range last
 * applied is remembered, so a manual range equal to it causes no second rendering. The constructor
 * builds the controls first, brings them in line with the Auto flag by one run of the switch's
 * slot, and connects the editors last.
 */
#include "UVaveParamScale.h"

#include "MyLineEdit.h"
#include "USlider.h"
#include "USlidingBlockWidget.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImgItem.h"
#include "UViewButton.h"
#include "UWidgetStyleTool.h"
#include "ZuzudadoDOParamImgType.h"

#include <QCheckBox>
#include <QLabel>

namespace
{
// %1 the user-interface image folder.
const char* const kSwitchStyle =
    "QWidget{background:transparent;}"
    "QCheckBox{background:transparent;}"
    "QCheckBox::indicator{width:52px;height:24px;background:transparent;}"
    "QCheckBox::indicator:checked{image:url(%1ImageParametersButton_Switch_On.png);}"
    "QCheckBox::indicator:unchecked{image:url(%1ImageParametersButton_Switch_Off.png);}"
    "QLabel{font-size:14px;color:#D8D8D8;}"
    "QDialog{background:transparent;border-radius:8px;border-color:rgb(52, 124, 124);}";
// %2 the user-interface image folder.
const char* const kDialogStyle = "padding:0px;background:transparent;border:20px;border-bottom:40px;"
                                 "border-image:url('%2Dialog_Background.png') strech;border-radius:0px;";

QFont StandardFont()
{
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(14);
    return font;
}
} // namespace

UVaveParamScale::UVaveParamScale(bool bAuto, double autoMin, double autoMax, double min, double max,
                                 UVaveParamImgItem* item, QWidget* parent)
    : QDialog(parent), m_pItem(item), m_strOkText(tr("Exit"))
{
    const QString folder = UWidgetStyleTool::UiFolder();
    setFocusPolicy(Qt::StrongFocus);
    // A popup also closes when the user clicks outside it. Changes are applied as they are made,
    // so closing that way keeps them just as Exit does.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // arg() fills the lowest-numbered marker left in the string, so the lone %2 takes the folder.
    setStyleSheet(QString::fromLatin1(kDialogStyle).arg(folder));
    setFixedSize(225, 315);

    if (!m_strOkText.isEmpty())
    {
        m_pOkButton = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
        m_pOkButton->setFont(StandardFont());
        m_pOkButton->setText(m_strOkText);
        connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOkButtonClicked()));
        PlaceOkButton();
    }

    const QString switchStyle = QString::fromLatin1(kSwitchStyle).arg(folder);
    m_pAutoLabel = new QLabel(tr("Auto"), this);
    m_pAutoLabel->setTextFormat(Qt::PlainText);
    m_pAutoLabel->setFont(StandardFont());
    m_pAutoLabel->setStyleSheet(switchStyle);
    m_pAutoLabel->setGeometry(15, 45, 43, 22);
    m_pAutoCheckBox = new QCheckBox(this);
    m_pAutoCheckBox->setStyleSheet(switchStyle);
    m_pAutoCheckBox->setGeometry(127, 40, 64, 32);
    connect(m_pAutoCheckBox, SIGNAL(stateChanged(int)), this, SLOT(OnCheckBoxAutoStateChanged(int)));
    m_pMinEditor = new USlidingBlockWidget(tr("Min"), this);
    // With the label 22 high, the Min editor starts at y 95 and the Max editor at 95 + 70 + 28 =
    // 193. That one ends at 263, above the button at 315 - 37 = 278.
    m_pMinEditor->setGeometry(15, m_pAutoLabel->height() + 73, 203, 70);
    m_pMaxEditor = new USlidingBlockWidget(tr("Max"), this);
    m_pMaxEditor->setGeometry(15, m_pMinEditor->y() + m_pMinEditor->height() + 28, 203, 70);

    m_dAutoMin = autoMin;
    m_dAutoMax = autoMax;
    for (USlidingBlockWidget* editor : {m_pMinEditor, m_pMaxEditor})
        editor->SetRange(m_dAutoMin, m_dAutoMax);
    m_pMinEditor->SetValue(min);
    m_pMaxEditor->SetValue(max);
    // The automatic range as the editors hold it (two decimals), so that a
    // range in effect equal to it is not applied again.
    m_dLastMin = m_pMinEditor->GetMinimum();
    m_dLastMax = m_pMaxEditor->GetMaximum();

    // The slot runs exactly once here, before the editors are connected.
    const bool wasChecked = m_pAutoCheckBox->isChecked();
    // setChecked emits stateChanged only when the state changes. A new box is unchecked, so true
    // reaches the slot through the signal, while false needs the direct call below.
    m_pAutoCheckBox->setChecked(bAuto);
    if (wasChecked == bAuto)
        OnCheckBoxAutoStateChanged(bAuto ? Qt::Checked : Qt::Unchecked);
    m_pMinEditor->UpdateArrowStates(true);
    m_pMaxEditor->UpdateArrowStates(true);
    connect(m_pMinEditor, SIGNAL(signalValueChange()), this, SLOT(OnMinMaxChanged()));
    connect(m_pMaxEditor, SIGNAL(signalValueChange()), this, SLOT(OnMinMaxChanged()));
}

UVaveParamScale::~UVaveParamScale() = default;

bool UVaveParamScale::IsAutoMode() const
{
    return m_pAutoCheckBox != nullptr && m_pAutoCheckBox->isChecked();
}

void UVaveParamScale::PlaceOkButton()
{
    if (m_pOkButton != nullptr)
        m_pOkButton->setGeometry(width() / 2 - 107, height() - 37, 215, 32);
}

void UVaveParamScale::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceOkButton();
}

void UVaveParamScale::OnOkButtonClicked()
{
    accept();
}

void UVaveParamScale::OnMinMaxChanged()
{
    ApplyScale(false);
}

void UVaveParamScale::EnableEditors(bool enabled, const char* progressColour)
{
    for (USlidingBlockWidget* editor : {m_pMinEditor, m_pMaxEditor})
    {
        editor->setEnabled(enabled);
        editor->GetSlider()->setEnabled(enabled);
        editor->GetLineEdit()->setEnabled(enabled);
        editor->GetSlider()->setSliderColor(QColor("#414141"), QColor(progressColour));
    }
}

void UVaveParamScale::OnCheckBoxAutoStateChanged(int state)
{
    if (state == Qt::Checked)
    {
        // Comes first because it writes the computed range into the editors, which are then locked
        // and go on showing it.
        ApplyScale(true);
        EnableEditors(false, "#0d2727");
        for (USlidingBlockWidget* editor : {m_pMinEditor, m_pMaxEditor})
        {
            editor->m_bDecreaseEnabled = false;
            editor->m_bIncreaseEnabled = false;
            editor->update();
        }
        return;
    }
    ApplyScale(false);
    EnableEditors(true, "#00d2d2");
    m_pMinEditor->UpdateArrowStates(true);
    m_pMaxEditor->UpdateArrowStates(true);
}

// Manual mode reads the editors, Auto overwrites them from the study; both then send the values
// the editors hold. An early return leaves the remembered range untouched, so it always stands for
// a range that was really sent, or for the automatic one set at the start.
void UVaveParamScale::ApplyScale(bool bAuto)
{
    if (!bAuto)
    {
        // A maximum of zero or less is ignored. With 0 to 10 applied last, 0 to 10 returns here,
        // while 2 to 10 goes on.
        const double maximum = m_pMaxEditor->m_dCurValue;
        if (maximum <= 0 || (maximum == m_dLastMax && m_pMinEditor->m_dCurValue == m_dLastMin))
            return;
    }
    UVaveGlobalROIStudy* study = UVaveExamDataMng::GetInstance()->GetGlobalStudy();
    // A null item gives the end iterator too, so the check below also guards the uses of m_pItem
    // further down.
    const auto found = m_pItem != nullptr ? VaveParamTypeByAbbr12.constFind(m_pItem->TitleName())
                                          : VaveParamTypeByAbbr12.cend();
    if (study == nullptr || found == VaveParamTypeByAbbr12.cend())
        return;
    const int type = found.value();
    if (bAuto)
    {
        double minimum = 0;
        double maximum = 0;
        study->GetParamImageScale(minimum, maximum, type);
        m_pMaxEditor->SetValue(maximum);
        m_pMinEditor->SetValue(minimum);
    }
    // Must come before the pixels and colours are read, so that they belong to the new range.
    study->SetParamImageScale(type, bAuto, m_pMinEditor->m_dCurValue, m_pMaxEditor->m_dCurValue);

    const std::vector<QRgb> pixels = UVaveParamImgItem::StudyPixels(study, type);
    m_pItem->SetImage(pixels.empty() ? nullptr : pixels.data());
    int32_t count = 0;
    const uint32_t* colours = study->GetParamColorImage(type, count);
    m_pItem->SetColorBar(type, colours, count);
    m_dLastMax = m_pMaxEditor->m_dCurValue;
    m_dLastMin = m_pMinEditor->m_dCurValue;
}
