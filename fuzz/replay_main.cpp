// Runs a fuzz target over kept inputs: every file named, and every file in
// every folder named (a missing folder is no input). A crash or abort fails
// the run; the name of the input is printed first, so a failure names it.

#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (QFileInfo(arg).isDir()) {
            QStringList names = QDir(arg).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString& name : names)
                inputs.append(arg + QLatin1Char('/') + name);
        } else if (QFileInfo(arg).isFile()) {
            inputs.append(arg);
        }
    }
    for (const QString& path : inputs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray data = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(path));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
    }
    std::fprintf(stderr, "%lld inputs\n", static_cast<long long>(inputs.size()));
    return 0;
}
