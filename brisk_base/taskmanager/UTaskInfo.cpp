#include "UTaskInfo.h"

#include "USysTimer.h"
#include "UTaskObject.h"

#include <cstring>

UTaskInfo::UTaskInfo() = default;

UTaskInfo::UTaskInfo(UTaskObject* task)
{
    if (task)
    {
        m_nTaskID = task->GetTaskID();
        m_strInfoType = task->GetTaskType();
        m_eLayer = task->GetLayerInfo();
    }
}

UTaskInfo::UTaskInfo(UTaskObject* task, const UDateTime& createTime) : UTaskInfo(task)
{
    m_CreateTime = createTime;
}

UTaskInfo::UTaskInfo(UTaskInfo& other)
{
    CopyFields(other);
    m_strGUID.clear();
}

UTaskInfo& UTaskInfo::operator=(UTaskInfo& other)
{
    if (this != &other)
    {
        CopyFields(other);
        m_strGUID = other.m_strGUID;
    }
    return *this;
}

UTaskInfo::~UTaskInfo() = default;

void UTaskInfo::CopyFields(UTaskInfo& other)
{
    m_nTaskID = other.m_nTaskID;
    m_strInfoType = other.m_strInfoType;
    m_CreateTime = other.m_CreateTime;
    m_eLayer = other.m_eLayer;
    m_eState = other.m_eState;
    m_dProgress = other.m_dProgress;
    m_strHelpTip = other.m_strHelpTip;
    m_strErrorInfo = other.m_strErrorInfo;
    const int content = other.GetContent();
    SetContent(content);
    m_bCanCancel = other.m_bCanCancel;
    m_bCanPause = other.m_bCanPause;
    m_bCanRetry = other.m_bCanRetry;
    m_ePriority = other.m_ePriority;
}

const char* UTaskInfo::GetType() { return "UTASKINFO_NORMAL"; }

UTaskInfo* UTaskInfo::Clone() { return new UTaskInfo(*this); }

int UTaskInfo::GetContent()
{
    m_Lock.Lock();
    const int v = m_nContent;
    m_Lock.Unlock();
    return v;
}

void UTaskInfo::SetContent(int content)
{
    m_Lock.Lock();
    m_nContent = content;
    m_Lock.Unlock();
}

UPatientTaskInfo::UPatientTaskInfo() { GetCreateTime() = USysTimer::CurrentDateTime(); }

UPatientTaskInfo::UPatientTaskInfo(UTaskObject* task, const UDateTime& createTime) : UTaskInfo(task, createTime) {}

UPatientTaskInfo::UPatientTaskInfo(UPatientTaskInfo& other)
    : UTaskInfo(other), m_strPatientID(other.m_strPatientID), m_strPatientName(other.m_strPatientName),
      m_eExamType(other.m_eExamType), m_strSorPath(other.m_strSorPath), m_strDstPath(other.m_strDstPath),
      m_strServerName(other.m_strServerName), m_strProgressExInfo(other.m_strProgressExInfo)
{
}

UPatientTaskInfo& UPatientTaskInfo::operator=(UPatientTaskInfo& other)
{
    if (this != &other)
    {
        UTaskInfo::operator=(other);
        m_strPatientID = other.m_strPatientID;
        m_strPatientName = other.m_strPatientName;
        m_eExamType = other.m_eExamType;
        m_ExamTime = other.m_ExamTime;
        m_strSorPath = other.m_strSorPath;
        m_strDstPath = other.m_strDstPath;
        m_strServerName = other.m_strServerName;
        m_strProgressExInfo = other.m_strProgressExInfo;
    }
    return *this;
}

UPatientTaskInfo::~UPatientTaskInfo() = default;

const char* UPatientTaskInfo::GetType() { return "UTASKINFO_PATIENTTASK"; }

UTaskInfo* UPatientTaskInfo::Clone() { return new UPatientTaskInfo(*this); }

bool ComboTaskInfoThan::operator()(const UTaskInfo* a, const UTaskInfo* b) const
{
    return a->GetCreateTime() > b->GetCreateTime();
}
