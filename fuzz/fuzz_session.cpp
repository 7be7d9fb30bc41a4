// A .zvsession file opened as the window does: read, then applied to the
// settings and a trace library of its own.
#include "fuzz/fuzz_support.h"

#include "app/window/session.h"
#include "app/spectrum/trace_library.h"

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = zv::fuzz::writeScratch(QStringLiteral("input.zvsession"), data, size);
    SessionFile session;
    QString error;
    if (!session::readFile(path, &session, &error))
        return 0;
    zv::fuzz::clearData(QStringLiteral("traces"));
    TraceLibrary library;
    session::apply(session, &library);
    return 0;
}
