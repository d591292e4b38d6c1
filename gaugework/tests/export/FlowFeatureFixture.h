/*
 * Gives a test three things: a table of function pointers for each of the two interface classes,
 * helpers that empty the mailbox, and a fixture that isolates process-wide state. A case usually
 * loops over BothFacades() and calls through the pointers, reading the values that differ between
 * the classes from the same table. TakePosted hands over the waiting messages for checking, while
 * DeliverPosted sends them on to their receivers; both drain the one global mailbox, so a message
 * taken by the first is gone for the second. FlowFeatureTest saves the trace cache before each
 * test and writes it back afterwards.
 */
#pragma once

// The world of the flow-feature interface tests: the graph fixture plus the
// flow rows (tests/data/definition/flowfeature-items.sql), made once per
// suite, with the measurement parameters, the thyroid ids and the auto-trace
// cache as a new process has them, all put back at the end. Both facades
// are reached through one table of their shared operations, so that every
// case runs against each of them.

#include "MeasDefFixture.h"
#include "MeasRecorder.h"

#include "UGUID.h"
#include "UMail.h"
#include "UMeasKeenFlowInterface.h"
#include "UMeasParamMng.h"
#include "UMeasStreamixInterface.h"
#include "UMeasThyroidQualModify.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPWAutoCalcParamMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// Saves and restores the process-wide auto-trace cache.
class UPWAutoCalcParamMngTestAccess
{
public:
    // Returns a reference to the singleton's own map, so clearing or assigning through it changes
    // the live cache; a caller that wants a snapshot has to copy it.
    static std::map<UGUID, UPWAutoTraceParameterData>& Cache() { return UPWAutoCalcParamMng::Instance()->m_mapCache; }
};

namespace flow_test
{
// Definitions of flowfeature-items.sql.
constexpr int kDist = 31001, kLate50 = 31002, kLate45 = 31003, kHistEllipse = 31004, kProfile = 31005;
constexpr int kStrain = 31006, kLVDiam = 31007, kThyroid = 31008, kNoSide = 31009, kBladderVol = 31010;
constexpr int kHistPseudo = 31101, kImtPseudo = 32001, kRatio = 41001, kIndex = 41002;
constexpr int kPlaceHolder = 51001, kPlaceHolderInBladder = 51002;
constexpr int kGeneralB = 21001, kGeneralD = 21002, kBladderStudy = 21003, kAbdomenB = 29001;
// The lists tell these apart: kOtherMeas appears in the general list of Streamix only,
// kOtherRegion in its abdomen list only, and kOtherVel in neither facade's general list.
constexpr int kOwnMeas = 10000031, kOwnCalc = 10000041, kOtherMeas = 10000032, kOtherRegion = 10000033;
constexpr int kOtherVel = 10000034;
// Must stay without a row in the SQL file: tests expect a null item name and an empty unique name
// for it.
constexpr int kUnknown = 99999;

// A field GUID that names none of the standard fields: region 1.
inline UGUID OtherField() { return UGUID("C0000000-0000-0000-0000-00000000000C"); }

// The operations both facades have, in one form.
struct Facade
{
    // Both tables fill this struct by position, so a new member needs its entry at the same place
    // in each. The compiler won't catch a swap of members with equal signatures, such as ExitMeas
    // and CleasAllMeas.
    const char* szName;
    void (*GetMeasItemList)(const UGUID&, int, int, std::vector<int>&);
    const char* (*GetItemName)(int);
    std::string (*Qualifier)(int, int);
    void* (*Generate)(int, const UGUID&, const std::string&, const std::string&);
    // IsGenOpItem is overloaded on id and name; a pointer holds one overload, hence two members.
    bool (*IsGenOpItemById)(int);
    bool (*IsGenOpItemByName)(const std::string&);
    void (*SetPWParam)(const UGUID&);
    std::tuple<bool, int> (*IsQualLoc)(const std::string&, std::tuple<const char*, const char*>);
    std::tuple<bool, int> (*IsQualDist)(const std::string&, std::tuple<const char*, const char*, const char*>);
    bool (*IsLRMeas)(int);
    bool (*IsPositionMeas)(int, std::vector<std::string>&, std::vector<std::string>&);
    void (*PrepareMeasQualifier)(int, const std::map<std::string, std::string>&);
    bool (*StartMeas)(int, int);
    bool (*StartInsertTypeMeas)(int, const std::map<std::string, std::string>&, const std::string&, const UGUID&);
    bool (*ExitMeas)();
    bool (*CleasAllMeas)();
    int (*GetMeasIdFromUnicName)(const std::string&);
    void (*GetUMeasUnicNameFromId)(int, std::string&);
    const char* szLogger;
    const char* szSource;
    int nInsertMsg;
    // Lets a shared case branch where the two classes are expected to differ.
    bool bStreamix;
};

inline const Facade& Streamix()
{
    using S = UMeasStreamixInterface;
    // A static local of an inline function is one object for the whole program, so its address
    // stays valid and is the same in every test source.
    static const Facade facade = {"Streamix",
                                  &S::GetMeasItemList,
                                  &S::GetItemName,
                                  &S::GetStreamixMeasQualifier,
                                  &S::GenerateCustomizedStreamixMassMeas,
                                  static_cast<bool (*)(int)>(&S::IsGenOpItem),
                                  static_cast<bool (*)(const std::string&)>(&S::IsGenOpItem),
                                  &S::SetPWParam,
                                  &S::IsQualLocTypeUndefined,
                                  &S::IsQualDistanceTypeUndefined,
                                  &S::IsLRMeas,
                                  &S::IsPositionMeas,
                                  &S::PrepareMeasQualifier,
                                  &S::StartMeas,
                                  &S::StartInsertTypeMeas,
                                  &S::ExitMeas,
                                  &S::CleasAllMeas,
                                  &S::GetMeasIdFromUnicName,
                                  &S::GetUMeasUnicNameFromId,
                                  "zuvavir.application.meas.streamix",
                                  "UMeasStreamixInterface",
                                  26243,
                                  true};
    return facade;
}

inline const Facade& KeenFlow()
{
    using K = UMeasKeenFlowInterface;
    // Follows the member order of the Streamix table; the qualifier and mass functions have
    // class-specific names behind the common members.
    static const Facade facade = {"KeenFlow",
                                  &K::GetMeasItemList,
                                  &K::GetItemName,
                                  &K::GetKeenFlowMeasQualifier,
                                  &K::GenerateCustomizedKeenFlowMassMeas,
                                  static_cast<bool (*)(int)>(&K::IsGenOpItem),
                                  static_cast<bool (*)(const std::string&)>(&K::IsGenOpItem),
                                  &K::SetPWParam,
                                  &K::IsQualLocTypeUndefined,
                                  &K::IsQualDistanceTypeUndefined,
                                  &K::IsLRMeas,
                                  &K::IsPositionMeas,
                                  &K::PrepareMeasQualifier,
                                  &K::StartMeas,
                                  &K::StartInsertTypeMeas,
                                  &K::ExitMeas,
                                  &K::CleasAllMeas,
                                  &K::GetMeasIdFromUnicName,
                                  &K::GetUMeasUnicNameFromId,
                                  "zuvavir.application.meas.keenflow",
                                  "UMeasKeenFlowInterface",
                                  26674,
                                  false};
    return facade;
}

inline std::vector<const Facade*> BothFacades() { return {&Streamix(), &KeenFlow()}; }

// A message taken from the mailbox.
struct PostedMessage
{
    // Kept beside the record, which is filled with only the message number and its two parameters.
    int nReceiver;
    meas_test::RecordedMessage message;
};

// Takes every posted message out of the mailbox, in order.
inline std::vector<PostedMessage> TakePosted()
{
    std::vector<PostedMessage> vec_posted;
    UMessage m{};
    while (UMail::TheMailBox.Get(m))
        vec_posted.push_back({m.ReceiverId(), {m.Message, m.WParam, m.LParam}});
    return vec_posted;
}

// Delivers every posted message as the message loop does: to the object
// of its receiver id, synchronously.
inline void DeliverPosted()
{
    // Parentless object with id 0, there only to call SendSyncMessage.
    UObject loop(nullptr, 0);
    // The mailbox is emptied once, before the first delivery. If two messages wait and the first
    // one's handler posts a third, two are delivered here and the third waits for the next call.
    for (const PostedMessage& posted : TakePosted())
        loop.SendSyncMessage(posted.nReceiver, posted.message.nMessage, posted.message.nWParam,
                             posted.message.nLParam);
}

class FlowFeatureTest : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"definition/flowfeature-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        UMeasParamMng::DelInstance();
        UMeasThyroidQualModify::ResetForTesting();
        // The copy has to come before the clear, or TearDown would restore an empty cache.
        m_SavedCache = UPWAutoCalcParamMngTestAccess::Cache();
        UPWAutoCalcParamMngTestAccess::Cache().clear();
        BindConfig();
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown; the cache
        // is already saved by then, so it is restored correctly.
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetDAG(), nullptr);
    }
    void TearDown() override
    {
        // Undoes this class's changes first and leaves the base fixture's teardown for last, the
        // reverse of SetUp.
        UPWAutoCalcParamMngTestAccess::Cache() = m_SavedCache;
        UMeasThyroidQualModify::ResetForTesting();
        UMeasParamMng::DelInstance();
        MeasDefFixture::TearDown();
    }

    // Held by value; GoogleTest builds a new fixture object for each test, so no snapshot carries
    // over.
    std::map<UGUID, UPWAutoTraceParameterData> m_SavedCache;
};
} // namespace flow_test
