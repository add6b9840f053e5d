// The wasm test programs under node: the scratch folder is the one the test run names (TMPDIR).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (process.env.TMPDIR) ENV.TMPDIR = process.env.TMPDIR;
});
