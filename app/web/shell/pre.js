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

// The saved game's folder and the game's files are made ready while the game's code is still on its
// way: the preInit hooks run as soon as this script is here, and on a slow link the code comes
// seconds later. The game starts (preRun waits
// for them) once both are done; if the files cannot be read it never starts and the page says why.
(function () {
  var ready = [];
  Module['preInit'] = (Module['preInit'] || []).concat([function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    ready.push(new Promise(function (resolve) {
      FS.syncfs(true, function (err) {
        if (err) console.warn('storage: the saved game cannot be read (' + err + '); playing without it');
        else console.log('storage: loaded');
        resolve();
      });
    }));
    // sigilcast.data (packed by scripts/web-site.mjs): a 4-byte little-endian length, a JSON table
    // [[path, offset, length], ...], then the files' bytes. The page starts its download early and
    // hands it over as Module.sigilData.
    var download = Module['sigilData'] || fetch('sigilcast.data').then(function (r) {
      if (!r.ok) throw new Error('sigilcast.data: ' + r.status);
      return r.arrayBuffer();
    });
    ready.push(download.then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var length = new DataView(buffer).getUint32(0, true);
      var table = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      var start = 4 + length;
      table.forEach(function (entry) {
        var file = entry[0], at = start + entry[1];
        FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        // Straight into the in-memory file, which keeps the downloaded bytes as they are: the file
        // system's own writing path looks at the game's memory, and that is not there yet.
        var node = FS.create(file, 420);  // rw-r--r--
        node.contents = bytes.subarray(at, at + entry[2]);
        node.usedBytes = entry[2];
      });
    }).catch(function (error) {
      if (Module['sigilFailed']) Module['sigilFailed']('the game\'s files cannot be read (' + error.message + ')');
      console.warn('data: ' + error.message);
      return new Promise(function () {});
    }));
  }]);
  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    addRunDependency('sigil-files');
    Promise.all(ready).then(function () { removeRunDependency('sigil-files'); });
  }]);
})();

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
