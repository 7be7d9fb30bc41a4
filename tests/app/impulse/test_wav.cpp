// The WAV reader and writer: the exact layout written, files both ways with
// sox and scipy, and damaged or hostile files.
#include "app/impulse/wav.h"
#include "impulse_support.h"
#include "support/file_faults.h"
#include "support/fifo.h"
#include "support/signals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace zv::app;
using zv::test::chunk;
using zv::test::fmtData;
using zv::test::le16;
using zv::test::le32;
using zv::test::riff;
using zv::test::shell;

namespace {

// Quotes a path for the shell, so spaces and most special characters pass unchanged. The path
// itself must hold no single quote.
std::string q(const QString& path)
{
    return "'" + path.toStdString() + "'";
}

// Reads raw 32-bit floats in the machine's own byte order, which must be little-endian to match
// the files. A file that cannot be opened gives an empty vector, and bytes after the last whole
// float are dropped; callers compare the size before they look at samples, so both show up as
// failures.
std::vector<float> readRawFloats(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    std::vector<float> v(std::size_t(b.size()) / 4);
    std::memcpy(v.data(), b.constData(), v.size() * 4);
    return v;
}

// sox converts through 32-bit integers and single-precision arithmetic: up
// to 2^-24 (one step of a float at full scale) from the exact value.
bool closeToSox(float a, float b)
{
    // The difference is taken in double precision, where it is not rounded to a float again before
    // it meets the limit.
    return std::abs(double(a) - double(b)) <= 1.0 / 16777216.0;
}

} // namespace

TEST(Wav, WritesTheFloatLayoutAndReadsItBackBitForBit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.wav");
    // Values that a detour through integers or a clamp would damage: 1e-30 would become zero in
    // any PCM width, and the last is the largest float below full scale.
    const std::vector<float> samples = {0.0f, -1.0f, 0.25f, 1e-30f, std::nextafter(1.0f, 0.0f)};
    QString error;
    // The header holds whole hertz, so 44100.4 is stored as 44100; further down 44100.5 becomes
    // 44101.
    ASSERT_TRUE(wav::write(path, samples, 44100.4, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The 56 bytes are 12 for RIFF and WAVE, 24 for the format chunk, 12 for the fact chunk and 8
    // for the head of the data chunk. Five mono floats add 20.
    ASSERT_EQ(b.size(), 56 + 4 * 5);
    // The RIFF size leaves out its own first 8 bytes: 76 - 8 = 68, written as 48 + 20. Format 3 is
    // IEEE float, the byte rate is 44100 * 4, and the fact chunk counts frames, here 5.
    const QByteArray head = QByteArray("RIFF") + le32(48 + 20) + "WAVE" + "fmt " + le32(16) + le16(3) + le16(1)
                            + le32(44100) + le32(44100 * 4) + le16(4) + le16(32) + "fact" + le32(4) + le32(5)
                            + "data" + le32(20);
    EXPECT_EQ(b.left(56), head);

    std::vector<std::vector<float>> channels;
    double rate = 0;
    ASSERT_TRUE(wav::read(path, &channels, &rate, &error)) << error.toStdString();
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0].size(), samples.size());
    // Comparing bytes rather than values also catches a changed sign of zero, which == would let
    // pass.
    EXPECT_EQ(std::memcmp(channels[0].data(), samples.data(), 20), 0);
    EXPECT_EQ(rate, 44100.0);

    ASSERT_TRUE(wav::write(path, samples, 44100.5, &error));
    // The same vector and rate are passed again: a successful read replaces what they held.
    ASSERT_TRUE(wav::read(path, &channels, &rate, &error));
    EXPECT_EQ(rate, 44101.0);
}

TEST(Wav, WriterRefusesRatesTheReaderRefuses)
{
    QTemporaryDir dir;
    // 999 and 768001 lie one step outside the accepted range. Not-a-number fails every comparison,
    // so it must be refused by a check written for that. 4e9 would still fit the header's unsigned
    // 32-bit field, so it is the range and not an overflow that refuses it.
    for (double rate : {999.0, 768001.0, 0.0, -48000.0, std::nan(""), 4e9}) {
        QString error;
        EXPECT_FALSE(wav::write(dir.filePath("r.wav"), {0.5f}, rate, &error)) << rate;
        EXPECT_TRUE(error.contains("sample rate")) << error.toStdString();
        // The refusal comes before anything is left on disk, not even an empty file.
        EXPECT_FALSE(QFile::exists(dir.filePath("r.wav")));
    }
    QString error;
    // Both ends of the range are allowed.
    EXPECT_TRUE(wav::write(dir.filePath("lo.wav"), {0.5f}, 1000.0, &error));
    EXPECT_TRUE(wav::write(dir.filePath("hi.wav"), {0.5f}, 768000.0, &error));
}

TEST(Wav, OursAsSoxAndScipySeeIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sine.wav");
    const auto sine = zv::test::sine(48000, 1000.0, 48000.0, 0.5);
    ASSERT_TRUE(wav::write(path, sine, 48000.0, nullptr));

    // These outputs are compared whole, so shell() gets false as its last argument. The call that
    // looks for sox's remark leaves that argument at its default.
    EXPECT_EQ(shell("soxi -c " + q(path), nullptr, false), "1\n");
    EXPECT_EQ(shell("soxi -r " + q(path), nullptr, false), "48000\n");
    EXPECT_EQ(shell("soxi -b " + q(path), nullptr, false), "32\n");
    EXPECT_EQ(shell("soxi -e " + q(path), nullptr, false), "Floating Point PCM\n");
    // The short 16-byte format chunk is the only thing sox remarks on.
    EXPECT_NE(shell("soxi " + q(path)).find("wave header missing extended part of fmt chunk"), std::string::npos);

    int status = 0;
    const std::string stats = shell("sox " + q(path) + " -n stats", &status);
    ASSERT_EQ(status, 0) << stats;
    double pk = 0, rms = 0;
    // Goes through the report line by line. sscanf leaves its target alone when a line does not
    // start with the wanted label, so each value is set only by its own line, and a blank in the
    // pattern matches any run of blanks in sox's columns. A last line without a newline ends the
    // loop.
    for (const char* line = stats.c_str(); *line;) {
        std::sscanf(line, "Pk lev dB %lf", &pk);
        std::sscanf(line, "RMS lev dB %lf", &rms);
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    // An amplitude of 0.5 is 20 log10(0.5) = -6.02 dB, and the RMS of a sine lies another 3.01 dB
    // lower.
    EXPECT_NEAR(pk, -6.02, 0.01) << stats;
    EXPECT_NEAR(rms, -9.03, 0.01) << stats;

    const QString raw = dir.filePath("scipy.raw");
    // scipy prints rate, type and shape and writes its samples as little-endian floats to a second
    // file. The shape (48000,) has one dimension, so scipy too sees a mono file.
    const std::string out = shell(std::string(ZV_PYTHON) + " -c \"import sys, scipy.io.wavfile as w; r, x = w.read(sys.argv[1]); "
                                  "print(r, x.dtype, x.shape); x.astype('<f4').tofile(sys.argv[2])\" "
                                  + q(path) + " " + q(raw), &status, false);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "48000 float32 (48000,)\n");
    const auto back = readRawFloats(raw);
    // The sizes must agree before memcmp, which would otherwise read past the shorter vector.
    ASSERT_EQ(back.size(), sine.size());
    EXPECT_EQ(std::memcmp(back.data(), sine.data(), 4 * sine.size()), 0);
}

TEST(Wav, SoxFilesEqualSoxsOwnFloatConversion)
{
    struct Case {
        const char* name;
        const char* options;
        int channels;
        // Whether sox's own conversion must match exactly. Samples of up to 24 bits fit a float's
        // 24-bit significand without rounding; 32-bit integers and floats may differ by sox's
        // rounding and go through closeToSox().
        bool exact;
    };
    const Case cases[] = {
        {"16-bit stereo", "-b 16 -e signed-integer", 2, true},
        {"24-bit PCM (extensible)", "-b 24 -e signed-integer", 1, true},
        {"24-bit plain PCM header", "-t wavpcm -b 24 -e signed-integer", 1, true},
        {"32-bit PCM (extensible)", "-b 32 -e signed-integer", 1, false},
        {"32-bit float", "-b 32 -e floating-point", 1, false},
        {"64-bit float", "-b 64 -e floating-point", 2, false},
        {"16-bit, 3 channels", "-b 16 -e signed-integer", 3, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("sox.wav"), raw = dir.filePath("sox.raw");
        std::string synth = " synth 0.25";
        // Every channel gets its own tone, 700, 1150 and 1600 Hz, so swapped or repeated channels
        // would not match.
        for (int k = 0; k < c.channels; ++k)
            synth += " sine " + std::to_string(700 + 450 * k);
        int status = 0;
        // -D turns dither off; with it the noise added to the samples would keep the results from
        // being repeatable. The gain of -2 dB keeps the peaks near 0.79, away from clipping.
        std::string out = shell("sox -D -n -r 44100 -c " + std::to_string(c.channels) + " " + c.options + " " + q(path)
                                    + synth + " gain -2",
                                &status);
        ASSERT_EQ(status, 0) << out;
        // sox decodes its own file to raw floats, which serve as the first reference.
        out = shell("sox -D " + q(path) + " -t raw -e floating-point -b 32 " + q(raw), &status);
        ASSERT_EQ(status, 0) << out;
        const auto ref = readRawFloats(raw);

        std::vector<std::vector<float>> channels;
        double rate = 0;
        QString error;
        ASSERT_TRUE(wav::read(path, &channels, &rate, &error)) << error.toStdString();
        EXPECT_EQ(rate, 44100.0);
        ASSERT_EQ(int(channels.size()), c.channels);
        // The raw file is interleaved while the reader gives one vector per channel, so sample i
        // of channel k stands at i * channels + k. This check keeps that index inside `ref`.
        ASSERT_EQ(channels[0].size() * std::size_t(c.channels), ref.size());
        std::size_t bad = 0;
        for (std::size_t i = 0; i < channels[0].size(); ++i)
            for (int k = 0; k < c.channels; ++k) {
                const float mine = channels[std::size_t(k)][i], theirs = ref[i * std::size_t(c.channels) + std::size_t(k)];
                // Mismatches are counted and checked once after the loops, so a wrong conversion
                // gives one failure and not thousands.
                bad += c.exact ? mine != theirs : !closeToSox(mine, theirs);
            }
        EXPECT_EQ(bad, 0u);

        // scipy's integers scaled in double precision and rounded once: ours bit for bit.
        const QString exact = dir.filePath("scipy.raw");
        // scipy returns 24-bit samples as int32 shifted to the top of the word, so 24-bit and
        // 32-bit files share the divisor 2^31. Types not in the table are floats already and are
        // divided by 1.
        out = shell(std::string(ZV_PYTHON) + " -c \"import sys, numpy as np, scipy.io.wavfile as w; r, x = w.read(sys.argv[1]); "
                    "s = {'int16': 32768.0, 'int32': 2147483648.0}.get(str(x.dtype), 1.0); "
                    "(x.astype(np.float64) / s).astype('<f4').tofile(sys.argv[2])\" " + q(path) + " " + q(exact),
                    &status, false);
        ASSERT_EQ(status, 0) << out;
        const auto scipy = readRawFloats(exact);
        ASSERT_EQ(scipy.size(), ref.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < channels[0].size(); ++i)
            for (int k = 0; k < c.channels; ++k)
                differ += std::memcmp(&channels[std::size_t(k)][i], &scipy[i * std::size_t(c.channels) + std::size_t(k)], 4) != 0;
        EXPECT_EQ(differ, 0u);
    }

    const QString path = dir.filePath("u8.wav");
    int status = 0;
    // 8-bit PCM in WAV is unsigned and is a kind the reader does not take.
    shell("sox -D -n -r 8000 -b 8 -e unsigned-integer " + q(path) + " synth 0.1 sine 440", &status);
    ASSERT_EQ(status, 0);
    // The outputs start with recognisable values, so a refused read that wrote to them would show.
    std::vector<std::vector<float>> channels = {{1.0f}};
    double rate = 7;
    QString error;
    EXPECT_FALSE(wav::read(path, &channels, &rate, &error));
    EXPECT_EQ(error, "This kind of WAV file cannot be read (8-bit, format 1).");
    EXPECT_EQ(channels.size(), 1u); // untouched
    EXPECT_EQ(rate, 7.0);
}

TEST(Wav, PartsOfAFileTheReaderSkipsOrCuts)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t channels;
        std::size_t frames;
        float first; // channel 0, frame 0 (when there is one)
    };
    // Four samples in 8 bytes: 16384 / 32768 is the 0.5 that most cases expect first, and -8192 is
    // -0.25. The same bytes make two stereo frames or four mono ones.
    const QByteArray pcm16 = le16(16384) + le16(std::uint16_t(-8192)) + le16(1) + le16(2);
    // An extensible format chunk of 40 bytes: the 16 common ones, the length 22 of what follows,
    // the valid bits, the speaker mask, and an identifier whose first two bytes carry the real
    // format, 1 for PCM here and 3 for float below.
    QByteArray ext24 = fmtData(0xFFFE, 1, 48000, 24) + le16(22) + le16(24) + le32(4) + le16(1)
                       + QByteArray::fromHex("000000001000800000aa00389b71");
    QByteArray extFloat = fmtData(0xFFFE, 1, 48000, 32) + le16(22) + le16(32) + le32(4) + le16(3)
                          + QByteArray::fromHex("000000001000800000aa00389b71");
    float quarter = 0.25f;
    const QByteArray floatSample(reinterpret_cast<const char*>(&quarter), 4);
    // The odd LIST chunk needs its pad byte skipped, or the next chunk head is read one byte off.
    // The bytes 00 00 40 are 0x400000 in little-endian order, and 4194304 / 8388608 is 0.5. Of 7
    // stereo bytes one frame of 4 is kept. A data size of 1000 is cut to the 8 bytes present. With
    // 65535 channels a frame takes 131070 bytes, more than 16 bits can count, so the 8 bytes hold
    // no frame but all channels are still returned.
    const Case cases[] = {
        {"odd LIST chunk with its pad byte before the data",
         riff(chunk("fmt ", fmtData(1, 2, 48000, 16)) + chunk("LIST", "abc") + chunk("data", pcm16)), 2, 2, 0.5f},
        {"extensible 24-bit PCM", riff(chunk("fmt ", ext24) + chunk("data", QByteArray::fromHex("000040"))), 1, 1, 0.5f},
        {"extensible 32-bit float", riff(chunk("fmt ", extFloat) + chunk("data", floatSample)), 1, 1, 0.25f},
        {"data chunk of size 0", riff(chunk("fmt ", fmtData(1, 3, 48000, 16)) + chunk("data", "")), 3, 0, 0},
        {"stereo 16-bit data of 7 bytes", riff(chunk("fmt ", fmtData(1, 2, 48000, 16)) + chunk("data", pcm16.left(7))),
         2, 1, 0.5f},
        {"data longer than the file", riff(chunk("fmt ", fmtData(1, 1, 48000, 16)) + "data" + le32(1000) + pcm16), 1, 4,
         0.5f},
        {"later fmt replaces the earlier",
         riff(chunk("fmt ", fmtData(3, 1, 8000, 32)) + chunk("fmt ", fmtData(1, 2, 48000, 16)) + chunk("data", pcm16)), 2,
         2, 0.5f},
        {"65535 channels, less than a frame", riff(chunk("fmt ", fmtData(1, 65535, 48000, 16)) + chunk("data", pcm16)),
         65535, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("p.wav");
        ASSERT_TRUE(zv::test::writeBytes(path, c.bytes));
        std::vector<std::vector<float>> channels;
        double rate = 0;
        QString error;
        ASSERT_TRUE(wav::read(path, &channels, &rate, &error)) << error.toStdString();
        // This holds also where an earlier format chunk said 8000, so the later one wins for the
        // rate as well as for the layout.
        EXPECT_EQ(rate, 48000.0);
        ASSERT_EQ(channels.size(), c.channels);
        for (const auto& ch : channels) {
            ASSERT_EQ(ch.size(), c.frames);
        }
        // Cases without frames have no first sample to look at.
        if (c.frames > 0) {
            EXPECT_EQ(channels[0][0], c.first);
        }
    }

    // Only the channels a caller keeps are converted.
    const QString path = dir.filePath("many.wav");
    // Ten 16-bit channels take 20 bytes a frame, so 40 bytes are two frames. With a limit of 8 the
    // last two channels are left out without an error.
    ASSERT_TRUE(zv::test::writeBytes(path, riff(chunk("fmt ", fmtData(1, 10, 48000, 16)) + chunk("data", QByteArray(40, 0x10)))));
    std::vector<std::vector<float>> channels;
    double rate = 0;
    wav::ReadLimits keep8;
    keep8.maxChannels = 8;
    ASSERT_TRUE(wav::read(path, &channels, &rate, nullptr, keep8));
    EXPECT_EQ(channels.size(), 8u);
    EXPECT_EQ(channels[7].size(), 2u);
    wav::ReadLimits short1;
    // One frame at 48000 Hz is allowed and the file has two. Unlike too many channels, too long a
    // recording is refused, not cut.
    short1.maxSeconds = 1.0 / 48000.0;
    QString error;
    EXPECT_FALSE(wav::read(path, &channels, &rate, &error, short1));
    EXPECT_TRUE(error.startsWith("The response is longer than")) << error.toStdString();
}

TEST(Wav, HostileFilesAreRefusedWithAReason)
{
    // Two reasons divide most cases: the first 12 bytes are not those of a RIFF WAVE file, or they
    // are but no usable format chunk followed by data turns up.
    const QString notWav = "This is not a WAV file.";
    const QString noData = "The WAV file has no audio data.";
    const QByteArray fmt16 = chunk("fmt ", fmtData(1, 1, 48000, 16));
    const QByteArray data = chunk("data", le16(1000) + le16(2000));
    // One byte short of the 40 that an extensible format needs, so the real format is not looked
    // up and the message names 65534, which is 0xFFFE.
    QByteArray ext39 = fmtData(0xFFFE, 1, 48000, 16) + QByteArray(23, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error; // the start of the reason
    };
    // Data counts only after a format chunk. A size of 0xFFFFFFFF added to a 32-bit position would
    // wrap back into the file, so the walk must go past the end and stop. Without its pad byte an
    // odd LIST makes the reader step over the "d" of "data". 4000000000 is above the signed 32-bit
    // range and must still be printed as a positive number. For RIFX and RF64, mid(4) drops "RIFF"
    // so that only the mark differs. The 7 bytes after the 12-byte header are one too few for a
    // chunk head.
    const Case cases[] = {
        {"data before fmt", riff(data + fmt16), noData},
        {"fmt of 14 bytes", riff(chunk("fmt ", fmtData(1, 1, 48000, 16).left(14)) + data), noData},
        {"extensible fmt of 39 bytes", riff(chunk("fmt ", ext39) + data),
         "This kind of WAV file cannot be read (16-bit, format 65534)."},
        {"chunk size 0xFFFFFFFF", riff(fmt16 + "LIST" + le32(0xFFFFFFFFu) + QByteArray(64, 'x') + data), noData},
        {"chunk size beyond the file", riff(fmt16 + "junk" + le32(100000) + data), noData},
        {"odd chunk without its pad byte", riff(fmt16 + chunk("LIST", "abc", false) + data), noData},
        {"0 channels", riff(chunk("fmt ", fmtData(1, 0, 48000, 16)) + data), noData},
        {"rate 0", riff(chunk("fmt ", fmtData(1, 1, 0, 16)) + data), noData},
        {"rate 4 GHz", riff(chunk("fmt ", fmtData(1, 1, 4000000000u, 16)) + data), "The sample rate 4000000000 Hz"},
        {"rate 999 Hz", riff(chunk("fmt ", fmtData(1, 1, 999, 16)) + data), "The sample rate 999 Hz"},
        {"rate 768001 Hz", riff(chunk("fmt ", fmtData(1, 1, 768001, 16)) + data), "The sample rate 768001 Hz"},
        {"A-law", riff(chunk("fmt ", fmtData(6, 1, 8000, 8)) + data), "This kind of WAV file cannot be read (8-bit, format 6)."},
        {"12-bit PCM", riff(chunk("fmt ", fmtData(1, 1, 48000, 12)) + data), "This kind of WAV file cannot be read (12-bit, format 1)."},
        {"RIFX", "RIFX" + riff(fmt16 + data).mid(4), notWav},
        {"RF64", "RF64" + riff(fmt16 + data).mid(4), notWav},
        {"no chunks at all", riff(QByteArray()), noData},
        {"a WAVE header of 19 bytes", riff("1234567"), noData},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("h.wav");
        ASSERT_TRUE(zv::test::writeBytes(path, c.bytes));
        std::vector<std::vector<float>> channels;
        // No rate in a file can be -1, so the value still being there shows that the refusal left
        // the output alone.
        double rate = -1;
        QString error;
        EXPECT_FALSE(wav::read(path, &channels, &rate, &error));
        EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
        EXPECT_TRUE(channels.empty());
        EXPECT_EQ(rate, -1.0);
    }

    // Every cut of a complete file.
    const QString whole = dir.filePath("whole.wav");
    ASSERT_TRUE(wav::write(whole, {0.5f, -0.5f}, 48000, nullptr));
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cuts at every length of the header. Below 12 bytes the RIFF and WAVE marks are incomplete;
    // from 12 to 55 the marks are there but the head of the data chunk is not; at 56 the head is
    // complete and the reader accepts a file with one channel and no samples.
    for (int n = 0; n <= 56; ++n) {
        SCOPED_TRACE(n);
        const QString path = dir.filePath("cut.wav");
        ASSERT_TRUE(zv::test::writeBytes(path, bytes.left(n)));
        std::vector<std::vector<float>> channels;
        double rate = 0;
        QString error;
        const bool ok = wav::read(path, &channels, &rate, &error);
        if (n < 12) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, notWav);
        } else if (n < 56) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, noData);
        } else {
            ASSERT_TRUE(ok);
            ASSERT_EQ(channels.size(), 1u);
            EXPECT_TRUE(channels[0].empty());
        }
    }
}

TEST(Wav, ACutFileGivesTheFramesThereAndSaysHowMuchIsMissing)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.wav");
    ASSERT_TRUE(wav::write(whole, std::vector<float>(48000, 0.25f), 48000, nullptr));
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray pcm16 = le16(16384) + le16(std::uint16_t(-8192)) + le16(1) + le16(2);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t frames;
        QString warning;
    };
    // The 48000 floats take 192000 bytes after the 56-byte header. Keeping 12000 of them leaves
    // 48000 bytes, and the missing 36000 frames are 0.750 s. Two bytes more make no further frame
    // but are counted in the text. One lost sample is about 0.00002 s and prints as 0.000, yet the
    // warning still comes. For the 16-bit case 992 missing bytes at 96000 a second are 0.010 s.
    const Case cases[] = {
        {"whole", bytes, 48000, ""},
        {"three quarters cut off", bytes.left(56 + 4 * 12000), 12000,
         "The WAV file is cut short: 0.750 s of its audio are missing (48000 of 192000 bytes are there)."},
        {"cut inside a sample", bytes.left(56 + 4 * 12000 + 2), 12000,
         "The WAV file is cut short: 0.750 s of its audio are missing (48002 of 192000 bytes are there)."},
        {"only the last sample missing", bytes.left(bytes.size() - 4), 47999,
         "The WAV file is cut short: 0.000 s of its audio are missing (191996 of 192000 bytes are there)."},
        {"16-bit data that says 1000 bytes", riff(chunk("fmt ", fmtData(1, 1, 48000, 16)) + "data" + le32(1000) + pcm16), 4,
         "The WAV file is cut short: 0.010 s of its audio are missing (8 of 1000 bytes are there)."},
        // Its own size says 7 bytes: a partial frame, but nothing is missing.
        {"stereo data of 7 bytes", riff(chunk("fmt ", fmtData(1, 2, 48000, 16)) + chunk("data", pcm16.left(7))), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("c.wav");
        ASSERT_TRUE(zv::test::writeBytes(path, c.bytes));
        std::vector<std::vector<float>> channels;
        double rate = 0;
        // The warning starts with a leftover text, so the cases without one prove that the reader
        // clears it.
        QString error, warning = "stale";
        ASSERT_TRUE(wav::read(path, &channels, &rate, &error, {}, &warning)) << error.toStdString();
        ASSERT_FALSE(channels.empty());
        EXPECT_EQ(channels[0].size(), c.frames);
        EXPECT_EQ(warning, c.warning);
    }
}

TEST(Wav, AFifoIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.wav");
    ASSERT_TRUE(zv::test::makeFifo(fifo));
    const QString link = dir.filePath("link.wav");
    ASSERT_TRUE(QFile::link(fifo, link));
    // The link must be followed to what it points at: a check of the link alone would not see the
    // pipe.
    for (const QString& path : {fifo, link}) {
        SCOPED_TRACE(path.toStdString());
        std::vector<std::vector<float>> channels;
        double rate = 0;
        QString error;
        // Opening a pipe for reading normally blocks until someone writes. The helper watches the
        // pipe itself in both rounds, while the reader gets either the pipe or the link.
        const auto r = zv::test::readFifo(fifo, [&] { return wav::read(path, &channels, &rate, &error); });
        EXPECT_FALSE(r.waited);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(error, "This is not a regular file.");
    }
}

TEST(Wav, FilesOver2GiBAreRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header is valid and announces almost 4 GiB of data, so nothing but the size of the file
    // gives a reason to refuse it.
    f.write(riff(chunk("fmt ", fmtData(1, 1, 48000, 16))) + "data" + le32(0xFFFFFFF0u));
    // Growing the file by resize() writes no data, so the test stays quick. It is skipped where
    // the file system cannot do this.
    if (!f.resize(wav::kMaxFileBytes + 1))
        GTEST_SKIP() << "no sparse file of 2 GiB here";
    f.close();
    std::vector<std::vector<float>> channels;
    double rate = 0;
    QString error;
    EXPECT_FALSE(wav::read(path, &channels, &rate, &error));
    EXPECT_EQ(error, "The file is larger than 2 GiB and is not read.");
}

TEST(Wav, AFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.wav");
    ASSERT_TRUE(wav::write(path, {0.25f}, 48000, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed so that the same object can open the path again after each failed save and see what
    // is there then.
    f.close();

    const std::vector<float> longer(100000, 0.5f);
    // 100000 floats need 400056 bytes, far above the limit of 65536, so the write fails part of
    // the way. The lambda is true when the write succeeded or failed without a message, so the
    // expected false means both a failure and a reason.
    EXPECT_FALSE(zv::test::underFileSizeLimit(64 * 1024, [&] {
        QString error;
        return wav::write(path, longer, 48000, &error) || error.isEmpty();
    }));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // The second way to fail is a folder that takes no new files. The test is skipped where
    // locking has no effect.
    if (!zv::test::setFolderLocked(dir.path(), true))
        GTEST_SKIP() << "the folder cannot be locked here";
    QString error;
    EXPECT_FALSE(wav::write(path, longer, 48000, &error));
    // Unlocked before the checks, since an assertion that leaves the test early would otherwise
    // keep QTemporaryDir from removing the folder.
    zv::test::setFolderLocked(dir.path(), false);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
