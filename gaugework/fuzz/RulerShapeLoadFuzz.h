#pragma once

// One fuzz input for loading stored ruler geometry, which comes from frame
// files. Byte 0 is the record count handed to Load (signed), byte 1 the
// view kind, byte 2 switches (bit 0 a ruler of two drawers, bit 1 a reload
// rather than stored data, bit 2 the view binds rulers to one frame, bit 3
// the image binds shapes); then up to eight records, each a presence byte
// (0 none), a signed point count, an array mask (screen points, time list,
// image points, geometry) and the points' bytes. Arrays that are there
// hold as many points as the count says, as every record reader makes
// them; counts and arrays may otherwise disagree. Whatever comes, Load
// never reads past an array, and the ruler's own records stay whole: a
// count of 0 or more, and the screen points of every point. Saving,
// following, flipping and moving what was loaded stay inside it too.
// Shared by the fuzz program and the test that replays its inputs.

#include "FakeMeasImgInterface.h"
#include "FakeRulerView.h"
#include "LineTestCalculator.h"
#include "OSFunctions.h"
#include "RecordingRulerController.h"
#include "RecordingRulerUIProxy.h"
#include "RudevUrudev.h"
#include "ScriptedOutliner.h"
#include "UFrmRulerData.h"
#include "UMail.h"
#include "UMultipleOutlinerRuler.h"
#include "UShapePersistObject.h"
#include "USingleOutlinerRuler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ruler_shape_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

class FuzzSingleRuler : public USingleOutlinerRuler
{
public:
    FuzzSingleRuler(UObject* p_view, const URulerInfo& info, URulerUIProxy* p_port)
        : USingleOutlinerRuler(p_view, 0, info, p_port)
    {
        BindDrawer(new meas_test::ScriptedOutliner(this, 2));
        SetRulerCauculator(new meas_test::LineTestCalculator(&m_info));
    }
};

class FuzzTwoDrawerRuler : public UMultipleOutlinerRuler
{
public:
    FuzzTwoDrawerRuler(UObject* p_view, const URulerInfo& info, URulerUIProxy* p_port)
        : UMultipleOutlinerRuler(p_view, info, p_port)
    {
        BindDrawers(new meas_test::ScriptedOutliner(this, 2), new meas_test::ScriptedOutliner(this, 3), nullptr,
                    nullptr);
        SetRulerCauculator(new meas_test::LineTestCalculator(&m_info));
    }
};

// Reads the input front to back; missing bytes read as 0.
class Reader
{
public:
    Reader(const uint8_t* p_data, size_t n_size) : m_pData(p_data), m_nSize(n_size) {}
    uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    bool AtEnd() const { return m_nPos >= m_nSize; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

inline std::unique_ptr<UShapePersistObject> ReadRecord(Reader& reader)
{
    auto p_record = std::make_unique<UShapePersistObject>();
    const int n_count = static_cast<int8_t>(reader.Byte());
    const uint8_t n_mask = reader.Byte();
    const int n_points = n_count > 0 ? n_count : 0;
    p_record->AllocPoints(n_points);
    p_record->m_nPointNum = n_count;
    for (int i = 0; i < n_points; ++i)
    {
        p_record->m_pScreenPoints[i].x = int16_t(reader.Byte() % 220) - 10;
        p_record->m_pScreenPoints[i].y = int16_t(reader.Byte() % 170) - 10;
        p_record->m_pImagePoints[i] = Vect2d{double(reader.Byte()), double(reader.Byte())};
        p_record->m_pBCoords[2 * i] = double(reader.Byte());
        p_record->m_pBCoords[2 * i + 1] = double(reader.Byte());
    }
    // Arrays the mask leaves out are missing, whatever the count promises.
    if ((n_mask & 1) == 0)
    {
        delete[] p_record->m_pScreenPoints;
        p_record->m_pScreenPoints = nullptr;
    }
    if ((n_mask & 2) == 0)
    {
        delete[] p_record->m_pVelTimePoints;
        p_record->m_pVelTimePoints = nullptr;
    }
    if ((n_mask & 4) == 0)
    {
        delete[] p_record->m_pImagePoints;
        p_record->m_pImagePoints = nullptr;
    }
    if ((n_mask & 8) == 0)
    {
        delete[] p_record->m_pBCoords;
        p_record->m_pBCoords = nullptr;
    }
    p_record->m_nFrmNo = static_cast<int8_t>(reader.Byte());
    return p_record;
}

// The ruler's own records: each one there has a count of 0 or more and
// screen points behind a positive count.
inline void RequireOwnRecordsWhole(const URuler& ruler)
{
    UShapePersistObject** pp_own = ruler.GetPersistObjects();
    Require(ruler.GetPersistObjectCount() >= 0);
    if (pp_own == nullptr)
        return;
    for (int i = 0; i < ruler.GetPersistObjectCount(); ++i)
    {
        const UShapePersistObject* p_record = pp_own[i];
        if (p_record == nullptr)
            continue;
        Require(p_record->m_nPointNum >= 0);
        Require(p_record->m_nPointNum == 0 || p_record->m_pScreenPoints != nullptr);
    }
}

inline void CheckOneInput(const uint8_t* p_data, size_t n_size)
{
    Reader reader(p_data, n_size);
    const int n_count = static_cast<int8_t>(reader.Byte());
    const int n_view = reader.Byte() % 12;
    const uint8_t n_switches = reader.Byte();
    std::vector<std::unique_ptr<UShapePersistObject>> records;
    const UShapePersistObject* given[UFrmRulerData::s_nShapeSlotNum] = {};
    for (int i = 0; i < UFrmRulerData::s_nShapeSlotNum && !reader.AtEnd(); ++i)
    {
        if (reader.Byte() == 0)
            continue;
        records.push_back(ReadRecord(reader));
        given[i] = records.back().get();
    }

    const uint32_t n_saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        meas_test::ScopedImgInterface img;
        img->bCanBind = (n_switches & 8) != 0;
        img->nCurrentFrame = 3;
        meas_test::RulerTestView view;
        view.bNoting = false;
        view.nViewType = n_view;
        view.nFrameBinding = (n_switches & 4) != 0 ? 1 : 0;
        meas_test::RecordingRulerController controller;
        URulerInfo info;
        info.m_nRulerId = 5;
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        info.m_pOwner = &controller;
        URuler* p_ruler = nullptr;
        if ((n_switches & 1) != 0)
            p_ruler = new FuzzTwoDrawerRuler(&view, info, new meas_test::RecordingRulerUIProxy());
        else
            p_ruler = new FuzzSingleRuler(&view, info, new meas_test::RecordingRulerUIProxy());
        // Room for eight given records whatever the count claims.
        const LoadFrom_What e_from = (n_switches & 2) != 0 ? LOAD_FROM_RELOAD : LOAD_FROM_STORED;
        p_ruler->Load(given, n_count, e_from, 0);
        RequireOwnRecordsWhole(*p_ruler);

        UShapePersistObject* saved[UMultipleOutlinerRuler::s_nDrawerNum] = {};
        int n_saved = 0;
        p_ruler->Save(saved, n_saved, SAVE_FOR_RECORD);
        Require(n_saved >= 0 && n_saved <= UMultipleOutlinerRuler::s_nDrawerNum);
        p_ruler->Save(saved, n_saved, SAVE_FOR_COPY);
        for (UShapePersistObject* p_saved : saved)
            delete p_saved;
        p_ruler->DoImgFollow();
        p_ruler->HRevert(100);
        p_ruler->VRevert(75);
        p_ruler->MoveBy(3, -2);
        RequireOwnRecordsWhole(*p_ruler);
        delete p_ruler;
        UMail::TheMailBox.Clear();
    }
    RudevUrudev::SetMainTaskThreadID(n_saved_task);
}
} // namespace ruler_shape_fuzz
