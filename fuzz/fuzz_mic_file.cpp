// A .zvmic file imported as the microphone dialog does; what is read must
// survive the library's own rewrite.
#include "fuzz/fuzz_support.h"

#include "app/mics/mic_library.h"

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
    const QString path = zv::fuzz::writeScratch(QStringLiteral("input.zvmic"), data, size);
    MicProfile profile;
    QString error;
    if (!MicLibrary::importFile(path, &profile, &error))
        return 0;
    MicProfile again;
    if (!MicProfile::fromJson(profile.toJson(), &again, &error))
        std::abort();
    return 0;
}
