#pragma once

#include "BriskBaseExport.h"
#include "UDateTime.h"
#include "ULock.h"
#include "UPatInfoToolkit.h"
#include "UTaskTypes.h"

#include <string>

class UTaskObject;

// The value through which the state of one task node leaves the task tree.
// A record belongs to one thread at a time (records cross threads as
// clones); only the content field is guarded, by the record's own lock.
class BRISK_BASE_EXPORT UTaskInfo
{
public:
    UTaskInfo();
    explicit UTaskInfo(UTaskObject* task);
    UTaskInfo(UTaskObject* task, const UDateTime& createTime);
    // Copies every field but the GUID, which stays empty.
    UTaskInfo(UTaskInfo& other);
    // Copies every field, the GUID included; each record keeps its lock.
    UTaskInfo& operator=(UTaskInfo& other);
    virtual ~UTaskInfo();

    virtual const char* GetType();
    // A copy made by copy construction; the caller owns it.
    virtual UTaskInfo* Clone();

    int GetTaskID() const { return m_nTaskID; }
    void SetTaskID(int id) { m_nTaskID = id; }
    std::string GetGUID() const { return m_strGUID; }
    void SetGUID(std::string guid) { m_strGUID = std::move(guid); }
    std::string GetInfoType() const { return m_strInfoType; }
    void SetInfoType(std::string type) { m_strInfoType = std::move(type); }
    UDateTime& GetCreateTime() { return m_CreateTime; }
    const UDateTime& GetCreateTime() const { return m_CreateTime; }
    ENUM_UTASK_LAYER GetLayerInfo() const { return m_eLayer; }
    void SetLayerInfo(ENUM_UTASK_LAYER layer) { m_eLayer = layer; }
    ENUM_UTASK_STATE GetTaskState() const { return m_eState; }
    void SetTaskState(ENUM_UTASK_STATE state) { m_eState = state; }
    double GetProgress() const { return m_dProgress; }
    void SetProgress(double progress) { m_dProgress = progress; }
    const char* GetHelpTip() const { return m_strHelpTip.c_str(); }
    void SetHelpTip(const char* tip) { m_strHelpTip = tip ? tip : ""; }
    const char* GetErrorInfo() const { return m_strErrorInfo.c_str(); }
    void SetErrorInfo(const char* info) { m_strErrorInfo = info ? info : ""; }
    int GetContent();
    void SetContent(int content);
    bool GetCanCancel() const { return m_bCanCancel; }
    void SetCanCancel(bool v) { m_bCanCancel = v; }
    bool GetCanPause() const { return m_bCanPause; }
    void SetCanPause(bool v) { m_bCanPause = v; }
    bool GetCanRetry() const { return m_bCanRetry; }
    void SetCanRetry(bool v) { m_bCanRetry = v; }
    ENUM_UTASK_PRIORITY GetPriority() const { return m_ePriority; }
    void SetPriority(ENUM_UTASK_PRIORITY p) { m_ePriority = p; }

private:
    void CopyFields(UTaskInfo& other);

    int m_nTaskID = -1;
    std::string m_strGUID;
    std::string m_strInfoType;
    UDateTime m_CreateTime;
    ENUM_UTASK_LAYER m_eLayer = UTASKLAYER_1;
    ENUM_UTASK_STATE m_eState = UTASK_WAITING;
    double m_dProgress = 0;
    std::string m_strHelpTip;
    std::string m_strErrorInfo;
    int m_nContent = 0;
    bool m_bCanCancel = false;
    bool m_bCanPause = false;
    bool m_bCanRetry = false;
    ENUM_UTASK_PRIORITY m_ePriority = UTASK_PRIORITY_NORMAL;
    ULock m_Lock;
};

// A record of a task that works on one patient's exam.
class BRISK_BASE_EXPORT UPatientTaskInfo : public UTaskInfo
{
public:
    // The create time is the current local date and time.
    UPatientTaskInfo();
    UPatientTaskInfo(UTaskObject* task, const UDateTime& createTime);
    // Copies every field but the GUID and the exam time, which stay empty.
    UPatientTaskInfo(UPatientTaskInfo& other);
    UPatientTaskInfo& operator=(UPatientTaskInfo& other);
    ~UPatientTaskInfo() override;

    const char* GetType() override;
    UTaskInfo* Clone() override;

    const char* GetPatientID() const { return m_strPatientID.c_str(); }
    void SetPatientID(const char* v) { m_strPatientID = v ? v : ""; }
    const char* GetPatientName() const { return m_strPatientName.c_str(); }
    void SetPatientName(const char* v) { m_strPatientName = v ? v : ""; }
    ExamType GetExamType() const { return m_eExamType; }
    void SetExamType(ExamType v) { m_eExamType = v; }
    UDateTime& GetExamTime() { return m_ExamTime; }
    void SetExamTime(const UDateTime& v) { m_ExamTime = v; }
    const char* GetSorPath() const { return m_strSorPath.c_str(); }
    void SetSorPath(const char* v) { m_strSorPath = v ? v : ""; }
    const char* GetDstPath() const { return m_strDstPath.c_str(); }
    void SetDstPath(const char* v) { m_strDstPath = v ? v : ""; }
    const char* GetServerName() const { return m_strServerName.c_str(); }
    void SetServerName(const char* v) { m_strServerName = v ? v : ""; }
    // Shown in brackets behind the progress.
    const char* GetProgressExInfo() const { return m_strProgressExInfo.c_str(); }
    void SetProgressExInfo(const char* v) { m_strProgressExInfo = v ? v : ""; }

private:
    std::string m_strPatientID;
    std::string m_strPatientName;
    ExamType m_eExamType = EXAM_TYPE_EXAM;
    UDateTime m_ExamTime;
    std::string m_strSorPath;
    std::string m_strDstPath;
    std::string m_strServerName;
    std::string m_strProgressExInfo;
};

// Orders records newest first.
struct BRISK_BASE_EXPORT ComboTaskInfoThan
{
    bool operator()(const UTaskInfo* a, const UTaskInfo* b) const;
};
