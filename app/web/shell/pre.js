// Start-up glue inside the game's script: the command line from the page's address, the saved
// game's folder on IndexedDB, and writing it back when the game says a file changed.

// Only these settings may come from the address; everything else about a run is the game's.
Module['arguments'] = (function () {
  var allowed = { level: 1, seed: 1, scene: 1, record: 1 };
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (allowed[key]) args.push('--' + key, value);
  });
  return args;
})();

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('sigil-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('storage: the saved game cannot be read (' + err + '); playing without it');
    else console.log('storage: loaded');
    removeRunDependency('sigil-storage');
  });
}]);

(function () {
  var saving = false, again = false;
  Module['sigilSaveStorage'] = function save() {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      console.log(err ? 'storage: not saved (' + err + ')' : 'storage: saved');
      if (again) { again = false; save(); }
    });
  };
})();
