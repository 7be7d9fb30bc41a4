"use strict";
// Drives headless Chromium through the DevTools protocol against the real
// server. The C++ test runs the server and answers the steps printed here:
//   node --experimental-websocket browser_check.js PORT CODE OUTDIR
// prints "STEP <name>" lines and waits for a line on stdin after each;
// the last line is "RESULT <json>".
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const readline = require("node:readline");

const [port, code, outDir] = process.argv.slice(2);
const base = `https://127.0.0.1:${port}/`;
const result = { checks: {}, errors: [], screenshots: [] };
const lines = readline.createInterface({ input: process.stdin });
const pendingLines = [];
let lineWaiter = null;
lines.on("line", (l) => {
  if (lineWaiter) {
    const w = lineWaiter;
    lineWaiter = null;
    w(l);
  } else {
    pendingLines.push(l);
  }
});

function step(name) {
  process.stdout.write(`STEP ${name}\n`);
  if (pendingLines.length)
    return Promise.resolve(pendingLines.shift());
  return new Promise((resolve) => { lineWaiter = resolve; });
}

function check(name, value) {
  result.checks[name] = value;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvane-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--ignore-certificate-errors",
    "--remote-debugging-port=0", "about:blank"];
  if (process.getuid && process.getuid() === 0)
    args.unshift("--no-sandbox");
  // A process group of its own: Chromium's helpers (the storage service among
  // them) write the profile too, and they end only with the group.
  const child = spawn("chromium", args, { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const exited = new Promise((r) => child.once("exit", r));
  const url = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 30000);
    child.stderr.on("data", (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  return { child, exited, url, profile };
}

// Kills Chromium with all its helpers and waits until the last one is gone
// (at most a minute), so nothing writes its profile any more.
async function stopBrowser(browser) {
  const group = -browser.child.pid;
  const gone = () => {
    try {
      process.kill(group, 0);
      return false;
    } catch (e) {
      return e.code === "ESRCH";
    }
  };
  try {
    process.kill(group, "SIGKILL");
  } catch (e) {
    // Already gone.
  }
  await browser.exited;
  for (let i = 0; i < 600 && !gone(); ++i)
    await sleep(100);
  if (!gone())
    result.errors.push("driver: Chromium's helpers did not end within a minute");
}

class Cdp {
  constructor(ws) {
    this.ws = ws;
    this.id = 0;
    this.calls = new Map();
    this.handlers = [];
    ws.addEventListener("message", (e) => {
      const msg = JSON.parse(e.data);
      if (msg.id && this.calls.has(msg.id)) {
        const { resolve, reject } = this.calls.get(msg.id);
        this.calls.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method) {
        for (const h of this.handlers)
          h(msg);
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = ++this.id;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.calls.set(id, { resolve, reject }));
  }
}

// Records every fetch with the address bar at that moment, and every CSP violation.
const PROBE = `
  window.__fetches = [];
  window.__csp = [];
  const realFetch = window.fetch.bind(window);
  window.fetch = (input, init) => {
    window.__fetches.push({ url: String(input), at: location.href });
    return realFetch(input, init);
  };
  document.addEventListener("securitypolicyviolation", (e) => window.__csp.push(e.violatedDirective + " " + e.blockedURI));
`;

async function openTab(cdp, contextId) {
  const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank", browserContextId: contextId });
  const { sessionId } = await cdp.send("Target.attachToTarget", { targetId, flatten: true });
  const tab = {
    sessionId,
    send: (m, p) => cdp.send(m, p, sessionId),
  };
  cdp.handlers.push((msg) => {
    if (msg.sessionId !== sessionId)
      return;
    if (msg.method === "Runtime.exceptionThrown")
      result.errors.push("exception: " + JSON.stringify(msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
    else if (msg.method === "Runtime.consoleAPICalled" && (msg.params.type === "error" || msg.params.type === "warning"))
      result.errors.push("console: " + JSON.stringify(msg.params.args.map((a) => a.value)));
    else if (msg.method === "Log.entryAdded" && msg.params.entry.level === "error"
             && msg.params.entry.source !== "network")  // refused logins and polls are answers, not faults
      result.errors.push("log: " + msg.params.entry.text + " " + (msg.params.entry.url || ""));
    else if (msg.method === "Page.javascriptDialogOpening") {
      result.errors.push("dialog: " + msg.params.message);
      tab.send("Page.handleJavaScriptDialog", { accept: true });
    }
  });
  await tab.send("Page.enable");
  await tab.send("Runtime.enable");
  await tab.send("Log.enable");
  await tab.send("Page.addScriptToEvaluateOnNewDocument", { source: PROBE });
  return tab;
}

async function evaluate(tab, expression) {
  const r = await tab.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails)
    throw new Error("evaluate failed: " + expression + " " + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}

async function waitFor(tab, expression, ms = 8000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    try {
      if (await evaluate(tab, expression))
        return true;
    } catch (e) {
      // The page may be loading.
    }
    await sleep(50);
  }
  return false;
}

async function screenshot(tab, name, width, height, scale, mobile) {
  await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile });
  await sleep(700);  // a resize redraw and the next poll
  const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
  const file = path.join(outDir, name + ".png");
  fs.writeFileSync(file, Buffer.from(data, "base64"));
  result.screenshots.push(file);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await launch();
  const ws = new WebSocket(browser.url);
  await new Promise((r, j) => { ws.addEventListener("open", r); ws.addEventListener("error", j); });
  const cdp = new Cdp(ws);
  try {
    // 1. The QR code's link: logs in, the code leaves the address bar first.
    const first = await cdp.send("Target.createBrowserContext");
    const tab = await openTab(cdp, first.browserContextId);
    await tab.send("Page.navigate", { url: `${base}#code=${code}&tab=transfer` });
    check("linkLogin", await waitFor(tab, "!document.getElementById('viewer').hidden"));
    const fetches = await evaluate(tab, "window.__fetches");
    const loginFetch = fetches.find((f) => f.url.includes("api/login"));
    check("codeGoneBeforeLogin", !!loginFetch && !loginFetch.at.includes("code") && !loginFetch.at.includes("#"));
    check("addressBar", await evaluate(tab, "location.href"));
    check("transferTab", await evaluate(tab,
      "document.querySelector('[data-tab=transfer]').classList.contains('active') && document.getElementById('panel-transfer').offsetHeight > 0 && document.getElementById('panel-spl').offsetHeight === 0"));
    check("tokenStorage", await evaluate(tab,
      "({ session: (sessionStorage.getItem('orvane-token') || '').length, local: localStorage.length, cookie: document.cookie })"));
    const token = await evaluate(tab, "sessionStorage.getItem('orvane-token')");

    // 2. Meter tiles: one per meter, values moving, names as text.
    await screenshot(tab, "phone-transfer", 390, 844, 3, true);
    await evaluate(tab, "document.querySelector('[data-tab=spl]').click()");
    await waitFor(tab, "document.querySelectorAll('#meters .tile').length === 3");
    check("tiles", await evaluate(tab, "document.querySelectorAll('#meters .tile').length"));
    const before = await evaluate(tab, "[...document.querySelectorAll('#meters .value')].map(e => e.textContent)");
    await sleep(1200);
    const after = await evaluate(tab, "[...document.querySelectorAll('#meters .value')].map(e => e.textContent)");
    check("valuesChange", JSON.stringify(before) !== JSON.stringify(after));
    check("values", after);
    check("names", await evaluate(tab, "[...document.querySelectorAll('#meters .input')].map(e => e.textContent)"));
    check("injectedElements", await evaluate(tab, "document.querySelectorAll('#meters img, #meters script').length"));
    check("tileColor", await evaluate(tab, "getComputedStyle(document.querySelector('#meters .tile')).borderLeftColor"));
    check("notes", await evaluate(tab, "[...document.querySelectorAll('#meters .note')].map(e => e.textContent)"));
    await screenshot(tab, "phone-spl", 390, 844, 3, true);
    await evaluate(tab, "document.querySelector('[data-tab=spectrum]').click()");
    await screenshot(tab, "phone-spectrum", 390, 844, 3, true);
    await sleep(700);
    check("canvasSize", await evaluate(tab,
      "(() => { const c = document.getElementById('spectrumCanvas'); return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]; })()"));
    await screenshot(tab, "desktop-spectrum", 1280, 860, 1, false);
    await evaluate(tab, "document.querySelector('[data-tab=spl]').click()");
    await screenshot(tab, "desktop-spl", 1280, 860, 1, false);

    // 3. The actions and their messages.
    const messages = {};
    for (const [button, name] of [["logButton", "log"], ["captureButton", "capture"], ["timerButton", "timer"]]) {
      await evaluate(tab, `document.getElementById('actionMessage').textContent = ''`);
      await evaluate(tab, `document.getElementById('${button}').click()`);
      await waitFor(tab, "document.getElementById('actionMessage').textContent !== ''", 3000);
      messages[name] = await evaluate(tab, "document.getElementById('actionMessage').textContent");
    }
    check("actionMessages", messages);

    // 3b. Nothing to record, no timer to start, no capture; then both running.
    await step("locked-out");
    check("disabledButtons", await waitFor(tab,
      "['logButton', 'timerButton', 'captureButton'].every(id => document.getElementById(id).disabled)"));
    await step("running");
    check("runningLook", await waitFor(tab,
      "document.getElementById('logButton').classList.contains('on') && !document.getElementById('logButton').disabled"
      + " && document.getElementById('timerButton').classList.contains('on') && !document.getElementById('timerChip').hidden"
      + " && !document.getElementById('logChip').hidden"));
    check("runningTexts", await evaluate(tab,
      "[document.getElementById('logButton').textContent, document.getElementById('timerButton').textContent,"
      + " document.getElementById('timerChip').textContent, document.getElementById('timerText').textContent]"));
    await evaluate(tab, "document.getElementById('logButton').click()");
    await evaluate(tab, "document.getElementById('timerButton').click()");
    await waitFor(tab, "document.getElementById('actionMessage').textContent.includes('timerStop')", 3000);

    // 4. The program's language.
    await step("lang-ja");
    check("japanese", await waitFor(tab, "document.documentElement.lang === 'ja'"));
    check("japaneseTexts", await evaluate(tab,
      "[...document.querySelectorAll('[data-text]')].filter(e => e.closest('#viewer')).map(e => e.textContent)"));
    await screenshot(tab, "phone-spl-ja", 390, 844, 3, true);

    // 5. A token in the address is never taken.
    const second = await cdp.send("Target.createBrowserContext");
    const other = await openTab(cdp, second.browserContextId);
    await other.send("Page.navigate", { url: `${base}#token=${token}&orvane-token=${token}` });
    await waitFor(other, "!document.getElementById('login').hidden");
    await sleep(500);
    check("tokenFromAddressIgnored", await evaluate(other,
      "!document.getElementById('login').hidden && document.getElementById('viewer').hidden && !sessionStorage.getItem('orvane-token')"));

    // 6. The form: a wrong code, then the right one.
    const wrong = String((Number(code) + 1) % 1000000).padStart(6, "0");
    const submit = (c) => evaluate(other,
      `(() => { document.getElementById('code').value = '${c}'; document.querySelector('#loginForm button').click(); })()`);
    await submit(wrong);
    await waitFor(other, "!document.getElementById('loginError').hidden");
    check("wrongCode", await evaluate(other, "document.getElementById('loginError').textContent"));
    await screenshot(other, "phone-login-wrong", 390, 844, 3, true);
    // A short page on a phone: the page's own ground reaches the screen's bottom.
    check("phoneGround", await evaluate(other,
      "(() => { const b = document.body.getBoundingClientRect(); return [Math.round(b.bottom), innerHeight, getComputedStyle(document.body).backgroundColor, getComputedStyle(document.documentElement).backgroundColor]; })()"));
    await submit(code);
    check("formLogin", await waitFor(other, "!document.getElementById('viewer').hidden"));

    // 7. The server stopped and started again: the next poll brings the login card.
    await step("restart");
    check("backToLogin", await waitFor(tab, "!document.getElementById('login').hidden", 5000));
    check("tokenForgotten", await evaluate(tab, "sessionStorage.getItem('orvane-token')"));

    // 8. Wrong codes until the address is locked: 429 with its seconds.
    let lockedText = "";
    for (let i = 0; i < 8 && !lockedText; ++i) {
      await evaluate(tab, "document.getElementById('loginError').hidden = true");
      await evaluate(tab,
        `(() => { document.getElementById('code').value = '${wrong}'; document.querySelector('#loginForm button').click(); })()`);
      await waitFor(tab, "!document.getElementById('loginError').hidden", 3000);
      const t = await evaluate(tab, "document.getElementById('loginError').textContent");
      if (/[0-9]/.test(t))
        lockedText = t;
    }
    check("locked", lockedText);
    check("csp", [...await evaluate(tab, "window.__csp"), ...await evaluate(other, "window.__csp")]);
  } catch (e) {
    result.errors.push("driver: " + e.message);
  } finally {
    ws.close();
    await stopBrowser(browser);
    fs.rmSync(browser.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
  process.stdout.write("RESULT " + JSON.stringify(result) + "\n");
  lines.close();
}

main();
