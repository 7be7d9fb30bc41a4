// A .zvtrace file in the library's folder, read as the traces screen does;
// what is read must survive the library's own rewrite.
#include "fuzz/fuzz_support.h"

#include "app/spectrum/trace_library.h"

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zv::fuzz::clearData(QStringLiteral("traces"));
    zv::fuzz::writeData(QStringLiteral("traces"), QStringLiteral("20260101-000000-abcdef.zvtrace"), data, size);
    TraceLibrary library;
    library.reload();
    for (const StoredTrace& trace : library.traces()) {
        StoredTrace again;
        if (!StoredTrace::fromJson(trace.toJson(), &again))
            std::abort();
    }
    return 0;
}
