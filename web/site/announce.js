// The screen reader's side of the page: what the game announces (a screen's
// name as it opens, the focused button's label, a story line once it has
// typed out) goes into an off-screen live region, each as its own line, so
// a reader speaks every one in order and none replaces the last. Only the
// latest lines are kept.
(function () {
  'use strict';
  var KEPT = 20;
  var region = document.getElementById('announce');
  if (!region) return;
  globalThis.kelboAnnounce = function (text) {
    if (!text) return;
    var line = document.createElement('p');
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > KEPT) region.removeChild(region.firstChild);
  };
})();
