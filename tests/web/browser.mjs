// Starts headless Chromium on the web build as a phone would see it, for the browser checks.
import {execFileSync, spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

/// The Chromium on PATH (or CHROMIUM), as the machine's own package installs it.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or set CHROMIUM)");
}

/// A headless browser with a fresh profile; `profile` keeps IndexedDB across restarts.
export async function startBrowser(profile = fs.mkdtempSync(path.join(os.tmpdir(), "dojo-web-"))) {
  const args = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic",
    // WebGL 2 on the CPU (SwiftShader) where there is no GPU; CHROMIUM_GL may choose another.
    ...(process.env.CHROMIUM_GL ? process.env.CHROMIUM_GL.split(" ")
                                : ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]),
  ];
  // Chromium will not start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
  });
  return {browser, profile};
}

/// Opens the page at `url` in a phone's screen (CSS pixels, `scale` device pixels to one, touch)
/// and collects its console lines; resolves once the game drew its first frame.
export async function openGame(browser, url, {width = 360, height = 640, scale = 2} = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("pageerror: " + error.message));
  await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true});
  await page.goto(url, {waitUntil: "load"});
  await waitFor(() => lines.some((l) => l.startsWith("page: first frame")), 60000,
                () => "no first frame; console:\n" + lines.join("\n"));
  return {page, lines};
}

/// Taps `point` (CSS px) until `done()` holds, once every two seconds, for at most `ms`: a
/// screen that is still coming in may let the first tap go by.
export async function tapUntil(page, point, done, ms, explain) {
  const end = Date.now() + ms;
  for (;;) {
    await page.touchscreen.tap(...point);
    try {
      return await waitFor(done, Math.min(2000, Math.max(0, end - Date.now())), explain);
    } catch (error) {
      if (Date.now() >= end) throw error;
    }
  }
}

export async function waitFor(test, ms, explain) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(explain ? explain() : "timed out");
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// The main screen machine's changes in the event log, in order.
export const mainScreens = (lines) =>
  events(lines).filter((e) => e.type === "screen" && e.machine === "MainState");

/// Taps the menu's FIGHT button at `fight` (CSS px) until the story fight starts, then plays it
/// by touch, striking left and right in turn, a finger each time, until the fight's result is
/// in the event log; `afterTap(i)` runs after the i-th strike (to turn the phone, say).
/// Resolves to the fight's result event.
export async function playStoryFight(page, lines, fight, {afterTap = async () => {}} = {}) {
  await tapUntil(page, fight, () => mainScreens(lines).some((e) => e.state === 1), 30000,
                 () => "the fight did not start; console:\n" + lines.join("\n"));
  for (let i = 0; !events(lines).some((e) => e.type === "fight"); ++i) {
    if (i >= 600) throw new Error("no fight result after 600 taps");
    const {width, height} = page.viewport();
    await page.touchscreen.tap(i % 2 === 0 ? width * 0.2 : width * 0.8, height * 0.6);
    await sleep(400);
    await afterTap(i);
  }
  return events(lines).find((e) => e.type === "fight");
}

/// The event log lines the game wrote to the console, as objects.
export function events(lines) {
  const out = [];
  for (const line of lines) {
    if (!line.startsWith("{")) continue;
    try {
      out.push(JSON.parse(line));
    } catch {
      // not an event line
    }
  }
  return out;
}

/// Serves `folder` on 127.0.0.1 at a free port; resolves to {url, stop}.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                      "--directory", folder],
                         {stdio: ["ignore", "pipe", "pipe"]});
    let said = "";
    const listen = (chunk) => {
      said += chunk.toString();
      const found = said.match(/port (\d+)/);
      if (found) resolve({url: `http://127.0.0.1:${found[1]}/`, stop: () => server.kill()});
    };
    server.stdout.on("data", listen);
    server.stderr.on("data", listen);
    server.on("exit", (code) => reject(new Error(`the web server stopped (${code}): ${said}`)));
  });
}

/// The save folder's files as the page last wrote them to IndexedDB (not as the game holds them
/// in memory), written into `folder`; resolves to their names.
export async function copySaves(page, folder) {
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/save");
    opening.onerror = () => reject(String(opening.error));
    opening.onsuccess = () => {
      const db = opening.result;
      const out = {};
      const store = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA");
      const walk = store.openCursor();
      walk.onerror = () => reject(String(walk.error));
      walk.onsuccess = () => {
        const cursor = walk.result;
        if (!cursor) {
          db.close();
          return resolve(out);
        }
        const bytes = cursor.value.contents;
        if (bytes && cursor.key.startsWith("/save/")) {
          let text = "";
          for (let i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode(...bytes.subarray(i, i + 8192));
          out[cursor.key.slice("/save/".length)] = btoa(text);
        }
        cursor.continue();
      };
    };
  }));
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  for (const [name, data] of Object.entries(files))
    fs.writeFileSync(path.join(folder, name), Buffer.from(data, "base64"));
  return Object.keys(files);
}

/// The integer saved under `key` in the store file `db` (null when there is none).
export function savedInt(db, key) {
  const out = execFileSync("python3", ["-c", `
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "select value from prefs where key = ? and type = 'int'", (sys.argv[2],)).fetchone()
print("" if row is None else row[0])`, db, key]).toString().trim();
  return out === "" ? null : Number(out);
}
