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
  // Some browsers (Safari) give motion readings only after the player allows them, from a tap.
  if (typeof DeviceMotionEvent !== 'undefined' &&
      typeof DeviceMotionEvent.requestPermission === 'function')
    DeviceMotionEvent.requestPermission().catch(function () {});
}

// Gyro aim in a browser: the phone's rotation rate (degrees a second about its own axes) goes to
// the game with the time since the reading before, for a phone held sideways either way round;
// the game turns the view with it while the player has gyro aim on.
var tundraLastMotion = null;
function tundraDeviceMotion(event) {
  var rate = event.rotationRate;
  var angle = screen.orientation ? screen.orientation.angle : window.orientation;
  var sideways = angle === 90 || angle === 270 || angle === -90;
  var last = tundraLastMotion;
  tundraLastMotion = event.timeStamp;
  if (!rate || rate.beta == null || rate.gamma == null || !sideways || last === null) return;
  if (!Module._tundra_device_rotation) return;
  Module._tundra_device_rotation(rate.beta, rate.gamma, (event.timeStamp - last) / 1000,
                                 angle === 90 ? 1 : 0);
}
if (typeof window !== 'undefined') {
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, tundraFirstTouch, true);
  });
  window.addEventListener('devicemotion', tundraDeviceMotion);
}
