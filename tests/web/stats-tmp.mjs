import {openGame, serve, startBrowser} from "./browser.mjs";
const server = await serve(process.argv[2]);
const {browser} = await startBrowser();
const {page, lines} = await openGame(browser, server.url + "?stats", {width: 360, height: 640});
await page.touchscreen.tap(180, 498);
await new Promise((r) => setTimeout(r, 12000));
console.log(lines.filter((l) => l.startsWith("frames")).slice(-6).join("\n"));
await browser.close(); server.stop();
