#pragma once

// The world of the page editing tests: the measurement preset service over
// a real preset file made of the definition fixture, the touch rows and
// the editing rows (tests/data/touchmeas/edit-rows.sql), an image
// interface, a preset accessor that names the General region, recorded
// message boxes and checks, recorders at the objects the edit data
// informs, and the edit data of the user-defined study 10000020 (an
// application package on the B view).

#include "FakeMeasImgInterface.h"
#include "IdRecorder.h"
#include "MeasPresetServiceHost.h"
#include "PublishRecorder.h"
#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"

#include "UBaseMeasOpDef.h"
#include "UMail.h"
#include "UFuncItem.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasTouchEditDataAdapter.h"
#include "UTouchMeasItemPackageSpec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editdata_test
{
constexpr int32_t kPage = 10000020, kMyOp = 10000030, kLiver = 3001, kRatio = 4001, kMyCalc = 10000040;
constexpr int32_t kLenA = 181001, kLenB = 181002, kSubLen = 181003, kInnerLen = 181004, kTwoLen = 181005;
constexpr int32_t kHist = 181020;
constexpr int32_t kTop = 3100, kSub = 3101, kInner = 3102, kTwo = 3103, kPlain = 3105, kLV = 3110;
constexpr int32_t kImageMask = (1 << 0) | (1 << 1) | (1 << 3);
using Ids = std::vector<int32_t>;

class EditIdConvertAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t GetMeasFuncIdMenuStartIndex() override { return 100000; }
    int32_t GetMeasFuncIdMenuEndIndex() override { return 199999; }
};

class RegionPreset : public UMeasPresetInfoAccessor
{
public:
    int32_t GetAppRegion(const UGUID&) override { return region; }
    int32_t region = 1;
};

class EditDataScene : public preset_test::MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        MeasPresetServiceTest::SetUp();
        Start(meas_test::ReadTestScript("touchmeas/touch-items.sql") +
              meas_test::ReadTestScript("touchmeas/edit-rows.sql"));
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(preset = new RegionPreset);
        m_library.UseStaticTable();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new EditIdConvertAccessor);
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        // The items the pages show: every child of the studies in use.
        for (const auto& [n_study, vec_children] :
             std::vector<std::pair<int32_t, std::vector<int32_t>>>{{kPage, {kMyOp, kLiver, kLenB, kSub, kLV}},
                                                                   {kSub, {kSubLen, kInner}},
                                                                   {kInner, {kInnerLen}},
                                                                   {kLV, {kLenA}}})
            for (size_t i = 0; i < vec_children.size(); ++i)
                Register(vec_children[i], n_study, static_cast<int32_t>(i));
        asserts = std::make_unique<ScopedAssertRecorder>();
        spec = std::make_unique<UTouchMeasItemPackageSpec>(kPage, kImageMask, 0, true, false);
        data = std::make_unique<UMeasTouchEditDataAdapter>(nullptr, spec.get(), spec.get());
    }
    void TearDown() override
    {
        data.reset();
        spec.reset();
        asserts.reset();
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMail::TheMailBox.Clear();
        MeasPresetServiceTest::TearDown();
    }

    static void Register(int32_t n_meas, int32_t n_study, int32_t n_index)
    {
        UFuncItem item;
        item.SetDynFuncItem(0, 9, 0, 0, 26146, 0, n_meas, -1, UString("item"), 0, UString(""), true, UString(""));
        UMeasMenuFuncPackage::GetInstance()->SetMeasFuncItem(item, n_index, n_study);
    }
    // The children of a study as the definition graph holds them.
    static std::vector<int32_t> StoredChildren(int32_t n_study)
    {
        std::vector<int32_t> ids;
        UMeasStudyDefEx* p_study = UMeasDefManagerEx::GetInstance()->GetStudyDef(n_study);
        for (int32_t i = 0; p_study != nullptr && i < p_study->GetChildsNum(); ++i)
            ids.push_back(p_study->GetChildData(i)->GetNodeId());
        return ids;
    }
    // The same after the preset was saved and read back from the file.
    std::vector<int32_t> SavedChildren(int32_t n_study)
    {
        EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
        Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
        return StoredChildren(n_study);
    }
    // The ids of a study's child specs in order (-1 for a blank place).
    std::vector<int32_t> SpecChildren(int32_t n_study)
    {
        std::vector<int32_t> ids;
        UTouchMeasItemBase* p_item = spec->FindItem(n_study);
        if (p_item == nullptr || !p_item->IsStudy())
            return ids;
        auto* p_study = static_cast<UTouchStudyItem*>(p_item);
        p_study->EnsureChildren();
        for (int i = 0; i < p_study->GetChildCount(); ++i)
            ids.push_back(p_study->GetChild(i) != nullptr ? p_study->GetChild(i)->GetMeasId() : -2);
        return ids;
    }
    static std::string S(int32_t n) { return std::to_string(n); }

    ScopedMenuFuncLibrary m_library;
    meas_test::ScopedImgInterface img;
    meas_test::ScopedRecordingPrompts prompts;
    RegionPreset* preset = nullptr;
    std::unique_ptr<ScopedAssertRecorder> asserts;
    std::unique_ptr<UTouchMeasItemPackageSpec> spec;
    std::unique_ptr<UMeasTouchEditDataAdapter> data;
};
} // namespace editdata_test
