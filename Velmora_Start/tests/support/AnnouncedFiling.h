#pragma once

// For tests that run the launcher's start in a child process: the received
// files the DICOM manager announces (message 30236) go to the launcher's
// filing worker as the exam browser hands them over
// (UPatientArchiveToolForDcmThread::Receive), and what the worker tells is
// counted. The application's loop runs until the received folder holds no
// received file: each filed or set aside.

#include "CStringFunctions.h"
#include "UDicomManager.h"
#include "UExamFilesInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFolder.h"
#include "UVelmoraStartApp.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class AnnouncedFiling : public UObject
{
public:
    AnnouncedFiling() : UObject(nullptr, 0x7F00A2)
    {
        SubscribeMessage(UDicomManager::MSG_FILE_RECEIVED);
        QObject::connect(
            &worker, &UPatientArchiveToolForDcmThread::dcmImported, &worker, [this](const UExamFilesInfo&) { ++filed; },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &UPatientArchiveToolForDcmThread::dcmNotFiled, &worker,
            [this](const QString&, const QString&, const QString&, int) { ++notFiled; }, Qt::DirectConnection);
    }

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != UDicomManager::MSG_FILE_RECEIVED)
            return;
        char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(msg->LParam));
        if (path != nullptr)
        {
            announced.push_back(path);
            worker.Receive(path);
        }
        ReleaseStrArr(path);
    }

    // Runs the application's loop until the worker filed `filings` files,
    // every file announced is filed or set aside, and `landing` (the
    // received folder) and its filing folders hold no received file; false when a minute, far more than any
    // filing here takes, passed first. (A look at the folders alone can miss
    // a file that moves between them.)
    bool RunUntilFiled(const std::string& landing, int filings)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto done = [&] {
            const int told = filed.load() + notFiled.load();
            return filed.load() >= filings && told >= static_cast<int>(announced.size()) && NoFileBelow(landing);
        };
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            g_pVelmoraStartApp->Run();
            std::this_thread::yield();
        }
        return true;
    }

    // Whether `folder` (a received folder) holds no received file: its note
    // of the landing folder it serves is none.
    static bool NoFileBelow(const std::string& folder)
    {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().filename() != UReceivedFolder::kNoteName)
                return false;
        return true;
    }

    // The paths announced, in order.
    std::vector<std::string> announced;
    std::atomic<int> filed{0};
    std::atomic<int> notFiled{0};
    // Goes first: no signal comes once it has.
    UPatientArchiveToolForDcmThread worker;
};
