// The save folder in the browser's IndexedDB (emscripten's IDBFS), for the
// game's main(): open() mounts it and loads what was kept, sync() pushes the
// folder after a save, and the page calls sync() when it is hidden or left.
// A browser that refuses IndexedDB (a private window) leaves the folder in
// memory only; Module.onStorage(kept, why) tells the page.
Module['driftjumpStorage'] = (function () {
  var storage = { kept: false, why: '', pushes: 0, busy: false, again: false };

  function told(kept, why) {
    storage.kept = kept;
    storage.why = why;
    if (!kept) console.warn('driftjump: progress will not be kept: ' + why);
    if (Module['onStorage']) Module['onStorage'](kept, why);
  }

  storage.open = function (folder, done) {
    var path = folder.replace(/\/+$/, '');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      told(false, String((e && e.message) || e));
      done(false);
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) {
        // What is in memory stays usable; it is only never pushed.
        try {
          FS.unmount(path);
        } catch (ignored) {}
        told(false, String((err && err.message) || err));
        done(false);
        return;
      }
      told(true, '');
      done(true);
    });
  };

  // One push at a time; saves that come during one are taken by the next.
  storage.sync = function () {
    if (!storage.kept) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      if (err) console.error('driftjump: cannot keep the progress in IndexedDB: ' + ((err && err.message) || err));
      else storage.pushes++;
      if (storage.again) {
        storage.again = false;
        storage.sync();
      }
    });
  };

  return storage;
})();
