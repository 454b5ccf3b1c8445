// Loads ammo (Bullet compiled to WebAssembly) before the program starts (linked with --pre-js).
// In a page, ammo.wasm.js is loaded by a script tag and its factory, `Ammo`, is global; under
// node it is required from BUSGAME_AMMO_JS or the npm package beside the build. The program's
// run waits on it, so that physics is there when main begins.
(function() {
  var factory = typeof Ammo === 'function' ? Ammo : null;
  if (!factory && typeof require === 'function') {
    var path = (typeof process === 'object' && process.env['BUSGAME_AMMO_JS']) || 'ammojs-typed/ammo/ammo.wasm.js';
    factory = require(path);
  }
  if (!factory) throw new Error('physics: ammo.wasm.js is not loaded');
  // Started at once, so that ammo's module compiles while the program's own downloads and
  // compiles, rather than after it.
  var ready = factory();
  Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
    addRunDependency('ammo');
    ready.then(function(ammo) {
      Module['ammo'] = ammo;
      removeRunDependency('ammo');
    });
  }]);
})();
