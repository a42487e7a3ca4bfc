// The page's size and speed: its download, the first picture (first visit and with a warm
// cache, median of several), the time to "Click to play", and the frame rate and drawing
// time in play.   node measure.mjs BUILD_WEB_DIR [VISITS]
import { mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const [webDir, visitsArg] = process.argv.slice(2);
const visits = Number(visitsArg || 7);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const files = readdirSync(webDir).filter((f) => /\.(html|js|wasm|data|ttf)$/.test(f));
let bytes = 0;
for (const f of files) {
  const size = statSync(join(webDir, f)).size;
  bytes += size;
  console.log("  " + f.padEnd(16) + (size / 1024).toFixed(0).padStart(6) + " KiB");
}
console.log("page download: " + (bytes / 1048576).toFixed(2) + " MiB in " + files.length + " files");

const profile = mkdtempSync(join(tmpdir(), "pelko-measure-"));
const server = await serve(webDir, 0, true);
const browser = await launch(profile);
if (!browser) process.exit(1);
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 750 });
const firsts = [], loaded = [];
for (let i = 0; i < visits; ++i) {
  await page.goto("http://127.0.0.1:" + server.address().port + "/");
  await page.waitForFunction(() => window.pelko && pelko.status() === "loaded", { polling: 10 });
  firsts.push(await page.evaluate(() => pelko.firstPicture()));
  loaded.push(await page.evaluate(() => performance.now()));
}
console.log("all: " + firsts.map(Math.round).join(" ") + " / " + loaded.map(Math.round).join(" "));
console.log("first picture: first visit " + firsts[0].toFixed(0) + " ms, warm cache median " +
            median(firsts.slice(1)).toFixed(0) + " ms (of " + (visits - 1) + ")");
console.log("'Click to play': first visit " + loaded[0].toFixed(0) + " ms, warm median " +
            median(loaded.slice(1)).toFixed(0) + " ms");
const box = await (await page.$("#game")).boundingBox();
await page.mouse.click(box.x + box.width / 2, box.y + (272 * box.height) / 375);
await page.waitForFunction(() => / state=4 /.test(pelko.status()), { polling: 20 });
for (let press = 0; press < 2; ++press) {
  await page.keyboard.down("Space");
  await new Promise((r) => setTimeout(r, 100));
  await page.keyboard.up("Space");
  await new Promise((r) => setTimeout(r, 400));
}
const play = await page.evaluate(() => new Promise((resolve) => {
  const frame = () => Number(/frame=(\d+)/.exec(pelko.status())[1]);
  let ticks = 0, worst = 0, last = performance.now();
  const tick = (now) => {
    worst = Math.max(worst, now - last);
    last = now;
    ++ticks;
    if (performance.now() - t0 < 5000) requestAnimationFrame(tick);
  };
  const from = frame(), t0 = performance.now();
  requestAnimationFrame(tick);
  setTimeout(() => resolve({ fps: ((frame() - from) * 1000) / (performance.now() - t0),
                             ticks: ticks / 5, worst, drawMs: pelko.drawMs() }), 5000);
}));
console.log("play: " + play.fps.toFixed(1) + " game frames/s, " + play.ticks.toFixed(1) +
            " browser frames/s, longest gap " + play.worst.toFixed(1) + " ms, drawing " +
            play.drawMs.toFixed(2) + " ms a frame");
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
