// Sets up the page around the game's program (pemmo.js): the browser storage as its data folder,
// sound and the screen kept awake from the first touch, and the offline cache.
'use strict';

(function () {
  // Marks of the start-up, for the benchmark (each named "pemmo-...").
  const mark = (name) => performance.mark('pemmo-' + name);
  mark('page');
  const query = new URLSearchParams(location.search);
  const args = query.getAll('arg');
  // A replay script in the page's address plays as `--replay` does on the desktop.
  const replay = query.get('replay');
  if (replay !== null) args.push('--replay', '/replay.txt');

  const log = [];
  const line = (text, error) => {
    log.push(text);
    (error ? console.error : console.log)(text);
  };

  // A long press is a child holding a finger down, never a menu.
  document.getElementById('canvas').addEventListener('contextmenu', (event) => event.preventDefault());

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    pemmoLog: log,
    print: (text) => line(text, false),
    printErr: (text) => line(text, true),
    preRun: [() => {
      mark('prerun');
      ENV.PEMMO_ASSET_DIR = '/assets';
      ENV.PEMMO_DATA_DIR = '/data';
      if (replay !== null) FS.writeFile('/replay.txt', replay);
      // What earlier visits saved is read back before the program starts. Not sooner: the files
      // go into the program's memory, which exists only once it is compiled.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('pemmo-storage');
      FS.syncfs(true, (error) => {
        if (error) console.error('Cannot read the browser storage: ' + error);
        mark('storage-read');
        removeRunDependency('pemmo-storage');
      });
    }],
    onRuntimeInitialized: () => {
      mark('runtime');
      document.getElementById('loading').remove();
    },
  };

  // Browsers start sound only after a touch; the first one starts it, and keeps the screen
  // awake while the page is shown.
  let wakeLock = null;
  const keepAwake = () => {
    if (!('wakeLock' in navigator) || document.visibilityState !== 'visible' || wakeLock) return;
    navigator.wakeLock.request('screen').then((lock) => {
      wakeLock = lock;
      lock.addEventListener('release', () => { wakeLock = null; });
    }).catch(() => {});
  };
  let touched = false;
  const firstTouch = () => {
    touched = true;
    const sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    keepAwake();
  };
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, firstTouch, {capture: true, passive: true});
  }
  // The lock goes when the page is hidden; it comes back with the page.
  document.addEventListener('visibilitychange', () => { if (touched) keepAwake(); });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.error('No offline copy: ' + error);
      });
    });
  }
})();
