/*
 * Edits named lists of parameters and keeps them in an ini file. m_Groups mirrors the file's group
 * section, the combo box selects one group, and the chosen table is the working copy of that
 * group. The move and order buttons change only the table; its rows go back to m_Groups and the
 * file when another group is selected or SaveSetting runs. m_strCurrentGroupName says which group
 * the table belongs to, so it may change only after the old rows are stored.
 */
#include "UCEUSParamSettingView.h"

#include "UGroupTableView.h"
#include "USettingStyles.h"
#include "UStartConstants.h"
#include "UVaveSettingFile.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
// The untranslated key used in the file. The box shows the translated text instead, and StoredName
// and ShownName convert between the two.
const char* const kDefaultGroup = "Default";
const char* const kGroupSection = "Group";
// Serves as both section and key name, so the value lies under
// Current_Group_Name/Current_Group_Name.
const char* const kCurrentGroup = "Current_Group_Name";

// A key of the group section: a name with a slash or backslash would be
// written as a nested key that the section's listing never shows again.
bool IsWritableGroupName(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\');
}
} // namespace

// m_strDefaultText is set before InitUI runs, because filling the combo box already converts names
// with it.
UCEUSParamSettingView::UCEUSParamSettingView(QWidget* parent)
    : USettingPageBaseWidget(parent), m_strDefaultText(tr("Default"))
{
    InitUI();
}

UCEUSParamSettingView::~UCEUSParamSettingView() = default;

QTableWidget* UCEUSParamSettingView::LibraryList() const
{
    return m_pLibraryList;
}

QTableWidget* UCEUSParamSettingView::ChosenList() const
{
    return m_pChosenList;
}

// Goes from top to bottom, so the row order is the order WriteGroup stores.
QStringList UCEUSParamSettingView::ChosenNames() const
{
    QStringList names;
    for (int row = 0; row < m_pChosenList->rowCount(); ++row)
        names << m_pChosenList->item(row, 0)->text();
    return names;
}

// Text taken from the box has to pass through here before it serves as a key of m_Groups or of the
// file.
QString UCEUSParamSettingView::StoredName(const QString& text) const
{
    return text == m_strDefaultText ? QString(kDefaultGroup) : text;
}

QString UCEUSParamSettingView::ShownName(const QString& name) const
{
    return name == kDefaultGroup ? m_strDefaultText : name;
}

void UCEUSParamSettingView::InitUI()
{
    m_pFrame = new QFrame;
    auto* groupRowFrame = new QFrame(m_pFrame);
    auto* listsFrame = new QFrame(m_pFrame);
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(16);

    m_pSetGroupLabel = new QLabel(m_pFrame);
    m_pSetGroupLabel->setTextFormat(Qt::PlainText);
    // Placed by hand, outside the page layout. It ends at 22 + 22 = 44 pixels, within the 54 pixel
    // spacer that opens the layout, so it does not cover the group row.
    m_pSetGroupLabel->setGeometry(22, 22, 110, 22);
    m_pSetGroupLabel->setStyleSheet("color:#D2D2D2;background-color:transparent;");
    m_pSetGroupLabel->setFont(font);
    m_pSetGroupLabel->setText(tr("Set Group"));
    m_pSetGroupLabel->show();

    m_pGroupCombo = new UViewComboBox(m_pFrame, "", true);
    m_pGroupCombo->setView(new QListView);
    m_pGroupCombo->setMaximumSize(340, 40);
    m_pGroupCombo->setEditable(false);
    m_pGroupCombo->setFont(font);
    // The slot travels as the string that SLOT() makes and Qt looks it up at run time. A renamed
    // slot still compiles, but its button does nothing until the string is changed too.
    auto plainButton = [this](const QString& text, int width, const char* slot) {
        auto* button = new UViewButton(m_pFrame, false, "", "", "", false, "", "", "", 0, 0, 0);
        button->setText(text);
        button->setMaximumSize(width, 40);
        connect(button, SIGNAL(clicked()), this, slot);
        return button;
    };
    m_pCreateButton = plainButton(tr("Create Group"), 180, SLOT(SlotCreateGroup()));
    m_pDeleteButton = plainButton(tr("Delete Group"), 166, SLOT(SlotDeleteGroup()));
    auto* groupRow = new QHBoxLayout(groupRowFrame);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(m_pGroupCombo, 2);
    groupRow->addWidget(m_pCreateButton, 1);
    groupRow->addWidget(m_pDeleteButton, 1);
    groupRowFrame->setMaximumHeight(40);

    m_pLibraryList = new UGroupTableView(m_pFrame);
    m_pLibraryList->setMaximumSize(288, 498);
    m_pLibraryList->setHorizontalHeaderLabels({tr("Parameter Library")});
    m_pChosenList = new UGroupTableView(m_pFrame);
    m_pChosenList->setMaximumSize(288, 498);
    m_pChosenList->setHorizontalHeaderLabels({tr("Chosed Parameter")});

    struct IconButton
    {
        const char* normal;
        const char* pressed;
        const char* third;
        int a, b, c, width, height;
        const char* slot;
    };
    const IconButton moves[] = {
        {"Icon_Right1_Normal.png", "Icon_Right1_Press.png", "Icon_Right1_Invalid.png", 0, 40, 0, 120, 40,
         SLOT(SlotLeftToRight())},
        {"Icon_Right_Normal.png", "Icon_Right_Press.png", "Icon_Right_Invalid.png", 0, 40, 0, 120, 40,
         SLOT(SlotLeftAllToRight())},
        {"Icon_Left1_Normal.png", "Icon_Left1_Press.png", "Icon_Left1_Invalid.png", 0, 40, 0, 120, 40,
         SLOT(SlotRightToLeft())},
        {"Icon_Left_Normal.png", "Icon_Left_Press.png", "Icon_Left_Invalid.png", 0, 40, 0, 120, 40,
         SLOT(SlotRightAllToLeft())},
    };
    const IconButton orders[] = {
        {"Icon_Top_Normal.png", "Icon_Top_Normal_Press.png", "Icon_Top_Float.png", 5, 5, 0, 26, 26, SLOT(SlotTop())},
        {"Icon_Upward_Normal.png", "Icon_Upward_Normal_Press.png", "Icon_Upward_Float.png", 5, 5, 0, 26, 26,
         SLOT(SlotUpward())},
        {"Icon_Downward_Normal.png", "Icon_Downward_Normal_Press.png", "Icon_Downward_Float.png", 5, 5, 0, 26, 26,
         SLOT(SlotDownward())},
        {"Icon_Bottom_Normal.png", "Icon_Bottom_Normal_Press.png", "Icon_Bottom_Float.png", 5, 5, 0, 26, 26,
         SLOT(SlotBottom())},
    };
    // The stretch above pushes the buttons down. A second one below centres them, as for the move
    // buttons; without it they sit at the bottom, as the order buttons do.
    auto column = [this, listsFrame](const IconButton* buttons, bool stretchBelow) {
        auto* frame = new QFrame(listsFrame);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        // The array arrives as a bare pointer without its length, so `moves` and `orders` must
        // each have four rows.
        for (int i = 0; i < 4; ++i)
        {
            const IconButton& b = buttons[i];
            auto* button = new UViewButton(this, false, "", "", "", true, b.normal, b.pressed, b.third, b.a, b.b, b.c);
            button->setFixedSize(b.width, b.height);
            connect(button, SIGNAL(clicked()), this, b.slot);
            layout->addWidget(button);
        }
        if (stretchBelow)
            layout->addStretch();
        return frame;
    };
    auto* lists = new QHBoxLayout(listsFrame);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    lists->addSpacing(22);
    lists->addWidget(m_pLibraryList, 2);
    lists->addStretch();
    lists->addWidget(column(moves, true));
    lists->addStretch();
    lists->addWidget(m_pChosenList, 2);
    lists->addWidget(column(orders, false));

    auto* page = new QVBoxLayout(m_pFrame);
    page->setContentsMargins(0, 0, 0, 0);
    page->addSpacing(54);
    page->addWidget(groupRowFrame);
    page->addSpacing(15);
    page->addWidget(listsFrame);
    page->addStretch();
    page->setStretch(0, 1);
    page->setStretch(1, 5);
    setWidget(m_pFrame);
    SetContentFrame(m_pFrame);
    USettingStyles::ApplyThinScrollBars(this);

    InitData();
    // Connected after InitData on purpose. The slot starts by storing the chosen table under the
    // current name; run while the table is still empty, it would overwrite the saved group with
    // nothing.
    connect(m_pGroupCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotGroupComboxChange(int)));
    m_pFrame->update();
}

void UCEUSParamSettingView::InitData()
{
    ReadGroups();
    bool currentListed = false;
    for (auto it = m_Groups.constBegin(); it != m_Groups.constEnd(); ++it)
    {
        m_pGroupCombo->addItem(ShownName(it.key()));
        currentListed = currentListed || it.key() == m_strCurrentGroupName;
    }
    // If the file's current name matches no group, the first entry is selected, which is the
    // lowest key in the map's order.
    if (m_Groups.isEmpty() || !currentListed)
        m_pGroupCombo->setCurrentIndex(0);
    else
        m_pGroupCombo->setCurrentText(ShownName(m_strCurrentGroupName));
    // Taken from the box, so the name matches the entry shown. With no groups the name becomes
    // empty, and SaveSetting then writes nothing.
    m_strCurrentGroupName = StoredName(m_pGroupCombo->currentText());

    const QStringList& library = UStartConstants::VaveParameterLibrary();
    // Names that are not in the library stay out of the table, and the next store drops them from
    // the group as well.
    for (const QString& piece : m_Groups.value(m_strCurrentGroupName))
        if (library.contains(piece))
            AddTableItem(m_pChosenList, piece);
    for (const QString& name : library)
        AddTableItem(m_pLibraryList, name);
}

// Adds to m_Groups without clearing it, so a second call would keep groups that have since gone
// from the file.
void UCEUSParamSettingView::ReadGroups()
{
    const QString path = UVaveSettingFile::Ensured();
    if (path.isEmpty())
    {
        m_strCurrentGroupName = kDefaultGroup;
        return;
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(kGroupSection);
    // WriteGroup ends each name with a tab, so a value of A, tab, B, tab splits into three pieces:
    // A, B and an empty one. Entries read here carry that last piece; those inserted by WriteGroup
    // do not.
    for (const QString& key : settings.childKeys())
        m_Groups.insert(key, settings.value(key).toString().split("\t", Qt::KeepEmptyParts, Qt::CaseSensitive));
    settings.endGroup();
    m_strCurrentGroupName =
        settings.value(QString(kCurrentGroup) + "/" + kCurrentGroup, kDefaultGroup).toString();
}

// Replaces the group in m_Groups first and then in the file, so without a configured path the page
// still works in memory. `useLibrary` stores the full library, as for a new group; otherwise the
// chosen table's rows are stored.
void UCEUSParamSettingView::WriteGroup(const QString& name, bool useLibrary)
{
    const QStringList names = useLibrary ? UStartConstants::VaveParameterLibrary() : ChosenNames();
    QString value;
    for (const QString& parameter : names)
        value += parameter + "\t";
    m_Groups.insert(name, names);
    const QString path = UVaveSettingFile::Path();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QString(kGroupSection) + "/" + name, value);
}

// Leaves the box and the tables alone; the caller has to update those.
void UCEUSParamSettingView::RemoveGroup(const QString& name)
{
    m_Groups.remove(name);
    const QString path = UVaveSettingFile::Path();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.remove(QString(kGroupSection) + "/" + name);
}

// An empty name is not written, so the file keeps the current group it had.
void UCEUSParamSettingView::WriteCurrentGroupName()
{
    if (m_strCurrentGroupName.isEmpty())
        return;
    const QString path = UVaveSettingFile::Path();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(kCurrentGroup);
    settings.remove("");
    settings.endGroup();
    settings.beginGroup(kCurrentGroup);
    settings.setValue(kCurrentGroup, m_strCurrentGroupName);
    settings.endGroup();
}

// Storing the current group is enough, because the others were stored when the user left them.
void UCEUSParamSettingView::SaveSetting()
{
    if (!m_strCurrentGroupName.isEmpty())
    {
        RemoveGroup(m_strCurrentGroupName);
        WriteGroup(m_strCurrentGroupName, false);
    }
    WriteCurrentGroupName();
}

// Runs for the user's choice and also when creating or deleting a group changes the box. The old
// rows are stored under the old name before the name changes; the other way round they would end
// up in the newly selected group.
void UCEUSParamSettingView::SlotGroupComboxChange(int index)
{
    if (!m_strCurrentGroupName.isEmpty())
    {
        RemoveGroup(m_strCurrentGroupName);
        WriteGroup(m_strCurrentGroupName, false);
    }
    // A negative index means the box has become empty. The empty name then blocks storing until a
    // group is selected again.
    m_strCurrentGroupName = index < 0 ? QString() : StoredName(m_pGroupCombo->itemText(index));
    const QStringList list = m_Groups.value(m_strCurrentGroupName);
    ClearTable(m_pChosenList);
    for (const QString& name : UStartConstants::VaveParameterLibrary())
        if (list.contains(name))
            AddTableItem(m_pChosenList, name);
}

void UCEUSParamSettingView::SlotCreateGroup()
{
    UViewConfirmDlg dialog(nullptr, UVIEW_DLG_INPUT, tr("Create new Group"), tr("Create new Group"), tr("OK"),
                           tr("Cancle"), QString());
    connect(&dialog, SIGNAL(signalInputContext(const QString&)), this, SLOT(SlotInputGroupName(const QString&)));
    const int answer = dialog.exec();
    // The dialog delivers the text by signal while exec runs. It is copied and cleared at once, so
    // a name from a cancelled dialog cannot turn up in the next one.
    const QString name = m_strPendingName;
    m_strPendingName.clear();
    if (answer != 1 || !IsWritableGroupName(name))
        return;
    if (m_Groups.contains(name))
    {
        UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, tr("Information"), tr("The name already exists."), tr("OK"),
                        QString(), QString());
        return;
    }
    // The group must be in m_Groups before the box changes. Selecting the new entry runs
    // SlotGroupComboxChange, which loads the table from there and would otherwise show an empty
    // one.
    WriteGroup(name, true);
    m_pGroupCombo->addItem(ShownName(name));
    m_pGroupCombo->setCurrentText(ShownName(name));
}

void UCEUSParamSettingView::SlotInputGroupName(const QString& name)
{
    m_strPendingName = name;
}

void UCEUSParamSettingView::SlotDeleteGroup()
{
    const int index = m_pGroupCombo->currentIndex();
    if (index < 0)
        return;
    // Read before the entry is removed, because the index then stands for another entry or none.
    const QString name = StoredName(m_pGroupCombo->itemText(index));
    if (name == kDefaultGroup)
    {
        UViewConfirmBox(nullptr, UVIEW_DLG_WARNING, tr("Warning"), tr("Can not delete default config."), tr("OK"),
                        QString(), QString());
        return;
    }
    if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, tr("Information"), tr("Are you sure to delete ?"), tr("OK"),
                        tr("Cancel"), QString()) != 1)
        return;
    // Removing the selected entry moves the selection, so SlotGroupComboxChange runs inside this
    // call.
    m_pGroupCombo->removeItem(index);
    if (m_pGroupCombo->count() > 0)
    {
        m_pGroupCombo->setCurrentIndex(0);
    }
    else
    {
        // Reached when the last group is gone. AddTableItem skips names already listed, so the
        // library gets no duplicates.
        for (const QString& parameter : UStartConstants::VaveParameterLibrary())
            AddTableItem(m_pLibraryList, parameter);
        ClearTable(m_pChosenList);
    }
    // Has to come last. With groups A and B and A being deleted, removeItem makes the slot store A
    // once more before it turns to B; had A been removed earlier, it would come back.
    RemoveGroup(name);
}

// Gives -1 when nothing is selected, which the callers test before they use the row.
int UCEUSParamSettingView::SelectedRow(QTableWidget* list)
{
    const QList<QTableWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

// The library keeps its row. A name already chosen is not added again; its existing row is
// selected instead.
void UCEUSParamSettingView::SlotLeftToRight()
{
    const int row = SelectedRow(m_pLibraryList);
    if (row < 0)
        return;
    SelectRow(m_pChosenList, AddTableItem(m_pChosenList, m_pLibraryList->item(row, 0)->text()));
}

void UCEUSParamSettingView::SlotLeftAllToRight()
{
    for (int row = 0; row < m_pLibraryList->rowCount(); ++row)
        AddTableItem(m_pChosenList, m_pLibraryList->item(row, 0)->text());
}

// AddTableItem keeps names unique, so the search by text ends at the selected row.
void UCEUSParamSettingView::SlotRightToLeft()
{
    const int row = SelectedRow(m_pChosenList);
    if (row < 0)
        return;
    const QString text = m_pChosenList->item(row, 0)->text();
    for (int i = m_pChosenList->rowCount() - 1; i >= 0; --i)
    {
        if (m_pChosenList->item(i, 0)->text() == text)
        {
            m_pChosenList->removeRow(i);
            return;
        }
    }
}

void UCEUSParamSettingView::SlotRightAllToLeft()
{
    ClearTable(m_pChosenList);
}

// Swaps neighbours so that the rows passed keep their order: with A B C D and row 2 selected, the
// steps give A C B D, then C A B D.
void UCEUSParamSettingView::SlotTop()
{
    const int row = SelectedRow(m_pChosenList);
    if (row <= 0)
        return;
    for (int i = row; i >= 1; --i)
        SwapRows(m_pChosenList, i, i - 1);
    SelectRow(m_pChosenList, 0);
}

// The selection follows the text, so repeated clicks carry the same parameter further up.
void UCEUSParamSettingView::SlotUpward()
{
    const int row = SelectedRow(m_pChosenList);
    if (row <= 0)
        return;
    SwapRows(m_pChosenList, row, row - 1);
    SelectRow(m_pChosenList, row - 1);
}

void UCEUSParamSettingView::SlotDownward()
{
    const int row = SelectedRow(m_pChosenList);
    if (row < 0 || row >= m_pChosenList->rowCount() - 1)
        return;
    SwapRows(m_pChosenList, row, row + 1);
    SelectRow(m_pChosenList, row + 1);
}

// Mirrors SlotTop: A B C D with row 1 selected becomes A C B D, then A C D B. The loop stops at
// last - 1 because each step also touches row i + 1.
void UCEUSParamSettingView::SlotBottom()
{
    const int row = SelectedRow(m_pChosenList);
    const int last = m_pChosenList->rowCount() - 1;
    if (row < 0 || row >= last)
        return;
    for (int i = row; i <= last - 1; ++i)
        SwapRows(m_pChosenList, i, i + 1);
    SelectRow(m_pChosenList, last);
}

// Returns the row that holds the name, found or newly appended. The comparison is case-sensitive.
int UCEUSParamSettingView::AddTableItem(QTableWidget* list, const QString& name)
{
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) != nullptr && list->item(row, 0)->text() == name)
            return row;
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0, new QTableWidgetItem(name));
    return row;
}

// Only the texts change places, so the selection stays on the old row until the caller moves it
// with SelectRow. Both rows must exist and hold items.
void UCEUSParamSettingView::SwapRows(QTableWidget* list, int a, int b)
{
    const QString text = list->item(a, 0)->text();
    list->item(a, 0)->setText(list->item(b, 0)->text());
    list->item(b, 0)->setText(text);
}

// Sets the state of each row, so an earlier selection is cleared in the same pass.
void UCEUSParamSettingView::SelectRow(QTableWidget* list, int row)
{
    for (int i = 0; i < list->rowCount(); ++i)
        list->item(i, 0)->setSelected(i == row);
}

// Works from the bottom up so that the indexes of the rows still to go do not shift. The column
// header stays.
void UCEUSParamSettingView::ClearTable(QTableWidget* list)
{
    for (int row = list->rowCount() - 1; row >= 0; --row)
        list->removeRow(row);
}
