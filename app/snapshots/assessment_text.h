#pragma once

#include "analysis/assessment.h"
#include "app/snapshots/report.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

namespace zv::app {

// Measured values judged by fixed rules, in plain words: what they mean and
// what to do. Stateless; the findings come in a fixed order callers keep.
class AssessmentText {
    // lupdate files the texts below under this context (it reads both branches);
    // the compiler takes the tr() beneath, which keeps each finding's source text
    // and arguments so that a stored report is worded in the language it is shown in.
#ifdef ZV_LUPDATE_READS_THIS_ONLY
    Q_DECLARE_TR_FUNCTIONS(AssessmentText)
#endif
public:
    static Wording tr(const char* source, const char* disambiguation = nullptr, int n = -1)
    {
        return Wording::translatable("AssessmentText", source, disambiguation, n);
    }

    // What the sound level screen knows of one input.
    struct SoundLevelInput {
        QString name;
        bool overloaded = false; // since the start or reset
        bool calibrated = false; // has an SPL calibration
        double laeq = std::numeric_limits<double>::quiet_NaN();   // dB, calibrated
        double lceq = std::numeric_limits<double>::quiet_NaN();   // dB, calibrated
        double lcpeak = std::numeric_limits<double>::quiet_NaN(); // dB, calibrated
    };

    // Paragraphs with coloured mark words; texts are escaped.
    static QString toHtml(const QList<Finding>& findings);
    // "[Good] text" and so on; a heading as it is.
    static QStringList toPlainLines(const QList<Finding>& findings);
    static QString heading();
    static QString disclaimer();

    static QString durationText(double seconds);
    static QString frequencyText(double hz);
    static QString signedDb(double db);

    // mode 0 none, 1 exponential (value = time constant in s), 2 last N frames
    // (value = N), 3 since reset.
    static Finding averagingTime(int mode, double value, qint64 frames, double hopSeconds, double frameSeconds);
    static Finding impulseTime();
    static Finding soundLevelTime(double seconds);
    // condition: 0 stopped, 1 pink noise, 2 white noise, 3 sine.
    static Finding generator(int condition);

    // state as InputHealth::state gives it; no finding for an unknown state.
    static QList<Finding> inputLevel(const QString& name, int state, double levelDbfs, double noiseDbfs);
    static QList<Finding> soundLevel(const SoundLevelInput& input);
    // noiseRating -1 when not rated; cMinusA NaN when unknown.
    static QList<Finding> backgroundNoise(int noiseRating, double cMinusA,
                                          const std::vector<analysis::NarrowPeak>& tones, bool calibrated);
    static QList<Finding> places(const analysis::SpectrumComparison& comparison, int count);

    static QList<Finding> spectrum(const analysis::SpectrumAssessment& a, bool whiteNoise);
    static QList<Finding> transfer(const analysis::TransferAssessment& a);
    static QList<Finding> impulse(const analysis::ImpulseAssessment& a);

private:
    static Wording durationWords(double seconds);
};

} // namespace zv::app
