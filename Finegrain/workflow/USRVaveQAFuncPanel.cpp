/*
 * Turns clicks in three button groups into measurement starts and messages, and follows the
 * messages that come back so that the buttons show which item is running. Vessel and VD buttons
 * start an item by its unique name with a ruler type; the shape used for a VD item is kept by item
 * id in m_mapRulerType and used for its next start. HandleZufMessage passes results and curve data
 * on as signals and hands active and ended notices to FollowActiveItem. Three process-wide flags
 * make some first-time settings apply once, even if the panel is built anew.
 */
#include "USRVaveQAFuncPanel.h"

#include "UMeasCodes.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemStarter.h"
#include "UObject.h"
#include "USRCAnalysisManager.h"
#include "USRVaveBtnGroupBox.h"
#include "USRVavePushButtonAdv.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr int kQAProcessorId = 2496;
constexpr int kMeasManagerId = 2471;
constexpr int kMsgQASubFunc = 26135;
constexpr int kMsgShell = 26274;
constexpr int kMsgRulerType = 5399;
// These four travel as the wParam of kMsgQASubFunc and select the action.
constexpr short kCopy = 8;
constexpr short kToggleHiding = 9;
constexpr short kDeleteCurrent = 10;
constexpr short kDeleteAll = 11;
constexpr int kSmoothLevelParam = 4394;

struct VesselRow {
    const char* caption;
    const char* uniqueName;
    int rulerType;
};
// Both rows start the same definition and differ only in ruler type. FollowActiveItem reads 1 and
// 6 back to tell which button to check, so the numbers there must match these.
constexpr VesselRow kVesselRows[] = {
    {"Distance", "MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto", 1},
    {"Manual", "MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto", 6},
};
struct VDRow {
    const char* caption;
    const char* uniqueName;
};
// A row's position is its button id. FollowActiveItem addresses the buttons as 0 to 3, and the
// slots search the unique names for "Fix", "Shell" and "Free", so order and names both matter.
constexpr VDRow kVDRows[] = {
    {"VD", "MOPID.ABD.AurelMSCQA.Vessel.Density"},
    {"VD Ratio-Fix", "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix"},
    {"VD Ratio-Shell", "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell"},
    {"VD Ratio-Free", "SOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free"},
};
// Compared with the item id in incoming notices. These are literal numbers, not looked up by name
// as IdOf does, and must agree with the measurement definitions.
constexpr int kFreeRatioFirst = 132921;
constexpr int kFreeRatioSecond = 132922;
constexpr int kVesselDistance = 132923;
constexpr int kVesselDensity = 132925;
constexpr int kFixRatio = 132926;
constexpr int kShellRatio = 132927;

// Set once and only ever cleared, for the whole process.
bool s_bFirstFreeFirst = true;
// The two parts of the free ratio run under separate item ids, so each has its own first time.
bool s_bFirstFreeSecond = true;
// True until the first curve data, which switches both curves on.
bool s_bFirstCurveData = true;

void Send(int target, int message, short wParam, long long lParam)
{
    // The sender exists for this one call, so a caller needs no message object of its own.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(target, message, wParam, lParam);
}

// An item the measurement definitions lack is named in the log and a box
// over the panel instead of being started.
void StartItem(QWidget* panel, const char* uniqueName, int rulerType)
{
    // 255 and -1 both mean no ruler type.
    const int type = rulerType == 255 ? -1 : rulerType;
    UMeasItemStarter::StartFromButton(panel, uniqueName, static_cast<RULER_TYPE>(type));
}

int IdOf(const char* uniqueName)
{
    return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(uniqueName);
}
} // namespace

void ApplyRulerTypeMap(USRVaveQAFuncPanel* panel)
{
    if (panel != nullptr)
        panel->SetRulerTypeMap(GetRulerTypeMap());
}

const std::map<QString, int>& USRVaveQAFuncPanel::RoiShapes()
{
    // Read in both directions: from name to type when an item starts, from type to name when a
    // notice arrives. The types therefore have to stay distinct, and the names must equal the ROI
    // button's texts.
    static const std::map<QString, int> shapes = {{"Circle", 188}, {"Ellipse", 5}, {"Trace", 6}};
    return shapes;
}

USRVaveQAFuncPanel::USRVaveQAFuncPanel(QWidget* parent) : QFrame(parent)
{
    // The groups come first: the layout needs their boxes, and the message handlers subscribed at
    // the end use their buttons.
    InitCommonGroup();
    InitVesselGroup();
    InitVDGroup();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pCommonBox);
    layout->addWidget(m_pVesselBox);
    layout->addWidget(m_pVDBox);
    layout->addStretch();
    for (int id : {kMsgResultGroup, kMsgCurveData, kMsgItemActive, kMsgItemEnded, kMsgTraceNotTaken})
        SubscribeZufMessage(id);
}

USRVaveQAFuncPanel::~USRVaveQAFuncPanel()
{
    // The list must stay the same as the constructor's, so that each subscription is given back.
    for (int id : {kMsgResultGroup, kMsgCurveData, kMsgItemActive, kMsgItemEnded, kMsgTraceNotTaken})
        UnSubscribeZufMessage(id);
}

QPushButton* USRVaveQAFuncPanel::MakeButton(const QString& text, bool checkable)
{
    auto* button = new QPushButton(text, this);
    button->setStyleSheet(USRVavePushButtonAdv::PanelButtonStyle());
    button->setCheckable(checkable);
    button->setFixedSize(100, 50);
    return button;
}

void USRVaveQAFuncPanel::InitCommonGroup()
{
    m_pAcceptBtn = new QPushButton(tr("Accept"), this);
    // Accept is never put into the group box and stays hidden; only its enabled state follows the
    // results.
    m_pAcceptBtn->hide();
    m_pHideBtn = MakeButton(tr("Hide"), false);
    m_pCopyBtn = MakeButton(tr("Copy"), false);
    m_pDelCurBtn = MakeButton(tr("Del.Current"), false);
    m_pDelAllBtn = MakeButton(tr("Del.All"), false);
    for (QPushButton* button : {m_pHideBtn, m_pCopyBtn, m_pDelCurBtn, m_pDelAllBtn})
        button->setEnabled(false);
    m_pHideBtn->setCheckable(true);
    m_pCommonBox = new USRVaveBtnGroupBox(tr("Common"), {m_pHideBtn, m_pCopyBtn, m_pDelCurBtn, m_pDelAllBtn}, 3, this);
    connect(m_pAcceptBtn, SIGNAL(clicked()), this, SLOT(slotOnAcceptClicked()));
    // Connected to toggled, not clicked, so a setChecked(false) from code that really changes the
    // state also sends the hide message. Starting a measurement with Hide checked thus toggles the
    // hiding back; with Hide unchecked nothing is sent.
    connect(m_pHideBtn, SIGNAL(toggled(bool)), this, SLOT(slotOnHideToggled(bool)));
    connect(m_pCopyBtn, SIGNAL(clicked()), this, SLOT(slotOnCopyClikced()));
    connect(m_pDelCurBtn, SIGNAL(clicked()), this, SLOT(slotOnDelCurClikced()));
    connect(m_pDelAllBtn, SIGNAL(clicked()), this, SLOT(slotOnDelAllClikced()));
}

void USRVaveQAFuncPanel::InitVesselGroup()
{
    m_pVesselGroup = new QButtonGroup(this);
    // An exclusive group would refuse to uncheck its checked button, but FollowActiveItem has to
    // be able to clear them all.
    m_pVesselGroup->setExclusive(false);
    QVector<QWidget*> widgets;
    for (int id = 0; id < int(std::size(kVesselRows)); ++id) {
        QPushButton* button = MakeButton(tr(kVesselRows[id].caption), true);
        m_pVesselGroup->addButton(button, id);
        widgets << button;
    }
    m_pCurveMeasBtn = MakeButton(tr("Curve Measure"), true);
    m_pCurveMeasBtn->setEnabled(false);
    // Added without an id, the button gets a negative one from Qt. That keeps it outside the row
    // range tested in slotOnVesselBtnClicked, so it starts no item.
    m_pVesselGroup->addButton(m_pCurveMeasBtn);
    widgets << m_pCurveMeasBtn;

    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    int minimum = 0, maximum = 0, step = 1;
    std::vector<std::string> labels;
    QVector<QString> levels;
    // A step of zero or less would never end the loop. A range of 0 to 4 in steps of 2 gives "0",
    // "2", "4"; without a range the list stays empty.
    if (manager->GetSmoothLevelRange(minimum, maximum, step, labels) && step > 0)
        for (int level = minimum; level <= maximum; level += step)
            levels << QString::number(level);
    m_pRawCurveBtn = new USRVavePushButtonAdv(tr("Raw Curve"), levels, 1, manager->GetSmoothLevel(), this);
    m_pRawCurveBtn->setCheckable(true);
    m_pRawCurveBtn->setFixedSize(100, 50);
    m_pRawCurveBtn->SetEnabledStyle(false);
    m_pFitCurveBtn = MakeButton(tr("Fit Curve"), true);
    m_pFitCurveBtn->setEnabled(false);
    widgets << m_pRawCurveBtn << m_pFitCurveBtn;
    m_pVesselBox = new USRVaveBtnGroupBox(tr("Vessel"), widgets, 3, this);
    connect(m_pRawCurveBtn, SIGNAL(clicked(bool)), this, SLOT(slotShowRawCurve(bool)));
    connect(m_pRawCurveBtn, SIGNAL(SigMenuValue(int)), this, SLOT(slotRawSmoothLevelChanged(int)));
    connect(m_pFitCurveBtn, SIGNAL(clicked(bool)), this, SLOT(slotShowFittedCurve(bool)));
    connect(m_pVesselGroup, SIGNAL(buttonClicked(QAbstractButton*)), this,
            SLOT(slotOnVesselBtnClicked(QAbstractButton*)));
}

void USRVaveQAFuncPanel::InitVDGroup()
{
    m_pVDGroup = new QButtonGroup(this);
    m_pVDGroup->setExclusive(false);
    QVector<QWidget*> widgets;
    for (int id = 0; id < int(std::size(kVDRows)); ++id) {
        QPushButton* button = MakeButton(tr(kVDRows[id].caption), true);
        m_pVDGroup->addButton(button, id);
        widgets << button;
    }
    // The texts have to be keys of RoiShapes, since RulerTypeOf looks the shown value up there.
    // Index 1 shows "Ellipse" at first, which is type 5.
    m_pROIBtn = new USRVavePushButtonAdv(tr("ROI"), QVector<QString>{"Circle", "Ellipse", "Trace"}, 1, 1, this);
    m_pROIBtn->setCheckable(true);
    m_pROIBtn->setFixedSize(100, 50);
    QVector<QString> shells;
    // Gives 39 entries from "-9.5mm" to "9.5mm" with "0.0mm" at index 19. The starting index 23
    // below is (23 - 19) * 0.5, shown as "2.0mm".
    for (int i = -19; i <= 19; ++i)
        shells << QString::number(i * 0.5, 'f', 1) + "mm";
    m_pShellBtn = new USRVavePushButtonAdv(tr("Shell"), shells, 1, 23, this);
    m_pShellBtn->setCheckable(true);
    m_pShellBtn->setFixedSize(100, 50);
    m_pROIBtn->SetEnabledStyle(false);
    m_pShellBtn->SetEnabledStyle(false);
    widgets << m_pROIBtn << m_pShellBtn;
    m_pVDBox = new USRVaveBtnGroupBox(tr("VD and VD Ratio"), widgets, 3, this);
    connect(m_pROIBtn, SIGNAL(SigMenuValue(int)), this, SLOT(slotOnVDROIChanged(int)));
    connect(m_pShellBtn, SIGNAL(SigMenuValue(int)), this, SLOT(slotOnShellChanged(int)));
    connect(m_pROIBtn, SIGNAL(clicked()), this, SLOT(slotOnROIClicked()));
    connect(m_pShellBtn, SIGNAL(clicked()), this, SLOT(slotOnShellClicked()));
    connect(m_pVDGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotVDRatioBtnClicked(QAbstractButton*)));
}

void USRVaveQAFuncPanel::SetRulerTypeMap(QMap<QString, int> map)
{
    // Keys are unique names and are stored under their item ids. Entries for items the map does
    // not name stay as they are.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_mapRulerType[IdOf(it.key().toStdString().c_str())] = it.value();
}

int USRVaveQAFuncPanel::RulerTypeOf(int itemId)
{
    const auto saved = m_mapRulerType.find(itemId);
    // A stored 0 counts as nothing saved. With no saved shape and the ROI button at "Ellipse" the
    // result is 5.
    if (saved != m_mapRulerType.end() && saved->second != 0)
        return saved->second;
    // No shape saved for the item (no settings file yet, or one without
    // its key): started without a ruler type the item would take no
    // region at all; it takes the shape the ROI button shows.
    const auto shown = RoiShapes().find(m_pROIBtn->CurrentValue());
    return shown != RoiShapes().end() ? shown->second : 0;
}

void USRVaveQAFuncPanel::ApplyRememberedRulerType(int itemId)
{
    // Changes the ruler type by message and does not start the item, for use when it is already
    // active.
    Send(kMeasManagerId, kMsgRulerType, 25, RulerTypeOf(itemId));
}

void USRVaveQAFuncPanel::HandleZufMessage(int msgId, unsigned short wParam, long long lParam)
{
    switch (msgId) {
    case kMsgResultGroup:
        // The message carries an address in its integer parameter. Only the pointer is passed on;
        // nothing is copied here.
        emit sigUpdateCurrentMeasResult(reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(lParam)));
        break;
    case kMsgTraceNotTaken:
        emit sigTraceNotTaken(int(wParam));
        break;
    case kMsgCurveData:
        // Curve data goes on only with a wParam of 9; other values are ignored.
        if ((wParam & 0xFFFFu) == 9)
            emit sigUpdateCurveResultView(reinterpret_cast<void*>(static_cast<intptr_t>(lParam)));
        break;
    case kMsgItemActive:
    case kMsgItemEnded: {
        // The record is read as two 32-bit integers, the item id and then its ruler type; a null
        // record is skipped.
        const auto* record = reinterpret_cast<const std::int32_t*>(static_cast<intptr_t>(lParam));
        if (record != nullptr)
            FollowActiveItem(msgId, record[0], record[1]);
        break;
    }
    default:
        break;
    }
}

void USRVaveQAFuncPanel::FollowActiveItem(int msgId, int itemId, int value)
{
    // Finds the shape for the ruler type, 188 giving "Circle". A type that is no ROI shape, such
    // as 1, leaves the text empty.
    QString shape;
    for (const auto& [name, type] : RoiShapes())
        if (type == value) {
            shape = name;
            break;
        }
    // The end of an item clears the buttons of both groups, whatever the item id.
    if (msgId == kMsgItemEnded) {
        for (QAbstractButton* button : m_pVesselGroup->buttons())
            button->setChecked(false);
        // Curve Measure belongs to the vessel group and was unchecked in the loop, so this reports
        // false. It has to be said here because setChecked raises no clicked signal.
        emit sigOnCurveMeasBtnClicked(m_pCurveMeasBtn->isChecked());
        for (QAbstractButton* button : m_pVDGroup->buttons())
            button->setChecked(false);
        m_pROIBtn->SetCheckedStyle(false);
        m_pShellBtn->SetCheckedStyle(false);
        m_pROIBtn->SetEnabledStyle(false);
        return;
    }
    auto roiOn = [&] {
        // The checked look is set first; enabling then paints that same look again.
        m_pROIBtn->SetCheckedStyle(true);
        m_pROIBtn->SetEnabledStyle(true);
    };
    switch (itemId) {
    case kVesselDensity:
    case kFixRatio:
        m_pVDGroup->button(itemId == kVesselDensity ? 0 : 1)->setChecked(true);
        roiOn();
        // Setting the value is silent. A SigMenuValue here would reach slotOnVDROIChanged and
        // start the running item again.
        m_pROIBtn->SetCurValue(shape);
        m_pShellBtn->SetCheckedStyle(false);
        m_pShellBtn->SetEnabledStyle(false);
        break;
    case kShellRatio:
        m_pVDGroup->button(2)->setChecked(true);
        roiOn();
        m_pROIBtn->SetCurValue(shape);
        m_pShellBtn->SetCheckedStyle(true);
        m_pShellBtn->SetEnabledStyle(true);
        break;
    case kFreeRatioFirst:
    case kFreeRatioSecond: {
        m_pVDGroup->button(3)->setChecked(true);
        roiOn();
        // A reference, so that clearing it below changes the process-wide flag. The first time
        // each part becomes active it is sent the remembered shape; later activations only update
        // the buttons.
        bool& first = itemId == kFreeRatioFirst ? s_bFirstFreeFirst : s_bFirstFreeSecond;
        if (first) {
            ApplyRememberedRulerType(itemId);
            first = false;
        }
        m_pROIBtn->SetCurValue(shape);
        m_pShellBtn->SetCheckedStyle(false);
        m_pShellBtn->SetEnabledStyle(false);
        break;
    }
    case kVesselDistance:
        // The types are those of kVesselRows; any other leaves both buttons as they are.
        if (value == 1)
            m_pVesselGroup->button(0)->setChecked(true);
        else if (value == 6)
            m_pVesselGroup->button(1)->setChecked(true);
        break;
    default:
        break;
    }
}

void USRVaveQAFuncPanel::slotOnVesselBtnClicked(QAbstractButton* button)
{
    const int id = m_pVesselGroup->id(button);
    // Only Distance and Manual pass. Curve Measure has a negative id and goes straight to the
    // signal below.
    if (id >= 0 && id < int(std::size(kVesselRows))) {
        m_pHideBtn->setChecked(false);
        m_pHideBtn->setEnabled(false);
        m_pCopyBtn->setEnabled(false);
        // The click has already toggled the button, so clicking a checked one would leave it
        // unchecked; this keeps it down while its item starts.
        button->setChecked(true);
        StartItem(this, kVesselRows[id].uniqueName, kVesselRows[id].rulerType);
    }
    emit sigOnCurveMeasBtnClicked(m_pCurveMeasBtn->isChecked());
}

void USRVaveQAFuncPanel::slotVDRatioBtnClicked(QAbstractButton* button)
{
    m_pHideBtn->setChecked(false);
    m_pHideBtn->setEnabled(false);
    m_pCopyBtn->setEnabled(false);
    const int id = m_pVDGroup->id(button);
    // An id without a row stops here, after Hide and Copy have been reset.
    if (id < 0 || id >= int(std::size(kVDRows)))
        return;
    button->setChecked(true);
    m_pROIBtn->SetCheckedStyle(true);
    const QString name = kVDRows[id].uniqueName;
    // Replacing the items can announce a value, which would run slotOnVDROIChanged and start an
    // item or overwrite its saved shape. The connection is back before the item is started below.
    disconnect(m_pROIBtn, SIGNAL(SigMenuValue(int)), this, SLOT(slotOnVDROIChanged(int)));
    m_pROIBtn->SetMenu(name.contains("Fix") ? QVector<QString>{"Circle", "Ellipse"}
                                            : QVector<QString>{"Circle", "Ellipse", "Trace"});
    connect(m_pROIBtn, SIGNAL(SigMenuValue(int)), this, SLOT(slotOnVDROIChanged(int)));
    m_pShellBtn->SetCheckedStyle(name.contains("Shell"));
    // Read after the menu change, so that an item with no saved shape takes the one the ROI button
    // shows now.
    StartItem(this, kVDRows[id].uniqueName, RulerTypeOf(IdOf(kVDRows[id].uniqueName)));
}

void USRVaveQAFuncPanel::slotOnVDROIChanged(int)
{
    const int id = m_pVDGroup->checkedId();
    // With no VD button checked the id is -1, and the new shape applies to nothing yet.
    if (id < 0 || id >= int(std::size(kVDRows)))
        return;
    const QString name = kVDRows[id].uniqueName;
    int rulerType = 0;
    const QVector<QString> items = name.contains("Fix") ? QVector<QString>{"Circle", "Ellipse"}
                                                        : QVector<QString>{"Circle", "Ellipse", "Trace"};
    // The button updates its index before it emits SigMenuValue, so this is already the new
    // choice. Index 1 is "Ellipse" in either list and gives type 5; an index outside the list
    // leaves 0.
    const int index = m_pROIBtn->CurrentIndex();
    if (index >= 0 && index < items.size()) {
        const auto found = RoiShapes().find(items[index]);
        if (found != RoiShapes().end())
            rulerType = found->second;
    }
    // The fixed and shell ratios and the plain density save the shape and start again with it. The
    // free ratio only gets the new type by message, and the shape is not saved.
    if (!name.contains("Free")) {
        m_mapRulerType[IdOf(kVDRows[id].uniqueName)] = rulerType;
        StartItem(this, kVDRows[id].uniqueName, rulerType);
    } else {
        Send(kMeasManagerId, kMsgRulerType, 25, rulerType);
    }
}

void USRVaveQAFuncPanel::slotOnShellChanged(int index)
{
    // Undoes the list's arithmetic and gives the thickness in half millimetres: index 23 is 2.0 *
    // (11.5 - 9.5) = 4 for "2.0mm", and index 0 is -19. Halves are exact in floating point, so the
    // cast cuts nothing off.
    const int thickness = int(2.0 * (index * 0.5 - 9.5));
    Send(kMeasManagerId, kMsgShell, 4, thickness);
}

void USRVaveQAFuncPanel::slotOnROIClicked()
{
    // The click has already toggled the button, and this turns it back. A click therefore leaves
    // the checked look as it was, which FollowActiveItem and the VD buttons decide.
    m_pROIBtn->SetCheckedStyle(!m_pROIBtn->isChecked());
}

void USRVaveQAFuncPanel::slotOnShellClicked()
{
    // As with the ROI button, the click's own toggle is undone.
    m_pShellBtn->SetCheckedStyle(!m_pShellBtn->isChecked());
}

void USRVaveQAFuncPanel::slotOnAcceptClicked() {}

void USRVaveQAFuncPanel::slotOnHideToggled(bool)
{
    // The message says toggle and carries no state, so it must go out once per change of the
    // button.
    Send(kQAProcessorId, kMsgQASubFunc, kToggleHiding, 0);
}

void USRVaveQAFuncPanel::slotOnCopyClikced()
{
    Send(kQAProcessorId, kMsgQASubFunc, kCopy, 0);
}

void USRVaveQAFuncPanel::slotOnDelCurClikced()
{
    Send(kQAProcessorId, kMsgQASubFunc, kDeleteCurrent, 0);
}

void USRVaveQAFuncPanel::slotOnDelAllClikced()
{
    Send(kQAProcessorId, kMsgQASubFunc, kDeleteAll, 0);
}

void USRVaveQAFuncPanel::slotShowRawCurve(bool bShow)
{
    emit sigShowRawCurve(bShow);
    // Kept so that UpdateCurveBtns can restore the choice when curve data returns.
    m_bShowRaw = bShow;
}

void USRVaveQAFuncPanel::slotShowFittedCurve(bool bShow)
{
    emit sigShowFittedCurve(bShow);
    m_bShowFitted = bShow;
}

void USRVaveQAFuncPanel::slotRawSmoothLevelChanged(int index)
{
    // The message carries the index in the list, not the text shown on the button.
    USRCAnalysisManager::GetInstance()->SendSyncMessage(USRCAnalysisManager::kChiefControllerId, kSmoothLevelParam,
                                                        USRCAnalysisManager::kActionSet, index);
}

void USRVaveQAFuncPanel::UpdateResultBtns(bool hasResults)
{
    m_pAcceptBtn->setEnabled(hasResults);
    m_pHideBtn->setEnabled(hasResults);
    // Unchecking a checked Hide also sends the toggle message through slotOnHideToggled.
    if (!hasResults)
        m_pHideBtn->setChecked(false);
    m_pCopyBtn->setEnabled(hasResults);
    m_pDelCurBtn->setEnabled(hasResults);
    m_pDelAllBtn->setEnabled(hasResults);
}

void USRVaveQAFuncPanel::UpdateCurveBtns(bool hasCurveData)
{
    if (hasCurveData) {
        m_pCurveMeasBtn->setEnabled(true);
        m_pRawCurveBtn->SetEnabledStyle(true);
        m_pFitCurveBtn->setEnabled(true);
        // The first curve data in the process turns both curves on. After that the remembered
        // choices decide, through the two calls below.
        if (s_bFirstCurveData) {
            m_bShowRaw = m_bShowFitted = true;
            m_pRawCurveBtn->SetCheckedStyle(true);
            m_pFitCurveBtn->setChecked(true);
            s_bFirstCurveData = false;
        }
        m_pRawCurveBtn->SetCheckedStyle(m_bShowRaw);
        m_pFitCurveBtn->setChecked(m_bShowFitted);
    } else {
        m_pCurveMeasBtn->setChecked(false);
        m_pCurveMeasBtn->setEnabled(false);
        // Unchecking from code raises no clicked signal, so m_bShowRaw and m_bShowFitted keep the
        // choices for the next curve data. The disabled look has to come after this call, which
        // paints the title in its normal colour.
        m_pRawCurveBtn->SetCheckedStyle(false);
        m_pFitCurveBtn->setChecked(false);
        m_pRawCurveBtn->SetEnabledStyle(false);
        m_pFitCurveBtn->setEnabled(false);
    }
    // Sent in both cases, so listeners also learn that curve measuring ends when the data is gone.
    emit sigOnCurveMeasBtnClicked(m_pCurveMeasBtn->isChecked());
}
