// play_plan_time under node: the page's storage, which node does not have, kept in memory (the
// save store writes to it as in a page, and the program empties it between runs).
(function() {
  var items = new Map();
  globalThis.window = globalThis.window || {};
  window.localStorage = {
    getItem: function(name) { return items.has(name) ? items.get(name) : null; },
    setItem: function(name, text) { items.set(name, String(text)); },
    removeItem: function(name) { items.delete(name); },
    clear: function() { items.clear(); },
  };
})();
