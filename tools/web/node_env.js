// Programs run under node (the tests, the headless game) see the environment they were started
// with: HOME, the XDG folders and TUNDRA_CONTENT say where their files are, as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function tundraTakeEnvironment() {
  for (var name in process.env) ENV[name] = process.env[name];
});
