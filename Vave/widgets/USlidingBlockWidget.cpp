/*
 * Keeps one number, m_dCurValue, in step with a line edit, a slider and two painted arrows.
 * Typing, dragging and stepping each have their own path, which checks the number against the
 * allowed range and the partner editor, stores it and emits signalValueChange. The partner is
 * found through the parent widget on each use. SetRange comes first, then SetValue, which also
 * connects the child widgets the first time.
 */
#include "USlidingBlockWidget.h"

#include "MyLineEdit.h"
#include "USlider.h"
#include "USlidingBlockOwner.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"

#include <QDoubleValidator>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

// These texts are also the keys that Refuse hands to tr(), so a changed text no longer matches a
// translation made for the old one.
const char* const USlidingBlockWidget::kPrecisionRefusal = "The input value is out of precision range.";
const char* const USlidingBlockWidget::kBoundaryRefusal = "The input has ben exceeded the parameter boundary.";
const char* const USlidingBlockWidget::kMaximumRefusal = "The input has ben exceeded the maximum value.";
const char* const USlidingBlockWidget::kMinimumRefusal = "The input has ben exceeded the minimum value.";

namespace
{
// %1 the interface images' folder.
const char* const kEditStyle =
    "QLineEdit{border-image:url(%1ButtonGeneral_Normal.png);border:6px;padding:4px;qproperty-alignment:AlignCenter;"
    "color:#D2D2D2;}"
    "QLineEdit:hover{border-image:url(%1ButtonGeneral_Normal.png);}"
    "QLineEdit:pressed{border-image:url(%1ButtonGeneral_Normal.png);}"
    "QLineEdit:disabled{border-image:url(%1ButtonGeneral_Invalid.png);color:#3f3f3f;}";

double TwoDecimals(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}
} // namespace

USlidingBlockWidget::USlidingBlockWidget(const QString& name, QWidget* parent)
    : QWidget(parent), m_strName(name), m_pNameLabel(new QLabel(this)), m_pLineEdit(new MyLineEdit(this)),
      m_pSlider(new USlider(this, 10.0f, 700.0f, 8.0f, "#414141", "#BFC3CA"))
{
    // Lets a click beside the line edit take the focus from it, which ends the typing.
    setFocusPolicy(Qt::StrongFocus);
    QFont labelFont(UWidgetStyleTool::StandardFontFamily());
    labelFont.setPixelSize(20);
    m_pNameLabel->setFont(labelFont);
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pNameLabel->setText(name);
    m_pNameLabel->setStyleSheet("QLabel{outline:none;font-size:14px;color:#D8D8D8;}");
    m_pNameLabel->setGeometry(0, 0, 60, 32);
    m_pLineEdit->setStyleSheet(QString::fromLatin1(kEditStyle).arg(UWidgetStyleTool::UiFolder()));
    QFont editFont = m_pLineEdit->font();
    editFont.setPixelSize(16);
    m_pLineEdit->setFont(editFont);
    m_pLineEdit->setGeometry(m_pNameLabel->x() + m_pNameLabel->width() + 17, 0, 80, 32);
    m_pSlider->setStyle(USlider::SLIDER_HORIZONTAL, USlider::HANDLE_SLIDE);
    m_pSlider->setGeometry(0, m_pNameLabel->height() + 10, width(), 32);
}

// The direct parent must be the owner. With another widget between them the cast gives null, and
// the checks against the partner editor no longer apply.
USlidingBlockOwner* USlidingBlockWidget::Owner() const
{
    return dynamic_cast<USlidingBlockOwner*>(parentWidget());
}

USlidingBlockWidget* USlidingBlockWidget::OtherMin() const
{
    USlidingBlockOwner* owner = Owner();
    return owner != nullptr ? owner->GetMinEditor() : nullptr;
}

USlidingBlockWidget* USlidingBlockWidget::OtherMax() const
{
    USlidingBlockOwner* owner = Owner();
    return owner != nullptr ? owner->GetMaxEditor() : nullptr;
}

// Goes by identity with the owner's editor, while OnLineEditFocusOut goes by the name "Min" or
// "Max"; the owner's getters and the names given to the constructor must agree.
bool USlidingBlockWidget::IsMin() const
{
    return OtherMin() == this;
}

bool USlidingBlockWidget::IsMax() const
{
    return OtherMax() == this;
}

// Leaves the current value and the handle as they are; a SetValue call afterwards places the
// handle in the new range.
void USlidingBlockWidget::SetRange(double minimum, double maximum)
{
    m_dMinValue = TwoDecimals(minimum);
    m_dMaxValue = TwoDecimals(maximum);
    // The validator gets no bounds and only keeps out text that is no number; the range is checked
    // when typing ends.
    m_pLineEdit->setValidator(new QDoubleValidator(m_pLineEdit));
}

// Both ends return exact numbers, free of rounding. In a range of 10 to 50 the value 20 gives (20
// - 10) * (100 / 40) = 25.
double USlidingBlockWidget::HandlePosition(double value) const
{
    // A range without width: the handle stands at the start.
    if (value == m_dMinValue || m_dMaxValue == m_dMinValue)
        return 0;
    if (value == m_dMaxValue)
        return 100;
    return (value - m_dMinValue) * (100 / (m_dMaxValue - m_dMinValue));
}

void USlidingBlockWidget::MoveHandle()
{
    m_pSlider->setCurMinValue(static_cast<float>(HandlePosition(m_dCurValue)));
    m_pSlider->update();
}

// The two texts differ in form: 2.5 is "2.5" on the slider and "2.50" in the line edit.
void USlidingBlockWidget::ShowTexts()
{
    m_pSlider->SetSliderValue(QString::number(m_dCurValue, 'g', 6));
    m_pLineEdit->setText(QString::number(m_dCurValue, 'f', 2));
}

// Rounds the value but does not hold it to the range or the partner's value; the caller passes a
// fitting one.
void USlidingBlockWidget::SetValue(double value)
{
    m_dCurValue = TwoDecimals(value);
    ShowTexts();
    MoveHandle();
    // Connected once only: a second connection would run each slot twice per signal. Enter and the
    // loss of focus share one slot, so both end the typing in the same way.
    if (!m_bConnected)
    {
        m_bConnected = true;
        connect(m_pLineEdit, SIGNAL(textChanged(QString)), this, SLOT(OnLineEditTextChanged(QString)));
        connect(m_pLineEdit, SIGNAL(FocusIn()), this, SLOT(OnLineEditFocusIn()));
        connect(m_pLineEdit, SIGNAL(FocusOut()), this, SLOT(OnLineEditFocusOut()));
        connect(m_pLineEdit, SIGNAL(returnPressed()), this, SLOT(OnLineEditFocusOut()));
        connect(m_pSlider, SIGNAL(valueChanged(float, float)), this, SLOT(OnSliderValueChanged(float, float)));
    }
    update();
}

// Half-typed numbers are left alone; the text is judged only when typing ends.
void USlidingBlockWidget::OnLineEditTextChanged(const QString&)
{
}

void USlidingBlockWidget::OnLineEditFocusIn()
{
    m_strRestoreText = m_pLineEdit->text();
}

// The old text goes back before the box opens, so if the box takes the focus from the line edit,
// the check this sets off reads the restored text. m_dCurValue has not been touched yet.
void USlidingBlockWidget::Refuse(const char* message)
{
    m_pLineEdit->setText(m_strRestoreText);
    UViewConfirmBox(nullptr, UVIEW_DLG_ERROR, tr("Failure"), tr(message), tr("OK"), QString(), QString());
}

void USlidingBlockWidget::OnLineEditFocusOut()
{
    m_strTypedText = m_pLineEdit->text();
    const int dot = m_strTypedText.indexOf('.');
    // Counts the characters after the dot: "3.145" has 5 - 1 - 1 = 3 and is refused, "3.14" has 2
    // and passes.
    if (dot >= 0 && m_strTypedText.size() - dot - 1 > 2)
    {
        Refuse(kPrecisionRefusal);
        return;
    }
    const double x = m_strTypedText.toDouble();
    if (x < m_dMinValue || x > m_dMaxValue)
    {
        Refuse(kBoundaryRefusal);
        return;
    }
    // Equal values pass, so Min and Max may meet.
    if (m_strName == "Min" && OtherMax() != nullptr && x > OtherMax()->m_dCurValue)
    {
        Refuse(kMaximumRefusal);
        return;
    }
    if (m_strName == "Max" && OtherMin() != nullptr && x < OtherMin()->m_dCurValue)
    {
        Refuse(kMinimumRefusal);
        return;
    }
    // The accepted text becomes the one a later refusal returns to. The signal follows even if the
    // number is the same as before, for instance on Enter and again on the loss of focus.
    m_strRestoreText = m_strTypedText;
    m_dCurValue = x;
    MoveHandle();
    emit signalValueChange();
}

void USlidingBlockWidget::OnSliderValueChanged(float position, float)
{
    const double p = TwoDecimals(position);
    // The slider gives a percentage of the range: at 25 in a range of 10 to 50 the value is 10 +
    // 40 * 25 / 100 = 20. The position is rounded, not the value, which may have more decimals
    // than the line edit shows.
    m_dCurValue = m_dMinValue + (m_dMaxValue - m_dMinValue) * p / 100;
    // A handle dragged past the partner's value is put back onto it; otherwise it already stands
    // where it was dragged.
    if (IsMax() && OtherMin() != nullptr && m_dCurValue < OtherMin()->m_dCurValue)
    {
        m_dCurValue = OtherMin()->m_dCurValue;
        MoveHandle();
    }
    else if (IsMin() && OtherMax() != nullptr && m_dCurValue > OtherMax()->m_dCurValue)
    {
        m_dCurValue = OtherMax()->m_dCurValue;
        MoveHandle();
    }
    // Sent before the texts are renewed, so receivers must read m_dCurValue and not the line edit.
    emit signalValueChange();
    ShowTexts();
    UpdateArrowStates(true);
    update();
}

// Takes the value itself, not a percentage, and leaves the handle where it is; the argument must
// already lie in the range.
void USlidingBlockWidget::OnSliderValueChanged(float value)
{
    m_dCurValue = TwoDecimals(value);
    emit signalValueChange();
    m_pLineEdit->setText(QString::number(m_dCurValue, 'f', 2));
}

void USlidingBlockWidget::UpdateArrowStates(bool both)
{
    USlidingBlockOwner* owner = Owner();
    // While the owner sets the range itself both arrows are off, and mousePressEvent then ignores
    // clicks on them.
    if (owner != nullptr && owner->IsAutoMode())
    {
        m_bDecreaseEnabled = false;
        m_bIncreaseEnabled = false;
        return;
    }
    USlidingBlockWidget* minEditor = OtherMin();
    USlidingBlockWidget* maxEditor = OtherMax();
    if (IsMax())
    {
        // An arrow is on only while there is room its way. In a range of 0 to 10 with Min at 4 and
        // Max at 10, Max can go down but not up.
        m_bIncreaseEnabled = m_dCurValue < m_dMaxValue;
        m_bDecreaseEnabled = minEditor != nullptr && minEditor->m_dCurValue < m_dCurValue;
    }
    else if (IsMin())
    {
        m_bIncreaseEnabled = maxEditor != nullptr && m_dCurValue < maxEditor->m_dCurValue;
        m_bDecreaseEnabled = m_dMinValue < m_dCurValue;
    }
    // A change here also alters the partner's room. Passing false keeps the two editors from
    // calling each other without end.
    if (both)
    {
        USlidingBlockWidget* other = IsMax() ? minEditor : maxEditor;
        if (other != nullptr && other != this)
            other->UpdateArrowStates(false);
    }
    update();
}

void USlidingBlockWidget::mousePressEvent(QMouseEvent* event)
{
    // SetValue and typing leave the arrow flags as they were, so they are renewed before the click
    // is judged.
    UpdateArrowStates(true);
    // A twentieth of the range: 2 for a range of 10 to 50.
    const double step = (m_dMaxValue - m_dMinValue) / 20;
    const bool decrease = m_rectDecrease.contains(event->pos()) && m_bDecreaseEnabled;
    const bool increase = !decrease && m_rectIncrease.contains(event->pos()) && m_bIncreaseEnabled;
    if (!decrease && !increase)
        return;
    if (decrease && m_dCurValue > m_dMinValue)
    {
        // Held to the range first, then to the partner: from 11 a step of 2 gives 9, which becomes
        // 10 in a range starting at 10.
        m_dCurValue = std::max(m_dCurValue - step, m_dMinValue);
        if (IsMax() && OtherMin() != nullptr)
            m_dCurValue = std::max(m_dCurValue, OtherMin()->m_dCurValue);
        emit signalValueChange();
        MoveHandle();
    }
    else if (increase && m_dCurValue < m_dMaxValue)
    {
        m_dCurValue = std::min(m_dCurValue + step, m_dMaxValue);
        if (IsMin() && OtherMax() != nullptr)
            m_dCurValue = std::min(m_dCurValue, OtherMax()->m_dCurValue);
        emit signalValueChange();
        MoveHandle();
    }
    m_pSlider->SetSliderValue(QString::number(m_dCurValue, 'g', 6));
    update();
    UpdateArrowStates(true);
    m_pLineEdit->setText(QString::number(m_dCurValue, 'f', 2));
}

// Accepts keys without acting on them, so those the line edit passes on do not reach the parent,
// such as Enter in a dialog.
void USlidingBlockWidget::keyPressEvent(QKeyEvent*)
{
}

void USlidingBlockWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QString folder = UWidgetStyleTool::UiFolder();
    // The click areas are set here, so no arrow can be hit before the first paint. With the
    // constructor's geometry they start at x 0 + 60 + 3 = 63 and 77 + 80 + 3 = 160.
    m_rectDecrease = QRectF(m_pNameLabel->x() + m_pNameLabel->width() + 3, m_pNameLabel->y() + 8, 12, 12);
    m_rectIncrease = QRectF(m_pLineEdit->x() + m_pLineEdit->width() + 3, m_pNameLabel->y() + 8, 12, 12);
    // An empty source rectangle stands for the whole pixmap.
    painter.drawPixmap(m_rectDecrease,
                       QPixmap(folder + (m_bDecreaseEnabled ? "Gain_icon_Less.png" : "Gain_icon_Less_Invalid.png")),
                       QRectF());
    painter.drawPixmap(m_rectIncrease,
                       QPixmap(folder + (m_bIncreaseEnabled ? "Gain_icon_Add.png" : "Gain_icon_Add_Invalid.png")),
                       QRectF());
}

void USlidingBlockWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pSlider->setGeometry(0, m_pNameLabel->height() + 10, width(), 42);
}
