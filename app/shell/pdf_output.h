#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QString>

#include <memory>

namespace zv::app {

// The page set-up and file handling every PDF report shares: A4 portrait,
// 15 mm margins, 300 dpi, creator "Orvane". The document is drawn into memory
// and saved whole through SaveFile, since QPdfWriter ignores short writes of
// its device and would leave a truncated report that looks saved.
class PdfOutput {
public:
    explicit PdfOutput(const QString& title);
    ~PdfOutput();
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // The device to paint on; a painter on it always starts.
    QPdfWriter* writer() { return pdf.get(); }

    // The bytes written so far; complete once the painter has ended.
    const QByteArray& bytes() const { return data; }

    // Saves the finished document (end the painter first). False when it could
    // not be written: the error is the path, followed by the reason when known;
    // an existing file of that name stays as it was.
    bool save(const QString& path, QString* error) const;

private:
    QByteArray data;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> pdf;
};

} // namespace zv::app
