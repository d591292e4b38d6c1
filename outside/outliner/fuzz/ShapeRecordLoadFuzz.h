#pragma once

// One fuzz input for reading shape records from a stored ruler group. The
// bytes build the record's group: byte 0 picks the record kind, byte 1 the
// slot, then entries of [name][type][length][bytes] become its leaves (an
// int, a short, a bool, a byte block, a text or a nested group). Whatever
// the group holds, Load must not fail hard; when it answers true the record
// must be whole (arrays exactly when it has points), saving it again must
// read back the same, and a drawer of its kind takes it or refuses it
// without failing hard, one it takes saving a record it takes again. Shared
// by the fuzz program and the test that replays its inputs.

#include "UFoldLine.h"
#include "IOutlinerEventHandler.h"
#include "UAngleMarkDrawer.h"
#include "UDrawerTrace.h"
#include "UFoldLineDrawer.h"
#include "UGroupParaNode.h"
#include "UPersistBLine.h"
#include "UPersistDistEdge.h"
#include "UPersistErose.h"
#include "UPersistSpline.h"
#include "USplineDrawer.h"
#include "USingleParaNode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace shaperecord_fuzz
{
inline UPersistShape* MakeKind(uint8_t kind)
{
    switch (kind % 5)
    {
    case 0:
        return new UPersistBLine();
    case 1:
        return new UPersistErose(10000, 500);
    case 2:
        return new UPersistSpline(12, false);
    case 3:
        return new UFoldLine(5);
    default:
        return new UPersistDistEdge(10000, 500);
    }
}

inline const char* LeafName(uint8_t n)
{
    static const char* const names[] = {"point_num", "screen_points", "vel_time_points", "image_points", "b_coords",
                                        "frm_no",    "frm_no2",       "angle",           "value0",       "value1",
                                        "limit",     "flag",          "line_count",      "other",
                                        "values"};
    return names[n % (sizeof(names) / sizeof(names[0]))];
}

inline int32_t Int32(const uint8_t* bytes, size_t n)
{
    uint8_t word[4] = {};
    std::memcpy(word, bytes, n < 4 ? n : 4);
    return int32_t(uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 | uint32_t(word[3]) << 24);
}

inline void AddLeaf(UGroupParaNode& group, const char* name, uint8_t type, const uint8_t* bytes, size_t n)
{
    switch (type % 6)
    {
    case 0:
        group.AddNode(new USingleParaNode(name, Int32(bytes, n)));
        break;
    case 1:
        group.AddNode(new USingleParaNode(name, static_cast<int16_t>(Int32(bytes, n))));
        break;
    case 2:
        group.AddNode(new USingleParaNode(name, n > 0 && (bytes[0] & 1) != 0));
        break;
    case 3:
        if (n > 0)
            group.AddNode(new USingleParaNode(name, bytes, static_cast<int32_t>(n)));
        break;
    case 4:
        group.AddNode(new USingleParaNode(name, std::string(reinterpret_cast<const char*>(bytes), n).c_str()));
        break;
    default:
        group.AddNode(new UGroupParaNode(name));
        break;
    }
}

inline bool SameContent(const UPersistShape& a, const UPersistShape& b)
{
    if (a.m_nPointNum != b.m_nPointNum || a.m_nFrmNo != b.m_nFrmNo || a.m_nFrmNo2 != b.m_nFrmNo2 ||
        a.GetAngle() != b.GetAngle() || a.GetValues() != b.GetValues())
        return false;
    const size_t n = size_t(a.m_nPointNum);
    if (n == 0)
        return true;
    return std::memcmp(a.m_pScreenPoints, b.m_pScreenPoints, n * sizeof(UPersistScreenPoint)) == 0 &&
           std::memcmp(a.m_pVelTimePoints, b.m_pVelTimePoints, n * sizeof(Vect2d)) == 0 &&
           std::memcmp(a.m_pImagePoints, b.m_pImagePoints, n * sizeof(Vect2d)) == 0 &&
           std::memcmp(a.m_pBCoords, b.m_pBCoords, n * 2 * sizeof(double)) == 0;
}

// A drawer that is saved into the record kind (none for the edge distance).
inline std::unique_ptr<UOutliner> MakeDrawer(uint8_t kind, IOutlinerEventHandler* p_handler)
{
    switch (kind % 5)
    {
    case 0:
        return std::make_unique<UAngleMarkDrawer>(p_handler, 0, 1, true);
    case 1:
        return std::make_unique<UDrawerTrace>(p_handler, true);
    case 2:
        return std::make_unique<USplineDrawer>(p_handler, nullptr, false, 12);
    case 3:
        return std::make_unique<UFoldLineDrawer>(p_handler, 5, false);
    default:
        return nullptr;
    }
}

// The drawer takes the record or refuses it; one it takes saves a record
// that a fresh drawer takes and saves the same again.
inline bool DrawerTakesSoundly(uint8_t kind, const UPersistShape& record, bool* p_drawn)
{
    IOutlinerEventHandler handler;
    std::unique_ptr<UOutliner> drawer = MakeDrawer(kind, &handler);
    if (drawer == nullptr || !drawer->Load(&record))
        return true;
    if (p_drawn != nullptr)
        *p_drawn = true;
    UShapePersistObject* p_first = MakeKind(kind);
    std::unique_ptr<UShapePersistObject> first(p_first);
    if (!drawer->Save(p_first))
        return false;
    std::unique_ptr<UOutliner> again = MakeDrawer(kind, &handler);
    if (!again->Load(first.get()))
        return false;
    UShapePersistObject* p_second = MakeKind(kind);
    std::unique_ptr<UShapePersistObject> second(p_second);
    if (!again->Save(p_second))
        return false;
    const auto& a = static_cast<const UPersistShape&>(*first);
    const auto& b = static_cast<const UPersistShape&>(*second);
    return a.m_nPointNum == b.m_nPointNum && a.GetValues() == b.GetValues() &&
           (a.m_nPointNum == 0 ||
            std::memcmp(a.m_pScreenPoints, b.m_pScreenPoints, size_t(a.m_nPointNum) * sizeof(UPersistScreenPoint)) == 0);
}

// False when a check fails; *p_loaded tells whether Load took the group,
// *p_drawn whether the drawer took the record.
inline bool CheckOneInput(const uint8_t* data, size_t size, bool* p_loaded = nullptr, bool* p_drawn = nullptr)
{
    if (p_loaded != nullptr)
        *p_loaded = false;
    if (p_drawn != nullptr)
        *p_drawn = false;
    if (size < 2)
        return true;
    std::unique_ptr<UPersistShape> record(MakeKind(data[0]));
    const int slot = data[1] % 8;
    UGroupParaNode ruler("Measurement_Ruler0");
    auto* own = new UGroupParaNode(record->GroupName(slot).c_str());
    ruler.AddNode(own);
    size_t at = 2;
    while (at + 3 <= size)
    {
        const char* name = LeafName(data[at]);
        const uint8_t type = data[at + 1];
        size_t n = data[at + 2];
        at += 3;
        if (n > size - at)
            n = size - at;
        AddLeaf(*own, name, type, data + at, n);
        at += n;
    }
    if (!record->Load(&ruler, slot))
        return true;
    if (p_loaded != nullptr)
        *p_loaded = true;
    const bool has_points = record->m_nPointNum > 0;
    if (record->m_nPointNum < 0 || has_points != (record->m_pScreenPoints != nullptr) ||
        has_points != (record->m_pVelTimePoints != nullptr) || has_points != (record->m_pImagePoints != nullptr) ||
        has_points != (record->m_pBCoords != nullptr))
        return false;
    UGroupParaNode again("Measurement_Ruler0");
    std::unique_ptr<UPersistShape> read(MakeKind(data[0]));
    return record->Save(&again, slot) && read->Load(&again, slot) && SameContent(*record, *read) &&
           DrawerTakesSoundly(data[0], *record, p_drawn);
}
} // namespace shaperecord_fuzz
