// A static file server for the web page on a loopback port; never reachable from elsewhere.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png",
  ".rec": "text/plain",
};

// Serves `root` on 127.0.0.1 at `port` (0: any free one); resolves to the server. With
// `cached`, the browser may keep what it got for an hour, as a web host would let it.
export function serve(root, port = 0, cached = false) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(normalize(root) + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream",
                                "Cache-Control": cached ? "max-age=3600" : "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

// `node serve.mjs DIR PORT` serves the page for a person to play (make web-serve).
if (import.meta.url === new URL(process.argv[1], "file://").href) {
  const [dir, port] = process.argv.slice(2);
  const server = await serve(dir, Number(port), true);
  console.log("Pelko Quest is at http://127.0.0.1:" + server.address().port +
              "/ (Ctrl+C stops the server)");
}
