// A .zvspl file in the logs folder: listed (its head only) and read whole.
#include "fuzz/fuzz_support.h"

#include "app/soundlevel/spl_log_file.h"

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zv::fuzz::clearData(QStringLiteral("logs"));
    const QString path = zv::fuzz::writeData(QStringLiteral("logs"), QStringLiteral("input.zvspl"), data, size);
    listSplLogs();
    StoredSplLog stored;
    QString error;
    readSplLog(path, &stored, &error);
    return 0;
}
