// Start-up glue inside the game's script: the command line from the page's address, the game's
// files unpacked from sigilcast.data, the saved game's folder on IndexedDB, and writing it back
// when the game says a file changed.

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

// sigilcast.data (packed by scripts/web-site.mjs): a 4-byte little-endian length, a JSON table
// [[path, offset, length], ...], then the files' bytes. The page starts its download early and
// hands it over as Module.sigilData.
Module['preRun'].push(function () {
  addRunDependency('sigil-data');
  var download = Module['sigilData'] || fetch('sigilcast.data').then(function (r) {
    if (!r.ok) throw new Error('sigilcast.data: ' + r.status);
    return r.arrayBuffer();
  });
  download.then(function (buffer) {
    var bytes = new Uint8Array(buffer);
    var length = new DataView(buffer).getUint32(0, true);
    var table = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var start = 4 + length;
    table.forEach(function (entry) {
      var file = entry[0], at = start + entry[1];
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes.subarray(at, at + entry[2]));
    });
    removeRunDependency('sigil-data');
  }).catch(function (error) {
    if (Module['sigilFailed']) Module['sigilFailed']('the game\'s files cannot be read (' + error.message + ')');
    console.warn('data: ' + error.message);
  });
});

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
