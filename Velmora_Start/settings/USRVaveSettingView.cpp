/*
 * Lets the user pick a region shape for five measurements and keeps the choices in an INI file.
 * One table drives the page: its row index is also the index into the boxes and the codes. The
 * constructor builds the boxes and loads the codes; a pick changes just the code in memory, and
 * SaveSetting writes the codes back.
 */
#include "USRVaveSettingView.h"

#include "USettingLocations.h"
#include "USettingStyles.h"
#include "UStartConstants.h"
#include "UViewComboBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
constexpr const char* kSrFileName = "SRCEUS_Setting.ini";

struct Measurement
{
    const char* label;
    bool trace;
    int row;
    int column;
    const char* key;
    const char* slot;
};

// Row i must name the slot that writes m_nCodes[i]; moving a row without changing that slot's
// index would store a pick under another row's key.
const Measurement kMeasurementTable[USRVaveSettingView::kMeasurements] = {
    {"Vessel Density(VD)", true, 0, 1, "RulerType/MOPID.ABD.AurelMSCQA.Vessel.Density",
     SLOT(OnVDComboboxCurrentIndexChanged(const QString&))},
    {"VD Ratio-Fix", false, 0, 3, "RulerType/MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix",
     SLOT(OnVDRatioFixComboboxCurrentIndexChanged(const QString&))},
    {"VD Ratio-Shell", true, 1, 1, "RulerType/MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell",
     SLOT(OnVDRatioShellComboboxCurrentIndexChanged(const QString&))},
    {"VD Ratio-Free_Roi1", true, 1, 3, "RulerType/MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1",
     SLOT(OnVDRatioFreeRoi1ComboboxCurrentIndexChanged(const QString&))},
    {"VD Ratio-Free_Roi2", true, 2, 1, "RulerType/MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi2",
     SLOT(OnVDRatioFreeRoi2ComboboxCurrentIndexChanged(const QString&))},
};
} // namespace

USRVaveSettingView::USRVaveSettingView(QWidget* parent) : USettingPageBaseWidget(parent)
{
    setStyleSheet("QFrame{background-color:transparent;}");
    InitUI();
}

USRVaveSettingView::~USRVaveSettingView() = default;

const char* USRVaveSettingView::Key(int measurement)
{
    return kMeasurementTable[measurement].key;
}

QString USRVaveSettingView::SettingFile()
{
    QString user;
    QString factory;
    // The factory folder is not part of the path, but without it the page neither reads nor writes
    // the file.
    if (!USettingLocations::UserAndFactory(kSrFileName, user, factory))
        return QString();
    // With the user folder "/data" this gives "/data/Setting/VAVE/SRCEUS_Setting.ini".
    return user + "/Setting/VAVE/" + kSrFileName;
}

void USRVaveSettingView::InitUI()
{
    m_pFrame = new QFrame;
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(20);
    // Columns 1 and 3 hold the cells and get twice the stretch of columns 0, 2 and 4, which stay
    // empty as margins.
    const int stretches[] = {1, 2, 1, 2, 1};
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, stretches[column]);
    for (int i = 0; i < kMeasurements; ++i)
    {
        const Measurement& m = kMeasurementTable[i];
        auto* label = new QLabel(m_pFrame);
        label->setTextFormat(Qt::PlainText);
        label->setText(m.label);
        label->setStyleSheet("font-family:Roboto;font-size:18px;color:#D8D8D8;");
        auto* box = new UViewComboBox(m_pFrame, "", true);
        box->setMaximumWidth(118);
        box->addItem(tr("Circle"));
        box->addItem(tr("Ellipse"));
        if (m.trace)
            box->addItem(tr("Trace"));
        m_pBoxes[i] = box;
        auto* cell = new QHBoxLayout;
        cell->addWidget(label);
        cell->addWidget(box);
        grid->addLayout(cell, m.row, m.column);
    }
    auto* page = new QVBoxLayout(m_pFrame);
    page->addLayout(grid);
    page->addStretch();
    setWidget(m_pFrame);
    SetContentFrame(m_pFrame);
    USettingStyles::ApplyThinScrollBars(this);
    LoadSetting();
}

// Runs once, from InitUI: a second call would connect each slot again. Without a path the codes
// keep their default, and the boxes are still set and connected.
void USRVaveSettingView::LoadSetting()
{
    const QString path = SettingFile();
    if (!path.isEmpty())
    {
        USettingLocations::EnsureFromFactory(
            path, USettingLocations::Location("PRESET_FACTORY_BASE_PATH") + "/VAVE/" + kSrFileName);
        QSettings settings(path, QSettings::IniFormat);
        // The default covers a missing key; a value that is not a number reads as 0, which is what
        // toInt gives on failure.
        for (int i = 0; i < kMeasurements; ++i)
            m_nCodes[i] = settings.value(kMeasurementTable[i].key, kDefaultRulerType).toInt();
    }
    for (int i = 0; i < kMeasurements; ++i)
    {
        // A name no entry has leaves the box at its first entry.
        m_pBoxes[i]->setCurrentText(UStartConstants::RulerTypeNames().value(m_nCodes[i]));
        // Connected after the text is set, so that showing a stored code does not run the slot
        // that would overwrite it.
        connect(m_pBoxes[i], SIGNAL(currentTextChanged(const QString&)), this, kMeasurementTable[i].slot);
    }
}

void USRVaveSettingView::SaveSetting()
{
    const QString path = SettingFile();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).path());
    // Keys of the file that are not set here stay as they are; the new values are written out at
    // the latest when this object is destroyed.
    QSettings settings(path, QSettings::IniFormat);
    for (int i = 0; i < kMeasurements; ++i)
        settings.setValue(kMeasurementTable[i].key, m_nCodes[i]);
}

// This and the four slots below differ in the index alone, which is their row in
// kMeasurementTable.
void USRVaveSettingView::OnVDComboboxCurrentIndexChanged(const QString& text)
{
    m_nCodes[0] = UStartConstants::RulerTypeCode(text);
}

void USRVaveSettingView::OnVDRatioFixComboboxCurrentIndexChanged(const QString& text)
{
    m_nCodes[1] = UStartConstants::RulerTypeCode(text);
}

void USRVaveSettingView::OnVDRatioShellComboboxCurrentIndexChanged(const QString& text)
{
    m_nCodes[2] = UStartConstants::RulerTypeCode(text);
}

void USRVaveSettingView::OnVDRatioFreeRoi1ComboboxCurrentIndexChanged(const QString& text)
{
    m_nCodes[3] = UStartConstants::RulerTypeCode(text);
}

void USRVaveSettingView::OnVDRatioFreeRoi2ComboboxCurrentIndexChanged(const QString& text)
{
    m_nCodes[4] = UStartConstants::RulerTypeCode(text);
}
