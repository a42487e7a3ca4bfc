// The game's sound through WebAudio: the game's own mixer (in the WebAssembly) makes every
// sample; this only hands its blocks to the browser. The browser lets sound start only after
// the player has pressed something, so the context is resumed on the first key or click.
"use strict";

const PelkoSound = (() => {
  const kBlock = 2048;
  let context = null;
  let node = null;
  let peak = 0; // of the latest block, for a look at whether anything sounds

  function resume() {
    if (context && context.state === "suspended") context.resume();
  }

  function open(rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      context = new Context({ sampleRate: rate });
      node = context.createScriptProcessor(kBlock, 0, 1);
    } catch (e) {
      context = null;
      return false;
    }
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const at = Module._pelkoSoundFill(out.length);
      if (!at) return out.fill(0);
      const samples = HEAP16.subarray(at >> 1, (at >> 1) + out.length);
      let loudest = 0;
      for (let i = 0; i < out.length; ++i) {
        out[i] = samples[i] / 32768;
        loudest = Math.max(loudest, Math.abs(out[i]));
      }
      peak = loudest;
    };
    node.connect(context.destination);
    for (const kind of ["pointerdown", "keydown"]) window.addEventListener(kind, resume);
    return true;
  }

  function close() {
    if (node) node.disconnect();
    if (context) context.close();
    node = context = null;
  }

  return { open, close, peak: () => peak };
})();
