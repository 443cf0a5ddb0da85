#include "WebPage.h"

namespace {

// The page; @PAGER@ becomes the number of the pager shown, or nothing for
// every pager.
constexpr const char kPage[] = R"PAGE(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>kotobel2-pager</title>
<style>
body { background: #2b2b2b; color: #ddd; font-family: sans-serif; margin: 2em; }
.pager { display: inline-block; vertical-align: top; background: #1d1f24; border-radius: 28px;
         padding: 22px 22px 18px; margin: 0 1.2em 1.5em 0; box-shadow: 0 6px 18px #000a; width: 384px; }
.pager h2 { font-size: 15px; margin: 0 0 10px; color: #bbb; font-weight: normal; }
.pager h2 a { color: inherit; text-decoration: none; }
.screen { background: #9fb98a; border: 6px solid #0c0e10; border-radius: 6px; padding: 10px 10px 6px;
          box-shadow: inset 0 0 12px #4c5d40; min-height: 112px; }
.screen canvas { image-rendering: pixelated; image-rendering: crisp-edges; display: block; }
.state { font-size: 12px; color: #20301a; min-height: 14px; margin-top: 4px; }
.others { font-size: 12px; color: #2a3a22; margin-top: 2px; min-height: 14px; }
.latest { position: absolute; left: -10000px; }
ol.history { list-style: none; padding: 0; margin: 12px 0 0; font-size: 13px; max-height: 260px; overflow: auto; }
ol.history li { border-top: 1px solid #333; padding: 4px 0; }
ol.history .time { color: #888; margin-right: 8px; font-size: 11px; }
ol.history .bad { color: #e98; }
</style>
</head>
<body data-pager="@PAGER@">
<div id="pagers"></div>
<script>
"use strict";
// The screen: 16 columns of cells 11 by 20 pixels, 4 lines, each pixel
// shown twice as large.
const COLUMNS = 16, LINES = 4, CELL_W = 11, CELL_H = 20, SCALE = 2;
const only = document.body.dataset.pager;
const screens = new Map();
const seen = new Set();

function stateText(page) {
  switch (page.state) {
  case "complete": return "";
  case "doubtful": return "うたがわしい コード (" + page.reason + ")";
  case "cut-short": return "とちゅうで きれました (" + page.reason + ")";
  case "damaged": return "こわれた コード (" + page.reason + ")";
  case "unsplit": return "ポーズの ない ダイヤル: " + page.code;
  default: return page.state;
  }
}

function draw(canvas, text) {
  const ctx = canvas.getContext("2d");
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  ctx.font = "18px 'IPAGothic', 'IPAexGothic', 'Noto Sans Mono CJK JP', 'IPAMincho', monospace";
  ctx.textBaseline = "top";
  ctx.fillStyle = "#000";
  const chars = Array.from(text);
  chars.slice(0, COLUMNS * LINES).forEach((ch, i) => {
    ctx.fillText(ch, (i % COLUMNS) * CELL_W, Math.floor(i / COLUMNS) * CELL_H + 1, CELL_W - 1);
  });
  // Every pixel on or off, as on a dot-matrix screen.
  const image = ctx.getImageData(0, 0, canvas.width, canvas.height);
  for (let p = 0; p < image.data.length; p += 4) {
    const on = image.data[p + 3] > 110;
    image.data[p] = 0x1e; image.data[p + 1] = 0x2a; image.data[p + 2] = 0x18;
    image.data[p + 3] = on ? 255 : 0;
  }
  ctx.putImageData(image, 0, 0);
}

function screenOf(number, name) {
  if (screens.has(number)) return screens.get(number);
  const box = document.createElement("div");
  box.className = "pager";
  box.dataset.number = number;
  const title = document.createElement("h2");
  const link = document.createElement("a");
  link.href = "/pager/" + encodeURIComponent(number);
  link.textContent = (name || number) + "  " + number;
  title.appendChild(link);
  const screen = document.createElement("div");
  screen.className = "screen";
  const canvas = document.createElement("canvas");
  canvas.width = COLUMNS * CELL_W; canvas.height = LINES * CELL_H;
  canvas.style.width = canvas.width * SCALE + "px"; canvas.style.height = canvas.height * SCALE + "px";
  const latest = document.createElement("span");
  latest.className = "latest";
  const state = document.createElement("div");
  state.className = "state";
  const others = document.createElement("div");
  others.className = "others";
  screen.append(canvas, latest, state, others);
  const history = document.createElement("ol");
  history.className = "history";
  box.append(title, screen, history);
  document.getElementById("pagers").appendChild(box);
  draw(canvas, "");
  const entry = { box, canvas, latest, state, others, history };
  screens.set(number, entry);
  return entry;
}

function show(page) {
  if (seen.has(page.id)) return;
  seen.add(page.id);
  const number = page.pager ? page.pager.number : "";
  if (only && number !== only) return;
  if (!page.pager && !screens.has("")) return;
  const s = screenOf(number, page.pager ? page.pager.name : "");
  // A page that stops short shows what it gives up to the stop, marked
  // as going no further; the state line under it says why.
  const text = (page.readings.length ? page.readings[0] : "") + (page.state === "complete" ? "" : "…");
  draw(s.canvas, text);
  s.latest.textContent = text;
  s.box.dataset.pageId = page.id;
  s.box.dataset.state = page.state;
  s.state.textContent = stateText(page);
  s.others.textContent = page.readings.length > 1 ? "ほかの よみかた: " + page.readings.slice(1).join(" / ") : "";
  const item = document.createElement("li");
  const time = document.createElement("span");
  time.className = "time";
  time.textContent = page.time.replace("T", " ").slice(0, 19);
  const body = document.createElement("span");
  body.textContent = text + (page.state === "complete" ? "" : "  [" + stateText(page) + "]");
  if (page.state !== "complete") body.className = "bad";
  item.append(time, body);
  s.history.prepend(item);
}

async function start() {
  const pagers = await (await fetch("/v1/pagers")).json();
  for (const pager of pagers) {
    if (!only || pager.number === only) screenOf(pager.number, pager.name);
  }
  const events = new EventSource("/v1/events");
  events.addEventListener("page", (e) => show(JSON.parse(e.data)));
  const pages = await (await fetch("/v1/pages")).json();
  pages.forEach(show);
  document.body.dataset.ready = "yes";
}
start();
</script>
</body>
</html>
)PAGE";

} // namespace

std::string ScreenPage(const std::string& number)
{
    std::string page = kPage;
    std::string safe;
    for (char ch : number) {
        if ((ch >= '0' && ch <= '9') || ch == '*' || ch == '#' || (ch >= 'A' && ch <= 'D'))
            safe += ch;
    }
    page.replace(page.find("@PAGER@"), 7, safe);
    return page;
}
