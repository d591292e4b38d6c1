/*
 * Keeps a table of twelve fixed rows in step with the exam's local regions and writes the same
 * values as CSV. The parameter names, loaded from the settings or handed in by a slot, decide the
 * columns, so they must be set before the layout is built and the rows are filled. Values are not
 * stored apart from the cells: both the table and the export ask the exam's studies through one
 * text function. A row's region number is read back from its label, which ties clicks, selection
 * and deletion to a region. User actions leave as signals.
 */
#include "UVaveSheetView.h"

#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePresetManager.h"
#include "UWidgetStyleTool.h"
#include "UWholeTextDelegate.h"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>

#include <algorithm>

namespace
{
constexpr int kDefaultColumnsKept = 4; // AREA, mTIC, GOF, DT/2

// %1 the standard font family.
const char* const kTableStyle =
    "QTableWidget{background-color:black;border:1px solid #414141;font-family:\"%1\";font-size:16px;"
    "gridline-color:#303030;}"
    "QTableWidget::item:selected{background-color:rgb(0,124,124);color:lightGray;}"
    "QScrollBar:horizontal{background:rgb(0,0,0);border:0px solid #414141;height:6px;font-family:\"%1\";"
    "font-size:16px;color:#B0B0B0;}"
    "QScrollBar::handle:horizontal{height:6px;width:50px;border-radius:3px;background:#2D2D2D;}"
    "QScrollBar::handle:horizontal:hover{height:6px;width:50px;border-radius:3px;background:#2D2D2D;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal,QScrollBar::left-arrow:horizontal,"
    "QScrollBar::right-arrow:horizontal{width:0px;height:0px;}"
    "QScrollBar:vertical{background:rgb(0,0,0);border:0px solid #414141;width:6px;font-family:\"%1\";"
    "font-size:16px;color:#B0B0B0;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;width:6px;}"
    "QScrollBar::handle:vertical:hover{background:#2D2D2D;border-radius:3px;width:6px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:#2D2D2D;width:0px;height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#000000;}";
// The header's own font is its sections': it elides a title in its own
// font, which is painted in the sections' ("WoAUC" was cut to "WoAU(").
const char* const kHeaderStyle =
    "QHeaderView{font-family:Roboto;font-size:20px;}"
    "QHeaderView::section{background-color:rgb(41,41,41);font-family:Roboto;font-size:20px;color:rgb(176,176,176);}";
// %1 the images' folder.
const char* const kZoomStyle =
    "QPushButton{background:transparent;border-image:url(%1Zoom_Button_Normal.png);}"
    "QPushButton:hover{background:transparent;border-image:url(%1Zoom_Button_Float.png);}"
    "QPushButton:pressed{background:#303030;border-image:url(%1Zoom_Button_Float.png);}";

std::vector<QString> DefaultNames()
{
    std::vector<QString> names;
    for (const std::string& key : VaveParamKeys)
        names.push_back(QString::fromStdString(key));
    return names;
}

std::vector<QString> KeptNames()
{
    // The first four keys in their own order; the list must hold at least that many, since the end
    // of the range is not checked.
    const std::vector<QString> all = DefaultNames();
    return std::vector<QString>(all.begin(), all.begin() + kDefaultColumnsKept);
}
} // namespace

UVaveSheetView::UVaveSheetView(QWidget* parent) : QTableWidget(parent), m_vecRoiChecked(kRows, false)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    setRowCount(kRows);
    // All twelve rows exist from the start and are only shown or hidden, so a region's row number
    // does not depend on which other regions exist.
    for (int row = 0; row < kRows; ++row)
        setRowHidden(row, true);
    QPalette colours = palette();
    // Set for all three groups, so the background stays black when the window loses focus or the
    // table is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Window, Qt::black);
    setPalette(colours);
    setStyleSheet(QString::fromLatin1(kTableStyle).arg(UWidgetStyleTool::StandardFontFamily()));
    connect(this, SIGNAL(cellClicked(int, int)), this, SLOT(slotCellClicked(int, int)));
    // The names come first: InitLayout takes its column count and titles from them.
    LoadGroupColumns();
    InitLayout();
    UWholeTextDelegate::Install(this);
    hide();
}

UVaveSheetView::~UVaveSheetView() = default;

void UVaveSheetView::LoadGroupColumns()
{
    // All parameters are the fallback, kept when the current group's name is not among the stored
    // groups. A group that is found replaces them with the four fixed columns followed by its own
    // parameters.
    m_vecParamNames = DefaultNames();
    QSettings settings(UVavePresetManager::SettingsFile(), QSettings::IniFormat);
    const QString current = settings.value("Current_Group_Name/Current_Group_Name", "Default").toString();
    settings.beginGroup("Group");
    for (const QString& key : settings.childKeys())
    {
        if (key != current)
            continue;
        std::vector<QString> names = KeptNames();
        for (const QString& name : UVavePresetManager::GroupParameters(settings.value(key).toString()))
            names.push_back(name);
        m_vecParamNames = names;
        break;
    }
}

// Runs at construction, on each resize and when the parameters change, so it must bear repetition:
// it sets everything again but creates the zoom button only once.
void UVaveSheetView::InitLayout()
{
    // Two columns stand before the parameters, the check box and the label, so parameter i is in
    // column i + 2.
    setColumnCount(static_cast<int>(m_vecParamNames.size()) + 2);
    setShowGrid(true);
    QStringList labels{"", "ROI"};
    for (const QString& name : m_vecParamNames)
        labels << name;
    setHorizontalHeaderLabels(labels);
    horizontalHeader()->setFixedHeight(25);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStyleSheet(kHeaderStyle);
    // A seventeenth of the width a column, or as much as its title needs:
    // the table scrolls where the titles need more than the width.
    setColumnWidth(0, 35);
    // At a width of 1057 the share is (1057 - 35) / 17 = 60 pixels; a title that needs 85 gets 85.
    for (int column = 1; column < columnCount(); ++column)
        setColumnWidth(column, std::max((width() - 35) / 17, horizontalHeader()->sectionSizeHint(column)));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (m_pZoomButton == nullptr)
    {
        m_pZoomButton = new QPushButton(this);
        m_pZoomButton->setStyleSheet(QString::fromLatin1(kZoomStyle).arg(UWidgetStyleTool::UiFolder()));
        m_pZoomButton->setFixedSize(10, 10);
        connect(m_pZoomButton, SIGNAL(clicked()), this, SIGNAL(resizeClicked()));
    }
}

// A name without a parameter gives "NA" before any study is looked up. A known name gives "0.00"
// when the region has no study, and "NA" when the study's value is negative.
QString UVaveSheetView::ValueText(int index, const QString& name)
{
    const auto type = VaveParamKeyTypes.find(name.toStdString());
    if (type == VaveParamKeyTypes.end())
        return "NA";
    const UVaveLocalROIStudy* study = UVaveExamDataMng::GetInstance()->FindLocalStudy(index);
    const float value = study != nullptr ? study->GetParamValue(type->second) : 0.0f;
    return value < 0 ? QString("NA") : QString::number(value, 'f', 2);
}

QTableWidgetItem* UVaveSheetView::CheckItem(bool checked) const
{
    const QString image = checked ? "CheckBox_selected_Normal.png" : "CheckBox_Unselected_Normal.png";
    auto* item = new QTableWidgetItem(QIcon(UWidgetStyleTool::UiFolder() + "/" + image), "");
    item->setData(Qt::UserRole, checked);
    return item;
}

void UVaveSheetView::StyleLabel(QTableWidgetItem* item, int index)
{
    item->setForeground(UVaveLocalROIStudy::GetRoiColor(index));
    item->setFont(QFont("Roboto", 15));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int UVaveSheetView::RowIndex(int row) const
{
    const QTableWidgetItem* label = item(row, 1);
    // The last two characters hold the number: "ROI 3" gives " 3", trimmed to 3, and "ROI 12"
    // gives 12. Changing the label's wording must keep the number at its end.
    return label != nullptr ? label->text().right(2).trimmed().toInt() : 0;
}

// Adding a region that already has a row is allowed: setItem replaces and deletes the old cells,
// and the region is checked again. Without a study only the check box and the label are set.
void UVaveSheetView::AddRoiRow(int index)
{
    if (index < 1 || index > kRows)
        return;
    const int row = index - 1;
    setRowHidden(row, false);
    setItem(row, 0, CheckItem(true));
    m_vecRoiChecked[static_cast<std::size_t>(row)] = true;
    auto* label = new QTableWidgetItem("ROI " + QString::number(index));
    StyleLabel(label, index);
    setItem(row, 1, label);
    if (UVaveExamDataMng::GetInstance()->FindLocalStudy(index) != nullptr)
        for (std::size_t i = 0; i < m_vecParamNames.size(); ++i)
        {
            auto* value = new QTableWidgetItem(ValueText(index, m_vecParamNames[i]));
            StyleLabel(value, index);
            setItem(row, static_cast<int>(i) + 2, value);
        }
    viewport()->update();
}

void UVaveSheetView::RemoveRoiRow(int index)
{
    for (int row = 0; row < rowCount(); ++row)
        if (RowIndex(row) == index)
        {
            // Taken out and put back blank at the same place, which drops the cells while the rows
            // below keep their numbers.
            removeRow(row);
            insertRow(row);
            if (row < kRows)
                m_vecRoiChecked[static_cast<std::size_t>(row)] = false;
            break;
        }
    // A newly inserted row is visible, so it has to be hidden again.
    if (index >= 1 && index <= rowCount())
        setRowHidden(index - 1, true);
}

void UVaveSheetView::ClearRows()
{
    m_vecRoiChecked.assign(kRows, false);
    // From the bottom up, so that removing a row does not shift those still to be removed.
    for (int row = rowCount() - 1; row >= 0; --row)
        removeRow(row);
    setRowCount(kRows);
    for (int row = 0; row < kRows; ++row)
        setRowHidden(row, true);
    viewport()->update();
}

void UVaveSheetView::slotCellClicked(int row, int column)
{
    // A click in any column reports the region as chosen; one in the check box column first flips
    // the check and reports the curve's new state.
    const int index = RowIndex(row);
    if (column == 0 && row >= 0 && row < kRows)
    {
        const bool checked = !m_vecRoiChecked[static_cast<std::size_t>(row)];
        m_vecRoiChecked[static_cast<std::size_t>(row)] = checked;
        removeCellWidget(row, 0);
        setItem(row, 0, CheckItem(checked));
        emit sigShowLocalRoiCurve(index, checked);
    }
    emit sigOnRoiChosed(index);
}

void UVaveSheetView::slotUpdateSheetTitle(QVector<ZuzudadoDOParamImgType> types)
{
    std::vector<QString> names = KeptNames();
    for (ZuzudadoDOParamImgType type : types)
        names.push_back(VaveParamAbbrs.value(type));
    m_vecParamNames = names;
    // The new columns must exist before AddRoiRow puts values in them. Each region with a study
    // then comes back as a checked row.
    InitLayout();
    ClearRows();
    for (int index = 1; index <= kRows; ++index)
        if (UVaveExamDataMng::GetInstance()->FindLocalStudy(index) != nullptr)
            AddRoiRow(index);
}

void UVaveSheetView::slotUpdateSelectedShow(int index)
{
    if (index == -1)
    {
        clearSelection();
        return;
    }
    // A row without a label reads as 0, so the label is tested first: index 0 must not select a
    // blank row. If no row matches, the selection stays as it was.
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, 1) != nullptr && RowIndex(row) == index)
        {
            selectRow(row);
            return;
        }
}

void UVaveSheetView::keyPressEvent(QKeyEvent* event)
{
    // Other keys end here and do not reach QTableWidget, so the arrow keys do not move the
    // selection.
    if (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace)
        return;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.size() != 1 || ranges.front().rowCount() != 1)
        return;
    const int row = ranges.front().topRow();
    // Read before the row is removed, because the label goes with it.
    const int index = RowIndex(row);
    removeRow(row);
    clearSelection();
    emit sigDeleteRoiBySheet(index);
}

void UVaveSheetView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The column widths are shares of the table's width, so they are worked out again at each new
    // size.
    InitLayout();
    m_pZoomButton->setGeometry(width() - 20, 5, 10, 10);
}

// Rows come from the exam's studies, not from the cells, so unchecked regions are written too.
// Each line ends with a comma before its line end, and the title line starts with an empty field
// above the region labels.
bool UVaveSheetView::WriteParamData(const QString& path) const
{
    // Afresh: a longer file of the same name must not keep its tail.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = ",";
    for (const QString& name : m_vecParamNames)
        text += name.toUtf8() + ",";
    text += "\r\n";
    for (int index = 1; index <= kRows; ++index)
    {
        if (UVaveExamDataMng::GetInstance()->FindLocalStudy(index) == nullptr)
            continue;
        text += "ROI " + QByteArray::number(index) + ",";
        for (const QString& name : m_vecParamNames)
            text += ValueText(index, name).toUtf8() + ",";
        text += "\r\n";
    }
    // A short write or a failed flush counts as failure, so true means the whole text was handed
    // to the system.
    return file.write(text) == text.size() && file.flush();
}

bool UVaveSheetView::ExportParamData(const QString& folder)
{
    // The name is exact to the second, so a second export to the same folder within that second
    // replaces the first.
    const QString name =
        QString("ParamData_%1.csv").arg(QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss"));
    return WriteParamData(folder + "/" + name);
}
