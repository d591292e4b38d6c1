#pragma once

#include "ZufGuiExport.h"

class UAbstractModel;
class UVariant;

// The address of one cell of a model: row and column under a parent, the
// model, and the model's own handle of the row. A value only: it keeps
// neither the model nor the row alive. Valid exactly when it has a model.
class ZUF_GUI_EXPORT UModelIndex
{
public:
    UModelIndex() = default;
    UModelIndex(int row, int column, const UAbstractModel* model, void* internalData);
    UModelIndex(const UModelIndex& other) = default;
    UModelIndex& operator=(const UModelIndex& other) = default;
    virtual ~UModelIndex() = default;

    int Row() const { return m_nRow; }
    int Column() const { return m_nColumn; }
    const UAbstractModel* Model() const { return m_pModel; }
    void* InternalData() const { return m_pInternalData; }
    bool IsValid() const { return m_pModel != nullptr; }
    void ResetRow(int row) { m_nRow = row; }
    void ResetColumn(int column) { m_nColumn = column; }

    // All four fields equal.
    bool operator==(const UModelIndex& other) const;
    bool operator!=(const UModelIndex& other) const { return !(*this == other); }
    // By row, then column; model and handle are not compared.
    bool operator<(const UModelIndex& other) const;

    // Invalid without a model.
    UModelIndex Parent() const;
    UModelIndex Child(int row, int column) const;
    UModelIndex Sibling(int row, int column) const;
    // Leaves out untouched without a model.
    void Data(int role, UVariant& out) const;
    bool HasChild() const;

private:
    int m_nRow = -1;
    int m_nColumn = -1;
    const UAbstractModel* m_pModel = nullptr;
    void* m_pInternalData = nullptr;
};

// Row order of selected indexes; indexes of one row are in no defined order.
ZUF_GUI_EXPORT bool RowLessThan(const UModelIndex& a, const UModelIndex& b);
