/*
 * Cell and header values sit in two sparse maps that start empty, keyed by position and role, so a
 * value is found again only under the role it was stored with. Index hands out the indexes whose
 * row and column Data and SetData turn back into keys. Storing a value does not raise the change
 * count; only a call of DataChanged does.
 */
#pragma once

// A small table model for the view tests: rows x columns of cells, each
// holding values per role, no tree below the top level.

#include "UAbstractModel.h"
#include "UVariant.h"

#include <map>
#include <tuple>
#include <utility>

class ViewTableModel : public UAbstractModel
{
public:
    ViewTableModel(int rows, int columns) : m_nRows(rows), m_nColumns(columns) {}

    // With 3 rows, row 2 gives a usable index, while row 3 or -1 gives a default one, as does any
    // valid parent.
    UModelIndex Index(int row, int column, const UModelIndex& parent) override
    {
        if (parent.IsValid() || row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
            return UModelIndex();
        return UModelIndex(row, column, this, nullptr);
    }
    int RowCount(const UModelIndex& parent) const override { return parent.IsValid() ? 0 : m_nRows; }
    int ColumnCount(const UModelIndex& parent) const override { return parent.IsValid() ? 0 : m_nColumns; }
    void Data(const UModelIndex& index, UVariant& out, int role) const override
    {
        // A key never stored leaves `out` as the caller passed it, so stale content stays in a
        // reused variant.
        const auto it = m_Cells.find(std::make_tuple(index.Row(), index.Column(), role));
        if (it != m_Cells.end())
            out = it->second;
    }
    bool SetData(const UModelIndex& index, const UVariant& value, int role, bool) override
    {
        // Another model's index could carry the same row and column and would overwrite a cell
        // here.
        if (index.Model() != this)
            return false;
        m_Cells[std::make_tuple(index.Row(), index.Column(), role)] = value;
        return true;
    }
    void GetHeaderData(UVariant& out, int section, UOrientation orientation, int role) const override
    {
        const auto it = m_Headers.find(std::make_tuple(section, static_cast<int>(orientation), role));
        if (it != m_Headers.end())
            out = it->second;
    }
    bool SetHeaderData(int section, UOrientation orientation, const UVariant& value, int role) override
    {
        // The orientation in the key keeps section 0 of the two headers apart; the section is not
        // range-checked.
        m_Headers[std::make_tuple(section, static_cast<int>(orientation), role)] = value;
        return true;
    }
    UModelIndex Parent(const UModelIndex&) override { return UModelIndex(); }
    void DataChanged(const UModelIndex&) override { ++m_nChanges; }
    bool Sort(int, SortOrder) override { return false; }

    // Stores a text of a cell.
    void SetText(int row, int column, const char* text, int role = TextRole)
    {
        UVariant v;
        // The role picks the setter as well as the key.
        if (role == IconFileRole)
            v.SetIconFile(text);
        else if (role == HighlightTextRole)
            v.SetHighlightText(text);
        else
            v.SetText(text);
        SetData(Index(row, column, UModelIndex()), v, role, false);
    }
    int Changes() const { return m_nChanges; }

private:
    int m_nRows;
    int m_nColumns;
    std::map<std::tuple<int, int, int>, UVariant> m_Cells;
    std::map<std::tuple<int, int, int>, UVariant> m_Headers;
    int m_nChanges = 0;
};
