// The page around the game: starts it full screen on the canvas, keeps its saves in the
// browser's IndexedDB, lets sound start on the first touch, pauses it while the tab is hidden,
// installs the offline worker, and with ?record offers the session's recording for download.
"use strict";

const SAVE_FOLDER = "/save";
const RECORDING_FOLDER = "/recording";
const RECORDING_FILE = RECORDING_FOLDER + "/session.jsonl";
const RECORDING_COPY = RECORDING_FOLDER + "/download.jsonl";
const statusLine = document.getElementById("status");
const canvas = document.getElementById("canvas");

// What the page's address may ask of the game: a seed, the built-in player, the frame costs
// (--stats) and a recording of the session (--record), nothing else.
const recording = new URLSearchParams(location.search).has("record");

function gameArguments() {
  const args = ["--save", SAVE_FOLDER + "/save.db", "--assets", "/assets",
                "--events", "/dev/stdout"];
  const query = new URLSearchParams(location.search);
  const seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push("--seed", seed);
  if (query.has("autoplay")) {
    args.push("--autoplay");
    const fights = query.get("fights");
    if (fights !== null && /^[1-9][0-9]{0,5}$/.test(fights)) args.push("--fights", fights);
  }
  if (query.has("stats")) args.push("--stats");
  if (recording) args.push("--record", RECORDING_FILE);
  return args;
}

// Once a line says the game cannot go on here, the loader's own progress lines (the data
// package still arriving, say) must not write over it.
let statusFinal = false;
function showStatus(text, final = false) {
  if (statusFinal) return;
  statusFinal = final;
  statusLine.textContent = text;
  statusLine.classList.toggle("gone", text === "");
}

// --- saves ------------------------------------------------------------------------------------
// The save folder lives in memory while the game runs and is copied to IndexedDB: first read
// back before the game starts, then written within a second of any change, and at once when the
// page is hidden or left.
const saves = {
  signature: "",
  syncing: false,
  again: false,

  load(done) {
    FS.mkdir(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    FS.syncfs(true, (error) => {
      if (error) console.error("page: the saves could not be read from IndexedDB: " + error);
      this.signature = this.currentSignature();
      done();
    });
  },

  // Names, sizes and change times of the save folder's files: what a write would carry.
  currentSignature() {
    try {
      return FS.readdir(SAVE_FOLDER).filter((n) => n !== "." && n !== "..").map((name) => {
        const stat = FS.stat(SAVE_FOLDER + "/" + name);
        return name + ":" + stat.size + ":" + stat.mtime.getTime();
      }).join("|");
    } catch (error) {
      return "";
    }
  },

  write(reason) {
    if (this.syncing) {
      this.again = true;
      return;
    }
    const signature = this.currentSignature();
    if (signature === this.signature && reason === "change") return;
    this.syncing = true;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) {
        console.error("page: the saves could not be written to IndexedDB: " + error);
      } else {
        this.signature = signature;
      }
      if (this.again) {
        this.again = false;
        this.write("change");
      }
    });
  },

  watch() {
    setInterval(() => this.write("change"), 250);
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") this.write("hidden");
    });
    window.addEventListener("pagehide", () => this.write("pagehide"));
  },
};

// One tab at a time plays on the saves, as one program at a time does: each tab keeps its own
// copy in memory, and two would overwrite each other's progress. The lock is the browser's
// (pages that are not secure, such as a phone's view over the network, have none, and go on).
function holdTheSaves(start) {
  if (!navigator.locks) return start();
  navigator.locks.request("dojorush-saves", {ifAvailable: true}, (lock) => {
    if (!lock) {
      console.error("page: the saves are in use by another tab of Dojo Rush");
      showStatus("Dojo Rush is already open in another tab: play there, or close it and " +
                 "reload this one.", true);
      return undefined;
    }
    start();
    return new Promise(() => {});  // held for as long as the page lives
  });
}

// --- sound and pausing ------------------------------------------------------------------------
function audioContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}

// Browsers start sound only from a player's gesture: the first touch, click or key resumes it.
function unlockSound() {
  const resume = () => {
    const context = audioContext();
    if (context && context.state === "suspended") context.resume();
    if (context && context.state !== "suspended") {
      for (const type of ["pointerdown", "touchstart", "keydown"])
        window.removeEventListener(type, resume, true);
    }
  };
  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, resume, true);
}

// A hidden tab stops: no frames, no sound. The game itself opens its pause screen when the
// window loses the player's attention.
function pauseWhenHidden() {
  document.addEventListener("visibilitychange", () => {
    const hidden = document.visibilityState === "hidden";
    const context = audioContext();
    if (hidden) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (context && context.state === "running") context.suspend();
    } else {
      if (Module.resumeMainLoop) Module.resumeMainLoop();
      if (context && context.state === "suspended" && navigator.userActivation &&
          navigator.userActivation.hasBeenActive)
        context.resume();
    }
  });
}

// The page never scrolls, zooms or opens menus under the player's fingers.
function holdThePageStill() {
  const stop = (event) => event.preventDefault();
  for (const type of ["touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu"])
    document.addEventListener(type, stop, {passive: false});
  document.addEventListener("touchstart", (event) => {
    if (event.touches.length > 1) event.preventDefault();
  }, {passive: false});
}

// --- the recording ----------------------------------------------------------------------------
// The game writes the session's inputs to its in-memory file system as it plays. The control
// saves them as a script that replays the session natively: the game closes a copy at the frame
// it has reached, so a replay stops there, and the file is named after the seed that replays it
// (the script's first line says so too).
function twoDigits(n) {
  return String(n).padStart(2, "0");
}

function recordingName(script) {
  const seed = (script.match(/^# dojorush session, seed ([0-9]+)/) || [])[1] || "unknown";
  const now = new Date();
  const stamp = now.getFullYear() + twoDigits(now.getMonth() + 1) + twoDigits(now.getDate()) +
                "-" + twoDigits(now.getHours()) + twoDigits(now.getMinutes()) +
                twoDigits(now.getSeconds());
  return `dojorush-seed${seed}-${stamp}.jsonl`;
}

function saveRecording() {
  let script;
  try {
    if (Module.ccall("dojo_copy_recording", "number", ["string"], [RECORDING_COPY]) !== 0)
      return;  // the game said why, on the console
    script = FS.readFile(RECORDING_COPY, {encoding: "utf8"});
    FS.unlink(RECORDING_COPY);
  } catch (error) {
    console.error("page: the recording could not be read: " + error);
    return;
  }
  const name = recordingName(script);
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([script], {type: "application/x-ndjson"}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The browser has taken the file by the time the next tasks run; a minute is ample.
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  console.log("page: the recording was saved as " + name);
}

function offerRecording() {
  const control = document.getElementById("save-recording");
  control.hidden = false;
  // The game keeps the keyboard: the control takes no focus from the canvas.
  control.addEventListener("mousedown", (event) => event.preventDefault());
  control.addEventListener("click", saveRecording);
}

// --- the game ---------------------------------------------------------------------------------
var Module = {
  canvas: canvas,
  arguments: gameArguments(),
  preRun: [() => {
    // SDL looks for a display; the page's canvas is the one.
    ENV.SDL_VIDEODRIVER = "emscripten";
    if (recording) FS.mkdir(RECORDING_FOLDER);
    addRunDependency("saves");
    holdTheSaves(() => saves.load(() => removeRunDependency("saves")));
  }],
  postRun: [() => {
    saves.watch();
    if (recording) offerRecording();
    requestAnimationFrame(() => {
      showStatus("");
      console.log("page: first frame at " + Math.round(performance.now()) + " ms");
    });
  }],
  print: (line) => console.log(line),
  printErr: (line) => console.error(line),
  setStatus: (text) => {
    if (text) showStatus(text.replace(/\(.*\)/, "").trim() || "Loading Dojo Rush…");
  },
  onGameEnd: (exitCode) => {
    saves.write("end");
    console.log("page: the game ended with exit code " + exitCode);
  },
  onAbort: (what) => showStatus("Dojo Rush stopped: " + what, true),
};

holdThePageStill();
unlockSound();
pauseWhenHidden();
canvas.addEventListener("webglcontextlost", (event) => {
  event.preventDefault();
  showStatus("The graphics were lost: reload the page to play on.", true);
}, false);

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  // The browser looks for a new build's worker as it loads the page; the new one takes over
  // and drops the old cache.
  navigator.serviceWorker.register("sw.js")
    .catch((error) => console.warn("page: no offline play (" + error + ")"));
}
