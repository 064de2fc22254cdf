// The game's own faces, cut to the characters it shows, as the CSS family "ravo" in two weights.
// The game starts once both are in, so no text is ever set in a stand-in font and kept so.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof FontFace === 'undefined' || !document.fonts) return;
  addRunDependency('ravo-fonts');
  var faces = [['fonts/Regular.woff2', '400'], ['fonts/Bold.woff2', '700']].map(function (face) {
    var font = new FontFace('ravo', 'url(' + face[0] + ')', {weight: face[1]});
    return font.load().then(function (loaded) { document.fonts.add(loaded); }).catch(function (error) {
      console.warn('font ' + face[0] + ' not loaded: ' + error);
    });
  });
  Promise.all(faces).then(function () { removeRunDependency('ravo-fonts'); });
});
