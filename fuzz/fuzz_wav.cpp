// A WAV file read as the impulse screen opens one, with and without limits.
#include "fuzz/fuzz_support.h"

#include "app/impulse/wav.h"

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = zv::fuzz::writeScratch(QStringLiteral("input.wav"), data, size);
    std::vector<std::vector<float>> channels;
    double rate = 0.0;
    QString error;
    wav::read(path, &channels, &rate, &error);
    wav::ReadLimits limits;
    limits.maxChannels = 2;
    limits.maxSeconds = 10.0;
    wav::read(path, &channels, &rate, &error, limits);
    return 0;
}
