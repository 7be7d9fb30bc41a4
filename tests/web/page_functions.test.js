"use strict";
// The page's pure functions: texts, number formats, axis maps, fragments.
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const page = require(path.join(__dirname, "..", "..", "web", "app.js"));

test("every English key has a Japanese text", () => {
  const missing = Object.keys(page.TEXTS.en).filter((k) => !(k in page.TEXTS.ja) || !page.TEXTS.ja[k]);
  assert.deepEqual(missing, []);
  assert.equal(Object.keys(page.TEXTS.ja).length, Object.keys(page.TEXTS.en).length);
});

test("a missing text falls back to English, then to its key; {0} is filled", () => {
  const saved = page.TEXTS.ja.connect;
  delete page.TEXTS.ja.connect;
  try {
    assert.equal(page.text("ja", "connect"), "Connect");
  } finally {
    page.TEXTS.ja.connect = saved;
  }
  assert.equal(page.text("ja", "connect"), saved);
  assert.equal(page.text("ja", "noSuchKey"), "noSuchKey");
  assert.equal(page.text("xx", "tabSpl"), "Sound level");
  assert.equal(page.text("en", "locked", 42), "Too many wrong codes. Try again in 42 s.");
  assert.equal(page.text("en", "elapsed", "$&{0}"), "Measuring for $&{0}");
  assert.equal(page.text("en", "noMics"), "No input is set to \"Measurement mic\".");
  assert.equal(page.text("en", "capture"), "＋ Capture");
});

test("values with one decimal, an em dash for what is no number", () => {
  const cases = [
    [94.04, "94.0"], [-3.25, "-3.3"], [0, "0.0"], [120, "120.0"],
    [null, "—"], [undefined, "—"], [NaN, "—"], [Infinity, "—"], [-Infinity, "—"], ["94", "—"],
  ];
  for (const [v, s] of cases)
    assert.equal(page.formatValue(v), s, String(v));
  assert.equal(page.formatDecimals(1.234, 2), "1.23");
  assert.equal(page.formatDecimals(null, 2), "—");
});

test("the browser's language picks the first language", () => {
  for (const [l, want] of [["ja", "ja"], ["JA-jp", "ja"], ["ja_JP", "ja"], ["en-US", "en"], ["", "en"], [undefined, "en"]])
    assert.equal(page.initialLanguage(l), want, String(l));
});

test("x(f) and y(v) at the margins", () => {
  const w = 400;
  assert.equal(page.xOf(20, w), 42);
  assert.ok(Math.abs(page.xOf(20000, w) - (w - 10)) < 1e-9);
  assert.ok(Math.abs(page.xOf(632.455532, w) - (42 + (w - 52) / 2)) < 1e-6);
  // Labels: 22 px at the bottom, else 8 px.
  assert.equal(page.yOf(120, 120, 20, 300, true), 10);
  assert.ok(Math.abs(page.yOf(20, 120, 20, 300, true) - (300 - 22)) < 1e-9);
  assert.ok(Math.abs(page.yOf(-24, 24, -24, 300, false) - (300 - 8)) < 1e-9);
  assert.ok(Math.abs(page.yOf(0, 24, -24, 300, false) - (10 + (300 - 18) / 2)) < 1e-9);
});

test("levels are clamped to the axis: 130 dB SPL at 120, -40 dB at -24", () => {
  const spl = page.spectrumRange("dB SPL");
  assert.deepEqual(spl, { bottom: 20, top: 120 });
  assert.deepEqual(page.spectrumRange("dBFS"), { bottom: -100, top: 0 });
  assert.deepEqual(page.spectrumRange(undefined), { bottom: -100, top: 0 });
  assert.equal(page.clamp(130, spl.bottom, spl.top), 120);
  assert.equal(page.clamp(-40, -24, 24), -24);
  assert.equal(page.clamp(12.5, -24, 24), 12.5);
  assert.equal(page.clamp(null, -24, 24), null);
  assert.equal(page.clamp(NaN, -24, 24), null);
  assert.equal(page.yOf(page.clamp(130, 20, 120), 120, 20, 300, true), 10);
});

test("the spectrum title takes the unit and the weighting", () => {
  assert.equal(page.spectrumTitle("en", {}), "1/3 octave band levels (dBFS)");
  assert.equal(page.spectrumTitle("en", { unit: "dB SPL", weighting: "A" }), "1/3 octave band levels (dB SPL) A");
});

test("fragments: the code and the tab, malformed ones ignored", () => {
  const cases = [
    ["#code=012345&tab=transfer", "012345", "transfer"],
    ["#tab=spectrum&code=999999", "999999", "spectrum"],
    ["#code=012345", "012345", null],
    ["#tab=spl", null, "spl"],
    ["#code=12345", null, null],
    ["#code=1234567", null, null],
    ["#code=01234a&tab=settings", null, null],
    ["#code=&tab=", null, null],
    ["#code", null, null],
    ["#CODE=012345&TAB=spl", null, null],
    ["#x=1&&code=000000", "000000", null],
    ["", null, null],
    [undefined, null, null],
  ];
  for (const [hash, code, tab] of cases)
    assert.deepEqual(page.parseFragment(hash), { code, tab }, String(hash));
});
