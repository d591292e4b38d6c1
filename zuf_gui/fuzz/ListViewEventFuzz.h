#pragma once

// One fuzz input for the classic list view. The first byte picks the view
// mode, the selection mode, the column count and a select column; every
// following step starts with an operation byte: rows inserted (with any
// cell count, at any index), removed one by one or by ranges, cleared or
// replaced by a new store; clicks, moves, long presses and drag gestures
// at points in and around the view; keys, typed characters and the type-
// ahead timer; the encoder; sorting, scrolling, paging, the view mode, the
// selection mode and new columns. Whatever the bytes hold, nothing faults,
// every row the view remembers (current, anchor, under the mouse,
// highlighted, active, drop target) is one of its rows or none, and the
// first shown index lies within the rows.
// Shared by the fuzz program and the test that replays its inputs.

#include "UGestureInfo.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UListviewAlarmee.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "URealTimeListViewProvideStrategy.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace listview_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "list view property broken: %s\n", what);
    std::abort();
}

class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_pData(data), m_Size(size) {}
    bool More() const { return m_At < m_Size; }
    std::uint8_t Byte() { return m_At < m_Size ? m_pData[m_At++] : 0; }
    // A small signed number, -8..119.
    int Small() { return static_cast<int>(Byte() % 128) - 8; }

private:
    const std::uint8_t* m_pData;
    std::size_t m_Size;
    std::size_t m_At = 0;
};

constexpr short kX = 20, kY = 30, kW = 180, kH = 100;

inline UMessage Message(int id, short wParam, long long lParam)
{
    UMessage msg{};
    msg.Message = id;
    msg.WParam = wParam;
    msg.LParam = lParam;
    return msg;
}

// A point in and around the view.
inline UMessage MouseAt(Reader& in, int id)
{
    const auto x = static_cast<short>(kX - 10 + in.Byte() % (kW + 20));
    const auto y = static_cast<short>(kY - 10 + in.Byte() % (kH + 20));
    return Message(id, static_cast<short>(in.Byte() % 6), MakeMouseLParam(x, y));
}

inline void CheckRemembered(UListView& view, UListItem* item, const char* what)
{
    Require(item == nullptr || view.GetItemIndex(item) >= 0, what);
}

inline void CheckView(UListView& view)
{
    const int count = view.GetCount();
    const int start = view.RefreshStartNum();
    Require(count == 0 ? start == 0 : (start >= 0 && start < count), "the first shown index lies within the rows");
    CheckRemembered(view, view.GetCurItem(), "the current row is a row of the view");
    CheckRemembered(view, view.GetAnchorItem(), "the anchor row is a row of the view");
    CheckRemembered(view, view.GetMouseHabitatItem(), "the row under the mouse is a row of the view");
    CheckRemembered(view, view.GetCurHeightLightItem(), "the highlighted row is a row of the view");
    CheckRemembered(view, view.GetActiveItem(), "the active row is a row of the view");
    Require(view.GetDropTarget() == nullptr || view.GetDropTarget() == &view, "the drop target is the view or none");
    for (int i = 0; i < count; ++i)
    {
        UListItem* row = view.GetItem(i);
        Require(row != nullptr && row->GetListView() == &view, "every row belongs to the view");
    }
}

inline void Gesture(UListView& view, Reader& in)
{
    UGestureInfo info{};
    const std::uint8_t kind = in.Byte();
    info.Flags = (kind & 1) != 0 ? 2 : 4;
    info.PrevX = 100;
    info.PrevY = 100;
    info.CurX = static_cast<int16_t>(100 + in.Small());
    info.CurY = static_cast<int16_t>(100 + in.Small());
    info.Value2 = (kind & 2) != 0 ? 1.0f : 0.0f;
    UMessage msg = Message(0x100103D, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    view.TPGesture(&msg);
}

inline void Step(UListView& view, Reader& in)
{
    static const unsigned kKeys[] = {8, 127, 144, 145, 147, 148, 149, 150, 151, 153, 'a', 'B', ' ', 300};
    switch (in.Byte() % 24)
    {
    case 0:
    case 1:
    {
        const int cells = in.Byte() % 5;
        auto* row = new UListItem(cells, nullptr);
        row->SetText((in.Byte() & 1) != 0 ? nullptr : std::string(1 + in.Byte() % 3, static_cast<char>('a' + in.Byte() % 4)).c_str());
        for (int c = 0; c < cells; ++c)
            row->GetCell(static_cast<short>(c))->SetText(std::string(1, static_cast<char>('a' + in.Byte() % 5)).c_str());
        view.InsertItem(row, in.Small() - 4);
        break;
    }
    case 2: view.RemoveItem(in.Small()); break;
    case 3: view.RemoveItem(in.Small(), in.Small()); break;
    case 4: view.Clear(); break;
    case 5:
    {
        UMessage down = MouseAt(in, MSG_MOUSE_LB_DOWN);
        view.MouseLBDown(&down);
        break;
    }
    case 6:
    {
        UMessage move = MouseAt(in, MSG_MOUSE_MOVE);
        view.MouseMove(&move);
        break;
    }
    case 7:
    {
        UMessage key = Message(0x1000003, 0, kKeys[in.Byte() % (sizeof(kKeys) / sizeof(kKeys[0]))]);
        view.ProcessCharMsg(&key);
        break;
    }
    case 8: view.DoSelItem(static_cast<char>('a' + in.Byte() % 4)); break;
    case 9: view.GetTypeAheadTimer()->Response(); break;
    case 10:
    {
        UMessage turn = Message(0x100100D, static_cast<short>(in.Byte() % 5), in.Small());
        view.HandleMessage(&turn);
        break;
    }
    case 11:
    {
        UMessage press = Message((in.Byte() & 1) != 0 ? 0x1001109 : 0x100110A, 0, 0);
        view.HandleMessage(&press);
        break;
    }
    case 12: view.SortList(static_cast<short>(in.Small() % 5), in.Byte() % 3 - 1); break;
    case 13: view.SetStartingNumDirectly(in.Small()); break;
    case 14:
        if (view.GetCount() > 0)
            view.SetStartingNum(in.Byte() % view.GetCount());
        break;
    case 15: (in.Byte() & 1) != 0 ? view.PageDown() : view.PageUp(); break;
    case 16:
    {
        UMessage press = MouseAt(in, MSG_MOUSE_LB_LONG_PRESS);
        view.MouseLBLongPress(&press);
        break;
    }
    case 17: Gesture(view, in); break;
    case 18: view.SetViewMode((in.Byte() & 1) != 0 ? UListView::ThumbnailMode : UListView::DetailsMode); break;
    case 19: view.SetSelectionMode(static_cast<UListView::Selection_Mode>(in.Byte() % 3)); break;
    case 20:
    {
        const short count = static_cast<short>(in.Byte() % 4);
        const short widths[3] = {static_cast<short>(in.Byte() % 90), 40, static_cast<short>(in.Small())};
        view.SetCellsWidth(count, widths);
        break;
    }
    case 21:
    {
        UMessage in_ = MouseAt(in, MSG_MOUSE_MOVE);
        (in.Byte() & 1) != 0 ? view.OnMouseIn(&in_) : view.OnMouseOut();
        break;
    }
    case 22: view.SetDisabled(in.Small(), (in.Byte() & 1) != 0); break;
    default:
        if ((in.Byte() & 3) == 0)
            view.SetDataProvideStrategy(new URealTimeListViewProvideStrategy(&view));
        else
            view.SetItemPosi(in.Small(), in.Small());
        break;
    }
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::uint8_t setup = in.Byte();
    UListView view(nullptr, 0, kX, kY, kW, kH, nullptr);
    view.SetDetailItemHeight(static_cast<short>(setup & 0x40 ? 0 : 16));
    view.SetThumbSize(45, 30);
    view.SetViewMode((setup & 1) != 0 ? UListView::ThumbnailMode : UListView::DetailsMode);
    view.SetAutoWrap((setup & 2) == 0);
    view.SetSelectionMode(static_cast<UListView::Selection_Mode>((setup >> 2) % 3));
    const short columns = static_cast<short>((setup >> 4) % 4);
    if (columns > 0)
    {
        const short widths[3] = {60, 50, 40};
        view.SetCellsWidth(columns, widths);
    }
    view.SetDragEnable(true);
    view.SetDragMultiList((setup & 0x80) != 0);
    while (in.More())
    {
        Step(view, in);
        CheckView(view);
    }
}
} // namespace listview_fuzz
