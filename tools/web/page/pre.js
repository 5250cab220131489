// The page's side of the web build: where the game's files live, saved progress kept in the
// browser's storage, and what the first touch unlocks (fullscreen, landscape, sound).

Module.preRun = Module.preRun || [];
Module.preRun.push(function tundraMountStorage() {
  // The content preloaded into /content; progress in /save, which the browser's IndexedDB keeps.
  ENV.TUNDRA_CONTENT = '/content';
  ENV.XDG_DATA_HOME = '/save';
  ENV.XDG_STATE_HOME = '/tmp/state';
  if (typeof window === 'undefined') return;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('tundra-restore');
  FS.syncfs(true, function (error) {
    if (error) console.warn('tundra: saved progress could not be read: ' + error);
    removeRunDependency('tundra-restore');
  });
});

// Called by the game after each save of the preference store: copies /save to IndexedDB.
Module.tundraPersist = function () {
  if (typeof window === 'undefined') return;
  FS.syncfs(false, function (error) {
    if (error) console.warn('tundra: saved progress could not be stored: ' + error);
  });
};

// The first touch (or click or key) goes full screen, locks landscape where the browser allows
// it, and resumes the audio context, which browsers start suspended until the player acts.
function tundraFirstTouch() {
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.removeEventListener(type, tundraFirstTouch, true);
  });
  var canvas = Module.canvas;
  if (canvas && canvas.requestFullscreen && !document.fullscreenElement) {
    canvas.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx)
    AL.currentCtx.audioCtx.resume();
}
if (typeof window !== 'undefined') {
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, tundraFirstTouch, true);
  });
}
