#pragma once

// ICU's Persian calendar, whose months count from 0. ICU's C names clash
// with the framework's (UDate, UCalendar), so only this file pair sees them.

#include <memory>

class PersianPeer
{
public:
    PersianPeer();
    ~PersianPeer();
    PersianPeer(const PersianPeer&) = delete;
    PersianPeer& operator=(const PersianPeer&) = delete;

    bool Ok() const;
    // Julian day number of a Persian date, -1 on failure; the days of its
    // month in `days`.
    int ToJulian(int year, int month0, int day, int* days = nullptr);
    void FromJulian(int julian, int& year, int& month0, int& day);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
