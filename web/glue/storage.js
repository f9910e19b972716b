// The store's data folder, /data (web/WebMain.cpp), kept in the page's IndexedDB: read before the
// game starts, copied back after each of the store's saves (Module.persistStorage). One copy runs
// at a time; a save during a copy is followed by one more copy. Module.storageIdle() resolves when
// every copy asked for so far is done.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(() => {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('skein-storage');
  FS.syncfs(true, (error) => {
    if (error) err('storage: the saved progress cannot be read (' + error + '); starting without it');
    removeRunDependency('skein-storage');
  });
});

(() => {
  let copying = false;
  let again = false;
  const idle = [];
  const copy = () => {
    copying = true;
    again = false;
    FS.syncfs(false, (error) => {
      if (error) err('storage: progress not kept in the browser (' + error + ')');
      if (again) return copy();
      copying = false;
      idle.splice(0).forEach((resolve) => resolve());
    });
  };
  Module.persistStorage = () => {
    if (copying) again = true;
    else copy();
  };
  Module.storageIdle = () => (copying ? new Promise((resolve) => idle.push(resolve)) : Promise.resolve());
})();
