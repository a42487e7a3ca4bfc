// Starts the game on the page: checks what the browser can do, loads the font and the
// loading screen's logo, then runs the WebAssembly. window.pelko is the page's handle for
// scripts and tests: replay(recordingText[, keepSave]), status(), started() and more below.
"use strict";

var Module;

const PelkoPage = (() => {
  const message = document.getElementById("message");
  const kLoadingLogo = "screens/loading_logo";
  let started = false;
  let soundOff = false;
  let firstPicture = null;

  function say(text) {
    message.textContent = text;
    message.classList.add("shown");
  }

  // Only whole numbers pass from the address into the game.
  function startArguments() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    for (const name of ["level", "seed", "frames"]) {
      const value = query.get(name);
      if (value !== null && /^[0-9]{1,19}$/.test(value)) args.push(name, value);
    }
    return args;
  }

  function tell(what) {
    if (what === "sound") {
      soundOff = true;
      say("Sound is not available in this browser: the game plays without it.");
    } else if (what === "started") {
      started = true;
    }
  }

  function boot() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      say("Pelko Quest needs WebAssembly, which this browser does not have or has turned off.");
      return;
    }
    const font = new FontFace("PelkoFont", "url(game-font.ttf)").load();
    Module = {
      arguments: startArguments(),
      canvas: PelkoCanvas.canvas,
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: () => say("The game stopped with an error. Reloading the page starts it again."),
      onRuntimeInitialized: () => {
        // The first picture shows the logo in the game's font: both come before the start.
        Promise.all([font.then((f) => document.fonts.add(f)),
                     PelkoCanvas.loadArt("/assets/art", kLoadingLogo)])
          .catch(() => {})
          .then(() => {
            Module.callMain(Module.arguments);
            // The game's frame clock draws first in the frame after the start.
            requestAnimationFrame(() => { firstPicture = performance.now(); });
          });
      },
    };
    const script = document.createElement("script");
    script.src = "game.js";
    script.onerror = () => say("The game could not be loaded. Reloading the page tries again.");
    document.body.appendChild(script);
    PelkoCanvas.canvas.focus();
  }

  window.pelko = {
    replay: (text, keepSave = false) =>
      JSON.parse(Module.ccall("pelkoReplay", "string", ["string", "number"], [text, keepSave ? 1 : 0])),
    running: () => Boolean(Module && Module.calledRun),
    status: () => (Module && Module.calledRun ? Module.ccall("pelkoStatus", "string", [], []) : "starting"),
    started: () => started,
    soundOff: () => soundOff,
    firstPicture: () => firstPicture,
    artShare: () => PelkoCanvas.share(),
    soundPeak: () => PelkoSound.peak(),
    rescaling: () => PelkoCanvas.rescaling(),
    drawMs: () => PelkoCanvas.drawMs(),
  };

  boot();
  return { tell };
})();
