#pragma once

#include "UModelIndex.h"
#include "ZufGuiExport.h"

#include <vector>

class UThumbListModel;

// Keeps the elements a thumbnail list asked for since the last clear, and
// those of them still waiting for a valid thumbnail (cine and single-frame
// apart). Two indexes are the same element when row, column, handle and
// model agree.
class ZUF_GUI_EXPORT UAbstractThumbListRequestedManager
{
public:
    UAbstractThumbListRequestedManager() = default;
    // Copies the three lists and the model pointer.
    UAbstractThumbListRequestedManager(const UAbstractThumbListRequestedManager&) = default;
    UAbstractThumbListRequestedManager& operator=(const UAbstractThumbListRequestedManager&) = default;
    virtual ~UAbstractThumbListRequestedManager() = default;

    virtual void RequestElement(const UModelIndex& index, bool valid) = 0;
    // Empties the three lists.
    virtual void Clear();
    virtual void SetCinPlayState(bool play) = 0;

    // Appends a copy unless the index has no model or is listed already.
    static void AddIndexToList(const UModelIndex& index, std::vector<UModelIndex>& list);

    // The requested element with the smallest / largest row, the first on
    // ties; invalid when none was requested.
    UModelIndex TopRequestedIndex() const;
    UModelIndex BottomRequestedIndex() const;
    UModelIndex FirstInvalidCinIndex() const;
    UModelIndex FirstInvalidSingleFrameIndex() const;
    bool HasIvalidCinElement() const { return !m_InvalidCinList.empty(); }
    bool HasIvalidSingleFrameElement() const { return !m_InvalidSingleFrameList.empty(); }
    bool HasIvalidElement() const { return HasIvalidCinElement() || HasIvalidSingleFrameElement(); }
    // Takes the element off the pending cine list when it is there, else off
    // the pending single-frame list.
    void OnElementValid(const UModelIndex& index);

    const std::vector<UModelIndex>& GetRequestedList() const { return m_RequestedList; }
    UThumbListModel* GetThumbListModel() const { return m_ThumbListModel; }

protected:
    friend class UThumbListModel;

    std::vector<UModelIndex> m_RequestedList;
    std::vector<UModelIndex> m_InvalidCinList;
    std::vector<UModelIndex> m_InvalidSingleFrameList;
    UThumbListModel* m_ThumbListModel = nullptr;
};
