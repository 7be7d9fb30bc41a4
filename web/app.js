"use strict";
// The web viewer page: login, polling and the three tabs. The pure parts at
// the top need no DOM, so Node's test runner loads this file as it is.

const TEXTS = {
  en: {
    viewerTitle: "Orvane web viewer",
    loginText: "Enter the connection code shown in Orvane (Tools → Web viewer).",
    code: "Connection code",
    connect: "Connect",
    wrongCode: "The code is not right. Check it in Orvane.",
    locked: "Too many wrong codes. Try again in {0} s.",
    lost: "Orvane cannot be reached. Is the web viewer still on?",
    stopped: "The measurement is stopped in Orvane.",
    tabSpl: "Sound level",
    tabSpectrum: "Spectrum",
    tabTransfer: "Transfer function",
    noMics: "No input is set to \"Measurement mic\".",
    record: "● Record",
    stopLog: "■ Stop logging",
    magnitude: "Magnitude (dB) and coherence",
    capture: "＋ Capture",
    noTransfer: "No result yet: the transfer function needs a reference signal input and the signal generator on.",
    timer: "Timer",
    timerStart: "▶ Start the timer",
    timerStop: "■ Stop the timer",
    timerNote: "Starts with the settings last used on the timer screen. The impulse response timer can only be started in Orvane.",
    notRunning: "Not running",
    elapsed: "Measuring for {0}",
    logging: "Logging",
    timerChip: "Timer: {0}",
    spectrumTitle: "1/3 octave band levels ({0})",
    delay: "delay {0} ms",
    overload: "Overload",
  },
  ja: {
    viewerTitle: "Orvane Webビューアー",
    loginText: "Orvaneに表示される接続コードを入力してください（ツール → Webビューアー）。",
    code: "接続コード",
    connect: "接続",
    wrongCode: "コードが正しくありません。Orvaneで確認してください。",
    locked: "誤ったコードが多すぎます。{0} 秒後にもう一度お試しください。",
    lost: "Orvaneに接続できません。Webビューアーはまだオンですか？",
    stopped: "Orvaneで測定が止まっています。",
    tabSpl: "音圧レベル",
    tabSpectrum: "スペクトル",
    tabTransfer: "伝達関数",
    noMics: "「測定用マイク」に設定された入力がありません。",
    record: "● 記録",
    stopLog: "■ 記録を停止",
    magnitude: "振幅 (dB) とコヒーレンス",
    capture: "＋ キャプチャ",
    noTransfer: "まだ結果がありません。伝達関数にはリファレンス信号の入力と、オンになったシグナルジェネレーターが必要です。",
    timer: "タイマー",
    timerStart: "▶ タイマーを開始",
    timerStop: "■ タイマーを停止",
    timerNote: "タイマー画面で最後に使った設定で開始します。インパルス応答のタイマーはOrvaneでだけ開始できます。",
    notRunning: "停止中",
    elapsed: "測定時間 {0}",
    logging: "記録中",
    timerChip: "タイマー: {0}",
    spectrumTitle: "1/3 オクターブバンドレベル ({0})",
    delay: "遅延 {0} ms",
    overload: "過負荷",
  },
};

const TABS = ["spl", "spectrum", "transfer"];
const ACTIONS = ["capture", "logStart", "logStop", "timerStart", "timerStop"];

// A text of the language, else English, else its key; "{0}" takes the argument.
function text(language, key, arg) {
  const table = TEXTS[language] || {};
  let s = Object.prototype.hasOwnProperty.call(table, key) ? table[key]
    : Object.prototype.hasOwnProperty.call(TEXTS.en, key) ? TEXTS.en[key] : key;
  if (arg !== undefined)
    s = s.split("{0}").join(String(arg));
  return s;
}

function initialLanguage(preferred) {
  return typeof preferred === "string" && preferred.toLowerCase().startsWith("ja") ? "ja" : "en";
}

function isNumber(v) {
  return typeof v === "number" && Number.isFinite(v);
}

// One decimal, or the em dash for null and what is no finite number.
function formatValue(v) {
  return isNumber(v) ? v.toFixed(1) : "—";
}

function formatDecimals(v, decimals) {
  return isNumber(v) ? v.toFixed(decimals) : "—";
}

function clamp(v, low, high) {
  if (!isNumber(v))
    return null;
  return Math.min(high, Math.max(low, v));
}

const MARGIN_LEFT = 42;
const MARGIN_RIGHT = 10;
const MARGIN_TOP = 10;

function bottomMargin(labels) {
  return labels ? 22 : 8;
}

// The logarithmic frequency axis, 20 Hz to 20 kHz.
function xOf(f, width) {
  return MARGIN_LEFT + (Math.log10(f) - Math.log10(20)) / 3 * (width - MARGIN_LEFT - MARGIN_RIGHT);
}

function yOf(v, top, bottom, height, labels) {
  return MARGIN_TOP + (top - v) / (top - bottom) * (height - MARGIN_TOP - bottomMargin(labels));
}

// "code=" with six digits and "tab=" with a known tab, anywhere in the fragment.
function parseFragment(hash) {
  const result = { code: null, tab: null };
  if (typeof hash !== "string")
    return result;
  const body = hash.startsWith("#") ? hash.slice(1) : hash;
  for (const part of body.split("&")) {
    const eq = part.indexOf("=");
    if (eq < 0)
      continue;
    const name = part.slice(0, eq);
    const value = part.slice(eq + 1);
    if (name === "code" && /^[0-9]{6}$/.test(value))
      result.code = value;
    else if (name === "tab" && TABS.includes(value))
      result.tab = value;
  }
  return result;
}

function spectrumRange(unit) {
  return unit === "dB SPL" ? { bottom: 20, top: 120 } : { bottom: -100, top: 0 };
}

function spectrumTitle(language, spectrum) {
  const unit = spectrum && typeof spectrum.unit === "string" && spectrum.unit ? spectrum.unit : "dBFS";
  let title = text(language, "spectrumTitle", unit);
  if (spectrum && typeof spectrum.weighting === "string" && spectrum.weighting)
    title += " " + spectrum.weighting;
  return title;
}

if (typeof module !== "undefined" && module.exports) {
  module.exports = {
    TEXTS, TABS, ACTIONS, text, initialLanguage, formatValue, formatDecimals, clamp,
    xOf, yOf, bottomMargin, parseFragment, spectrumRange, spectrumTitle,
  };
}

// ---- The page itself -------------------------------------------------------

if (typeof document !== "undefined") {
  const page = {
    language: initialLanguage(navigator.language || ""),
    token: sessionStorage.getItem("orvane-token") || "",
    tab: sessionStorage.getItem("orvane-tab") || "spl",
    state: null,
    failures: 0,
    polling: false,
  };
  if (!TABS.includes(page.tab))
    page.tab = "spl";

  const $ = (id) => document.getElementById(id);
  const FREQUENCIES = [20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000];
  const FREQUENCY_LABELS = ["20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"];

  function fillTexts() {
    document.documentElement.lang = page.language;
    for (const el of document.querySelectorAll("[data-text]"))
      el.textContent = text(page.language, el.dataset.text);
  }

  async function request(method, path, body) {
    const headers = {};
    if (page.token)
      headers["X-Orvane-Token"] = page.token;
    if (body !== undefined)
      headers["Content-Type"] = "application/json";
    const response = await fetch(path, {
      method, headers, body: body === undefined ? undefined : JSON.stringify(body),
      cache: "no-store", credentials: "omit",
    });
    let json = {};
    try {
      const parsed = JSON.parse(await response.text());
      if (parsed && typeof parsed === "object")
        json = parsed;
    } catch (e) {
      json = {};
    }
    return { status: response.status, json };
  }

  function showLogin() {
    $("viewer").hidden = true;
    $("login").hidden = false;
  }

  function showViewer() {
    $("login").hidden = true;
    $("viewer").hidden = false;
  }

  function logout() {
    page.token = "";
    sessionStorage.removeItem("orvane-token");
    page.state = null;
    showLogin();
  }

  async function login(code) {
    const error = $("loginError");
    error.hidden = true;
    try {
      const { status, json } = await request("POST", "api/login", { code });
      if (status === 200 && typeof json.token === "string" && json.token) {
        page.token = json.token;
        sessionStorage.setItem("orvane-token", page.token);
        showViewer();
        startPolling();
        return;
      }
      error.textContent = status === 429
        ? text(page.language, "locked", isNumber(json.seconds) ? json.seconds : 300)
        : text(page.language, "wrongCode");
    } catch (e) {
      error.textContent = text(page.language, "lost");
    }
    error.hidden = false;
  }

  function showMessage(message) {
    const notice = $("actionMessage");
    notice.textContent = message || "";
    notice.hidden = !message;
  }

  function startPolling() {
    if (page.polling)
      return;
    page.polling = true;
    poll();
  }

  async function poll() {
    if (!page.token) {
      page.polling = false;
      return;
    }
    try {
      const { status, json } = await request("GET", "api/state");
      if (status === 401) {
        page.polling = false;
        logout();
        return;
      }
      if (status === 200) {
        page.failures = 0;
        page.state = json;
        if ((json.lang === "ja" || json.lang === "en") && json.lang !== page.language) {
          page.language = json.lang;
          fillTexts();
        }
        draw();
      }
    } catch (e) {
      page.failures += 1;
      if (page.failures === 3)
        showMessage(text(page.language, "lost"));
    }
    setTimeout(poll, 300);
  }

  async function act(action) {
    try {
      const { status, json } = await request("POST", "api/action", { action });
      if (status === 401) {
        logout();
        return;
      }
      showMessage(typeof json.message === "string" ? json.message : "");
    } catch (e) {
      showMessage(text(page.language, "lost"));
    }
  }

  function chooseTab(tab) {
    page.tab = tab;
    sessionStorage.setItem("orvane-tab", tab);
    for (const b of document.querySelectorAll("[data-tab]"))
      b.classList.toggle("active", b.dataset.tab === tab);
    for (const p of document.querySelectorAll("[data-panel]"))
      p.classList.toggle("active", p.dataset.panel === tab);
    if (page.state)
      draw();
  }

  function object(v) {
    return v && typeof v === "object" ? v : {};
  }

  function list(v) {
    return Array.isArray(v) ? v : [];
  }

  function setButton(button, label, on, enabled) {
    button.textContent = label;
    button.classList.toggle("on", on);
    button.disabled = !enabled;
  }

  function draw() {
    const s = object(page.state);
    const L = page.language;
    $("device").textContent = typeof s.device === "string" ? s.device : "";
    $("stopped").hidden = s.measuring === true;

    const timer = object(s.timer);
    const timerRuns = timer.running === true;
    // The texts of the page's language when the program sends them.
    const worded = object(object(timer.texts)[L]);
    const timerWords = (key) => typeof worded[key] === "string" ? worded[key]
      : (typeof timer[key] === "string" ? timer[key] : "");
    const timerText = timerWords("text");
    $("timerChip").hidden = !timerRuns;
    $("timerChip").textContent = text(L, "timerChip", timerText);
    $("timerText").textContent = timerRuns ? timerText
      : (timerWords("message") || text(L, "notRunning"));
    setButton($("timerButton"), text(L, timerRuns ? "timerStop" : "timerStart"), timerRuns,
              timerRuns || timer.canStart === true);

    const log = object(s.log);
    const recording = log.recording === true;
    $("logChip").hidden = !recording;
    setButton($("logButton"), text(L, recording ? "stopLog" : "record"), recording,
              recording || log.canRecord === true);
    $("captureButton").disabled = object(s.transfer).canCapture !== true;

    if (page.tab === "spl")
      drawSpl(object(s.spl));
    else if (page.tab === "spectrum")
      drawSpectrum(object(s.spectrum));
    else
      drawTransfer(object(s.transfer));
  }

  function makeTile() {
    const tile = document.createElement("div");
    tile.className = "tile";
    for (const name of ["input", "symbol", "reading", "note"]) {
      const part = document.createElement("div");
      part.className = name;
      tile.appendChild(part);
    }
    const symbol = tile.querySelector(".symbol");
    symbol.appendChild(document.createTextNode("L"));
    symbol.appendChild(document.createElement("sub"));
    const reading = tile.querySelector(".reading");
    const value = document.createElement("span");
    value.className = "value";
    const unit = document.createElement("span");
    unit.className = "unit";
    reading.append(value, unit);
    return tile;
  }

  function drawSpl(spl) {
    const L = page.language;
    $("elapsed").textContent = typeof spl.elapsed === "string" && spl.elapsed ? text(L, "elapsed", spl.elapsed) : "";
    const meters = list(spl.meters);
    const grid = $("meters");
    while (grid.children.length < meters.length)
      grid.appendChild(makeTile());
    while (grid.children.length > meters.length)
      grid.lastChild.remove();
    meters.forEach((m, i) => {
      const meter = object(m);
      const tile = grid.children[i];
      tile.querySelector(".input").textContent = typeof meter.input === "string" ? meter.input : "";
      tile.querySelector("sub").textContent = meter.index !== undefined && meter.index !== null ? String(meter.index) : "";
      tile.querySelector(".value").textContent = formatValue(meter.value);
      tile.querySelector(".unit").textContent = typeof meter.unit === "string" ? meter.unit : "";
      tile.querySelector(".note").textContent = meter.overload === true ? text(L, "overload")
        : (typeof meter.note === "string" ? meter.note : "");
      tile.style.borderLeftColor = typeof meter.color === "string" ? meter.color : "";
    });
    $("noMics").hidden = meters.length > 0;
  }

  // The canvas at the device's pixel ratio; the context scaled and cleared.
  function prepare(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = canvas.clientWidth;
    // The markup's height, kept: setting the drawing size rewrites the attribute.
    if (!canvas.dataset.cssHeight)
      canvas.dataset.cssHeight = canvas.getAttribute("height");
    const cssHeight = Number(canvas.dataset.cssHeight);
    const width = Math.round(cssWidth * ratio);
    if (canvas.width !== width || canvas.dataset.ratio !== String(ratio)) {
      canvas.width = width;
      canvas.style.height = cssHeight + "px";
      canvas.dataset.ratio = String(ratio);
    }
    const drawHeight = Math.round(cssHeight * ratio);
    if (canvas.height !== drawHeight)
      canvas.height = drawHeight;
    const g = canvas.getContext("2d");
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, cssWidth, cssHeight);
    return { g, width: cssWidth, height: cssHeight };
  }

  function drawFrame(frame, top, bottom, step, labels) {
    const { g, width, height } = frame;
    const plotBottom = height - bottomMargin(labels);
    g.strokeStyle = "#303545";
    g.lineWidth = 1;
    g.fillStyle = "#ffffff";
    g.font = "11px system-ui, sans-serif";
    g.beginPath();
    FREQUENCIES.forEach((f) => {
      const x = Math.round(xOf(f, width)) + 0.5;
      g.moveTo(x, MARGIN_TOP);
      g.lineTo(x, plotBottom);
    });
    for (let v = bottom; v <= top + 1e-9; v += step) {
      const y = Math.round(yOf(v, top, bottom, height, labels)) + 0.5;
      g.moveTo(42, y);
      g.lineTo(width - 10, y);
    }
    g.stroke();
    g.textAlign = "right";
    g.textBaseline = "middle";
    for (let v = bottom; v <= top + 1e-9; v += step)
      g.fillText(String(Math.round(v * 100) / 100), 42 - 6, yOf(v, top, bottom, height, labels));
    if (labels) {
      g.textAlign = "center";
      g.textBaseline = "alphabetic";
      FREQUENCIES.forEach((f, i) => g.fillText(FREQUENCY_LABELS[i], xOf(f, width), height - 6));
    }
  }

  function drawCurve(frame, top, bottom, labels, freqs, values, color) {
    const { g, width, height } = frame;
    g.strokeStyle = typeof color === "string" ? color : "#2ed3bf";
    g.lineWidth = 2;
    g.beginPath();
    let open = false;
    const n = Math.min(freqs.length, values.length);
    for (let i = 0; i < n; ++i) {
      const f = freqs[i];
      const v = values[i];
      if (!isNumber(f) || f < 20 || f > 20000 || !isNumber(v)) {
        open = false;
        continue;
      }
      const x = xOf(f, width);
      const y = yOf(v, top, bottom, height, labels);
      if (open)
        g.lineTo(x, y);
      else
        g.moveTo(x, y);
      open = true;
    }
    g.stroke();
  }

  function fillLegend(legend, entries) {
    while (legend.children.length < entries.length) {
      const item = document.createElement("span");
      const bar = document.createElement("span");
      bar.className = "bar12";
      item.append(bar, document.createElement("span"));
      legend.appendChild(item);
    }
    while (legend.children.length > entries.length)
      legend.lastChild.remove();
    entries.forEach((e, i) => {
      const item = legend.children[i];
      item.firstChild.style.backgroundColor = typeof e.color === "string" ? e.color : "";
      item.lastChild.textContent = e.label;
    });
  }

  function drawSpectrum(spectrum) {
    $("spectrumTitle").textContent = spectrumTitle(page.language, spectrum);
    const { bottom, top } = spectrumRange(spectrum.unit);
    const frame = prepare($("spectrumCanvas"));
    drawFrame(frame, top, bottom, 10, true);
    const centers = list(spectrum.centers);
    const inputs = list(spectrum.inputs).map(object);
    for (const input of inputs)
      drawCurve(frame, top, bottom, true, centers, list(input.levels).map((v) => clamp(v, bottom, top)), input.color);
    fillLegend($("spectrumLegend"), inputs.map((input) => ({
      color: input.color, label: typeof input.name === "string" ? input.name : "",
    })));
  }

  function drawTransfer(transfer) {
    const mics = list(transfer.mics).map(object);
    $("noTransfer").hidden = mics.length > 0;
    const magnitude = prepare($("magnitudeCanvas"));
    drawFrame(magnitude, 24, -24, 6, false);
    const coherence = prepare($("coherenceCanvas"));
    drawFrame(coherence, 1, 0, 0.5, true);
    for (const mic of mics) {
      const f = list(mic.f);
      drawCurve(magnitude, 24, -24, false, f, list(mic.db).map((v) => clamp(v, -24, 24)), mic.color);
      drawCurve(coherence, 1, 0, true, f, list(mic.coh), mic.color);
    }
    fillLegend($("transferLegend"), mics.map((mic) => ({
      color: mic.color,
      label: (typeof mic.name === "string" ? mic.name : "") + " · "
        + text(page.language, "delay", formatDecimals(mic.delayMs, 2)),
    })));
  }

  function start() {
    fillTexts();
    for (const b of document.querySelectorAll("[data-tab]"))
      b.addEventListener("click", () => chooseTab(b.dataset.tab));
    $("loginForm").addEventListener("submit", (event) => {
      event.preventDefault();
      login($("code").value.trim());
    });
    $("logButton").addEventListener("click", () => {
      act(page.state && object(page.state.log).recording === true ? "logStop" : "logStart");
    });
    $("captureButton").addEventListener("click", () => act("capture"));
    $("timerButton").addEventListener("click", () => {
      act(page.state && object(page.state.timer).running === true ? "timerStop" : "timerStart");
    });
    window.addEventListener("resize", () => {
      if (page.state)
        draw();
    });

    const fragment = parseFragment(location.hash);
    chooseTab(fragment.tab || page.tab);
    if (fragment.code) {
      // The code leaves the address bar (and the history) before it is sent.
      history.replaceState(null, "", location.pathname);
      login(fragment.code);
    } else if (page.token) {
      showViewer();
      startPolling();
    } else {
      showLogin();
    }
  }

  if (document.readyState === "loading")
    document.addEventListener("DOMContentLoaded", start);
  else
    start();
}
