// A .zvsnap file in the snapshots folder, read as the snapshot bar does; what
// is read must survive the store's own rewrite.
#include "fuzz/fuzz_support.h"

#include "app/snapshots/snapshot_store.h"

#include <QJsonDocument>

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zv::fuzz::clearData(QStringLiteral("snapshots"));
    zv::fuzz::writeData(QStringLiteral("snapshots"), QStringLiteral("input.zvsnap"), data, size);
    SnapshotStore store;
    for (const Snapshot& snapshot : store.snapshots()) {
        Snapshot again;
        QString error;
        if (!Snapshot::fromJson(snapshot.toJson(), &again, &error))
            std::abort();
    }
    return 0;
}
