// The store's data folder, /data (web/WebMain.cpp), kept in the page's localStorage: read before
// the game starts and written back, synchronously, after each of the store's saves
// (Module.persistStorage), so a save is kept even when the page closes right after it. Each file
// is one item, its bytes in base64. A save of an earlier build, kept in IndexedDB, is read when
// localStorage holds none. Where the browser gives no storage (private modes, blocked site data)
// or refuses a write, the game plays on and the page says so once (Module.onStorageUnavailable).
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(() => {
  const prefix = 'skein-runner:/data/';
  const sideFiles = /-(journal|wal|shm)$/;
  let storage = null;
  let told = false;
  const unavailable = (why) => {
    err('storage: progress cannot be kept in this browser (' + why + ')');
    if (!told && Module.onStorageUnavailable) Module.onStorageUnavailable();
    told = true;
  };
  try {
    storage = window.localStorage;
    storage.getItem(prefix);
  } catch (error) {
    storage = null;
    unavailable(error && error.name ? error.name : String(error));
  }

  const toBase64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const keys = () => {
    const found = [];
    for (let i = 0; i < storage.length; ++i) if (storage.key(i).startsWith(prefix)) found.push(storage.key(i));
    return found;
  };

  FS.mkdir('/data');
  const saved = storage ? keys() : [];
  if (saved.length > 0) {
    for (const key of saved) FS.writeFile('/data/' + key.slice(prefix.length), fromBase64(storage.getItem(key)));
  } else if (storage && typeof IDBFS !== 'undefined') {
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('skein-storage');
    FS.syncfs(true, (error) => {
      if (error) err('storage: the progress of an earlier version cannot be read (' + error + ')');
      removeRunDependency('skein-storage');
    });
  }

  Module.persistStorage = () => {
    if (!storage) return;
    try {
      for (const name of FS.readdir('/data')) {
        const path = '/data/' + name;
        if (name === '.' || name === '..' || sideFiles.test(name) || !FS.isFile(FS.stat(path).mode)) continue;
        storage.setItem(prefix + name, toBase64(FS.readFile(path)));
      }
    } catch (error) {
      unavailable(error && error.name ? error.name : String(error));
    }
  };
});
