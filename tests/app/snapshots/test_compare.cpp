// Comparing live curves with a snapshot: pairing, differences, the
// interpolating lookup against numpy, and the wrap of angles.
#include "app/snapshots/snapshot_store.h"
#include "support/pyref.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using zv::app::CompareMode;
using zv::app::SnapshotStore;
using zv::app::wrapDegrees;
using Trace = zv::app::SpectrumView::Trace;

namespace {

// Stands for a hole in a curve and, as an expected value, for "no value here". NaN never equals
// itself, so such results are checked with std::isnan or sameValues, not with ==.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Only name, colour, frequencies and levels are set; the other fields keep Trace's defaults. The
// AB test relies on that when it expects fill to be on.
Trace curve(const QString& name, std::vector<float> hz, std::vector<float> db)
{
    Trace t;
    t.name = name;
    t.color = QColor(200, 10, 10);
    t.hz = std::move(hz);
    t.db = std::move(db);
    return t;
}

// With one level at all three points a lookup between them cannot change the value, so the
// difference of two flat curves is one number everywhere: level 10 against level 3 gives 7
// throughout.
Trace flat(const QString& name, float level)
{
    return curve(name, {100, 1000, 10000}, {level, level, level});
}

QStringList names(const QList<Trace>& list)
{
    QStringList n;
    for (const auto& t : list)
        n << t.name;
    return n;
}

// Finite values must match exactly. A hole matches only a hole at the same index, which a plain
// vector comparison would reject.
bool sameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

} // namespace

TEST(SnapshotCompare, OverlayPutsFadedSnapshotCopiesUnderTheLiveCurves)
{
    Trace s1 = flat("Mic 1", 1);
    // These fields are set on the snapshot curve so that the result shows what the copy drops and
    // keeps: the emphasis goes, the weights and the wrap flag stay.
    s1.emphasised = true;
    s1.weight = {1, 0.2f, 1};
    s1.wrap = true;
    const QList<Trace> snap = {s1, flat("Mic 2", 2)};
    Trace l1 = flat("Mic 1", 5);
    l1.emphasised = true;
    const QList<Trace> live = {l1, flat("Mic 2", 6), flat("Mic 3", 7)};
    const QList<Trace> out = SnapshotStore::compareTraces(live, snap, CompareMode::Overlay, true, true);
    EXPECT_EQ(names(out), (QStringList{"Mic 1 (snapshot)", "Mic 2 (snapshot)", "Mic 1", "Mic 2", "Mic 3"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(out[i].secondary);
        EXPECT_FALSE(out[i].fill);
        EXPECT_FALSE(out[i].emphasised);
        EXPECT_EQ(out[i].db, snap[i].db);
        EXPECT_EQ(out[i].color, snap[i].color);
    }
    EXPECT_TRUE(out[0].wrap);
    EXPECT_EQ(out[0].weight, s1.weight);
    // The two snapshot copies come first so that the live curves are drawn over them; live curve i
    // is therefore found at 2 + i.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(out[2 + i].secondary);
        EXPECT_EQ(out[2 + i].db, live[i].db);
        EXPECT_EQ(out[2 + i].fill, live[i].fill);
    }
    EXPECT_TRUE(out[2].emphasised);
}

TEST(SnapshotCompare, ABReturnsOneListUnchanged)
{
    const QList<Trace> snap = {flat("S", 1)};
    const QList<Trace> live = {flat("L", 2), flat("M", 3)};
    // AB mode is run with both wrap settings because it computes no difference: the flag must not
    // change which list comes back.
    for (const bool wrap : {false, true}) {
        const QList<Trace> a = SnapshotStore::compareTraces(live, snap, CompareMode::AB, false, wrap);
        EXPECT_EQ(names(a), names(live));
        EXPECT_TRUE(a[0].fill);
        // The fourth argument picks the side in AB mode: false returned the live list above, true
        // returns the snapshot's. Its curve is then shown as a main curve, so it is not marked
        // secondary.
        const QList<Trace> b = SnapshotStore::compareTraces(live, snap, CompareMode::AB, true, wrap);
        EXPECT_EQ(names(b), QStringList{"S"});
        EXPECT_FALSE(b[0].secondary);
        EXPECT_EQ(b[0].db, snap[0].db);
    }
}

TEST(SnapshotCompare, DifferencePairsByNameThenByPlace)
{
    const QList<Trace> snap = {flat("A", 1), flat("B", 2), flat("C", 3)};
    struct Case {
        const char* what;
        QList<Trace> live;
        QStringList names;
        std::vector<float> firstValues; // of each result curve at its first point
    };
    // All live curves are at 10 and the snapshot holds A=1, B=2, C=3, so the first value tells
    // which partner was used. Live C stands first but gives 10 - 3 = 7, not the 9 that pairing by
    // place would give. X in third place matches no name and takes C, again 7. W in fourth place
    // has neither name nor place and is left out.
    const Case cases[] = {
        {"a name pairs with its snapshot curve wherever it stands", {flat("C", 10), flat("A", 10)}, {"C", "A"}, {7, 9}},
        {"an unknown name pairs with the curve at its place", {flat("A", 10), flat("B", 10), flat("X", 10)}, {"A", "B", "X"}, {9, 8, 7}},
        {"no curve at that place: no result", {flat("X", 10), flat("Y", 10), flat("Z", 10), flat("W", 10)}, {"X", "Y", "Z"}, {9, 8, 7}},
    };
    for (const auto& c : cases) {
        const QList<Trace> out = SnapshotStore::compareTraces(c.live, snap, CompareMode::Difference, false, false);
        EXPECT_EQ(names(out), c.names) << c.what;
        // Both sizes bound the loop because the name check above does not stop the test: a result
        // of the wrong length is reported there without reading past either list.
        for (qsizetype i = 0; i < out.size() && i < qsizetype(c.firstValues.size()); ++i)
            EXPECT_FLOAT_EQ(out[i].db[0], c.firstValues[size_t(i)]) << c.what;
    }
    // With a two-curve snapshot a third live curve finds no partner.
    const QList<Trace> out = SnapshotStore::compareTraces({flat("X", 0), flat("Y", 0), flat("Z", 0)},
                                                          {flat("A", 1), flat("B", 2)}, CompareMode::Difference, false, false);
    EXPECT_EQ(names(out), (QStringList{"X", "Y"}));
}

TEST(SnapshotCompare, ANumberThatIsNoModeComparesAsDifference)
{
    for (const int mode : {3, -1, 99}) {
        // The fourth argument is true here, which in AB mode would return the snapshot's own 2; 5
        // - 2 = 3 shows that the subtraction was done.
        const QList<Trace> out = SnapshotStore::compareTraces({flat("A", 5)}, {flat("A", 2)}, CompareMode(mode), true, false);
        ASSERT_EQ(out.size(), 1) << mode;
        EXPECT_EQ(out[0].name, "A") << mode;
        EXPECT_TRUE(sameValues(out[0].db, {3, 3, 3})) << mode;
    }
}

TEST(SnapshotCompare, ASnapshotOnTheLiveFrequenciesGivesWhatTheLookupGives)
{
    // 0 Hz first, repeated frequencies, holes and a wrapped phase: every
    // point as valueAt reads the snapshot there.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> level(-180.0f, 180.0f);
    std::vector<float> hz{0.0f, 10.0f, 10.0f, 20.0f};
    while (hz.size() < 3000)
        hz.push_back(hz.back() * 1.002f);
    // A second repeated frequency far inside the curve, besides the pair at 10 Hz near its start.
    // The list still never falls, which the lookup's search depends on.
    hz[1500] = hz[1499];
    std::vector<float> live(hz.size()), snap(hz.size());
    for (size_t i = 0; i < hz.size(); ++i) {
        live[i] = level(rng);
        snap[i] = level(rng);
    }
    // The holes sit at different indices, one in each curve, so each side is seen to make the
    // difference NaN by itself.
    snap[100] = kNan;
    live[200] = kNan;
    for (const bool wrap : {false, true}) {
        Trace l = curve("P", hz, live), s = curve("P", hz, snap);
        // The flag on the snapshot governs how valueAt interpolates, while the last argument of
        // compareTraces governs the wrapping of the difference. Both are switched together, as for
        // a phase curve.
        s.wrap = wrap;
        const QList<Trace> out = SnapshotStore::compareTraces({l}, {s}, CompareMode::Difference, false, wrap);
        ASSERT_EQ(out.size(), 1);
        for (size_t k = 0; k < hz.size(); ++k) {
            // valueAt sees only the frequency, so both points of a repeated pair are expected to
            // use the same snapshot value. Subtracting index by index would give something else at
            // the second point of the pair.
            const float v = s.valueAt(hz[k]);
            float expected = std::isfinite(v) && std::isfinite(live[k]) ? live[k] - v : kNan;
            if (wrap && std::isfinite(expected))
                expected = wrapDegrees(expected);
            ASSERT_TRUE(sameValues({out[0].db[k]}, {expected})) << k << ": " << out[0].db[k] << " vs " << expected;
        }
    }
}

TEST(SnapshotCompare, DifferenceKeepsTheLiveCurvesLookAndDropsFill)
{
    Trace live = flat("L", 4);
    live.emphasised = true;
    live.wrap = true;
    live.secondary = true;
    live.weight = {0.1f, 0.9f, 1.0f};
    live.color = QColor(1, 2, 3);
    // The hole must stay a hole: the result is 4 - 1 = 3 on either side of it.
    live.db[1] = kNan;
    const QList<Trace> input = {live};
    const QList<Trace> out = SnapshotStore::compareTraces(input, {flat("S", 1)}, CompareMode::Difference, false, false);
    ASSERT_EQ(out.size(), 1);
    EXPECT_FALSE(out[0].fill);
    EXPECT_TRUE(out[0].emphasised && out[0].wrap && out[0].secondary);
    EXPECT_EQ(out[0].weight, live.weight);
    EXPECT_EQ(out[0].color, live.color);
    EXPECT_TRUE(sameValues(out[0].db, {3, kNan, 3}));
    EXPECT_TRUE(sameValues(input[0].db, {4, kNan, 4})); // the input is left as it was
}

TEST(SnapshotCompare, BandDifferencesArePointsAtTheBandCentres)
{
    Trace snap = curve("B", {125, 250, 500}, {1, 2, 3});
    snap.bands = true;
    snap.lo = {112, 224, 448};
    snap.hi = {140, 280, 560};
    // The first two bands match the snapshot's and give 11 - 1 and 12 - 2. The third, centred on
    // 1000, lies outside the snapshot's last band of 448 to 560, so its point stays in the result
    // with NaN.
    Trace live = curve("B", {125, 250, 1000}, {11, 12, 13});
    live.bands = true;
    live.lo = {112, 224, 896};
    live.hi = {140, 280, 1120};
    const QList<Trace> out = SnapshotStore::compareTraces({live}, {snap}, CompareMode::Difference, false, false);
    ASSERT_EQ(out.size(), 1);
    EXPECT_FALSE(out[0].bands);
    EXPECT_TRUE(out[0].points);
    EXPECT_TRUE(out[0].lo.empty() && out[0].hi.empty());
    EXPECT_EQ(out[0].hz, live.hz);
    EXPECT_TRUE(sameValues(out[0].db, {10, 10, kNan}));
}

TEST(SnapshotCompare, PhaseDifferencesWrapTheShortWay)
{
    struct Case {
        float live, snap, expected;
        bool wrapPhase;
    };
    const Case cases[] = {
        {170, -170, -20, true},
        {-170, 170, 20, true},
        {90, -90, -180, true}, // exactly 180 becomes -180
        {-90, 90, -180, true},
        {10, 20, -10, true},
        {170, -170, 340, false}, // magnitudes are never wrapped
    };
    for (const auto& c : cases) {
        Trace l = flat("P", c.live), s = flat("P", c.snap);
        // Both curves carry the wrap flag in every row, so the last row shows that the argument
        // alone decides: 170 - (-170) stays 340 without it and becomes 340 - 360 = -20 with it.
        l.wrap = s.wrap = true;
        const QList<Trace> out = SnapshotStore::compareTraces({l}, {s}, CompareMode::Difference, false, c.wrapPhase);
        ASSERT_EQ(out.size(), 1);
        for (float v : out[0].db)
            EXPECT_FLOAT_EQ(v, c.expected) << c.live << " - " << c.snap;
    }
}

// The range is half open: -180 belongs to it and 180 does not, so 180, 540 and -540 all come out
// as -180.
TEST(SnapshotCompare, WrapDegreesRangeIsMinus180To180)
{
    const std::pair<float, float> cases[] = {
        {0, 0}, {179.5f, 179.5f}, {180, -180}, {-180, -180}, {340, -20}, {-340, 20},
        {540, -180}, {-540, -180}, {720.25f, 0.25f}, {-1e-6f, -1e-6f}
    };
    for (const auto& [in, out] : cases)
        EXPECT_NEAR(wrapDegrees(in), out, 1e-4) << in;
    // A remainder so small that adding 360 rounds to 360 must still land inside.
    for (const float x : {-180.0f - 1e-5f, std::nextafter(-180.0f, -1000.0f), -540.00001f}) {
        const float w = wrapDegrees(x);
        // Checked without tolerance, since EXPECT_NEAR would accept a result of exactly 180, which
        // is outside the range.
        EXPECT_GE(w, -180.0f) << x;
        EXPECT_LT(w, 180.0f) << x;
    }
    EXPECT_TRUE(std::isnan(wrapDegrees(kNan)));
    EXPECT_TRUE(std::isnan(wrapDegrees(std::numeric_limits<float>::infinity())));
}

TEST(SnapshotCompare, ValueAtEdgeCases)
{
    const Trace c = curve("c", {20, 40, 80}, {1, 3, 5});
    // Interpolating with a NaN neighbour would give NaN across the whole interval. The nearer
    // point decides instead: 120 reads the 2 at 100, while 180 and 220 are nearer the hole at 200
    // and have no value.
    Trace holes = curve("h", {100, 200, 400}, {2, kNan, 6});
    // 100 to 400 puts 200 at the middle in log frequency. From 170 to -170 the short way is 20
    // degrees upwards, so the middle is 180, returned as -180, and a quarter of the way is 175.
    // Without the flag the plain mean is 0.
    Trace wrapped = curve("w", {100, 400}, {170, -170});
    wrapped.wrap = true;
    Trace unwrapped = wrapped;
    unwrapped.wrap = false;
    // Zero has no logarithm, so there is no position between 0 and 10 Hz to interpolate at; 5 Hz
    // reads the 8 of the upper point.
    Trace zeroFirst = curve("z", {0, 10, 20}, {7, 8, 9});
    Trace same = curve("s", {10, 10, 20}, {1, 2, 3});
    // A curve of bands is not interpolated: a frequency takes the level of the band that holds it,
    // both edges included. 200 falls in the gap between 140 and 224 and has no value.
    Trace bands = curve("b", {125, 250}, {1, 2});
    bands.bands = true;
    bands.lo = {112, 224};
    bands.hi = {140, 280};
    const Trace empty;
    struct Case {
        const char* what;
        // Held by reference, so the curves must be complete locals that outlive the table.
        const Trace& t;
        float x, expected;
    };
    const Case cases[] = {
        {"on a point", c, 40, 3},
        {"geometric middle", c, std::sqrt(20.0f * 40.0f), 2},
        {"0.1 % below the first", c, 19.99f, 1},
        {"beyond the margin below", c, 19.97f, kNan},
        {"inside the margin above the last", c, 80.07f, 5},
        {"beyond the margin above", c, 80.1f, kNan},
        {"zero", c, 0, kNan},
        {"negative", c, -5, kNan},
        {"NaN", c, kNan, kNan},
        {"no frequencies", empty, 100, kNan},
        {"nearer the finite lower point", holes, 120, 2},
        {"nearer the NaN upper point", holes, 180, kNan},
        {"nearer the NaN lower point", holes, 220, kNan},
        {"nearer the finite upper point", holes, 380, 6},
        {"wrapped middle goes the short way", wrapped, 200, -180},
        {"wrapped a quarter of the way", wrapped, 100 * std::pow(4.0f, 0.25f), 175},
        {"unwrapped middle is plain", unwrapped, 200, 0},
        {"a 0 Hz neighbour takes the upper point", zeroFirst, 5, 8},
        {"equal neighbours take the upper point", same, 10, 1},
        {"inside a band", bands, 130, 1},
        {"on a band's upper edge", bands, 140, 1},
        {"between bands", bands, 200, kNan},
        {"on a band's lower edge", bands, 224, 2},
    };
    for (const auto& k : cases) {
        const float v = k.t.valueAt(k.x);
        // EXPECT_NEAR fails whenever NaN is involved, so expected holes need their own check.
        if (std::isnan(k.expected))
            EXPECT_TRUE(std::isnan(v)) << k.what << ": " << v;
        else
            EXPECT_NEAR(v, k.expected, 1e-4) << k.what;
    }
}

TEST(SnapshotCompare, ValueAtMatchesNumpyInterpolationOnLogFrequency)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> level(-60.0f, 10.0f);
    // Two points are the fewest that leave an interval to interpolate in.
    for (const size_t n : {size_t(2), size_t(1000), size_t(5000)}) {
        // Steps of up to 1/n in log frequency: a few decades from 20 Hz.
        std::uniform_real_distribution<float> step(0.0001f, 8.0f / float(n));
        std::vector<float> hz{20.0f}, db{level(rng)};
        while (hz.size() < n) {
            // The smallest step is well above float rounding, so the frequencies rise strictly, as
            // np.interp requires of its sample positions.
            hz.push_back(hz.back() * (1.0f + step(rng)));
            db.push_back(level(rng));
        }
        const Trace t = curve("r", hz, db);
        std::uniform_real_distribution<double> logX(std::log(hz.front()), std::log(hz.back()));
        // All input travels as one array: the count, the frequencies, the levels, then the
        // queries. For n = 2 the script finds them at x[1:3], x[3:5] and from x[5] on.
        std::vector<double> input{double(n)};
        input.insert(input.end(), hz.begin(), hz.end());
        input.insert(input.end(), db.begin(), db.end());
        std::vector<float> xs;
        for (int i = 0; i < 3000; ++i) {
            xs.push_back(float(std::exp(logX(rng))));
            // The rounded float is sent, not the double it came from, so numpy and valueAt are
            // asked about the same frequency.
            input.push_back(xs.back());
        }
        const std::vector<double> ref = zv::test::pythonRef(
            "n = int(x[0]); hz = x[1:1+n]; db = x[1+n:1+2*n]; q = x[1+2*n:]\n"
            "np.interp(np.log(q), np.log(hz), db).astype(np.float64).tofile(sys.argv[2])\n",
            input);
        // Stops here on a short answer, because the loop below indexes ref by query.
        ASSERT_EQ(ref.size(), xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            ASSERT_NEAR(t.valueAt(xs[i]), ref[i], 2e-3) << n << " points, at " << xs[i] << " Hz";

        // The hinted search finds the same values, in order and out of order,
        // on the points themselves too.
        std::vector<float> sorted = xs;
        sorted.insert(sorted.end(), hz.begin(), hz.end());
        std::sort(sorted.begin(), sorted.end());
        size_t hint = 0;
        // One hint variable serves the whole pass. Exact equality is fair because both calls must
        // pick the same interval, and no NaN arises: the levels are finite and the queries stay
        // within the curve.
        for (const float x : sorted)
            ASSERT_EQ(t.valueAt(x, hint), t.valueAt(x)) << x;
        // The second pass starts afresh and asks in random order, so the position of one query
        // says little about the next.
        hint = 0;
        for (const float x : xs)
            ASSERT_EQ(t.valueAt(x, hint), t.valueAt(x)) << x;
    }
}
