// The page around the web build in headless Chromium: offline play and updates through its
// service worker, installability, a hidden tab that stops, and two fingers at once.
//   node --test tests/web/    (after scripts/web.sh; WEB_BUILD_DIR, WEB_TEST_OUT may be set)
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import {fileURLToPath} from "node:url";
import {events, mainScreens, openGame, serve, startBrowser, tapUntil, waitFor} from "./browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const build = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, "build-web"));
const out = path.resolve(process.env.WEB_TEST_OUT || path.join(root, "build-web-test"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const portrait = {width: 360, height: 640};
const framesRun = (page) => page.evaluate(() => Module._dojo_frames_run());

// Runs `body` with a browser on a fresh profile and a server of `folder`.
async function withBrowser(folder, body) {
  assert.ok(fs.existsSync(path.join(build, "index.html")), `no ${build}: run scripts/web.sh`);
  fs.mkdirSync(out, {recursive: true});
  const server = await serve(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dojo-web-profile-"));
  const {browser} = await startBrowser(profile);
  try {
    await body(browser, server.url);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

test("the page installs, plays offline, and a new build's worker replaces the old cache",
     {timeout: 300000}, async () => {
  // A copy of the build, so a new one can be faked by changing its worker.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "dojo-web-build-"));
  fs.cpSync(build, copy, {recursive: true});
  try {
    await withBrowser(copy, async (browser, url) => {
      const {page, lines} = await openGame(browser, url, portrait);
      const cacheNames = () => page.evaluate(() => caches.keys());
      await waitFor(async () => (await page.evaluate(() => !!navigator.serviceWorker.controller)) &&
                                (await cacheNames()).length === 1, 60000,
                    () => "the service worker did not take over the page");
      const [first] = await cacheNames();
      assert.match(first, /^dojorush-[0-9a-f]{16}$/);
      const kept = await page.evaluate(async (name) =>
        (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname), first);
      for (const file of ["/", "/index.html", "/dojorush.wasm", "/dojorush.data", "/dojorush.js"])
        assert.ok(kept.includes(file), `${file} is not kept offline: ${kept.join(" ")}`);

      const client = await page.createCDPSession();
      const {installabilityErrors} = await client.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, [], "the page cannot be installed");

      await page.setOfflineMode(true);
      lines.length = 0;
      await page.reload({waitUntil: "load"});
      await waitFor(() => lines.some((l) => l.startsWith("page: first frame")), 30000,
                    () => "no first frame offline:\n" + lines.join("\n"));
      await page.screenshot({path: path.join(out, "offline-menu.png")});
      await page.setOfflineMode(false);

      // A new build: the worker's cache name changes with the files.
      const worker = path.join(copy, "sw.js");
      fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(first, first + "0"));
      await page.reload({waitUntil: "load"});
      // What the browser does on its own as it loads a page (and at least once a day).
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await waitFor(async () => {
        const names = await cacheNames();
        return names.length === 1 && names[0] === first + "0";
      }, 60000, () => "the new worker did not replace the old cache");
    });
  } finally {
    fs.rmSync(copy, {recursive: true, force: true});
  }
});

test("sound starts at the first touch; a hidden tab runs no frames, is silent and pauses the fight",
     {timeout: 300000}, async () => {
  await withBrowser(build, async (browser, url) => {
    const {page, lines} = await openGame(browser, url, portrait);
    const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
    assert.equal(await sound(), "suspended", "sound started before any touch");
    // FIGHT
    await tapUntil(page, [180, 498], () => mainScreens(lines).some((e) => e.state === 1), 30000,
                   () => "the fight did not start");
    await waitFor(async () => (await sound()) === "running", 5000,
                  () => "the first touch did not start the sound");
    await sleep(1000);
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor(async () => (await page.evaluate(() => document.visibilityState)) === "hidden",
                  10000, () => "the game's tab did not go hidden");
    await sleep(500);
    const hidden = await framesRun(page);
    await sleep(3000);
    assert.ok(await framesRun(page) - hidden <= 1, "frames ran in a hidden tab");
    assert.equal(await sound(), "suspended", "a hidden tab still plays sound");
    await page.bringToFront();
    await other.close();
    await waitFor(async () => await framesRun(page) - hidden > 5, 20000,
                  () => "the game did not go on when shown again");
    const after = mainScreens(lines).map((e) => e.state);
    assert.equal(after.at(-1), 3, "the fight did not pause on the mission screen: " + after);
  });
});

test("the joystick held by one finger and the attack button tapped by another work together",
     {timeout: 300000}, async () => {
  await withBrowser(build, async (browser, url) => {
    const {page, lines} = await openGame(browser, url, portrait);
    // BATTLE
    await tapUntil(page, [180, 542], () => mainScreens(lines).some((e) => e.state === 10), 30000,
                   () => "no battle screen");
    // ARENA, the melee battle
    await tapUntil(page, [180, 224], () => mainScreens(lines).some((e) => e.state === 1), 30000,
                   () => "the battle did not start");
    await sleep(1500);
    const thumb = await page.touchscreen.touchStart(72, 563);
    for (let step = 1; step <= 5; ++step) {
      await thumb.move(72 + step * 8, 563 - step * 6);
      await sleep(100);
    }
    // The attack button (ATTACK) clicks (its sound) when its finger lifts, the thumb still down.
    const clicks = () => events(lines).filter((e) => e.type === "sound" && e.name === "click");
    const before = clicks().length;
    await tapUntil(page, [293, 560], () => clicks().length > before, 20000,
                   () => "the attack button did not take a second finger:\n" + lines.join("\n"));
    await sleep(300);
    await page.screenshot({path: path.join(out, "joystick-and-attack.png")});
    await thumb.end();
  });
});

test("a second tab is turned away while one plays on the saves", {timeout: 300000}, async () => {
  await withBrowser(build, async (browser, url) => {
    const first = await openGame(browser, url, portrait);
    const second = await browser.newPage();
    const said = [];
    second.on("console", (message) => said.push(message.text()));
    await second.goto(url, {waitUntil: "load"});
    await waitFor(() => said.some((l) => l.includes("in use by another tab")), 20000,
                  () => "the second tab was not turned away:\n" + said.join("\n"));
    await sleep(2000);
    assert.ok(!said.some((l) => l.startsWith("page: first frame")), "the second tab started");
    assert.match(await second.evaluate(() => document.getElementById("status").textContent),
                 /already open in another tab/);
    const before = await framesRun(first.page);
    await first.page.bringToFront();
    await waitFor(async () => await framesRun(first.page) > before, 20000,
                  () => "the first tab stopped playing");
    // Once the first tab is gone, a reload plays. The browser lets go of the first tab's lock
    // a moment after the tab has closed: a reload before that is turned away again.
    await first.page.close();
    await waitFor(async () => (await second.evaluate(async () =>
                                 (await navigator.locks.query()).held.length)) === 0, 20000,
                  () => "the closed tab's lock on the saves was never let go");
    said.length = 0;
    await second.reload({waitUntil: "load"});
    await waitFor(() => said.some((l) => l.startsWith("page: first frame")), 60000,
                  () => "the second tab did not play once the first was closed:\n" +
                        said.join("\n"));
  });
});
