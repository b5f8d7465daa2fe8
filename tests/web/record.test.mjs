// A session recorded in the browser (?record) replays natively: a story fight played by touch to
// its result screen, the recording saved through the page's own control (tapped, downloaded by
// the browser), then run by the native program headless; the two event logs must be the same,
// event for event. Once in landscape, once in portrait with the phone turned mid-fight.
//   node --test tests/web/    (after scripts/web.sh and the native build; WEB_BUILD_DIR,
//                             NATIVE_BUILD_DIR (default build/), WEB_TEST_OUT may be set)
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import {fileURLToPath} from "node:url";
import {events, mainScreens, openGame, playStoryFight, serve, startBrowser, waitFor}
  from "./browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const build = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, "build-web"));
const native = path.resolve(process.env.NATIVE_BUILD_DIR || path.join(root, "build"), "dojorush");
const out = path.resolve(process.env.WEB_TEST_OUT || path.join(root, "build-web-test"));

// What differs between two runs of one session by nature: the machine's time and memory.
const unrepeatable = ["wall_seconds", "rss_kb", "objects", "menu_objects"];

// The events two runs of a session share: the run's own start and end lines say how each was
// run (a window or headless, for how many frames), so they are left out.
function comparable(list) {
  return list.filter((e) => e.type !== "run").map((e) => {
    const kept = {...e};
    for (const field of unrepeatable) delete kept[field];
    return JSON.stringify(kept);
  });
}

// "" when the two logs are the same, else where they first differ, with the lines before it.
function firstDifference(browser, replayed) {
  const n = Math.max(browser.length, replayed.length);
  for (let i = 0; i < n; ++i) {
    if (browser[i] === replayed[i]) continue;
    const before = browser.slice(Math.max(0, i - 3), i).map((l) => "    " + l).join("\n");
    return `the logs first differ at event ${i + 1} of ${browser.length} (browser) and ` +
           `${replayed.length} (native), after:\n${before}\n  browser: ${browser[i] ?? "(none)"}` +
           `\n  native:  ${replayed[i] ?? "(none)"}`;
  }
  return "";
}

const withTimeout = (promise, ms, what) => Promise.race([
  promise, new Promise((_, reject) => setTimeout(() => reject(new Error(what)), ms)),
]);

// Taps the page's save control like a finger and waits for the browser to save the file into
// `folder`; resolves to its path.
async function saveRecordingByTouch(browser, page, folder) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
                 {behavior: "allow", downloadPath: folder, eventsEnabled: true});
  let name = null;
  const saved = new Promise((resolve, reject) => {
    cdp.on("Browser.downloadWillBegin", (e) => (name = e.suggestedFilename));
    cdp.on("Browser.downloadProgress", (e) => {
      if (e.state === "completed") resolve();
      if (e.state === "canceled") reject(new Error("the browser cancelled the download"));
    });
  });
  const control = await page.$("#save-recording");
  const box = await control.boundingBox();
  assert.ok(box, "the save control is not shown");
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await withTimeout(saved, 20000, "tapping the save control downloaded nothing");
  await cdp.detach();
  return path.join(folder, name);
}

// The browser's own console has told us everything the game wrote before this moment.
async function consoleCaughtUp(page, lines) {
  const mark = "page: mark " + Date.now();
  await page.evaluate((text) => console.log(text), mark);
  await waitFor(() => lines.includes(mark), 10000, () => "the console fell silent");
}

const cases = [
  {name: "landscape", seed: 7, phone: {width: 640, height: 360}, fight: [508, 108]},
  // Turned to landscape after the sixth strike; the rest of the fight is played that way.
  {name: "portrait turned mid-fight", seed: 11, phone: {width: 360, height: 640},
   fight: [180, 498], turnAfterTap: 5},
];

for (const c of cases) {
  test(`a session recorded in ${c.name} in the browser replays natively to the same event log`,
       {timeout: 600000}, async () => {
    assert.ok(fs.existsSync(path.join(build, "index.html")), `no ${build}: run scripts/web.sh`);
    assert.ok(fs.existsSync(native), `no ${native}: build the native program (NATIVE_BUILD_DIR)`);
    const tag = c.name.split(" ")[0];
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "dojo-web-record-"));
    fs.mkdirSync(out, {recursive: true});
    const server = await serve(build);
    const {browser} = await startBrowser(path.join(work, "profile"));
    try {
      const {page, lines} = await openGame(browser, `${server.url}?record&seed=${c.seed}`,
                                           c.phone);
      await page.screenshot({path: path.join(out, `record-${tag}-menu.png`)});
      const fight = await playStoryFight(page, lines, c.fight, {
        afterTap: async (i) => {
          if (i !== c.turnAfterTap) return;
          await page.setViewport({width: c.phone.height, height: c.phone.width,
                                  deviceScaleFactor: 2, isMobile: true, hasTouch: true});
          await page.screenshot({path: path.join(out, `record-${tag}-turned.png`)});
        },
      });
      await waitFor(() => mainScreens(lines).some((e) => e.state === 7 || e.state === 2), 20000,
                    () => "no result screen after the fight");
      await page.screenshot({path: path.join(out, `record-${tag}-result.png`)});

      const file = await saveRecordingByTouch(browser, page, path.join(work, "downloads"));
      const named = new RegExp(`^dojorush-seed${c.seed}-\\d{8}-\\d{6}\\.jsonl$`);
      assert.match(path.basename(file), named);
      await consoleCaughtUp(page, lines);
      const script = fs.readFileSync(file, "utf8").trimEnd().split("\n");
      fs.copyFileSync(file, path.join(out, `record-${tag}.jsonl`));
      // The script says how to replay it: the seed and the screen it started on.
      const heading = script[0].match(/^# dojorush session, seed (\d+), screen (\d+x\d+)\./);
      assert.ok(heading, "the recording does not start with its heading: " + script[0]);
      assert.equal(Number(heading[1]), c.seed);
      const end = JSON.parse(script.at(-1));
      assert.equal(end.quit, true, "the recording is not closed: " + script.at(-1));
      if (c.turnAfterTap !== undefined) {
        const turned = `"size": [${c.phone.height * 2}, ${c.phone.width * 2}]`;
        assert.ok(script.some((l) => l.includes(turned)), "the turn is not in the recording");
      }
      // The browser's log up to the frame the recording was closed at.
      const played = events(lines).filter((e) => e.t <= end.at);
      assert.ok(played.some((e) => e.type === "fight"), "the recording ends before the fight");

      const log = path.join(work, "replay.jsonl");
      const replay = spawnSync(native, [
        "--headless", "--script", file, "--seed", heading[1], "--size", heading[2],
        "--save", path.join(work, "replay.db"), "--events", log,
      ], {encoding: "utf8", timeout: 300000});
      assert.equal(replay.status, 0, `the native replay failed:\n${replay.stdout}${replay.stderr}`);
      const replayed = events(fs.readFileSync(log, "utf8").split("\n"));
      fs.copyFileSync(log, path.join(out, `record-${tag}-native-events.jsonl`));
      fs.writeFileSync(path.join(out, `record-${tag}-browser-events.jsonl`),
                       played.map((e) => JSON.stringify(e)).join("\n") + "\n");
      const difference = firstDifference(comparable(played), comparable(replayed));
      assert.equal(difference, "", difference + `\n(the fight: ${JSON.stringify(fight)})`);
    } finally {
      await browser.close();
      server.stop();
      fs.rmSync(work, {recursive: true, force: true});
    }
  });
}
