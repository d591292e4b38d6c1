#pragma once

// The ids of the messages that item models and selection models publish.
// Each carries its record in lParam, valid only while it is delivered.
namespace ModelMessages
{
// A cell's value changed; lParam the changed UModelIndex.
constexpr int DataChanged = 0x1000068;
// Rows were inserted / removed; lParam a UChildrenChangedInfo.
constexpr int RowsInserted = 0x1000064;
constexpr int RowsRemoved = 0x1000065;
// Columns were inserted / removed; lParam a UChildrenChangedInfo.
constexpr int ColumnsInserted = 0x1000073;
constexpr int ColumnsRemoved = 0x1000074;
// Rows are about to be deleted; lParam the UItemSelectionRange of the cells.
constexpr int IndexesDeleting = 0x1000069;
// The children of one node were reordered; lParam a UChildItemSortedInfo.
constexpr int ChildItemsSorted = 0x1000067;
// A whole sort finished; wParam the column, lParam the model.
constexpr int ColumnSorted = 0x1000066;
// All rows are about to go; lParam the model.
constexpr int AllDataReleasing = 0x100006b;
// The model is being destroyed; lParam the model.
constexpr int ModelDestroying = 0x100006c;
// The selection changed; lParam a USelectionChangedInfo.
constexpr int SelectionChanged = 0x100006a;
} // namespace ModelMessages
