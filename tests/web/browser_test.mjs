// The web page in a real headless Chromium: it starts, shows its first picture, plays from a
// click and real keys, replays the recordings with the same state digests as the desktop game,
// draws frames of 1-1 like the desktop's screenshots, keeps the save record over a
// reload, and says so plainly when WebAssembly or sound is missing.
//   node browser_test.mjs BUILD_WEB_DIR REPLAYS_DIR NATIVE_SHOTS_DIR [SHOTS_DIR]
// Exits 77 (skipped) only when no Chromium can be started.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const [webDir, replaysDir, nativeShots, shotsDir] = process.argv.slice(2);
const kSkipped = 77;
let failures = 0;

function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) ++failures;
}

async function until(page, test, what, ms = 15000) {
  try {
    await page.waitForFunction(test, { timeout: ms, polling: 20 });
    check(true, what);
    return true;
  } catch {
    check(false, what + " (gave up after " + ms + " ms)");
    return false;
  }
}

async function shoot(page, name) {
  if (shotsDir) await page.screenshot({ path: join(shotsDir, name + ".png") });
}

async function open(browser, url, before) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => check(false, "no script error on the page: " + e.message));
  await page.setViewport({ width: 800, height: 750 });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  return page;
}

// A click on the canvas at a point of the 400 x 375 view.
async function clickView(page, x, y) {
  const box = await (await page.$("#game")).boundingBox();
  await page.mouse.click(box.x + (x * box.width) / 400, box.y + (y * box.height) / 375);
}

async function startsAndPlays(browser, base) {
  const page = await open(browser, base);
  await until(page, () => window.pelko && pelko.firstPicture() !== null, "a first picture");
  const first = await page.evaluate(() => pelko.firstPicture());
  // A figure, not a check: how fast depends on the machine and what else it runs
  // (bench/web.sh measures it on a quiet one).
  console.log("first picture " + first.toFixed(0) + " ms after the page was opened");
  await shoot(page, "loading");
  await until(page, () => pelko.status() === "loaded", "the loading screen says 'Click to play'");
  // The publisher's band opens the publisher's page (by default the about page served beside
  // the game) in a tab of its own.
  const opened = browser.waitForTarget((t) => /\/about\.html$|^https?:\/\/(?!127\.0\.0\.1)/.test(t.url()),
                                       { timeout: 5000 }).then(() => true, () => false);
  await clickView(page, 200, 180);
  check(await opened, "the publisher's band opens the publisher's site in a new tab");
  await page.bringToFront();
  await clickView(page, 200, 272);
  await until(page, () => pelko.started(), "a click on the band starts the game");
  // The logo screen, then the title: a real Space press starts a new game from it.
  await until(page, () => / state=4 /.test(pelko.status()), "the title screen comes up");
  await until(page, () => pelko.soundPeak() > 0.01, "the title's music sounds through WebAudio");
  await shoot(page, "title");
  for (let press = 0; press < 2; ++press) { // past the intro, then New Game
    await page.keyboard.down("Space");
    await new Promise((r) => setTimeout(r, 100));
    await page.keyboard.up("Space");
    await new Promise((r) => setTimeout(r, 400));
  }
  await until(page, () => !/ state=4 /.test(pelko.status()), "Space on the title starts a game");
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("pelko/")));
  console.log("kept in the page's storage: " + kept.join(", "));
  check(kept.includes("pelko/progress") && kept.includes("pelko/PelkoQuestSave"),
        "a new game keeps the player's progress and the save record in the page's storage");
  // Frames per second, as the game counts them, over two seconds.
  const fps = await page.evaluate(() => new Promise((resolve) => {
    const frame = () => Number(/frame=(\d+)/.exec(pelko.status())[1]);
    const from = frame(), t0 = performance.now();
    setTimeout(() => resolve(((frame() - from) * 1000) / (performance.now() - t0)), 2000);
  }));
  console.log("frames per second in play: " + fps.toFixed(1) + "; drawing takes " +
              (await page.evaluate(() => pelko.drawMs())).toFixed(2) + " ms a frame");
  // The fixed step holds 60 a second whatever rate the browser draws at; loose bounds, as
  // a busy machine may drop a stretch of frames now and then.
  check(fps > 50 && fps < 70, "the game's clock runs play at 60 frames a second");
  await shoot(page, "play");
  // A larger window takes the next whole scale, and the art is drawn again for it.
  await page.setViewport({ width: 1300, height: 1200 });
  await until(page, () => document.getElementById("game").width === 1200 && !pelko.rescaling(),
              "the canvas grows to three times the view in a larger window");
  await shoot(page, "play-3x");
  await page.close();
}

// A gamepad with the standard layout, made up on the page: its west button stands for Space.
async function gamepadPlays(browser, base) {
  const page = await open(browser, base, () => {
    window.padButtons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    navigator.getGamepads = () => [{ id: "test pad", index: 0, connected: true, mapping: "standard",
                                     timestamp: performance.now(), axes: [0, 0, 0, 0],
                                     buttons: window.padButtons }];
  });
  await until(page, () => window.pelko && pelko.status() === "loaded", "the page loads with a gamepad");
  await clickView(page, 200, 272);
  await until(page, () => / state=4 /.test(pelko.status()), "the title screen comes up");
  for (let press = 0; press < 2; ++press) { // past the intro, then New Game
    await page.evaluate(() => { window.padButtons[2] = { pressed: true, value: 1 }; });
    await new Promise((r) => setTimeout(r, 150));
    await page.evaluate(() => { window.padButtons[2] = { pressed: false, value: 0 }; });
    await new Promise((r) => setTimeout(r, 400));
  }
  await until(page, () => !/ state=4 /.test(pelko.status()), "the gamepad's west button starts a game");
  await page.close();
}

async function replaysAsNative(browser, base) {
  const page = await open(browser, base);
  await until(page, () => window.pelko && pelko.status() === "loaded", "the page is ready for a replay");
  const names = readdirSync(replaysDir).filter((n) => n.endsWith(".rec")).sort();
  for (const name of names) {
    const text = readFileSync(join(replaysDir, name), "utf8");
    if (/^start file /m.test(text)) continue; // plays a level file from the desktop's disk
    const result = await page.evaluate((t) => pelko.replay(t), text);
    const expect = /^expect (.*)$/m.exec(text)[1];
    const recorded = [...text.matchAll(/^\d+ hash ([0-9a-f]+)$/gm)].map((m) => m[1]);
    const same = !result.error && result.digests.length === recorded.length &&
      result.digests.every((d, i) => d === recorded[i]);
    check(same && result.status === expect && result.report === "",
          name + ": " + (result.digests || []).length + " of " + recorded.length +
          " digests and the end status as on the desktop" +
          (result.error ? " (" + result.error + ")" : "") +
          (result.report ? " (" + result.report.trim() + ")" : ""));
  }
  await page.close();
}

// The page's picture of a frame of 1-1 against the desktop game's screenshot of the same
// frame (`pelko --headless --level 0 --frames N --seed 1 --scale 2 --screenshot FILE`): the
// lives screen that comes first, and the level in play.
async function framesLookNative(browser, base) {
  for (const [frames, file] of [[1, "first-frame.png"], [240, "frame-240.png"]]) {
    const page = await open(browser, base + "?level=0&frames=" + frames + "&seed=1");
    await until(page, () => window.pelko && pelko.started(), "1-1 starts");
    await page.waitForFunction((n) => pelko.status().startsWith("frame=" + n + " "), {}, frames);
    await new Promise((r) => setTimeout(r, 100)); // drawn at least once more
    const native = "data:image/png;base64," + readFileSync(join(nativeShots, file)).toString("base64");
    const difference = await page.evaluate(async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const pixelsOf = (source) => {
        const c = document.createElement("canvas");
        c.width = img.width, c.height = img.height;
        const x = c.getContext("2d");
        x.drawImage(source, 0, 0, c.width, c.height);
        return x.getImageData(0, 0, c.width, c.height).data;
      };
      const a = pixelsOf(img), b = pixelsOf(document.getElementById("game"));
      let total = 0, far = 0;
      for (let i = 0; i < a.length; i += 4) {
        const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
                           Math.abs(a[i + 2] - b[i + 2]));
        total += d;
        if (d > 64) ++far;
      }
      return { mean: total / (a.length / 4), farShare: far / (a.length / 4) };
    }, native);
    console.log("frame " + frames + " of 1-1 against the desktop's: mean channel difference " +
                difference.mean.toFixed(2) + " of 255, " + (100 * difference.farShare).toFixed(2) +
                "% of pixels off by more than 64");
    check(difference.mean < 2 && difference.farShare < 0.005,
          "frame " + frames + " of 1-1 looks like the desktop's");
    await shoot(page, "1-1-frame-" + frames);
    await page.close();
  }
}

// The game writes its save record when a level is done; a replay that keeps the page's own
// record finishes 1-1, and the record must still be there, as the game wrote it, after a reload.
async function saveSurvivesReload(browser, base) {
  const page = await open(browser, base);
  await until(page, () => window.pelko && pelko.running(), "the page runs the game");
  const text = readFileSync(join(replaysDir, "level-00.rec"), "utf8");
  await page.evaluate((t) => pelko.replay(t, true), text);
  const written = await page.evaluate(() => localStorage.getItem("pelko/PelkoQuestSave"));
  check(written === "level=1\n", "finishing 1-1 writes the save record into the page's storage");
  await page.reload();
  await until(page, () => window.pelko && pelko.running(), "the page runs the game again");
  const kept = await page.evaluate(() => localStorage.getItem("pelko/PelkoQuestSave"));
  check(kept === "level=1\n" && kept === written, "the save record survives a reload");
  await page.close();
}

async function tellsWhatIsMissing(browser, base) {
  let page = await open(browser, base, () => { delete window.WebAssembly; });
  await until(page, () => /needs WebAssembly/.test(document.getElementById("message").textContent),
              "a clear message without WebAssembly");
  await page.close();
  page = await open(browser, base, () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await until(page, () => /Sound is not available/.test(document.getElementById("message").textContent) &&
              window.pelko && pelko.status() === "loaded",
              "a clear message without sound, and the game still loads");
  await page.close();
}

const profile = mkdtempSync(join(tmpdir(), "pelko-web-"));
const server = await serve(webDir);
const base = "http://127.0.0.1:" + server.address().port + "/";
const browser = await launch(profile);
if (!browser) {
  console.log("browser test skipped: " +
              (browser === null ? "no Chromium on PATH (or PELKO_CHROMIUM)" : "Chromium cannot start"));
  server.close();
  rmSync(profile, { recursive: true, force: true });
  process.exit(kSkipped);
}
try {
  for (const part of [startsAndPlays, gamepadPlays, replaysAsNative, framesLookNative, saveSurvivesReload,
                      tellsWhatIsMissing]) {
    const t0 = Date.now();
    await part(browser, base);
    console.log("  (" + part.name + ": " + ((Date.now() - t0) / 1000).toFixed(1) + " s)");
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? failures + " check(s) failed" : "all browser checks passed");
process.exit(failures ? 1 : 0);
