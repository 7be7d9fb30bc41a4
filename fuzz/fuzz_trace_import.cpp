// A text, CSV, FRD or DAT file imported as a trace.
#include "fuzz/fuzz_support.h"

#include "app/spectrum/trace_tools.h"

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = zv::fuzz::writeScratch(QStringLiteral("input.csv"), data, size);
    StoredTrace trace;
    QString message;
    tracetools::importTrace(path, &trace, &message);
    return 0;
}
