// The save folder in the browser's IndexedDB (emscripten's IDBFS), for the
// game's main(): open() mounts it and loads what was kept (the game starts
// through Module._driftjump_reread, or done(false) when nothing can be kept),
// sync() pushes the folder after a save, and the page calls sync() when it is
// left. WebMain tells it when the page is shown or hidden.
// A browser that refuses IndexedDB (a private window) leaves the folder in
// memory only; Module.onStorage(kept, why) tells the page.
//
// One tab writes the folder, as one copy of the game does on the desktop:
// the tab in front. It holds a Web Lock while it is shown and lets go once it
// is hidden and has pushed its saves. A tab that comes to the front stops its
// frames, waits a moment for that lock, reads the folder again (the game
// takes it in through Module._driftjump_reread) and only then plays on. A tab
// that cannot have the lock (another window of the game is shown) reads the
// folder all the same and plays without saving, tells the page through
// Module.onWriter(false), and becomes the writer when the lock comes.
Module['driftjumpStorage'] = (function () {
  var storage = { kept: false, why: '', pushes: 0, reads: 0, writer: false };
  var lockName = 'driftjump-save-folder';
  // How long a tab that comes to the front waits for the last writer before
  // it plays on without saving.
  var lockWaitMs = 1500;
  var letGo = null;    // lets go of the lock while this tab holds it
  var asking = null;   // aborts the request for it while it is not granted
  var turn = 0;        // counts the times the page came to the front
  var chain = Promise.resolve();
  var pushQueued = false;

  function text(e) {
    return String((e && e.message) || e);
  }

  function told(kept, why) {
    storage.kept = kept;
    storage.why = why;
    if (!kept) console.warn('driftjump: progress will not be kept: ' + why);
    if (Module['onStorage']) Module['onStorage'](kept, why);
  }

  function setWriter(writer) {
    storage.writer = writer;
    if (Module['onWriter']) Module['onWriter'](writer);
  }

  // One FS.syncfs at a time, in the order asked; resolves once it is done.
  function syncfs(populate) {
    chain = chain.then(function () {
      return new Promise(function (resolve) {
        FS.syncfs(populate, function (err) {
          if (err && populate) console.error('driftjump: cannot read the progress from IndexedDB: ' + text(err));
          if (err && !populate) console.error('driftjump: cannot keep the progress in IndexedDB: ' + text(err));
          if (!err && populate) storage.reads++;
          if (!err && !populate) storage.pushes++;
          resolve();
        });
      });
    });
    return chain;
  }

  // Reads the folder for the game, which starts on it the first time and
  // takes it in again later.
  function read() {
    syncfs(true).then(function () {
      Module['_driftjump_reread']();
    });
  }

  // The page came to the front (or opened there): the game's frames wait
  // until the folder has been read.
  function front() {
    Module['_driftjump_hold'](1);
    var mine = ++turn;
    var playing = false;  // on a read of this turn: another read is due when the lock comes
    var play = function () {
      playing = true;
      read();
    };
    if (letGo || !navigator.locks) {
      setWriter(true);
      play();
      return;
    }
    if (!asking) {
      var controller = new AbortController();
      asking = controller;
      navigator.locks.request(lockName, { signal: controller.signal }, function () {
        asking = null;
        return new Promise(function (resolve) {
          letGo = resolve;
          setWriter(true);
          // A tab sent back while it waited lets go at once.
          if (document.hidden) back();
          else play();
        });
      }).catch(function () {});
    }
    setTimeout(function () {
      if (mine !== turn || playing || letGo) return;
      setWriter(false);
      play();
    }, lockWaitMs);
  }

  // The page was hidden: the writer pushes its saves and lets go.
  function back() {
    ++turn;
    if (asking) {
      asking.abort();
      asking = null;
    }
    if (!letGo) return;
    var release = letGo;
    storage.sync();
    chain.then(function () {
      if (!document.hidden) return;  // shown again meanwhile: it stays the writer
      letGo = null;
      storage.writer = false;
      release();
    });
  }

  storage.open = function (folder, done) {
    var path = folder.replace(/\/+$/, '');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      told(false, text(e));
      done(false);
      return;
    }
    // A first read tells whether the browser keeps data at all.
    FS.syncfs(true, function (err) {
      if (err) {
        // What is in memory stays usable; it is only never pushed.
        try {
          FS.unmount(path);
        } catch (ignored) {}
        told(false, text(err));
        done(false);
        return;
      }
      told(true, '');
      // A tab opened behind another starts on what is stored, and asks for
      // the lock once it is shown.
      if (document.hidden) done(true);
      else front();
    });
  };

  // The page was shown or hidden; the game has seen it (and saved what a
  // pause saves) first.
  storage.changed = function () {
    if (!storage.kept) return;
    if (document.hidden) back();
    else front();
  };

  // Pushes the folder; a push already waiting takes this save too.
  storage.sync = function () {
    if (!storage.kept || !storage.writer || pushQueued) return;
    pushQueued = true;
    chain = chain.then(function () {
      pushQueued = false;
    });
    syncfs(false);
  };

  return storage;
})();
