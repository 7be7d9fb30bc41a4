// A maker's calibration file read, its columns guessed and turned into points.
#include "fuzz/fuzz_support.h"

#include "app/mics/calibration_file.h"

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = zv::fuzz::writeScratch(QStringLiteral("input.txt"), data, size);
    CalibrationTable table;
    QString error;
    if (!readCalibrationFile(path, &table, &error))
        return 0;
    // Every column pair the import dialog can choose, the guess first.
    table.points(table.frequencyColumn, table.dbColumn, table.phaseColumn);
    for (int f = 0; f < table.columnCount && f < 4; ++f)
        for (int d = 0; d < table.columnCount && d < 4; ++d)
            table.points(f, d, table.columnCount > 2 ? 2 : -1);
    return 0;
}
