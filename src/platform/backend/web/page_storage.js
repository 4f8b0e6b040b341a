// Runs in the page before main: the game's data folder is mounted on the browser's IndexedDB
// and last visit's files are read back into it, so the game finds its save where it left it.
// The folder is private to its owner, or the game would not trust it with a save.
(function () {
  var folder = "/saves";
  var args = Module["arguments"] || [];
  if (args.indexOf("--data-dir") < 0) args = args.concat(["--data-dir", folder]);
  Module["arguments"] = args;
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(folder, 448 /* 0700 */);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
      if (error) console.warn("Saves: cannot read the browser's storage (" + error + "); starting afresh");
      FS.chmod(folder, 448);
      removeRunDependency("saves");
    });
  });
})();
