// The sound level screen's stored meter list, one entry a line; what is read
// is stored and read again the same.
#include "fuzz/fuzz_support.h"

#include "app/soundlevel/spl_panel.h"

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList list = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n'));
    const QList<SplPanel::Meter> meters = SplPanel::metersFromStrings(list);
    QStringList stored;
    for (const SplPanel::Meter& m : meters)
        stored.append(SplPanel::meterToString(m));
    const QList<SplPanel::Meter> again = SplPanel::metersFromStrings(stored);
    if (again.size() != meters.size())
        std::abort();
    for (qsizetype i = 0; i < meters.size(); ++i) {
        if (SplPanel::meterToString(again[i]) != stored[i])
            std::abort();
    }
    return 0;
}
