// Starts headless Chromium on the web build as a phone would see it, for the browser checks.
import {execFileSync} from "node:child_process";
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
    "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
  ];
  // Chromium will not start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
  });
  return {browser, profile};
}

/// Opens the page at `url` in a phone's screen (CSS pixels at 2x, touch) and collects its
/// console lines; resolves once the game drew its first frame.
export async function openGame(browser, url, {width = 360, height = 640} = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("pageerror: " + error.message));
  await page.setViewport({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(url, {waitUntil: "load"});
  await waitFor(() => lines.some((l) => l.startsWith("page: first frame")), 20000,
                () => "no first frame; console:\n" + lines.join("\n"));
  return {page, lines};
}

export async function waitFor(test, ms, explain) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(explain ? explain() : "timed out");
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
