// Carries out the game's drawing orders (made by WebCanvas.cpp) on the page's canvas, and
// keeps the art ready to draw: the browser rasterises every SVG picture itself, once for each
// scale the canvas takes, so the art is crisp at any size of window or screen.
"use strict";

const PelkoCanvas = (() => {
  const kViewW = 400, kViewH = 375;
  const kMaxWholeScale = 8;
  const kLineSkip = 1.164, kAscent = 0.928; // of the game's font, per pixel of its size
  const Order = { Push: 1, Pop: 2, Picture: 3, Rect: 4, Linear: 5, Radial: 6, Text: 7 };

  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const utf8 = new TextDecoder();

  let rasterScale = 1; // device pixels per view pixel
  let cssScale = 1;    // CSS pixels per view pixel
  const sources = new Map();  // art name -> decoded SVG image
  const pictures = new Map(); // art name -> { bitmap, scale, tinted, tint }
  const known = new Map();    // image id -> { name, width, height }
  let artNames = [];
  let decoded = 0;        // pictures read, whether or not they could be drawn
  let rescaling = null;   // the scale being drawn in the background

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const kSliceMs = 8; // of each frame's time, so the screen goes on moving meanwhile

  let anyScale = false; // the player's setting: any scale that fits, not whole ones only

  // The whole scale that fits the window, or any smaller one when not even 1 does.
  function fitCanvas() {
    const fit = Math.min(window.innerWidth / kViewW, window.innerHeight / kViewH);
    cssScale = fit >= 1 && !anyScale ? Math.min(Math.floor(fit), kMaxWholeScale) : fit;
    canvas.style.width = kViewW * cssScale + "px";
    canvas.style.height = kViewH * cssScale + "px";
    const wanted = cssScale * (window.devicePixelRatio || 1);
    canvas.width = Math.round(kViewW * wanted);
    canvas.height = Math.round(kViewH * wanted);
    if (wanted === rasterScale) return;
    rasterScale = wanted;
    if (sources.size) rasteriseAll(wanted);
  }

  function rasterise(name, scale) {
    const img = sources.get(name);
    const w = Math.max(1, Math.round(img.naturalWidth * scale));
    const h = Math.max(1, Math.round(img.naturalHeight * scale));
    const surface = document.createElement("canvas");
    surface.width = w, surface.height = h;
    surface.getContext("2d").drawImage(img, 0, 0, w, h);
    pictures.set(name, { bitmap: surface, scale, tinted: null, tint: "" });
  }

  // A picture's pixels; one that has none yet is drawn now, at the present scale.
  function pictureOf(name) {
    if (!pictures.has(name) && sources.has(name)) rasterise(name, rasterScale);
    return pictures.get(name);
  }

  // Draws every picture at `scale` in the background, a slice of time each frame; until one
  // is done its old pixels are shown stretched. Only the latest scale wanted is drawn.
  async function rasteriseAll(scale) {
    rescaling = scale;
    let slice = performance.now();
    for (const name of artNames) {
      if (rescaling !== scale) return;
      const picture = pictures.get(name);
      if (sources.has(name) && (!picture || picture.scale !== scale)) rasterise(name, scale);
      if (performance.now() - slice > kSliceMs) {
        await nextFrame();
        slice = performance.now();
      }
    }
    if (rescaling === scale) rescaling = null;
  }

  function decode(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/svg+xml" }));
    const img = new Image();
    // Loaded is enough: the pixels are made when the picture is drawn at its scale.
    return new Promise((resolve) => {
      img.onload = () => resolve(sources.set(name, img));
      img.onerror = resolve; // a broken picture stays out; the game draws on without it
      img.src = url;
    }).then(() => {
      URL.revokeObjectURL(url);
      ++decoded;
    });
  }

  // A batch of pictures at a time (the browser reads them side by side), a slice of time
  // each frame.
  async function decodeInSlices(names, read) {
    const kBatch = 24;
    let slice = performance.now();
    for (let i = 0; i < names.length; i += kBatch) {
      await Promise.all(names.slice(i, i + kBatch).map(read));
      if (performance.now() - slice > kSliceMs) {
        await nextFrame();
        slice = performance.now();
      }
    }
  }

  function svgNames(dir, prefix, out) {
    for (const entry of FS.readdir(dir)) {
      if (entry === "." || entry === "..") continue;
      const path = dir + "/" + entry;
      if (FS.isDir(FS.stat(path).mode)) svgNames(path, prefix + entry + "/", out);
      else if (entry.endsWith(".svg")) out.push(prefix + entry.slice(0, -4));
    }
    return out;
  }

  // Reads the art out of the packed files: `first` (the loading screen's logo) before the
  // rest, and resolves when it is ready to draw. The others are read next and then drawn at
  // the canvas's scale in the background; one wanted before that is drawn when first shown.
  function loadArt(dir, first) {
    artNames = svgNames(dir, "", []).sort();
    const read = (name) => decode(name, FS.readFile(dir + "/" + name + ".svg"));
    const firstReady = read(first).then(() => { pictureOf(first); });
    firstReady
      .then(() => decodeInSlices(artNames.filter((n) => n !== first), read))
      .then(() => rasteriseAll(rasterScale));
    return firstReady;
  }

  // The share of the art read: what the game waits for before it starts.
  function share() {
    return artNames.length ? decoded / artNames.length : 0;
  }

  function knowImage(id, name, width, height) {
    known.set(id, { name, width, height });
  }

  // --- drawing ---------------------------------------------------------------------------
  // x' = a x + c y + e, y' = b x + d y + f
  function multiply(m, n) {
    return [m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
            m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
            m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]];
  }

  // Quarter turns come out exact, so rotated tiles keep their edges on whole pixels.
  function sinCos(degrees) {
    const q = degrees / 90;
    if (q === Math.floor(q)) {
      const k = ((q % 4) + 4) % 4;
      return [[0, 1, 0, -1][k], [1, 0, -1, 0][k]];
    }
    const r = degrees * Math.PI / 180;
    return [Math.sin(r), Math.cos(r)];
  }

  function channel(v) {
    return Math.min(255, Math.max(0, Math.round(v)));
  }

  function colour(rgb, alpha, off) {
    return "rgba(" + channel(((rgb >> 16) & 255) + off[0]) + "," +
      channel(((rgb >> 8) & 255) + off[1]) + "," + channel((rgb & 255) + off[2]) + "," +
      Math.min(1, Math.max(0, alpha)) + ")";
  }

  // The picture with the colour offsets added to every pixel, alpha kept; the latest tint of
  // each picture is kept (the star's flicker changes it every few frames).
  function tinted(picture, off) {
    const key = off.map(Math.round).join();
    if (picture.tint !== key) {
      const src = picture.bitmap;
      const surface = document.createElement("canvas");
      surface.width = src.width, surface.height = src.height;
      const sctx = surface.getContext("2d");
      sctx.drawImage(src, 0, 0);
      const pixels = sctx.getImageData(0, 0, src.width, src.height);
      const p = pixels.data, t = off.map(Math.round);
      for (let i = 0; i < p.length; i += 4)
        p[i] += t[0], p[i + 1] += t[1], p[i + 2] += t[2]; // the array clamps to 0..255
      sctx.putImageData(pixels, 0, 0);
      picture.tinted = surface, picture.tint = key;
    }
    return picture.tinted;
  }

  function onScreen(m, w, h) {
    const xs = [m[4], m[0] * w + m[4], m[2] * h + m[4], m[0] * w + m[2] * h + m[4]];
    const ys = [m[5], m[1] * w + m[5], m[3] * h + m[5], m[1] * w + m[3] * h + m[5]];
    return Math.max(...xs) > 0 && Math.min(...xs) < canvas.width &&
      Math.max(...ys) > 0 && Math.min(...ys) < canvas.height;
  }

  function drawPicture(id, m, off) {
    const image = known.get(id);
    const picture = image && pictureOf(image.name);
    if (!picture || !onScreen(m, image.width, image.height)) return;
    const bitmap = off[0] || off[1] || off[2] ? tinted(picture, off) : picture.bitmap;
    if (m[1] === 0 && m[2] === 0) {
      // Upright: edges snapped to whole device pixels, as tiles must meet without seams.
      const x0 = Math.round(m[4]), x1 = Math.round(m[0] * image.width + m[4]);
      const y0 = Math.round(m[5]), y1 = Math.round(m[3] * image.height + m[5]);
      ctx.setTransform(Math.sign(x1 - x0) || 1, 0, 0, Math.sign(y1 - y0) || 1, x0, y0);
      ctx.drawImage(bitmap, 0, 0, Math.abs(x1 - x0), Math.abs(y1 - y0));
      return;
    }
    ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    ctx.drawImage(bitmap, 0, 0, image.width, image.height);
  }

  function roundedRect(l, t, w, h, r) {
    ctx.beginPath();
    ctx.roundRect(l, t, w, h, r);
    ctx.fill();
  }

  function gradient(g, stops, alpha, off) {
    const sorted = stops.slice().sort((x, y) => x[0] - y[0]);
    for (const [ratio, rgb, a] of sorted)
      g.addColorStop(Math.min(255, Math.max(0, ratio)) / 255, colour(rgb, a, off));
    return g;
  }

  // The stops of a gradient order from position i: [[ratio, colour, alpha], ...].
  function stopsAt(o, i) {
    const n = o[i], stops = [];
    for (let k = 0; k < n; ++k) stops.push([o[i + 1 + 3 * k], o[i + 2 + 3 * k], o[i + 3 + 3 * k]]);
    return stops;
  }

  function drawText(o, i, m, alpha, off) {
    const width = o[i], size = o[i + 1], rgb = o[i + 2], n = o[i + 3];
    const bytes = new Uint8Array(n);
    for (let k = 0; k < n; ++k) bytes[k] = o[i + 4 + k];
    ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    ctx.font = size + "px PelkoFont";
    ctx.textBaseline = "alphabetic";
    ctx.fillStyle = colour(rgb, alpha, off);
    ctx.globalAlpha = 1;
    utf8.decode(bytes).split("\n").forEach((line, k) => {
      if (line) ctx.fillText(line, (width - ctx.measureText(line).width) / 2,
                             k * kLineSkip * size + kAscent * size);
    });
    return i + 4 + n;
  }

  let drawTime = 0, draws = 0; // for a look at what a frame costs

  function draw(o) {
    const t0 = performance.now();
    drawOrders(o);
    drawTime += performance.now() - t0;
    ++draws;
  }

  function drawOrders(o) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = "source-over";
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const base = { m: [rasterScale, 0, 0, rasterScale, 0, 0], alpha: 1, add: false, off: [0, 0, 0] };
    const stack = [base];
    let top = base;
    for (let i = 0; i < o.length;) {
      const op = o[i++];
      if (op === Order.Push) {
        const [s, c] = sinCos(o[i + 4]);
        const local = [c * o[i + 2], s * o[i + 2], -s * o[i + 3], c * o[i + 3], o[i], o[i + 1]];
        top = { m: multiply(top.m, local), alpha: top.alpha * Math.max(0, o[i + 5]),
                add: top.add || o[i + 6] === 1,
                off: [top.off[0] + o[i + 7], top.off[1] + o[i + 8], top.off[2] + o[i + 9]] };
        stack.push(top);
        i += 10;
        continue;
      }
      if (op === Order.Pop) {
        stack.pop();
        top = stack[stack.length - 1];
        continue;
      }
      ctx.globalAlpha = Math.min(1, top.alpha);
      ctx.globalCompositeOperation = top.add ? "lighter" : "source-over";
      const m = top.m;
      if (op === Order.Picture) {
        drawPicture(o[i], m, top.off);
        i += 1;
      } else if (op === Order.Rect) {
        const [l, t, w, h, rgb, a, r] = o.slice(i, i + 7);
        ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
        ctx.fillStyle = colour(rgb, a, top.off);
        if (r > 0) roundedRect(l, t, w, h, r);
        else ctx.fillRect(l, t, w, h);
        i += 7;
      } else if (op === Order.Linear || op === Order.Radial) {
        const [l, t, w, h] = o.slice(i, i + 4);
        const stops = stopsAt(o, i + 4);
        ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
        if (op === Order.Linear) {
          ctx.fillStyle = gradient(ctx.createLinearGradient(0, t, 0, t + h), stops, 1, top.off);
          ctx.fillRect(l, t, w, h);
        } else {
          const r = w / 2, cx = l + r, cy = t + r;
          ctx.fillStyle = gradient(ctx.createRadialGradient(cx, cy, 0, cx, cy, r), stops, 1, top.off);
          ctx.beginPath();
          ctx.arc(cx, cy, r, 0, 2 * Math.PI);
          ctx.fill();
        }
        i += 5 + 3 * stops.length;
      } else if (op === Order.Text) {
        i = drawText(o, i, m, top.alpha, top.off);
      } else {
        throw new Error("unknown drawing order " + op);
      }
    }
  }

  function setFullscreen(on) {
    if (!on && document.fullscreenElement) document.exitFullscreen();
    if (on && !document.fullscreenElement)
      document.documentElement.requestFullscreen().catch(() => {});
  }

  function toggleFullscreen() {
    setFullscreen(!document.fullscreenElement);
  }

  function setFitScale(fit) {
    anyScale = fit;
    fitCanvas();
  }

  window.addEventListener("resize", fitCanvas);
  fitCanvas();

  return { draw, knowImage, loadArt, share, toggleFullscreen, setFullscreen, setFitScale, rescaling: () => rescaling !== null,
           drawMs: () => (draws ? drawTime / draws : 0),
           cssScale: () => cssScale, canvas };
})();
