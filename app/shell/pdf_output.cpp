/*
 * Prepares a PDF writer that draws into memory and hands the finished bytes to saveFile in one
 * piece.
 */
#include "app/shell/pdf_output.h"

#include "app/shell/save_file.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace zv::app {

// The writer points at the buffer and the buffer at the bytes; members are destroyed in reverse
// order, so they must stay declared data, buffer, pdf.
PdfOutput::PdfOutput(const QString& title)
    : buffer(&data)
{
    buffer.open(QIODevice::WriteOnly);
    pdf = std::make_unique<QPdfWriter>(&buffer);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf->setResolution(300);
    pdf->setTitle(title);
    pdf->setCreator(QStringLiteral("Orvane"));
}

PdfOutput::~PdfOutput() = default;

bool PdfOutput::save(const QString& path, QString* error) const
{
    QString reason;
    // Nothing was drawn, so no reason is known.
    if (data.isEmpty()) {
        if (error)
            *error = path;
        return false;
    }
    if (saveFile(path, data, &reason))
        return true;
    if (error)
        *error = reason.isEmpty() ? path : QStringLiteral("%1 (%2)").arg(path, reason);
    return false;
}

} // namespace zv::app
