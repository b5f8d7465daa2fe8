// A session recorded in the browser (?record), saved through the page's own control, and
// replayed by the native program headless, for the browser checks.
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {events, waitFor} from "./browser.mjs";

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

/// "" when the two event logs are the same but for what no two runs share, else where they
/// first differ, with the events before it.
export function firstDifference(browser, replayed) {
  const [a, b] = [comparable(browser), comparable(replayed)];
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] === b[i]) continue;
    const before = a.slice(Math.max(0, i - 3), i).map((l) => "    " + l).join("\n");
    return `the logs first differ at event ${i + 1} of ${a.length} (browser) and ${b.length} ` +
           `(native), after:\n${before}\n  browser: ${a[i] ?? "(none)"}\n  native:  ` +
           `${b[i] ?? "(none)"}`;
  }
  return "";
}

const withTimeout = (promise, ms, what) => Promise.race([
  promise, new Promise((_, reject) => setTimeout(() => reject(new Error(what)), ms)),
]);

// Taps the page's save control like a finger and waits for the browser to save the file into
// `folder`; resolves to its path.
async function saveByTouch(browser, page, folder) {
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
  const box = await (await page.$("#save-recording")).boundingBox();
  assert.ok(box, "the save control is not shown");
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await withTimeout(saved, 30000, "tapping the save control downloaded nothing");
  await cdp.detach();
  return path.join(folder, name);
}

/// Saves the recording of the page opened with `?record&seed=<seed>` by tapping its control,
/// into `folder`; checks its name and its first and last lines, and resolves to
/// {file, script (its lines), seed, size, played (the browser's events up to its end)}.
export async function saveRecording(browser, page, lines, seed, folder) {
  const file = await saveByTouch(browser, page, folder);
  assert.match(path.basename(file), new RegExp(`^dojorush-seed${seed}-\\d{8}-\\d{6}\\.jsonl$`));
  // The console has told us everything the game wrote before the mark.
  const mark = "page: mark " + Date.now();
  await page.evaluate((text) => console.log(text), mark);
  await waitFor(() => lines.includes(mark), 20000, () => "the console fell silent");
  const script = fs.readFileSync(file, "utf8").trimEnd().split("\n");
  // The script says how to replay it: the seed and the screen it started on.
  const heading = script[0].match(/^# dojorush session, seed (\d+), screen (\d+x\d+)\./);
  assert.ok(heading, "the recording does not start with its heading: " + script[0]);
  assert.equal(Number(heading[1]), seed);
  const end = JSON.parse(script.at(-1));
  assert.equal(end.quit, true, "the recording is not closed: " + script.at(-1));
  const played = events(lines).filter((e) => e.t <= end.at);
  return {file, script, seed: heading[1], size: heading[2], played};
}

/// Replays `recording` with the native program (NATIVE_BUILD_DIR, default build/) on a fresh
/// save in `folder`; resolves to its events.
export function replayNatively(recording, folder) {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
  const native = path.resolve(process.env.NATIVE_BUILD_DIR || path.join(root, "build"),
                              "dojorush");
  assert.ok(fs.existsSync(native), `no ${native}: build the native program (NATIVE_BUILD_DIR)`);
  const log = path.join(folder, "replay-events.jsonl");
  fs.rmSync(path.join(folder, "replay.db"), {force: true});
  const run = spawnSync(native, [
    "--headless", "--script", recording.file, "--seed", recording.seed, "--size", recording.size,
    "--save", path.join(folder, "replay.db"), "--events", log,
  ], {encoding: "utf8", timeout: 300000});
  assert.equal(run.status, 0, `the native replay failed:\n${run.stdout}${run.stderr}`);
  return events(fs.readFileSync(log, "utf8").split("\n"));
}
