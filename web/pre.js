// Before the game starts: the save folder is IndexedDB's (what was saved on an earlier visit is
// read back first), and the page learns the game's trace and end.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('quorvel-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('quorvel: the saved files cannot be read from IndexedDB: ' + err);
    removeRunDependency('quorvel-saves');
  });
});
Module.quorvelTrace = Module.quorvelTrace || [];
