// Filling the file dialogs' lists from a folder of 20,000 files: a
// UFilesListView and a UFolderFilesListView over a drive letter mapped to
// the folder, against QDir::entryInfoList over the same folder with the
// same row texts built (name without extension, type, date, size in KiB).
// "ratio" is Qt's time over ours; goal at least 0.5.

#include "GuiBenchSupport.h"
#include "PairedBench.h"

#include "FileTestSupport.h"
#include "ScopedLayoutKeys.h"
#include "UDrvSymbol.h"
#include "UFilesListView.h"
#include "UFolderFilesListView.h"
#include "UListView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kFiles = 20000;
constexpr double kGoal = 0.5;

struct BenchFolder
{
    BenchFolder()
    {
        for (int i = 0; i < kFiles; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "/IMG%05d.%s", i, i % 3 == 0 ? "dcm" : (i % 3 == 1 ? "jpg" : "report.bak"));
            std::FILE* f = std::fopen((dir.Path() + name).c_str(), "wb");
            if (f != nullptr)
            {
                std::fwrite(name, 1, static_cast<size_t>(i % 4096), f);
                std::fclose(f);
            }
        }
        UBasicFileFunc::MapDrive('E', dir.Path().c_str());
        UDrvSymbol::Instance()->SetMediumType('E', MEDIUM_USB);
    }
    ScopedDriveTable table;
    ScopedTempDir dir;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// The same four texts per row, from Qt's listing.
int64_t QtRows(bool foldersToo)
{
    QDir dir(QString::fromStdString(Folder().dir.Path()));
    const QDir::Filters filter = foldersToo ? (QDir::AllEntries | QDir::NoDotAndDotDot) : QDir::Files;
    const QFileInfoList entries = dir.entryInfoList(filter, foldersToo ? QDir::DirsFirst : QDir::NoSort);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(entries.size()));
    for (const QFileInfo& info : entries)
    {
        const QString name = info.fileName();
        const int dot = name.lastIndexOf('.');
        const QString stem = dot >= 0 ? name.left(dot) : name;
        const QString type = info.isDir() ? QStringLiteral("Folder") : (dot >= 0 ? name.mid(dot + 1) : QString());
        const QDateTime when = info.lastModified();
        char date[32];
        std::snprintf(date, sizeof(date), "%d-%02d-%02d %02d:%02d", when.date().year(), when.date().month(),
                      when.date().day(), when.time().hour(), when.time().minute());
        const qint64 kib = info.size() >> 10;
        rows.push_back({stem.toStdString(), type.toStdString(), date,
                        info.isDir() ? std::string() : std::to_string(kib == 0 ? 1 : kib)});
    }
    benchmark::DoNotOptimize(rows.data());
    return static_cast<int64_t>(rows.size());
}

template <class View>
void Fill(benchmark::State& state, const char* name, bool foldersToo)
{
    StartBenchProgram<QCoreApplication>("FolderViewBench");
    Folder();
    ScopedLayoutKeys keys;
    keys.Set("ZUF_DefaultListItemHeight", "20");
    UListView list(nullptr, 1, 0, 0, 600, 400, nullptr);
    paired_bench::Compare(
        state, name,
        [&]() -> int64_t {
            if constexpr (std::is_same_v<View, UFilesListView>)
            {
                View view(UString("E:\\"), &list, UString(""));
                return view.OpenDiskSuccessed() ? list.GetCount() : -1;
            }
            else
            {
                View view(UString("E:\\"), &list, true);
                return view.OpenDiskSuccessed() ? list.GetCount() : -1;
            }
        },
        "qdir", [&] { return QtRows(foldersToo); }, kGoal);
}

void BM_FilesListViewFill(benchmark::State& state)
{
    Fill<UFilesListView>(state, "files_list", false);
}
void BM_FolderFilesListViewFill(benchmark::State& state)
{
    Fill<UFolderFilesListView>(state, "folder_files_list", true);
}
} // namespace

BENCHMARK(BM_FilesListViewFill)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderFilesListViewFill)->UseManualTime()->Unit(benchmark::kMillisecond);
