// Starts the system's Chromium headless for the page's tests and measurements.
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

// Chromium from a setting, else from PATH under its usual names.
export function findChromium() {
  if (process.env.PELKO_CHROMIUM) return process.env.PELKO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$0"', name], { encoding: "utf8" }).trim();
    } catch {}
  }
  return null;
}

// The browser, null when there is none, undefined when it will not start.
export async function launch(profile) {
  const executablePath = findChromium();
  if (!executablePath) return null;
  // Without the network flags Chromium keeps trying to reach its own servers; the page plays
  // its sound into nothing.
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--mute-audio",
                "--user-data-dir=" + profile];
  // Chromium's sandbox will not start as root; players are never root, so only then is it off.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  try {
    return await puppeteer.launch({ executablePath, headless: false, args });
  } catch (e) {
    console.log("Chromium (" + executablePath + ") cannot start: " + e.message);
    return undefined;
  }
}

