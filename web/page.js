// Starts the game in the page: saved data kept in the browser's IndexedDB, the canvas as big as
// the window, and a few calls a test can make (window.jetski).
'use strict';

const DATA_FOLDER = '/data';

// Writes of the data folder back to IndexedDB, one at a time; a write asked for while one runs
// follows it, so the last committed state always reaches the store.
const dataStore = {
  running: false,
  again: false,
  saves: 0,
  store() {
    if (this.running) {
      this.again = true;
      return;
    }
    this.running = true;
    FS.syncfs(false, (error) => {
      this.running = false;
      if (error) console.error('Saved data not stored in the browser: ' + error);
      else this.saves += 1;
      if (this.again) {
        this.again = false;
        this.store();
      }
    });
  },
  get idle() { return !this.running && !this.again; },
};

function setStatus(text) {
  const status = document.getElementById('status');
  status.textContent = text;
  status.style.display = text ? 'block' : 'none';
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--data-dir', DATA_FOLDER, '--assets', '/assets',
              '--window', `${window.innerWidth}x${window.innerHeight}`],
  preRun: [() => {
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    Module.addRunDependency('saved data');
    FS.syncfs(true, (error) => {
      if (error) console.error('Saved data not read from the browser: ' + error);
      Module.removeRunDependency('saved data');
    });
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => setStatus(text),
  storeDataFolder: () => dataStore.store(),
  gameStarted: () => {
    setStatus('');
    requestAnimationFrame(() => { jetski.firstFrameMs = performance.now(); });
  },
  onAbort: (what) => setStatus('The game stopped: ' + what),
};

// For tests and tools: the game's state as its scenario checks read it.
const jetski = {
  firstFrameMs: null,
  get started() { return this.firstFrameMs !== null; },
  get saved() { return dataStore.idle; },
  get saves() { return dataStore.saves; },
  expect: (words) => JSON.parse(Module.ccall('jetski_expect', 'string', ['string'], [words])),
  point: (path) => JSON.parse(Module.ccall('jetski_point', 'string', ['string'], [path])),
  setPref: (key, value) => Module.ccall('jetski_set_pref', null, ['string', 'number'], [key, value]),
  autopilot: (on) => Module.ccall('jetski_autopilot', 'string', ['number'], [on ? 1 : 0]),
};
window.jetski = jetski;
