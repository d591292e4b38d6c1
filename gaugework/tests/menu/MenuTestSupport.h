#pragma once

// The world of a soft-menu test: the function library and the formatter
// registry start and end empty, an id-convert accessor of the test's choice
// is installed and the function package takes its id ranges from it, as a
// new process would; everything is put back at the end.

#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "UFuncItem.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasItemInfo.h"
#include "UMeasMenuFuncPackage.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The registry's private lookups, for the tests.
class UMeasMenuFuncPackageTestAccess
{
public:
    static const UFuncItem* GetFuncItem(int32_t n_func_id)
    {
        return UMeasMenuFuncPackage::GetInstance()->GetFuncItem(n_func_id);
    }
    static const UFuncItem* GetParentFuncItem(int32_t n_func_id)
    {
        return UMeasMenuFuncPackage::GetInstance()->GetParentFuncItem(n_func_id);
    }
    static const UFuncItem* GetFuncItemForMeasId(int32_t n_meas_id, int32_t n_study, int32_t n_choice)
    {
        return UMeasMenuFuncPackage::GetInstance()->GetFuncItemForMeasId(n_meas_id, n_study, n_choice);
    }
};

namespace menu_test
{
// Definitions of the soft-menu fixture (tests/data/menu/menu-items.sql).
constexpr int32_t kDistA = 171001, kDistB = 171002, kStrainRatio = 171003, kAutoTrace = 171004;
constexpr int32_t kFHR = 171005, kStrain = 171006, kDistACopy = 171007, kCppEllipse = 171008, kRacSag = 171009;
constexpr int32_t kIMTAngle = 171010, kNoAngle = 171011, kPelvicRva = 171012, kPelvicAra = 171013;
constexpr int32_t kTop = 2970, kSub = 2971, kInner = 2972, kRacStudy = 2974, kBladder = 2975;
// Plain distance ops kBulkFirst, kBulkFirst + 1, ... for large menus.
constexpr int32_t kBulkFirst = 172000, kBulkCount = 1003;

// A descriptor entry: kind 3 is an operation, 1 a study.
inline UMeasItemInfo MenuEntry(int32_t n_id, const char* sz_caption, int32_t n_kind = 3, bool b_enabled = true,
                               int32_t n_ruler = 1)
{
    UMeasItemInfo item;
    item.m_nItemId = n_id;
    item.m_eItemKind = n_kind;
    item.m_bEnabled = b_enabled;
    item.m_eRulerType = static_cast<RULER_TYPE>(n_ruler);
    item.SetCaption(sz_caption);
    return item;
}

constexpr int32_t kProgramsStart = 100000;
constexpr int32_t kProgramsEnd = 199999;

// The programs' menu range; ids are the same on both sides.
class ProgramsIdConvertAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t GetMeasFuncIdMenuStartIndex() override { return kProgramsStart; }
    int32_t GetMeasFuncIdMenuEndIndex() override { return kProgramsEnd; }
};

// A host whose parameter function ids are the package's plus an offset:
// the converted ids show where a conversion was made.
class OffsetIdConvertAccessor : public ProgramsIdConvertAccessor
{
public:
    static constexpr int32_t kOffset = 5000000;
    void ConvertMeasFuncId2External(int32_t& n_id) override { n_id += kOffset; }
    void ConvertExternalFuncId2Meas(int32_t& n_id) override { n_id -= kOffset; }
};

class ScopedMenuWorld
{
public:
    // Takes the accessor over (null: the default accessor's answers).
    explicit ScopedMenuWorld(UMeasIdConvertAccessor* p_accessor)
    {
        m_library.UseStaticTable();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(p_accessor);
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
    }
    ~ScopedMenuWorld()
    {
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
    }
    ScopedMenuWorld(const ScopedMenuWorld&) = delete;
    ScopedMenuWorld& operator=(const ScopedMenuWorld&) = delete;

    ScopedMenuFuncLibrary& Library() { return m_library; }

private:
    ScopedMenuFuncLibrary m_library;
};

// A command menu item as the factory passes it: the measurement id in the
// lParam, the choice value in the wParam.
inline UFuncItem CmdItem(int32_t n_msg_in, int32_t n_meas_id, int32_t n_wparam = -1, const char* sz_caption = "item")
{
    UFuncItem item;
    item.SetDynFuncItem(0, 9, 0, 0, n_msg_in, 0, n_meas_id, n_wparam, UString(sz_caption), 0, UString(""), true,
                        UString(""));
    return item;
}

inline UFuncItem ParamItem(int32_t n_msg_in, int64_t n_lparam, const char* sz_caption = "param")
{
    UFuncItem item;
    item.SetDynFuncItem(0, 9, 0, 0, n_msg_in, 0, n_lparam, -1, UString(sz_caption), 0, UString(""), true,
                        UString(""));
    return item;
}

inline std::vector<int32_t> ToVector(const std::list<int32_t>& lst) { return {lst.begin(), lst.end()}; }

// A formatter's text as a string; "<null>" for null.
inline std::string TextOf(char* p_text)
{
    if (p_text == nullptr)
        return "<null>";
    std::string str_text(p_text);
    delete[] p_text;
    return str_text;
}
} // namespace menu_test
