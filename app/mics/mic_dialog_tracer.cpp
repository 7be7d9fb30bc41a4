#include "app/mics/mic_dialog.h"
#include "app/mics/response_tracer_dialog.h"

#include <QDate>
#include <QLineEdit>

namespace zv::app {

void MicDialog::openTracer()
{
    ResponseTracerDialog tracer(response, this);
    // Cancelled, or accepted unchanged: the response keeps its points and phase.
    if (tracer.exec() != QDialog::Accepted || !tracer.edited)
        return;
    response = tracer.points();
    if (tracer.pictureLoaded) {
        loading = true;
        setMethodKey(MicProfile::methodKey(MicCalibrationMethod::Datasheet));
        sourceEdit->setText(tracer.pictureFileName);
        setDate(QDate::currentDate());
        loading = false;
    }
    markDirty();
    updatePreview();
}

} // namespace zv::app
