// A .zvreport file beside its snapshot, loaded as the snapshot bar does; what
// is read must survive the store's own rewrite.
#include "fuzz/fuzz_support.h"

#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zv::fuzz::writeData(QStringLiteral("snapshots"), QStringLiteral("input.zvreport"), data, size);
    static SnapshotStore* store = new SnapshotStore;
    Report report;
    QString error;
    if (!store->loadReport(QStringLiteral("input"), &report, &error))
        return 0;
    Report again;
    if (!Report::fromJson(report.toJson(), &again, &error))
        std::abort();
    return 0;
}
