// The custom screen's stored layouts.
#include "fuzz/fuzz_support.h"

#include "app/graphs/custom_panel.h"

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<CustomPanel::Layout> layouts
        = CustomPanel::parseLayouts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // What was read is what the panel stores again.
    if (CustomPanel::parseLayouts(CustomPanel::layoutsJson(layouts)).size() != layouts.size())
        std::abort();
    return 0;
}
