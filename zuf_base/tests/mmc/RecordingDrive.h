#pragma once

#include "ScsiMMC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// A driver entry table that records every command the layer sends and
// answers from a script: commands take their replies in order (a command
// without a scripted reply succeeds and transfers its whole data length of
// zeros, unless a responder is set, which then answers); REQUEST SENSE
// answers with the drive's current sense data.
class RecordingDrive
{
public:
    struct Command
    {
        uint32_t deviceId = 0;
        std::vector<uint8_t> cdb;
        uint32_t timeout = 0;
        uint32_t direction = 0;
        bool hasBuffer = false;
        uint32_t dataLength = 0;
        std::vector<uint8_t> dataOut; // what a command to the device carried
    };

    struct Reply
    {
        int32_t result = 1;
        std::vector<uint8_t> data; // copied to the front of a command's buffer
        int64_t transferred = -1;  // -1: the whole data length
    };

    struct Sense
    {
        uint8_t key = 0;
        uint8_t asc = 0;
        uint8_t ascq = 0;
    };

    RecordingDrive()
    {
        s_Current = this;
        const MMCDrvEntry table{&GetDevPath, &RescanBus, &ResetBus, &Rezero,
                                &GetHANum,   &GetTargetNum, &ExecCmd, &GetStatus};
        RegistMMCDrvEntry(&table);
    }
    ~RecordingDrive()
    {
        scsiResetForTesting();
        s_Current = nullptr;
    }
    RecordingDrive(const RecordingDrive&) = delete;
    RecordingDrive& operator=(const RecordingDrive&) = delete;

    void Queue(Reply reply) { m_Replies.push_back(std::move(reply)); }
    void QueueFailure(Sense sense)
    {
        Reply reply;
        reply.result = 0;
        m_Replies.push_back(reply);
        m_SenseAfterFailure.push_back(sense);
    }

    // Commands other than REQUEST SENSE.
    std::vector<Command> Commands() const
    {
        std::vector<Command> out;
        std::copy_if(m_Log.begin(), m_Log.end(), std::back_inserter(out),
                     [](const Command& c) { return c.cdb.empty() || c.cdb[0] != 0x03; });
        return out;
    }
    const std::vector<Command>& Log() const { return m_Log; }
    void ClearLog() { m_Log.clear(); }
    // Drops the log and every reply not yet taken.
    void ClearScript()
    {
        m_Log.clear();
        m_Replies.clear();
        m_SenseAfterFailure.clear();
    }

    // Answers commands that have no scripted reply: the result, with the
    // data written to the buffer and the transferred count set.
    std::function<int32_t(const Command&, void* data, uint32_t* transferred)> respond;
    Sense sense;                  // answered by REQUEST SENSE
    bool requestSenseFails = false;
    int32_t status = 0;           // answered by GetStatus
    std::vector<std::string> entryCalls; // the single entries called, with their arguments

private:
    static int32_t GetDevPath(uint32_t id, char*, int32_t size)
    {
        s_Current->entryCalls.push_back("GetDevPath " + std::to_string(id) + " " + std::to_string(size));
        return 7;
    }
    static int32_t RescanBus()
    {
        s_Current->entryCalls.push_back("RescanBus");
        return 8;
    }
    static int32_t ResetBus(uint32_t id)
    {
        s_Current->entryCalls.push_back("ResetBus " + std::to_string(id));
        return 9;
    }
    static int32_t Rezero(uint32_t id)
    {
        s_Current->entryCalls.push_back("Rezero " + std::to_string(id));
        return 10;
    }
    static int32_t GetHANum(uint32_t* count)
    {
        s_Current->entryCalls.push_back("GetHANum");
        *count = 3;
        return 11;
    }
    static int32_t GetTargetNum(uint8_t adapter, uint8_t* count)
    {
        s_Current->entryCalls.push_back("GetTargetNum " + std::to_string(adapter));
        *count = 4;
        return 12;
    }
    static int32_t GetStatus() { return s_Current->status; }

    static int32_t ExecCmd(uint32_t id, const uint8_t* cdb, uint32_t cdbLength, uint32_t timeout, uint32_t direction,
                           void* data, uint32_t dataLength, uint32_t* transferred)
    {
        RecordingDrive& self = *s_Current;
        Command c;
        c.deviceId = id;
        c.cdb.assign(cdb, cdb + cdbLength);
        c.timeout = timeout;
        c.direction = direction;
        c.hasBuffer = data != nullptr;
        c.dataLength = dataLength;
        if (direction == SCSI_DIR_OUT && data != nullptr)
            c.dataOut.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + dataLength);
        self.m_Log.push_back(c);

        if (cdbLength > 0 && cdb[0] == 0x03)
            return self.AnswerRequestSense(data, dataLength, transferred);

        Reply reply;
        if (self.m_Replies.empty() && self.respond)
        {
            *transferred = 0;
            return self.respond(c, data, transferred);
        }
        if (!self.m_Replies.empty())
        {
            reply = self.m_Replies.front();
            self.m_Replies.pop_front();
        }
        if (reply.result == 0)
        {
            if (!self.m_SenseAfterFailure.empty())
            {
                self.sense = self.m_SenseAfterFailure.front();
                self.m_SenseAfterFailure.pop_front();
            }
            *transferred = 0;
            return 0;
        }
        if (direction == SCSI_DIR_IN && data != nullptr)
        {
            std::memset(data, 0, dataLength);
            if (!reply.data.empty())
                std::memcpy(data, reply.data.data(), std::min<size_t>(reply.data.size(), dataLength));
        }
        *transferred = reply.transferred < 0 ? dataLength : static_cast<uint32_t>(reply.transferred);
        return reply.result;
    }

    int32_t AnswerRequestSense(void* data, uint32_t dataLength, uint32_t* transferred)
    {
        if (requestSenseFails)
            return 0;
        uint8_t reply[18] = {0x70};
        reply[2] = sense.key;
        reply[7] = 10;
        reply[12] = sense.asc;
        reply[13] = sense.ascq;
        std::memcpy(data, reply, std::min<size_t>(sizeof(reply), dataLength));
        *transferred = std::min<uint32_t>(sizeof(reply), dataLength);
        return 1;
    }

    static inline RecordingDrive* s_Current = nullptr;
    std::deque<Reply> m_Replies;
    std::deque<Sense> m_SenseAfterFailure;
    std::vector<Command> m_Log;
};
