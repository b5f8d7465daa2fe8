// The web build in headless Chromium as a phone: a story fight played with touches in portrait
// (the phone turned to landscape mid-fight and back after it) and in landscape, to its result
// screen; its coins are in the browser's save after a reload and after the browser restarts,
// and a damaged save is kept aside for a fresh one. The page records the session (?record): the
// recording, saved through the page's own control, replays natively to the same event log.
//   node --test tests/web/    (after scripts/web.sh and the native build; WEB_BUILD_DIR,
//                             NATIVE_BUILD_DIR (default build/), WEB_TEST_OUT may be set)
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import {fileURLToPath} from "node:url";
import {copySaves, events, mainScreens, openGame, playStoryFight, savedInt, serve, startBrowser,
        waitFor} from "./browser.mjs";
import {firstDifference, replayNatively, saveRecording} from "./replay.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const build = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, "build-web"));
const out = path.resolve(process.env.WEB_TEST_OUT || path.join(root, "build-web-test"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone held both ways, with the menu's FIGHT button where the game lays it out (CSS px);
// the one held upright is turned after its sixth strike and back once the fight is over. The
// upright one has two device pixels to a CSS pixel, the other one: both densities are played,
// and the software renderer draws the second fight nearly three times as fast (the game steps
// once a drawn frame, so the fight's length in wall time follows the frame rate).
const phones = [
  {name: "portrait", width: 360, height: 640, scale: 2, fight: [180, 498], turnAfterTap: 5},
  {name: "landscape", width: 640, height: 360, scale: 1, fight: [508, 108]},
];
const seed = 1;

for (const phone of phones) {
  const turned = phone.turnAfterTap === undefined ? "" : ", turned mid-fight,";
  test(`a story fight played by touch in ${phone.name} at ${phone.scale}x${turned} keeps its ` +
       `coins across a reload, a browser restart, and a damaged save is kept aside; its ` +
       `recording replays natively to the same event log`, {timeout: 1200000}, async () => {
    assert.ok(fs.existsSync(path.join(build, "index.html")), `no ${build}: run scripts/web.sh`);
    fs.mkdirSync(out, {recursive: true});
    const shot = (page, what) =>
      page.screenshot({path: path.join(out, `${phone.name}-${what}.png`)});
    const server = await serve(build);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dojo-web-profile-"));
    let browser;
    try {
      ({browser} = await startBrowser(profile));
      let {page, lines} = await openGame(browser, `${server.url}?record&seed=${seed}`, phone);
      const turn = (width, height) =>
        page.setViewport({width, height, deviceScaleFactor: phone.scale, isMobile: true,
                          hasTouch: true});
      await sleep(1500);
      await shot(page, "menu");

      const fight = await playStoryFight(page, lines, phone.fight, {
        afterTap: async (i) => {
          if (i === 0) await shot(page, "fight");
          if (i !== phone.turnAfterTap) return;
          await turn(phone.height, phone.width);
          await shot(page, "turned");
        },
      });
      if (phone.turnAfterTap !== undefined) await turn(phone.width, phone.height);
      await waitFor(() => mainScreens(lines).some((e) => e.state === 7 || e.state === 2), 20000,
                    () => "no result screen after the fight");
      // The result screen books the coins; the page writes them to IndexedDB within a second
      // of the change, while the game plays on. How long it took is printed, not held to: on
      // two loaded cores the software renderer and the reading of IndexedDB here take seconds.
      const saves = path.join(out, `${phone.name}-saves`);
      const seen = Date.now();
      const booked = () => savedInt(path.join(saves, "played", "save.db"), "COIN3");
      await waitFor(async () => {
        await copySaves(page, path.join(saves, "played"));
        return booked() !== null && booked() > 0;
      }, 30000, () => `the coins were not in IndexedDB within 30 s: ${booked()}`);
      console.log(`# ${phone.name}: the coins reached IndexedDB ${Date.now() - seen} ms after ` +
                  "the result screen showed");
      assert.ok(fight.coins > 0, "the fight paid no coins: " + JSON.stringify(fight));
      assert.equal(booked(), fight.coins);
      await sleep(2000);  // the coins fly in
      await shot(page, "result");
      const recording = await saveRecording(browser, page, lines, seed, path.join(saves, "saved"));
      fs.copyFileSync(recording.file, path.join(out, `${phone.name}-recording.jsonl`));
      if (phone.turnAfterTap !== undefined) {
        const size = `"size": [${phone.height * phone.scale}, ${phone.width * phone.scale}]`;
        assert.ok(recording.script.some((l) => l.includes(size)), "the turn is not recorded");
      }
      assert.ok(recording.played.some((e) => e.type === "fight"), "the recording ends early");

      // A reload reads the save back from IndexedDB.
      lines.length = 0;
      await page.reload({waitUntil: "load"});
      await waitFor(() => lines.some((l) => l.startsWith("page: first frame")), 60000);
      await sleep(1500);
      await shot(page, "reloaded");
      await copySaves(page, path.join(saves, "reloaded"));
      assert.equal(savedInt(path.join(saves, "reloaded", "save.db"), "COIN3"), fight.coins);

      // So does a browser started again on the same profile.
      await browser.close();
      ({browser} = await startBrowser(profile));
      ({page, lines} = await openGame(browser, server.url, phone));
      await copySaves(page, path.join(saves, "restarted"));
      assert.equal(savedInt(path.join(saves, "restarted", "save.db"), "COIN3"), fight.coins);

      // A save scribbled over is kept aside, and the game starts on a fresh one.
      await page.evaluate(() => new Promise((resolve, reject) => {
        FS.writeFile("/save/save.db", "this is not a database ".repeat(200));
        for (const name of FS.readdir("/save"))
          if (name.endsWith("-wal") || name.endsWith("-shm")) FS.unlink("/save/" + name);
        FS.syncfs(false, (error) => (error ? reject(String(error)) : resolve()));
      }));
      await browser.close();
      ({browser} = await startBrowser(profile));
      ({page, lines} = await openGame(browser, server.url, phone));
      const said = lines.find((l) => l.includes("is damaged"));
      assert.ok(said, "no line about the damaged save; console:\n" + lines.join("\n"));
      await shot(page, "fresh");
      let names = [];
      await waitFor(async () => {
        names = await copySaves(page, path.join(saves, "fresh"));
        return names.some((n) => n.startsWith("save.db.damaged-")) && names.includes("save.db");
      }, 20000, () => "the damaged save was not kept aside in IndexedDB: " + names.join(" "));
      assert.equal(savedInt(path.join(saves, "fresh", "save.db"), "COIN3"), null);
      assert.equal(events(lines).filter((e) => e.type === "error").length, 1,
                   "errors beside the damaged save: " + lines.join("\n"));

      // Last, so a replay that parts from the browser's hides none of the checks above.
      const replayed = replayNatively(recording, saves);
      const difference = firstDifference(recording.played, replayed);
      assert.equal(difference, "", difference + `\n(the fight: ${JSON.stringify(fight)})`);
    } finally {
      if (browser) await browser.close();
      server.stop();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });
}
