// The game's Share button in the page: the run's picture, with a line and
// the challenge's link, goes to the browser's share sheet where it takes
// files (the Web Share API), and is downloaded where it does not.
Module['driftjumpShare'] = function (path, title, text, link) {
  var bytes = FS.readFile(path);
  FS.unlink(path);
  var name = 'Driftjump-' + new Date().toISOString().replace(/[:.]/g, '-') + '.png';
  var blob = new Blob([bytes], { type: 'image/png' });
  // The link is the page's own address with the challenge as its only query.
  var url = new URL(link, location.href).href;
  var file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
  var offer = { title: title, text: text + ' ' + url, files: file ? [file] : [] };
  function download() {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }
  if (file && navigator.canShare && navigator.canShare(offer)) {
    navigator.share(offer).catch(function (e) {
      // A sheet the player closed is no failure; anything else downloads.
      if (!e || e.name !== 'AbortError') download();
    });
    return 'shared';
  }
  download();
  return 'downloaded';
};
