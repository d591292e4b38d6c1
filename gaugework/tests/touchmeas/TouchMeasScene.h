#pragma once

// The world of the measurement touch-page tests: the touch-panel scene of
// the GUI toolkit's tests (main task on the stepped clock, both screens,
// the first UI queue), the definition fixture plus the touch rows
// (tests/data/touchmeas/touch-items.sql), an image interface, the function
// library and package starting empty with the host's menu range, and an
// object at the measurement manager's id that answers its state and study
// descriptions. Everything is put back at the end.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "ScopedMenuFuncLibrary.h"
#include "SqliteFileTestSupport.h"
#include "TouchPadTestSupport.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace touchmeas_test
{
// Definitions of touch-items.sql.
constexpr int32_t kLenA = 181001, kLenB = 181002, kSubLen = 181003, kInnerLen = 181004, kTwoLen = 181005;
constexpr int32_t kUnlisted = 181006, kPosLen = 181007, kNoPos = 181008, kHeartRate = 181009;
constexpr int32_t kImtAngles = 181011, kImtBare = 181012, kTrace = 181013, kPosTrace = 181014;
constexpr int32_t kTop = 3100, kSub = 3101, kInner = 3102, kTwo = 3103, kEmpty = 3104, kPlain = 3105;

constexpr int32_t kMenuStart = 100000;
constexpr int32_t kMenuEnd = 199999;
constexpr int kCmdMsg = 26146;

class TouchIdConvertAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t GetMeasFuncIdMenuStartIndex() override { return kMenuStart; }
    int32_t GetMeasFuncIdMenuEndIndex() override { return kMenuEnd; }
};

class HeartCyclePreset : public UMeasPresetInfoAccessor
{
public:
    int32_t GetHRCycle() override { return cycle; }
    int32_t cycle = 0;
};

// Stands at the measurement manager's id: answers its state (26119),
// whether measurement is on (26120) and hands out no study description
// (26140) unless one is set; notes every message.
class FakeMeasManager : public UObject
{
public:
    FakeMeasManager() : UObject(nullptr, 2471) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        received.push_back(msg->Message);
        if (msg->Message == 26119)
            msg->Result = state;
        else if (msg->Message == 26120)
            msg->Result = measuring;
        else if (msg->Message == 26140)
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(desc));
    }
    long long state = 0;
    long long measuring = 0;
    void* desc = nullptr;
    std::vector<int> received;
};

class TouchMeasScene : public touchtest::TouchPadScene
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new TempFolder();
        const std::string str_script = "BEGIN;\n" + meas_test::ReadDefinitionFixture() +
                                       meas_test::ReadTestScript("touchmeas/touch-items.sql") + "COMMIT;\n";
        const CliResult r = RunSqliteCli(s_pFolder->File("measdef.db"), str_script);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        touchtest::TouchPadScene::SetUp();
        meas_test::PutBackDefinitionState();
        const std::string str_ini = m_folder.File("envconfig.ini");
        {
            std::ofstream out(str_ini);
            out << "[CONFIG]\nMeasDefinitionDB=" << s_pFolder->File("measdef.db") << "\n";
        }
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        m_library.UseStaticTable();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new TouchIdConvertAccessor);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(preset = new HeartCyclePreset);
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        PutBackParams();
        manager = std::make_unique<FakeMeasManager>();
    }
    void TearDown() override
    {
        manager.reset();
        PutBackParams();
        meas_test::PutBackDefinitionState();
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        touchtest::TouchPadScene::TearDown();
    }

    static void PutBackParams()
    {
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        p_params->Reset();
        p_params->ResetForNewPatient();
        p_params->ClearHRCycleMap();
    }

    // A command item of the function package for the measurement in the
    // study's slot at the index; its function id.
    int32_t Register(int32_t n_meas, int32_t n_study, int32_t n_index, int32_t n_choice = -1,
                     const char* sz_caption = "item", unsigned char n_state = 0)
    {
        UFuncItem item;
        item.SetDynFuncItem(0, 9, 0, 0, kCmdMsg, 0, n_meas, n_choice, UString(sz_caption), 0, UString(""), true,
                            UString(""));
        const int32_t n_func = UMeasMenuFuncPackage::GetInstance()->SetMeasFuncItem(item, n_index, n_study);
        if (n_state != 0)
            UFuncLibrary::GetInstance()->SetFuncState(n_func, n_state, true);
        return n_func;
    }
    // The function state as the function framework changes it: on clears
    // the off bit.
    static void SetOn(int32_t n_func, bool b_on)
    {
        UFuncLibrary::GetInstance()->SetFuncState(n_func, FUNC_STATE_OFF, !b_on);
    }

    // The usual registration of the top study's items: Len A, Len B, the
    // two sub-studies and the items inside them.
    std::map<int32_t, int32_t> RegisterTree()
    {
        std::map<int32_t, int32_t> funcs;
        funcs[kLenA] = Register(kLenA, kTop, 0, -1, "Len A");
        funcs[kLenB] = Register(kLenB, kTop, 1, -1, "Len B");
        funcs[kSub] = Register(kSub, kTop, 2, -1, "Touch Sub");
        funcs[kTwo] = Register(kTwo, kTop, 3, -1, "Touch Two");
        funcs[kSubLen] = Register(kSubLen, kSub, 0, -1, "Sub Len");
        funcs[kInner] = Register(kInner, kSub, 1, -1, "Touch Inner");
        funcs[kInnerLen] = Register(kInnerLen, kInner, 0, -1, "Inner Len");
        funcs[kTwoLen] = Register(kTwoLen, kTwo, 0, -1, "Two Len");
        return funcs;
    }

    meas_test::ScopedImgInterface img;
    ScopedMenuFuncLibrary m_library;
    TempFolder m_folder;
    HeartCyclePreset* preset = nullptr;
    std::unique_ptr<FakeMeasManager> manager;

private:
    static inline TempFolder* s_pFolder = nullptr;
};
} // namespace touchmeas_test
