#pragma once

#include "UBorderProperty.h"
#include "UModelIndex.h"
#include "UObject.h"
#include "ZufGuiExport.h"

class UVariant;

// The interface item models offer to views: rows and columns under a
// parent index, values per role, header values and parent lookup. Models
// never call views; they publish their changes.
class ZUF_GUI_EXPORT UAbstractModel : public UObject
{
public:
    // Ascending 1, descending -1, none 0.
    enum SortOrder : int
    {
        NoSort = 0,
        Ascending = 1,
        Descending = -1,
    };
    // Published with the first and last index of rows about to go.
    static constexpr int MSG_INDEX_DELETING = 0x1000069;

    explicit UAbstractModel(UObject* parent = nullptr, int id = 0);
    // Tells the views that the model goes (0x100006c), unless a subclass
    // already did.
    ~UAbstractModel() override;

    // True when the index has at least one row and one column below it.
    virtual bool HasChild(const UModelIndex& index) const;
    virtual UModelIndex Index(int row, int column, const UModelIndex& parent) = 0;
    virtual int RowCount(const UModelIndex& parent) const = 0;
    virtual int ColumnCount(const UModelIndex& parent) const = 0;
    // Hooks of models that load their values lazily.
    virtual void StartPrepareData() {}
    virtual void EndPrepareData() {}
    virtual void PrepareData(const UModelIndex&) {}
    virtual void Data(const UModelIndex& index, UVariant& out, int role) const = 0;
    virtual bool SetData(const UModelIndex& index, const UVariant& value, int role, bool notify) = 0;
    virtual void GetHeaderData(UVariant& out, int section, UOrientation orientation, int role) const = 0;
    virtual bool SetHeaderData(int section, UOrientation orientation, const UVariant& value, int role) = 0;
    virtual void OnExpand(UModelIndex) {}
    virtual void OnCollapse(UModelIndex) {}
    virtual UModelIndex Parent(const UModelIndex& index) = 0;
    virtual bool InsertIndex(int, int, UModelIndex*, const UModelIndex&) { return false; }
    virtual void DataChanged(const UModelIndex& index) = 0;
    virtual void ReleaseAllData() {}
    virtual bool Sort(int column, SortOrder order) = 0;

protected:
    // Tells the views that the rows first..last are about to be deleted.
    virtual void OnModelIndexDeleting(UModelIndex& first, UModelIndex& last);
    // Publishes the model's end once; a subclass that frees its rows first
    // calls it at the end of its own destructor.
    void PublishModelDestroying();

private:
    bool m_bEndPublished = false;
};
