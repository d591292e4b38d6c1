/*
 * Shows the active controller's region flags as check boxes and carries clicks back to it. A
 * rebuild drops the old frame of boxes, asks the manager for the active controller and fills a new
 * frame. A click is traced to its region, held against the limit on shown regions, written to the
 * controller and then announced by a signal. The mode noted during the rebuild decides which limit
 * applies, so a rebuild has to follow a change of the active controller.
 */
#include "UVaveFUChartProperty.h"

#include "UVaveFUChartController.h"
#include "UVaveFUManager.h"
#include "UViewConfirmDlg.h"
#include "VaveFUChartSupport.h"
#include "ZuzudadoDOParamImgType.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
const char* const kLabelStyle = "QLabel{color:white;font:10pt;font-family:\"Roboto\";}";
// A parameter chart draws at most this many regions.
constexpr int kMaxShownRois = 4;
} // namespace

UVaveFUChartProperty::UVaveFUChartProperty(QWidget* parent) : QFrame(parent)
{
    m_pMainLayout = new QVBoxLayout();
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);

    auto addLabel = [this](const QString& text, int spacing) {
        auto* label = new QLabel();
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QString::fromLatin1(kLabelStyle));
        label->setAlignment(Qt::AlignVCenter);
        label->setText(text);
        m_pMainLayout->addWidget(label);
        m_pMainLayout->addSpacing(spacing);
        return label;
    };
    m_pParamLabel = addLabel(QStringLiteral("Param Name:"), 10);
    m_pRoiLabel = addLabel(QStringLiteral("Region Of Interest:"), 5);
    m_pMainLayout->addStretch();

    setLayout(m_pMainLayout);
    setStyleSheet(QStringLiteral("UVaveFUChartProperty{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}"));
}

UVaveFUChartProperty::~UVaveFUChartProperty() = default;

void UVaveFUChartProperty::slotUpdateActivedController()
{
    if (m_pCheckBoxFrame != nullptr)
    {
        // The row layouts belong to the frame and die with it, so the pointers to them are dropped
        // first.
        m_RowLayouts.clear();
        m_pCheckBoxFrame->setParent(nullptr);
        m_pMainLayout->removeWidget(m_pCheckBoxFrame);
        delete m_pCheckBoxFrame;
        m_pCheckBoxFrame = nullptr;
    }
    m_pCheckBoxFrame = new QFrame(this);

    UVaveFUChartController* controller = UVaveFUManager::GetInstance()->GetActiveController();
    if (controller == nullptr)
    {
        m_pParamLabel->setText(QStringLiteral("Param Name:"));
        return;
    }
    if (controller->GetType() == UVaveFUManager::kTicChartType)
    {
        m_pParamLabel->setText(QStringLiteral("Param Name:%1").arg(QStringLiteral("TIC-FIT")));
        m_bTICMode = true;
    }
    else
    {
        m_pParamLabel->setText(QStringLiteral("Param Name:%1").arg(VaveParamAbbrs.value(controller->GetType())));
        m_bTICMode = false;
    }
    const std::map<int32_t, bool> states = controller->GetRoiCheckStates();

    auto* frameLayout = new QVBoxLayout();
    frameLayout->setContentsMargins(0, 0, 0, 0);

    const QString style = VaveFUCheckBoxStyle();
    int n = 0;
    for (const auto& [roi, checked] : states)
    {
        // Two boxes share a row: n = 0 and 1 go into row 0, and n = 4 opens row 2.
        if (n % 2 == 0)
        {
            auto* row = new QHBoxLayout();
            m_RowLayouts.append(row);
            frameLayout->addLayout(row);
        }
        auto* box = new QCheckBox(m_pCheckBoxFrame);
        box->setText(QStringLiteral("ROI %1").arg(roi));
        box->setStyleSheet(style);
        // The object name carries the region index, and the click slot parses it back from there.
        box->setObjectName(QString::number(roi));
        box->setChecked(checked);
        // Unlike toggled, clicked is not emitted by setChecked, so boxes that code changes do not
        // enter the slot again.
        connect(box, &QCheckBox::clicked, this, &UVaveFUChartProperty::slotOnCheckBoxClicked);
        m_RowLayouts[n / 2]->addWidget(box);
        ++n;
    }
    m_pCheckBoxFrame->setLayout(frameLayout);
    // The stretch from the constructor is the last item, so this index puts the frame just above
    // it and the content stays at the top.
    m_pMainLayout->insertWidget(m_pMainLayout->count() - 1, m_pCheckBoxFrame);
}

void UVaveFUChartProperty::slotOnCheckBoxClicked()
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (box == nullptr || m_pCheckBoxFrame == nullptr)
        return;
    bool isNumber = false;
    const int roi = box->objectName().toInt(&isNumber);
    if (!isNumber)
        return;
    const bool checked = box->isChecked();
    const QList<QCheckBox*> boxes = m_pCheckBoxFrame->findChildren<QCheckBox*>();
    if (m_bTICMode && checked)
    {
        // The time-intensity chart shows one region at a time.
        for (QCheckBox* other : boxes)
        {
            if (other != box)
                other->setChecked(false);
        }
    }
    else if (checked)
    {
        // The clicked box is already checked and is counted too: a fifth region gives 5, which is
        // over 4, and is undone.
        int count = 0;
        for (const QCheckBox* other : boxes)
            count += other->isChecked() ? 1 : 0;
        if (count > kMaxShownRois)
        {
            box->setChecked(false);
            UViewConfirmBox(this, UVIEW_DLG_WARNING, QObject::tr("Warning"),
                            QObject::tr("At most four ROIs can be selected."), QObject::tr("OK"), QString(), QString());
            // Leaves before the controller and the charts hear of the click, so a refused box
            // changes neither.
            return;
        }
    }
    // Unchecking meets no limit, so all regions may be hidden.
    if (UVaveFUChartController* controller = UVaveFUManager::GetInstance()->GetActiveController())
        controller->SetRoiChecked(roi, checked);
    emit sigChangeRoiShowState(roi, checked);
}
