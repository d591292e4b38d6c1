/*
 * Shows parameter maps of the global study as tiles in a paged stack, four or one to a page, and
 * exports the chosen maps as CSV or JPEG. VaveParamOrder decides which maps appear and in what
 * order; tile i shows entry i of it. A stored group, the settings dialog and the ticks of the
 * context menu all change it through SetShownTypes, after which RecountPages works out the pages
 * and has UpdateParamImages refill the tiles. The tiles are made once, in the constructor, and
 * switching the page size only moves them to new pages. They share one region scene from
 * SetRoiScene until ClearRoiScene.
 */
#include "UVaveParamImageView.h"

#include "UEnvironmentConfig.h"
#include "UGraphicsRoiScene.h"
#include "URoiView.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalRoiMenu.h"
#include "UVaveParamImgItem.h"
#include "UVaveParamSettingDlg.h"
#include "UVavePresetManager.h"
#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
// %1 normal image, %2 disabled image, %3 "border-image" or the background
// form.
const char* const kRoundButtonStyle =
    "QPushButton{background-color:#414141;%3:url(%1)%4;border-radius:15px;width:30px;height:30px;}"
    "QPushButton:focus{background-color:#565656;%3:url(%1)%4;border-radius:15px;width:30px;height:30px;}"
    "QPushButton:hover{background-color:#565656;%3:url(%1)%4;border-radius:15px;width:30px;height:30px;}"
    "QPushButton:pressed{background-color:#272727;%3:url(%1)%4;border-radius:15px;width:30px;height:30px;}"
    "QPushButton:disabled{background-color:#4C414141;%3:url(%2)%4;border-radius:15px;width:30px;height:30px;}";
// %1 is the image folder; a single arg() call fills all three places.
const char* const kZoomStyle = "QPushButton{background:transparent;border-image:url(%1Zoom_Button_Normal.png);}"
                               "QPushButton:hover{background:transparent;border-image:url(%1Zoom_Button_Float.png);}"
                               "QPushButton:pressed{background:#303030;border-image:url(%1Zoom_Button_Float.png);}";
// The most maps the view can show at once. It has to divide evenly by both page sizes: 12 tiles
// make 3 pages of four or 12 pages of one.
constexpr int kTileCount = 12;

// Asked for at each use instead of being held; it can be null, which the callers check.
UVaveGlobalROIStudy* GlobalStudy()
{
    return UVaveExamDataMng::GetInstance()->GetGlobalStudy();
}

// The first name in key order that names the type.
QString NameOf(int type)
{
    for (auto it = VaveParamTypeByAbbr12.cbegin(); it != VaveParamTypeByAbbr12.cend(); ++it)
        if (it.value() == type)
            return it.key();
    return {};
}

QPushButton* RoundButton(QWidget* parent, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(30, 30);
    button->setStyleSheet(style);
    return button;
}
} // namespace

// Built on the first call and fixed from then on: the entries of VaveParamKeys that also have a
// type, in the order of VaveParamKeys. A position in this list is also the index into
// m_vecParamShown and m_vecParamCheckBoxes, so it must not be mixed up with a tile's index, which
// follows VaveParamOrder.
const QStringList& UVaveParamImageView::ImageNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const std::string& key : VaveParamKeys)
            if (VaveParamTypeByAbbr12.contains(QString::fromStdString(key)))
                list << QString::fromStdString(key);
        return list;
    }();
    return names;
}

// The starting values of m_nPageCount and m_nItemsPerPage decide how many tiles are made here.
// Their product must reach kTileCount, because UpdateParamImages and slotSwitchClicked index
// m_vecItems up to that count without a check.
UVaveParamImageView::UVaveParamImageView(QWidget* parent) : QFrame(parent)
{
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", false);
    // A backslash is an escape character inside a style sheet's url(), hence the forward slashes.
    // The folder is put straight in front of the file names, so it has to end with a slash.
    m_strImageFolder = QString::fromUtf8(location != nullptr ? location : "").replace('\\', '/');
    const QString& p = m_strImageFolder;

    m_pFrame = new QFrame(this);
    m_pLeftButton = RoundButton(
        this, RoundButtonStyle(p + "List_SlideTips_Left_Normal.png", p + "List_SlideTips_Left_Invalid.png", false));
    m_pRightButton = RoundButton(this, RoundButtonStyle(p + "List_SlideTips_Right2_Normal.png",
                                                        p + "List_SlideTips_Right2_Invalid.png", false));
    m_pSwitchButton =
        RoundButton(this, RoundButtonStyle(p + "Button_Zoom_Normal.png", p + "Button_Zoom_Normal.png", true));
    m_pSettingButton =
        RoundButton(this, RoundButtonStyle(p + "Button_Settings_Normal.png", p + "Button_Settings_Normal.png", false));
    connect(m_pLeftButton, SIGNAL(clicked()), this, SLOT(slotPageChange()));
    connect(m_pRightButton, SIGNAL(clicked()), this, SLOT(slotPageChange()));
    connect(m_pSwitchButton, SIGNAL(clicked()), this, SLOT(slotSwitchClicked()));
    connect(m_pSettingButton, SIGNAL(clicked()), this, SLOT(slotSettingClicked()));
    m_pZoomButton = new QPushButton(this);
    m_pZoomButton->setFixedSize(10, 10);
    m_pZoomButton->setStyleSheet(QString::fromLatin1(kZoomStyle).arg(p));
    connect(m_pZoomButton, SIGNAL(clicked()), this, SIGNAL(resizeClicked()));
    m_pPageLabel = new QLabel(this);
    m_pPageLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_pPageLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_pPageLabel->setPalette(palette);

    // The class selector keeps the border on this view; a bare rule would be applied to the child
    // widgets too.
    setStyleSheet("UVaveParamImageView{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pFrame);

    m_pStackedWidget = new QStackedWidget(m_pFrame);
    for (int page = 0; page < m_nPageCount; ++page)
    {
        QWidget* widget = NewPage();
        auto* grid = static_cast<QGridLayout*>(widget->layout());
        for (int j = 0; j < m_nItemsPerPage; ++j)
        {
            const int k = page * m_nItemsPerPage + j;
            auto* item = new UVaveParamImgItem(widget);
            QSizePolicy policy = item->sizePolicy();
            // A hidden tile keeps its cell. With five maps the second page shows one tile, which
            // stays in the top left quarter instead of growing over the whole page.
            policy.setRetainSizeWhenHidden(true);
            item->setSizePolicy(policy);
            // Fills the two by two grid row by row: k = 4, 5, 6, 7 go to (0,0), (0,1), (1,0),
            // (1,1).
            grid->addWidget(item, (k / 2) % 2, k % 2);
            m_vecItems.push_back(item);
            m_vecParamShown.push_back(true);
        }
    }
    auto* frameLayout = new QHBoxLayout(m_pFrame);
    frameLayout->setContentsMargins(0, 5, 0, 5);
    // The stretches 1:7:1 leave about a ninth of the width free on each side, where resizeEvent
    // puts the page buttons.
    frameLayout->addStretch(1);
    frameLayout->addWidget(m_pStackedWidget, 7);
    frameLayout->addStretch(1);
    // The frame fills the whole view, so these have to lie above it to be seen and clicked.
    for (QWidget* button : {static_cast<QWidget*>(m_pLeftButton), static_cast<QWidget*>(m_pRightButton),
                            static_cast<QWidget*>(m_pSwitchButton), static_cast<QWidget*>(m_pSettingButton),
                            static_cast<QWidget*>(m_pZoomButton), static_cast<QWidget*>(m_pPageLabel)})
        button->raise();
    ShowPageLabel(m_pStackedWidget->currentIndex());
}

UVaveParamImageView::~UVaveParamImageView() = default;

// With `background` the picture is drawn at its own size in the middle of the button; as a border
// image it is stretched to the button. The last argument follows directly on url(...), so it must
// start with its own semicolon. All four go into one arg() call, which leaves a percent sign
// within a path alone.
QString UVaveParamImageView::RoundButtonStyle(const QString& image, const QString& disabled, bool background) const
{
    return QString::fromLatin1(kRoundButtonStyle)
        .arg(image, disabled, background ? "background-image" : "border-image",
             background ? ";background-position:center;background-repeat:no-repeat" : "");
}

// Needs m_pStackedWidget to exist. The layout is a QGridLayout, which the callers rely on when
// they cast it. The stack takes the page over, and the first page added to an empty stack becomes
// the current one.
QWidget* UVaveParamImageView::NewPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    m_pStackedWidget->addWidget(page);
    m_vecPages.push_back(page);
    return page;
}

QVector<ZuzudadoDOParamImgType> UVaveParamImageView::ShownTypes() const
{
    QVector<ZuzudadoDOParamImgType> types;
    for (int type : VaveParamOrder)
        types.push_back(ZuzudadoDOParamImgType(type));
    return types;
}

// Keeps VaveParamOrder and VaveParamAbbrList in step: the same length, entry i of both for the
// same map. A type without a name still gets an entry, an empty one. Pages and tiles are not
// touched, so RecountPages has to follow.
void UVaveParamImageView::SetShownTypes(const QVector<int>& types)
{
    VaveParamOrder = types;
    VaveParamAbbrList.clear();
    for (int type : types)
        VaveParamAbbrList.push_back(NameOf(type).toStdString());
}

// Takes the index from 0 and shows it from 1: index 1 of 3 pages reads "2/3".
void UVaveParamImageView::ShowPageLabel(int index)
{
    m_pPageLabel->setText(m_nPageCount > 0 ? QString("%1/%2").arg(index + 1).arg(m_nPageCount) : QString("0/0"));
}

// To be called after each change of VaveParamOrder. It counts only the pages that have something
// to show; the stack may hold more, and slotPageChange never steps onto those.
void UVaveParamImageView::RecountPages()
{
    const int n = int(VaveParamOrder.size());
    // Rounds up: five maps at four a page give (5 + 3) / 4 = 2 pages, and no maps give 0.
    m_nPageCount = (n + m_nItemsPerPage - 1) / m_nItemsPerPage;
    // When the list has become shorter the current page may lie past the last one in use, so the
    // view steps back to that one.
    if (m_pStackedWidget->currentIndex() >= m_nPageCount && m_nPageCount > 0)
        m_pStackedWidget->setCurrentIndex(m_nPageCount - 1);
    m_pLeftButton->setVisible(m_nPageCount > 1);
    m_pRightButton->setVisible(m_nPageCount > 1);
    m_pPageLabel->show();
    ShowPageLabel(m_pStackedWidget->currentIndex());
    UpdateParamImages();
}

// The tiles follow the order of `names`, while the flags follow ImageNames. Names without a type
// are skipped, and a name given twice takes two tiles.
void UVaveParamImageView::ShowNames(const QStringList& names)
{
    m_vecParamShown.fill(false);
    QVector<int> types;
    for (const QString& name : names)
    {
        const auto found = VaveParamTypeByAbbr12.constFind(name);
        if (found == VaveParamTypeByAbbr12.cend())
            continue;
        types.push_back(found.value());
        const int index = int(ImageNames().indexOf(name));
        // A name can have a type and yet be missing from ImageNames; its map is shown, but it has
        // no flag and no check box in the menu.
        if (index >= 0)
            m_vecParamShown[index] = true;
    }
    SetShownTypes(types);
}

// Reads the stored group only once; later calls just refresh the pictures, so a choice made since
// then in the menu or the dialog survives. The name comes from the exam data, then from the
// settings file, then "Default". If no group has that name the list ends up empty and the label
// reads "0/0".
void UVaveParamImageView::LoadParamGroup()
{
    if (m_bGroupLoaded)
    {
        UpdateParamImages();
        return;
    }
    QSettings settings(UVavePresetManager::SettingsFile(), QSettings::IniFormat);
    QString name = QString::fromStdString(UVaveExamDataMng::GetInstance()->GetCurGroupName());
    if (name.isEmpty())
        name = settings.value("Current_Group_Name/Current_Group_Name", "Default").toString();
    m_strGroupName = name;
    QStringList names;
    settings.beginGroup("Group");
    // The keys are compared instead of being looked up by name, so the case has to match and a
    // slash in a group's name is not read as a path.
    for (const QString& key : settings.childKeys())
        if (key == name)
        {
            names = UVavePresetManager::GroupParameters(settings.value(key).toString());
            break;
        }
    settings.endGroup();
    ShowNames(names);
    RecountPages();
    m_bGroupLoaded = true;
}

// Without a study the tiles stay as they are, both picture and visibility. Otherwise the first n
// tiles are filled and shown and the rest hidden; maps beyond the twelfth get no tile.
void UVaveParamImageView::UpdateParamImages()
{
    UVaveGlobalROIStudy* study = GlobalStudy();
    if (study == nullptr)
        return;
    const int n = std::min(int(VaveParamOrder.size()), kTileCount);
    for (int i = 0; i < n; ++i)
    {
        const int type = VaveParamOrder[i];
        // The vector ends with this pass of the loop, so the pointer handed to the tile is good
        // only during the call. An empty vector is passed as null with size 0.
        const std::vector<QRgb> pixels = UVaveParamImgItem::StudyPixels(study, type);
        int32_t colourCount = 0;
        const uint32_t* colours = study->GetParamColorImage(type, colourCount);
        m_vecItems[i]->SetParamImage(type, pixels.empty() ? nullptr : pixels.data(), int(pixels.size()), colours,
                                     colourCount);
        m_vecItems[i]->show();
    }
    for (int i = n; i < kTileCount; ++i)
        m_vecItems[i]->hide();
}

// The type slots write through the pointer kept here, so ClearRoiScene has to run before the scene
// is deleted.
void UVaveParamImageView::SetRoiScene(UGraphicsRoiScene* scene, const QRectF& roiRect)
{
    m_pRoiScene = scene;
    for (UVaveParamImgItem* item : m_vecItems)
        item->AttachRoiScene(scene, roiRect);
}

void UVaveParamImageView::ClearRoiScene()
{
    m_pRoiScene = nullptr;
    for (UVaveParamImgItem* item : m_vecItems)
        item->DetachRoiScene();
}

void UVaveParamImageView::ShowRoiViews()
{
    for (UVaveParamImgItem* item : m_vecItems)
        item->ShowRoiView();
}

// The viewport covers the view and can have a cursor of its own, so both are set. Tiles without a
// region view are passed over.
void UVaveParamImageView::SetRoiCursor(bool drawing)
{
    const QCursor cursor(drawing ? Qt::CrossCursor : Qt::ArrowCursor);
    for (UVaveParamImgItem* item : m_vecItems)
        if (URoiView* view = item->GetRoiView())
        {
            view->setCursor(cursor);
            view->viewport()->setCursor(cursor);
        }
}

// The three type slots set the number the scene keeps for the region type: 0 rectangle, 1 ellipse,
// 2 trace. As the tiles share the scene, the choice holds for all of them; without a scene nothing
// happens.
void UVaveParamImageView::slotOnEllipseROITrigered()
{
    if (m_pRoiScene != nullptr)
        m_pRoiScene->m_nRoiType = 1;
}

void UVaveParamImageView::slotOnRectROITrigered()
{
    if (m_pRoiScene != nullptr)
        m_pRoiScene->m_nRoiType = 0;
}

void UVaveParamImageView::slotOnTraceROITrigered()
{
    if (m_pRoiScene != nullptr)
        m_pRoiScene->m_nRoiType = 2;
}

// Goes round at both ends: with three pages, right from index 2 leads to 0 and left from 0 leads
// to 2. Only the right button as sender steps forward; anything else, a direct call included,
// steps back. The check for zero pages also guards the modulo.
void UVaveParamImageView::slotPageChange()
{
    if (m_nPageCount <= 0)
        return;
    const int current = m_pStackedWidget->currentIndex();
    int index = 0;
    if (sender() == m_pRightButton)
        index = (current + 1) % m_nPageCount;
    else
        index = (current - 1 < 0 ? m_nPageCount - 1 : current - 1) % m_nPageCount;
    m_pStackedWidget->setCurrentIndex(index);
    ShowPageLabel(index);
    update();
}

// Changes between four tiles and one tile a page. The order matters: the old pages leave the stack
// first, so that the new ones count from index 0; the tiles then move over; and only after that
// are the old pages deleted, since a page deletes the children it still has.
void UVaveParamImageView::slotSwitchClicked()
{
    for (int i = int(m_vecPages.size()) - 1; i >= 0; --i)
        m_pStackedWidget->removeWidget(m_vecPages[i]);
    const QVector<QWidget*> oldPages = m_vecPages;
    const int n = int(VaveParamOrder.size());
    m_nItemsPerPage = m_nItemsPerPage == 4 ? 1 : 4;
    m_nPageCount = (n + m_nItemsPerPage - 1) / m_nItemsPerPage;
    m_vecPages.clear();
    // Pages are built for all twelve tiles, whatever the number of maps. With five maps in single
    // view, 12 pages exist but m_nPageCount is 5, so maps added later need no new pages.
    for (int page = 0; page < kTileCount / m_nItemsPerPage; ++page)
    {
        QWidget* widget = NewPage();
        auto* grid = static_cast<QGridLayout*>(widget->layout());
        if (m_nItemsPerPage == 4)
            for (int line = 0; line < 2; ++line)
            {
                grid->setRowStretch(line, 1);
                grid->setColumnStretch(line, 1);
            }
        for (int j = 0; j < m_nItemsPerPage; ++j)
        {
            const int k = page * m_nItemsPerPage + j;
            UVaveParamImgItem* item = m_vecItems[k];
            item->setParent(widget);
            if (m_nItemsPerPage == 4)
                grid->addWidget(item, (k / 2) % 2, k % 2);
            else
                grid->addWidget(item, 0, 0);
            // setParent hides a widget, so the tiles in use have to be shown again.
            item->setVisible(k < n);
        }
    }
    // The old pages hold no tile any more.
    qDeleteAll(oldPages);
    // The button shows the view it leads to, not the present one.
    const QString image = m_strImageFolder + (m_nItemsPerPage == 4 ? "Button_Zoom_Normal.png" : "Zoom4_Button_Normal.png");
    m_pSwitchButton->setStyleSheet(RoundButtonStyle(image, image, true));
    m_pStackedWidget->setCurrentIndex(0);
    m_pLeftButton->setVisible(m_nPageCount > 1);
    m_pRightButton->setVisible(m_nPageCount > 1);
    ShowPageLabel(0);
    update();
}

// Rebuilds the list from all the boxes, in the order of ImageNames. A group stored as B, A is
// therefore shown as A, B after any tick, if ImageNames has A first. The group's name stays as it
// was.
void UVaveParamImageView::onMenuParaStateChanged(int /*state*/)
{
    const int index = int(m_vecParamCheckBoxes.indexOf(qobject_cast<QCheckBox*>(sender())));
    if (index >= 0 && index < m_vecParamShown.size())
        m_vecParamShown[index] = m_vecParamCheckBoxes[index]->isChecked();
    QVector<int> types;
    for (int i = 0; i < m_vecParamCheckBoxes.size(); ++i)
        if (m_vecParamCheckBoxes[i]->isChecked())
            types.push_back(VaveParamTypeByAbbr12.value(ImageNames().value(i)));
    SetShownTypes(types);
    RecountPages();
    emit sigUpdateSheetTitle(ShownTypes());
}

// Accepting the group already in use changes nothing, so ticks made in the menu stay. A new group
// goes the same way as a loaded one, through ShowNames and RecountPages; its name is handed to the
// exam data last, after the listeners of sigUpdateSheetTitle have been told.
void UVaveParamImageView::slotSettingClicked()
{
    QWidget* top = this;
    while (top->parentWidget() != nullptr)
        top = top->parentWidget();
    UVaveParamSettingDlg dialog(m_strGroupName, top);
    if (dialog.exec() != QDialog::Accepted || dialog.m_strGroupName == m_strGroupName)
        return;
    m_strGroupName = dialog.m_strGroupName;
    QStringList names = dialog.m_listGroupParams;
    // The piece after the last tab is no parameter.
    if (!names.isEmpty())
        names.removeLast();
    ShowNames(names);
    RecountPages();
    emit sigUpdateSheetTitle(ShownTypes());
    UVaveExamDataMng::GetInstance()->SetCurGroupName(m_strGroupName.toStdString());
}

// Places the buttons by hand, as they are in no layout. At 900 by 600 the side strips are 100
// wide: the left button sits at x = 50 - 15 = 35, the right one at 800 + 35 = 835, both at y =
// 285. The switch button is at (19, 19) and the settings button at (19, 59), 10 below its lower
// edge.
void UVaveParamImageView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int s = int(float(w) / 140.0F * 3);
    m_pLeftButton->setGeometry((w / 9) / 2 - 15, h / 2 - 15, 30, 30);
    m_pRightButton->setGeometry((8 * w) / 9 + (w / 9) / 2 - 15, h / 2 - 15, 30, 30);
    m_pSwitchButton->setGeometry(s, s, 30, 30);
    m_pSettingButton->setGeometry(s, int(w / 140.0 * 3 + 30 + 10), 30, 30);
    m_pZoomButton->setGeometry(w - 15, 5, 10, 10);
    m_pPageLabel->setGeometry(w - w / 9 + (w / 9) / 4, h - 30, w / 9 - (w / 9) / 4, 25);
    ShowPageLabel(m_pStackedWidget->currentIndex());
    QFont font;
    font.setPointSize(12);
    // Shrinks the font from 12 points until the text is narrower than the label. The stop at 1
    // ends the loop when the label has no width and keeps the size valid.
    while (font.pointSize() > 1 && QFontMetrics(font).horizontalAdvance(m_pPageLabel->text()) >= m_pPageLabel->width())
        font.setPointSize(font.pointSize() - 1);
    font.setFamily(UWidgetStyleTool::StandardFontFamily());
    m_pPageLabel->setFont(font);
}

// Made anew for each right click, so the ticks start from the present flags. Choices in the delete
// menu are only passed on as a signal; this view removes no region itself.
void UVaveParamImageView::BuildMenu()
{
    m_pMenu = new UViewMenu(this);
    auto* deleteMenu = new UVaveLocalRoiMenu(tr("Delete"), m_pMenu);
    deleteMenu->AddColoredItem(tr("Delete all"), QColor(210, 210, 210));
    deleteMenu->AddLocalRoiItems();
    m_pMenu->addMenu(deleteMenu);
    connect(deleteMenu, SIGNAL(triggered(QAction*)), this, SIGNAL(sigDeleteLocalRoiTrigered(QAction*)));
    UViewMenu* params = m_pMenu->addMenu(tr("Param setting"));
    m_vecParamCheckBoxes.clear();
    for (int i = 0; i < ImageNames().size(); ++i)
    {
        QCheckBox* box = params->addCheckBoxAction(ImageNames()[i]);
        // Ticked before the signal is connected. The other way round, each tick set here would run
        // onMenuParaStateChanged with only part of the boxes in the list and cut VaveParamOrder
        // short.
        box->setChecked(m_vecParamShown.value(i));
        m_vecParamCheckBoxes.push_back(box);
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(onMenuParaStateChanged(int)));
    }
}

void UVaveParamImageView::contextMenuEvent(QContextMenuEvent* /*event*/)
{
    if (m_pMenu == nullptr)
        BuildMenu();
    m_pMenu->exec(QCursor::pos());
    // exec returns once the menu has closed. The boxes go with the menu, so their pointers are
    // dropped as well.
    delete m_pMenu;
    m_pMenu = nullptr;
    m_vecParamCheckBoxes.clear();
}

// Writes one file per map in VaveParamOrder, a line per image row. A map that fails is skipped and
// makes the result false, but the others are still written. Without a study only the folder is
// made, and the result tells whether that worked.
bool UVaveParamImageView::ExportParamImageData(const QString& folder)
{
    const QString dir = folder + "/ParamImageData/Data";
    bool written = QDir().mkpath(dir);
    UVaveGlobalROIStudy* study = GlobalStudy();
    if (study == nullptr)
        return written;
    const QRect size = study->GetTrackedRect(0);
    const int w = size.width();
    const int h = size.height();
    // Sized from the study's rectangle for frame index 0 and used again for each map; a negative
    // side counts as 0.
    std::vector<float> values(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    std::vector<char> line;
    for (int type : VaveParamOrder)
    {
        if (!study->GetParamImageValues(values.data(), type))
        {
            written = false;
            continue;
        }
        // Written afresh, binary, so that the line ends are CR LF everywhere.
        std::ofstream out(QString(dir + "/" + NameOf(type) + ".csv").toStdString(),
                          std::ios::binary | std::ios::trunc);
        if (!out)
        {
            written = false;
            continue;
        }
        char cell[32];
        for (int y = 0; y < h; ++y)
        {
            line.clear();
            for (int x = 0; x < w; ++x)
            {
                // As "%g" in the C locale, whatever locale the program runs in.
                const double value = double(values[size_t(y) * size_t(w) + size_t(x)]);
                // Six significant digits: 0.1f, which is 0.10000000149 as a double, becomes "0.1",
                // and 1234567 becomes "1.23457e+06". Such texts are far shorter than the 32
                // characters of `cell`, so the error code is not looked at.
                const auto end = std::to_chars(cell, cell + sizeof cell, value, std::chars_format::general, 6).ptr;
                line.insert(line.end(), cell, end);
                // A comma follows the last value of a row too: 1, 2, 3 is written as "1,2,3," and
                // the line end.
                line.push_back(',');
            }
            line.push_back('\r');
            line.push_back('\n');
            out.write(line.data(), std::streamsize(line.size()));
        }
        // Closing writes out what is still buffered, so a full disk may show only now; fail() has
        // to be asked afterwards.
        out.close();
        written = written && !out.fail();
    }
    return written;
}

// Like the data export, it goes on after a failed map and returns false at the end. The save call
// stands before `written` in its expression for that reason: the other way round, one failure
// would keep all later images from being saved. An empty rectangle gives a null image, which
// cannot be saved, so the result is false then too.
bool UVaveParamImageView::ExportParamImages(const QString& folder)
{
    const QString dir = folder + "/ParamImageData/Image";
    bool written = QDir().mkpath(dir);
    for (int type : VaveParamOrder)
    {
        UVaveGlobalROIStudy* study = GlobalStudy();
        if (study == nullptr)
            break;
        const QRect size = study->GetTrackedRect(0);
        const int w = size.width();
        const int h = size.height();
        const std::vector<QRgb> pixels = UVaveParamImgItem::StudyPixels(study, type);
        // The copy below reads w * h pixels, so a shorter buffer has to be turned away here.
        if (pixels.size() < size_t(std::max(w, 0)) * size_t(std::max(h, 0)))
        {
            written = false;
            continue;
        }
        QImage image(w, h, QImage::Format_RGB32);
        // Copied row by row, as QImage decides where each of its lines starts. Format_RGB32 keeps
        // a pixel in 32 bits, just as QRgb does.
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.data() + size_t(y) * size_t(w), w, reinterpret_cast<QRgb*>(image.scanLine(y)));
        // Full quality: at the default one a map's cell-sized details read
        // back several levels off.
        written = image.save(dir + "/" + NameOf(type) + ".jpg", nullptr, 100) && written;
    }
    return written;
}
