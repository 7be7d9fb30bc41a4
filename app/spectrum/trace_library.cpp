#include "app/spectrum/trace_library.h"

#include "app/shell/read_file.h"
#include "app/shell/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zv::app {

namespace {

const QColor palette[8] = {
    QColor(0xa7, 0x8b, 0xfa), QColor(0xff, 0xc1, 0x5e), QColor(0x5a, 0xb8, 0xff), QColor(0x9b, 0xe1, 0x5d),
    QColor(0xff, 0x8a, 0x65), QColor(0x7e, 0xe8, 0xfa), QColor(0xff, 0x7e, 0xb6), QColor(0xe2, 0xe6, 0xee),
};

bool readTrace(const QString& path, StoredTrace* out)
{
    QByteArray data;
    if (!readFileCapped(path, TraceLibrary::maxFileBytes, &data))
        return false;
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    return StoredTrace::fromJson(doc.object(), out, nullptr);
}

} // namespace

TraceLibrary::TraceLibrary(QObject* parent)
    : QObject(parent)
    , dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces"))
{
    writer = std::make_unique<TraceWriter>(
        [this](const StoredTrace& t, QString* error) { return rewrite(t, error); },
        // Posted to this thread; dropped with the library when it is gone.
        [this] { QMetaObject::invokeMethod(this, &TraceLibrary::collectWrites, Qt::QueuedConnection); });
}

TraceLibrary::~TraceLibrary()
{
    // While the library is whole: the writer writes through it.
    writer.reset();
}

QString TraceLibrary::pathFor(const QString& id) const
{
    return dir + QLatin1Char('/') + id + QStringLiteral(".zvtrace");
}

bool TraceLibrary::isValidId(const QString& id)
{
    // Anchored as a whole: "$" alone would let a final line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return pattern.match(id).hasMatch();
}

QString TraceLibrary::makeId(const QDateTime& measured)
{
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).left(6).toLower();
    return measured.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + hex;
}

void TraceLibrary::stamp(const QString& id)
{
    // One counter for every library: a stamp is never given twice.
    static std::atomic<quint64> counter{0};
    stamps.insert(id, ++counter);
}

int TraceLibrary::indexOf(const QString& id) const
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return -1;
}

void TraceLibrary::reload()
{
    finishWrites();
    list.clear();
    stamps.clear();
    const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.zvtrace")}, QDir::Files, QDir::Name);
    // Parsing the JSON is most of the time (about 15 ms for a trace at FFT
    // 65536), so the files are read side by side; each worker touches only its
    // own slots, and the list is built afterwards in file-name order.
    const int count = static_cast<int>(files.size());
    std::vector<StoredTrace> read(static_cast<size_t>(count));
    std::vector<char> ok(static_cast<size_t>(count), 0);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            ok[static_cast<size_t>(i)] = readTrace(files[i].absoluteFilePath(), &read[static_cast<size_t>(i)]);
    };
    const int threads = std::min({count, 8, std::max(1, static_cast<int>(std::thread::hardware_concurrency()))});
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();

    for (int i = 0; i < count; ++i) {
        if (!ok[static_cast<size_t>(i)])
            continue;
        StoredTrace& t = read[static_cast<size_t>(i)];
        t.id = files[i].completeBaseName();
        stamp(t.id);
        list.append(std::move(t));
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const StoredTrace& a, const StoredTrace& b) { return a.measured < b.measured; });
    emit changed();
}

void TraceLibrary::takeOver(QList<StoredTrace> traces)
{
    // As reload() orders them: earliest measured first, then by file name.
    // Sorting a list still shared would copy every trace (most of a megabyte
    // each at large FFT sizes): it is sorted only when out of that order, and
    // then moved, since a handed-over list is its only holder.
    auto before = [](const StoredTrace& a, const StoredTrace& b) {
        if (a.measured != b.measured)
            return a.measured < b.measured;
        return a.id + QStringLiteral(".zvtrace") < b.id + QStringLiteral(".zvtrace");
    };
    if (!std::is_sorted(traces.cbegin(), traces.cend(), before))
        std::stable_sort(traces.begin(), traces.end(), before);
    list = std::move(traces);
    stamps.clear();
    for (const StoredTrace& t : std::as_const(list))
        stamp(t.id);
    emit changed();
}

bool TraceLibrary::rewrite(const StoredTrace& trace, QString* error) const
{
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    return saveFile(pathFor(trace.id), QJsonDocument(trace.toJson()).toJson(QJsonDocument::Compact), error);
}

bool TraceLibrary::writeTraceFile(const StoredTrace& trace, QString* error) const
{
    if (!isValidId(trace.id)) {
        if (error)
            *error = QStringLiteral("not a valid trace id");
        return false;
    }
    // After the writer, or its older state would land on this one.
    writer->wait(trace.id);
    return rewrite(trace, error);
}

void TraceLibrary::adopt(QList<StoredTrace> written)
{
    if (written.isEmpty())
        return;
    // A change still being written would put back the state before these.
    finishWrites();
    // Moved, not copied: a trace at FFT 65536 is most of a megabyte.
    for (StoredTrace& t : written) {
        stamp(t.id);
        const int i = indexOf(t.id);
        if (i >= 0)
            list[i] = std::move(t);
        else
            list.append(std::move(t));
    }
    emit changed();
}

bool TraceLibrary::add(StoredTrace trace, QString* error)
{
    if (trace.id.isEmpty()) {
        trace.id = makeId(trace.measured);
    } else if (!isValidId(trace.id)) {
        if (error)
            *error = QStringLiteral("not a valid trace id");
        return false;
    }
    if (!rewrite(trace, error))
        return false;
    stamp(trace.id);
    list.append(std::move(trace));
    emit changed();
    return true;
}

bool TraceLibrary::remove(const QString& id, QString* error)
{
    if (indexOf(id) < 0)
        return true;
    // A write landing after the removal would bring the file back.
    writer->wait(id);
    collectWrites();
    const int i = indexOf(id);
    if (i < 0)
        return true;
    QFile file(pathFor(id));
    // A file already gone is what was asked for; one that stays keeps its entry.
    if (!file.remove() && QFileInfo::exists(pathFor(id))) {
        if (error)
            *error = file.errorString();
        return false;
    }
    list.removeAt(i);
    stamps.remove(id);
    emit changed();
    return true;
}

void TraceLibrary::writeLater(int i, const OnDisk& before)
{
    const QString& id = list[i].id;
    auto known = unsaved.find(id);
    // While writes of the trace are out, the file holds what the first of them found.
    const OnDisk onDisk = known != unsaved.end() ? known->second : before;
    // A copy for the writer: the list may change meanwhile.
    unsaved.insert(id, {writer->write(list[i]), onDisk});
}

void TraceLibrary::rename(const QString& id, const QString& name)
{
    const int i = indexOf(id);
    const QString trimmed = name.trimmed();
    if (i < 0 || name == list[i].name || trimmed.isEmpty())
        return;
    const StoredTrace& t = list[i];
    const OnDisk before{t.name, t.color, t.visible};
    list[i].name = trimmed;
    writeLater(i, before);
    emit changed();
}

void TraceLibrary::setColor(const QString& id, const QColor& color)
{
    const int i = indexOf(id);
    if (i < 0 || !color.isValid() || color == list[i].color)
        return;
    const StoredTrace& t = list[i];
    const OnDisk before{t.name, t.color, t.visible};
    list[i].color = color;
    writeLater(i, before);
    emit changed();
}

void TraceLibrary::setVisible(const QString& id, bool visible)
{
    const int i = indexOf(id);
    if (i < 0 || visible == list[i].visible)
        return;
    const StoredTrace& t = list[i];
    const OnDisk before{t.name, t.color, t.visible};
    list[i].visible = visible;
    writeLater(i, before);
    emit changed();
}

void TraceLibrary::finishWrites()
{
    writer->wait();
    collectWrites();
}

void TraceLibrary::collectWrites()
{
    QList<std::pair<QString, QString>> refused;
    for (const TraceWriter::Result& r : writer->takeResults()) {
        auto known = unsaved.find(r.id);
        if (known == unsaved.end())
            continue;
        const bool newest = known->first == r.ticket;
        if (r.ok) {
            if (newest)
                unsaved.erase(known);
            else
                known->second = OnDisk{r.name, r.color, r.visible};
            continue;
        }
        // A newer state on its way decides what the file holds.
        if (!newest)
            continue;
        const OnDisk back = known->second;
        unsaved.erase(known);
        const int i = indexOf(r.id);
        if (i < 0)
            continue;
        StoredTrace& t = list[i];
        t.name = back.name;
        t.color = back.color;
        t.visible = back.visible;
        refused.append({r.id, r.error});
    }
    if (refused.isEmpty())
        return;
    emit changed();
    for (const auto& [id, reason] : refused)
        emit saveFailed(id, reason);
}

QColor TraceLibrary::nextColor() const
{
    for (const QColor& c : palette) {
        const bool used = std::any_of(list.begin(), list.end(), [&c](const StoredTrace& t) { return t.color == c; });
        if (!used)
            return c;
    }
    return palette[list.size() % 8];
}

} // namespace zv::app
