#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace zv::app {

// Every file the program writes goes through here. Qt 6.4's QSaveFile::commit()
// returns true after a short write or a failed flush and then replaces the old
// file with a truncated one, so each write's count and the flush are checked and
// the temporary file is cancelled on any failure: the old file stays whole.
class SaveFile {
public:
    explicit SaveFile(const QString& path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // False with the file's reason when the temporary file cannot be made.
    bool open(QString* error = nullptr);
    // False once any write has failed; later writes do nothing.
    bool write(QByteArrayView data);
    // Flushes and replaces the old file; false (old file kept) when any write,
    // the flush or the rename failed, with the reason.
    bool commit(QString* error = nullptr);
    // Drops what was written; the old file stays.
    void cancel();

    bool failed() const { return broken; }

private:
    QSaveFile file;
    QString reason;
    bool opened = false;
    bool broken = false;
};

// The whole of `data` into `path`, or nothing; false with the reason.
bool saveFile(const QString& path, QByteArrayView data, QString* error = nullptr);

} // namespace zv::app
