#pragma once

// The measurement results of the current image as a table of five text
// columns: the group name (with the result's index label), the result name
// and the three values with their unit. Each published result group is kept
// as a copy beside its text form; the groups' lines follow each other in the
// order the groups first arrived, each group's header lines before its items.
// Cells are read-only.

#include "VelmoraPlatformExport.h"

#include "UMeasResultGroup.h"
#include "UMeasResultStrGroup.h"
#include "UUnitConverter.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

class VELMORA_PLATFORM_EXPORT UResultViewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MAX_VISIBLE_GROUP_COUNT = 16;

    explicit UResultViewModel(QObject* parent = nullptr);
    ~UResultViewModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // Merges one published group: a group with state 0 is removed, the last
    // group is updated in place, any other is replaced at the end.
    void ResultDataChanged(const UMeasResultGroup* group_data);

protected:
    using GroupIterator = std::vector<UMeasResultGroup>::iterator;

    void AddGroupData(const UMeasResultGroup* p_group);
    void AddStrMeasResults(const UMeasResultGroup* p_group, UMeasResultStrGroup& str_group);
    void UpdateGroupData(const UMeasResultGroup& incoming, UMeasResultGroup& stored);
    void UpdateStrMeasResults(const UMeasResultGroup* p_group);
    void RemoveGroupData(GroupIterator it_stored);
    // Erases the first text group with the id; the caller announces it.
    void RemoveStrMeasResults(int32_t n_group_id);
    // The rows of the group's text lines (first and last), and the row of
    // the record named like the group's item at n_item_index; -1 when the
    // text group or such a record is missing.
    int getStrMeasRow(const UMeasResultGroup* p_group, int n_item_index, int& n_first_row, int& n_last_row) const;

private:
    // The value converted into the display unit with two decimals; out is
    // left as it is for a value outside the source unit's range, and a
    // negative value becomes "?".
    static void getStrByFloat(UnitType e_from, UnitType e_to, float f_value, std::string& str_out);
    // "12.00" becomes "12"; texts that are no number or keep a fraction stay.
    static void getStrValueDisplay(std::string& str_text);
    // Puts the rows named by the order list first, in its order.
    static void sortMeasItems(std::vector<UMeasResultStr>& vec_items, std::vector<int> vec_order);

    // Whether the item gets a table line, and its text form.
    static bool IsItemShown(const UMeasResultItem& item);
    static UMeasResultStr MakeItemStr(const UMeasResultItem& item);
    static std::string UnitText(UnitType e_unit);
    static void SetNameFromChannel(const UMeasResultGroup& group, UMeasResultStrGroup& str_group);

    // The text group with the id and the row of its first line; null when
    // there is none.
    const UMeasResultStrGroup* FindStrGroup(int32_t n_group_id, int& n_first_row) const;
    // Tells the views that the lines of the group may all have changed.
    void AnnounceGroupChanged(const UMeasResultGroup& group);
    // A stored item of the group whose id text equals the key; -1 for none.
    static int FindStoredItem(const UMeasResultGroup& stored, const char* sz_key);

    std::vector<UMeasResultGroup> m_vResultGroups;
    std::vector<UMeasResultStrGroup> m_vStrGroups;
};
