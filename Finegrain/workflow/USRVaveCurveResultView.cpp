/*
 * Builds the legend, chart and button column once, then passes requests between them and the
 * outside. A click on a legend box goes to the chart view by its line index, and the chart view
 * reports back through a signal that sets the box's check and enabled states. Curve data and
 * display switches are forwarded to the chart view, which does the curve work. The captions are
 * painted on this frame itself, around the chart's current geometry.
 */
#include "USRVaveCurveResultView.h"

#include "UEnvironmentConfig.h"
#include "UMeasAurelMSCQACurveSrcData.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// %1 is the text colour, %2 the checked image and %3 the unchecked one.
const char* const kCheckBoxStyle =
    "    QCheckBox{        background-color:transparent;        font-size:12px;        font-family:Roboto;"
    "        color:%1;    }    QCheckBox::indicator{        width:15px;        height:15px;    }"
    "    QCheckBox::indicator::checked{        image:url(%2);    }"
    "    QCheckBox::indicator::unchecked{        image:url(%3);    }";

// %1 is the corner radius and recurs in all four states; %2 to %5 are the normal, hover, pressed
// and disabled images, in that order.
const char* const kButtonStyle =
    "QPushButton{outline:none;border:0px;border-radius:%1px;background-color:#414141;"
    "background-origin:content;background-position:center;background-repeat:no-repeat;background-image:url(%2);}"
    "QPushButton:hover{border:0px;border-radius:%1px;background-color:#565656;"
    "background-origin:content;background-position:center;background-repeat:no-repeat;background-image:url(%3);}"
    "QPushButton:pressed{border:0px;border-radius:%1px;background-color:#565656;"
    "background-origin:content;background-position:center;background-repeat:no-repeat;background-image:url(%4);}"
    "QPushButton:disabled{border:0px;border-radius:%1px;background-color:#565656;"
    "background-origin:content;background-position:center;background-repeat:no-repeat;background-image:url(%5);}";

// The "UI_PATH" location with slashes only.
QString UiFolder()
{
    const char* path = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", true);
    QString folder = path != nullptr ? QString::fromUtf8(path) : QString();
    // A backslash starts an escape in a style sheet, so a path that kept its backslashes would not
    // be found by url().
    folder.replace('\\', '/');
    return folder;
}

} // namespace

USRVaveCurveResultView::USRVaveCurveResultView(QWidget* parent) : QFrame(parent)
{
    const QString imageFolder = UiFolder() + "/";
    const QString checkedImage = imageFolder + "CheckBox_selected_Normal.png";
    const QString uncheckedImage = imageFolder + "CheckBox_Unselected_Normal.png";

    m_pLegendFrame = new QFrame(this);
    auto* legend = new QHBoxLayout(m_pLegendFrame);
    legend->setContentsMargins(50, 0, 0, 0);
    for (int i = 0; i < kSRVaveRoiCount; ++i) {
        auto* box = new QCheckBox(m_pLegendFrame);
        connect(box, SIGNAL(toggled(bool)), this, SLOT(slotOnCheckBox(bool)));
        // slotOnCheckBox reads this property to learn which line the box stands for, so it must
        // equal the box's position in m_vecCheckBoxes.
        box->setProperty("id", i);
        box->setText(QString("Line %1").arg(i + 1));
        box->setStyleSheet(QString(kCheckBoxStyle).arg(kSRVaveRoiColours[i], checkedImage, uncheckedImage));
        legend->addWidget(box);
        // A box stays disabled until slotChangeLegendRoiCheckState reports its line as not
        // deleted.
        box->setEnabled(false);
        m_vecCheckBoxes.push_back(box);
    }
    m_pLegendFrame->setMaximumHeight(30);

    m_pChartView = new USRVaveChartView(this);

    const QString buttonFolder = UiFolder();
    const auto image = [&buttonFolder](const char* name) { return "'" + buttonFolder + name + "'"; };
    struct Button {
        const char* slot;
        const char* normal;
        const char* hover;
        const char* pressed;
        const char* disabled;
    };
    // The row order is tied to the names given to buttons[0] to buttons[3] after the loop;
    // reordering rows without them would swap the buttons' places. The slots are strings that Qt
    // looks up at run time, so a renamed slot still compiles but its button stops working.
    const Button table[] = {
        {SLOT(slotXMoveRight()), "Backward_Button_Normal.png", "Backward_Button_Activated.png",
         "Backward_Button_Activated.png", "Player_Button_Reduce_Disabled.png"},
        {SLOT(slotXMoveLeft()), "Forward_Button_Normal.png", "Forward_Button_Activated.png",
         "Forward_Button_Activated.png", "Player_Button_Reduce_Disabled.png"},
        {SLOT(slotXScaleMinus()), "Player_Button_Reduce_Normal.png", "Player_Button_Reduce_Normal.png",
         "Player_Button_Reduce_Pressed.png", "Player_Button_Reduce_Disabled.png"},
        {SLOT(slotXScalePlus()), "Player_Button_Plus_Normal.png", "Player_Button_Plus_Normal.png",
         "Player_Button_Plus_Pressed.png", "Player_Button_Plus_Disabled.png"},
    };
    QPushButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Button& b = table[i];
        auto* button = new QPushButton(this);
        // SLOT() puts a one-digit code before the signature, which + 1 skips, and section() keeps
        // what stands before the parenthesis: "1slotXMoveRight()" becomes "slotXMoveRight".
        button->setObjectName(QString::fromLatin1(b.slot + 1).section('(', 0, 0));
        button->setFixedSize(26, 26);
        connect(button, SIGNAL(clicked()), m_pChartView, b.slot);
        // The first arg() fills every %1 with 13, half of the 26-pixel button, which makes it
        // round. The second call then fills the remaining markers %2 to %5 in one pass, so its
        // argument order must follow the style's states.
        button->setStyleSheet(QString(kButtonStyle)
                                  .arg(13)
                                  .arg(image(b.normal), image(b.hover), image(b.pressed), image(b.disabled)));
        buttons[i] = button;
    }
    QPushButton* moveRight = buttons[0];
    QPushButton* moveLeft = buttons[1];
    QPushButton* zoomOut = buttons[2];
    QPushButton* zoomIn = buttons[3];

    auto* rowA = new QHBoxLayout;
    rowA->setContentsMargins(0, 0, 0, 0);
    rowA->addWidget(moveLeft);
    rowA->addWidget(moveRight);
    auto* rowB = new QHBoxLayout;
    rowB->setContentsMargins(0, 0, 0, 0);
    rowB->addWidget(zoomOut);
    rowB->addWidget(zoomIn);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch takes up the spare height and keeps both button rows at the bottom, beside the
    // chart's lower edge.
    column->addStretch();
    column->addLayout(rowA);
    column->addLayout(rowB);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_pChartView);
    body->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pLegendFrame);
    layout->addSpacing(25);
    layout->addLayout(body);
    layout->addSpacing(20);
    // Spacings count as layout items: 0 is the legend, 1 the gap, 2 the chart row and 3 the lower
    // gap. Adding an item before the chart row would shift these indexes. Spare height is shared 3
    // to 30, with the legend capped at 30 pixels.
    layout->setStretch(0, 3);
    layout->setStretch(2, 30);

    connect(m_pChartView, SIGNAL(sigChangeLegendRoiCheckState(int, bool, bool)), this,
            SLOT(slotChangeLegendRoiCheckState(int, bool, bool)));
    connect(m_pChartView, SIGNAL(sigHasMeasCurveData(bool)), this, SIGNAL(sigHasMeasCurveData(bool)));
}

void USRVaveCurveResultView::slotOnCheckBox(bool checked)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot finds
    // no box and does nothing.
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (box == nullptr)
        return;
    m_pChartView->SetRoiVisible(box->property("id").toInt(), checked);
}

// Applies the chart view's report to the legend. A changed check state makes the box emit toggled,
// which runs slotOnCheckBox and so SetRoiVisible on the chart view before this method returns; an
// unchanged state emits nothing. The box need not be enabled for that, so the order of the two
// setters does not matter to the signal.
void USRVaveCurveResultView::slotChangeLegendRoiCheckState(int n_roi_index, bool b_show, bool b_del)
{
    if (n_roi_index < 0 || n_roi_index >= kSRVaveRoiCount)
        return;
    QCheckBox* box = m_vecCheckBoxes[n_roi_index];
    box->setCheckState(b_show ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(!b_del);
}

void USRVaveCurveResultView::OnCurveMeasBtnClicked(bool bOn)
{
    m_pChartView->SetMeasureMode(bOn);
}

void USRVaveCurveResultView::ShowFittedCurve(bool bShow)
{
    m_pChartView->ShowFittedCurve(bShow);
}

void USRVaveCurveResultView::ShowRawCurve(bool bShow)
{
    m_pChartView->ShowRawCurve(bShow);
}

void USRVaveCurveResultView::UpdateCurveResultView(void* p)
{
    if (p == nullptr)
        return;
    // The record's second 8-byte field.
    UMeasAurelMSCQACurveSrcData* data = nullptr;
    // Copying the bytes reads the pointer without needing a type for the record or any alignment
    // of p. The record must reach at least 8 + sizeof data bytes, 16 where pointers have 8.
    std::memcpy(&data, static_cast<const char*>(p) + 8, sizeof data);
    // Passing true marks the data as new curves, so valid data belong to the chart view after this
    // call and must not be freed or reused here.
    m_pChartView->UpdateCurveData(data, true);
}

void USRVaveCurveResultView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    // Read at every paint, so the captions follow the chart when the layout changes. They are
    // drawn on the frame, beneath its child widgets, which is why the layout leaves gaps above and
    // below the chart.
    const QRect chart = m_pChartView->geometry();
    QFont font("Roboto");
    font.setPointSize(13);
    font.setWeight(50);
    painter.setFont(font);
    QFontMetrics metrics(font);
    const QString amplitude = "Normalized Amplitude", marks = "Max +        Min x";
    const int h = metrics.height();
    // With the chart at y = 55 and a text height of 20, this caption covers 30 to 50 and the marks
    // caption 35 to 55, both mostly inside the 25-pixel gap.
    painter.drawText(QRect(5, chart.y() - h - 5, metrics.horizontalAdvance(amplitude), h), Qt::AlignLeft, amplitude);
    const int marksWidth = metrics.horizontalAdvance(marks);
    // chart.width() serves as the right edge because the zero margins place the chart at the
    // frame's left side; a left margin would need chart.x() added here and for the unit.
    painter.drawText(QRect(chart.width() - marksWidth - 5, chart.y() - h, marksWidth, h), Qt::AlignLeft, marks);
    font.setPointSize(11);
    painter.setFont(font);
    // Metrics belong to the font they were made from, so the smaller font needs its own.
    QFontMetrics small(font);
    const QString unit = "um";
    const int unitWidth = small.horizontalAdvance(unit);
    painter.drawText(QRect(chart.width() - unitWidth, chart.y() + chart.height() - 5, unitWidth, small.height()),
                     Qt::AlignLeft, unit);
}
