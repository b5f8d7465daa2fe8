// Opens the web build in headless Chromium, as a phone in portrait and in landscape, taps the
// menu's fight button, turns the phone, and writes screenshots and the frame rate:
//   node look.mjs URL OUTDIR
import fs from "node:fs";
import path from "node:path";
import {events, openGame, startBrowser} from "./browser.mjs";

const [url = "http://127.0.0.1:8080/", out = "web-look"] = process.argv.slice(2);
fs.mkdirSync(out, {recursive: true});
const {browser} = await startBrowser();
try {
  // Where the menu's FIGHT button is, in CSS pixels, in each orientation.
  for (const [name, size, fight] of [["portrait", {width: 360, height: 640}, [180, 498]],
                                     ["landscape", {width: 640, height: 360}, [508, 108]]]) {
    const started = Date.now();
    const {page, lines} = await openGame(browser, url, size);
    const firstFrame = lines.find((l) => l.startsWith("page: first frame"));
    await new Promise((r) => setTimeout(r, 2500));
    await page.screenshot({path: path.join(out, `${name}-menu.png`)});
    const frames0 = await page.evaluate(() => Module._dojo_frames_run());
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 3000));
    const frames1 = await page.evaluate(() => Module._dojo_frames_run());
    const fps = (frames1 - frames0) / ((Date.now() - t0) / 1000);
    console.log(`${name}: ${firstFrame}, loaded in ${Date.now() - started} ms wall; ` +
                `${fps.toFixed(1)} frames a second on the menu`);
    await page.touchscreen.tap(fight[0], fight[1]);
    await new Promise((r) => setTimeout(r, 4000));
    await page.screenshot({path: path.join(out, `${name}-fight.png`)});
    const screens = events(lines).filter((e) => e.type === "screen" && e.machine === "MainState");
    console.log(`${name}: main screens ${screens.map((e) => e.state).join(" ")}`);
    // The phone turns.
    await page.setViewport({width: size.height, height: size.width, deviceScaleFactor: 2,
                            isMobile: true, hasTouch: true});
    await new Promise((r) => setTimeout(r, 2000));
    await page.screenshot({path: path.join(out, `${name}-turned.png`)});
    const drawn = await page.evaluate(() => [canvas.width, canvas.height]);
    console.log(`${name}: turned, the canvas draws ${drawn[0]}x${drawn[1]} pixels`);
    fs.writeFileSync(path.join(out, `${name}-console.txt`), lines.join("\n") + "\n");
    await page.close();
  }
} finally {
  await browser.close();
}
