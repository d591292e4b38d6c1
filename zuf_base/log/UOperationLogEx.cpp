#include "UOperationLogEx.h"

#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UOperationLogGetInfoMng.h"
#include "UOperationLogTranslator.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USystemClock.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace
{
constexpr const char* kOperationLogger = "zuvavir.operation";
constexpr const char* kReplayLogger = "zuvavir.operation.replay";

constexpr int kScreenId = 0x1001001;
constexpr int kMsgGetCursorPosition = 0x100102F;

// Inputs of which a run makes one record, and inputs never recorded.
constexpr int kFuncRepeatedOnce = 0x800C;
constexpr int kFuncsNotRecorded[] = {0x8005, 0x8008, 0x8013, 0x8014};
constexpr int kFuncDoubleClick = 0x8006;
constexpr int kFuncGesture = 0x8018;
// Handed to the program's outside recorder.
constexpr int kOutsideFirstFunc = 100000;
constexpr int kOutsideLastFunc = 199999;

constexpr int kMSecondsPerDay = 86400000;

// Where the screen writes the cursor position.
struct CursorPosition
{
    int16_t x;
    int16_t y;
};

CursorPosition AskCursorPosition()
{
    CursorPosition position{0, 0};
    UObject asker(nullptr, 0);
    asker.SendSyncMessage(kScreenId, kMsgGetCursorPosition, 0, reinterpret_cast<long long>(&position));
    return position;
}

// lParam is printed as the 32-bit number it carries.
int Low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

bool IsNeverRecorded(int funcId)
{
    for (int id : kFuncsNotRecorded)
        if (id == funcId)
            return true;
    return false;
}

// The function item's own name, or else the name the log-id file gives.
std::string FunctionText(const UFuncItem& item, int funcId)
{
    if (!item.GetName().IsEmpty())
        return item.GetName().CStr();
    return UOperationLogTranslator::GetInstance()->GetLogIdText(funcId);
}

std::string GestureText(const UGestureInfo& g)
{
    char text[256];
    std::snprintf(text, sizeof(text), "%d;%d;%d;%d;%d;%d;%d;%d;%d;%f;%f;%d", g.Flags, g.PrevX, g.PrevY, g.CurX, g.CurY,
                  g.ExtraX1, g.ExtraY1, g.ExtraX2, g.ExtraY2, static_cast<double>(g.Value1),
                  static_cast<double>(g.Value2), g.Handled ? 1 : 0);
    return text;
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

UOperationLogEx::UOperationLogEx() : UOperationLogEx(static_cast<LOG_MODULE>(0))
{
    m_pLogItem->SetEventId(0);
}

UOperationLogEx::UOperationLogEx(LOG_MODULE module)
    : m_pLogItem(new UOperationLogItem), m_LastTime(CurrentTime()), m_nLastFuncId(-1)
{
    m_pLogItem->SetModule(module);
}

UOperationLogEx::UOperationLogEx(const UOperationLogEx& other)
    : m_pLogItem(new UOperationLogItem(*other.m_pLogItem)), m_LastTime(other.m_LastTime),
      m_nLastFuncId(other.m_nLastFuncId)
{
}

UOperationLogEx& UOperationLogEx::operator=(const UOperationLogEx& other)
{
    if (this != &other)
    {
        *m_pLogItem = *other.m_pLogItem;
        m_LastTime = other.m_LastTime;
        m_nLastFuncId = other.m_nLastFuncId;
    }
    return *this;
}

UOperationLogEx::~UOperationLogEx()
{
    delete m_pLogItem;
}

UTime UOperationLogEx::CurrentTime()
{
    timespec now{};
    tm local{};
    if (!USystemClock::Instance()->Now(&now) || localtime_r(&now.tv_sec, &local) == nullptr)
        return UTime(0);
    // A leap second is counted as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return UTime(local.tm_hour, local.tm_min, second, static_cast<int>(now.tv_nsec / 1000000));
}

int UOperationLogEx::MSecondsSinceLast(const UTime& now) const
{
    int span = now.GetMSecond() - m_LastTime.GetMSecond();
    // Times are of the day only: an earlier time of day means the day has
    // turned since the previous record.
    if (span < 0)
        span += kMSecondsPerDay;
    return span;
}

void UOperationLogEx::SetLogType(LogType type)
{
    m_pLogItem->SetLogType(type);
}

void UOperationLogEx::AppendLog(const char* title, const char* text)
{
    USysLog::Instance()->Info(kOperationLogger, UStrLogItem("[%s:%s]", OrEmpty(title), OrEmpty(text)));
}

void UOperationLogEx::AppendLog(LogType, int eventId, const char* text)
{
    const UOperationLogTranslator* translator = UOperationLogTranslator::GetInstance();
    if (translator->IsIgnoredEvent(eventId))
        return;
    USysLog::Instance()->Info(kOperationLogger,
                              UStrLogItem("[%s:%s]", translator->GetEventText(eventId).c_str(), OrEmpty(text)));
}

void UOperationLogEx::AppendLog(LogType type, int eventId, int funcId, UMessage* msg)
{
    const UTime now = CurrentTime();
    // A run of these inputs gives one record.
    const bool repeated = funcId == kFuncRepeatedOnce && m_nLastFuncId == kFuncRepeatedOnce;
    if (funcId >= kOutsideFirstFunc && funcId <= kOutsideLastFunc)
    {
        UOperationLogGetInfoMng::GetInstance()->RecordLogInfo(type, eventId, funcId, msg);
    }
    else if (!repeated && !IsNeverRecorded(funcId))
    {
        ZUF_ASSERT(msg);
        if (msg != nullptr)
            WriteInputRecord(eventId, funcId, *msg, now);
    }
    // Filtered inputs and those of the outside recorder count as records too.
    m_LastTime = now;
    m_nLastFuncId = funcId;
}

void UOperationLogEx::WriteInputRecord(int eventId, int funcId, const UMessage& msg, const UTime& now)
{
    const std::string& eventText = UOperationLogTranslator::GetInstance()->GetEventText(eventId);
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    const char* stateText = "";
    if (item.GetType() == 0)
        stateText = (item.GetState() & 1) != 0 ? "[OFF => ON]" : "[ON => OFF]";
    const std::string functionText = FunctionText(item, funcId);
    const CursorPosition cursor = AskCursorPosition();
    const int elapsed = MSecondsSinceLast(now);

    if (funcId == kFuncGesture)
    {
        const auto* gesture = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg.LParam));
        ZUF_ASSERT_MSG(gesture, "a gesture message carries its gesture record");
        if (gesture == nullptr)
            return;
        USysLog::Instance()->Info(kReplayLogger,
                                  UStrLogItem("%s,%d,%d,%d,%d,%s,%d,%d,%d,g,%s", eventText.c_str(), kFuncGesture,
                                              msg.ReceiverId(), msg.Message, msg.WParam, GestureText(*gesture).c_str(),
                                              cursor.x, cursor.y, elapsed, functionText.c_str()));
        return;
    }
    if (funcId == kFuncDoubleClick)
        USysLog::Instance()->Info(kOperationLogger, UStrLogItem("[Event:%s] %s %s", eventText.c_str(),
                                                                "Mouse LB_DoubleClick", stateText));
    USysLog::Instance()->Info(kReplayLogger,
                              UStrLogItem("%s,%d,%d,%d,%d,%d,%d,%d,%d,p,%s", eventText.c_str(), funcId,
                                          msg.ReceiverId(), msg.Message, msg.WParam, Low32(msg.LParam), cursor.x,
                                          cursor.y, elapsed, functionText.c_str()));
}

void UOperationLogEx::AppendLog(LogType, int eventId, int funcId, int value1, int value2, UMessage* msg)
{
    const UTime now = CurrentTime();
    ZUF_ASSERT(msg);
    if (msg != nullptr)
    {
        const std::string& eventText = UOperationLogTranslator::GetInstance()->GetEventText(eventId);
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
        USysLog::Instance()->Info(kReplayLogger,
                                  UStrLogItem("%s,%d,%d,%d,%d,%d,%d,%d,%d,m,%s", eventText.c_str(), funcId,
                                              msg->ReceiverId(), msg->Message, item.GetMsgWp(),
                                              Low32(item.GetMsgLp()), value1, value2, MSecondsSinceLast(now),
                                              FunctionText(item, funcId).c_str()));
    }
    m_LastTime = now;
}
