// What the wasm side of the page asks of the browser (linked with --js-library; declared in
// web/page_library.h): the address and the stored settings, the settings panel's table, the
// problems to show, the frames drawn, and the text glyphs from the canvas's own text. Strings
// cross as UTF-8 in the wasm's memory; a string handed back is malloc'd and the caller frees it.
mergeInto(LibraryManager.library, {
  PageAddress__deps: ['$stringToNewUTF8'],
  PageAddress: function () {
    return stringToNewUTF8(window.location.search);
  },

  PageStored__deps: ['$stringToNewUTF8'],
  PageStored: function () {
    return stringToNewUTF8(lumivanePage.stored());
  },

  // The fields as JSON, what runs now in the stored form, and the problems (one a line).
  PageSettingsRead: function (fields, effective, problems) {
    lumivanePage.settingsRead(JSON.parse(UTF8ToString(fields)), UTF8ToString(effective),
                              UTF8ToString(problems));
  },

  PageDrew: function (frames, done) {
    lumivanePage.drew(frames, !!done);
  },

  PageStopped: function (why) {
    lumivanePage.stopped(UTF8ToString(why));
  },

  // One line of text in the saver's face, `pixels` high, as a mask: 4 int32 (width, height,
  // originX, originY) and then width x height bytes of coverage, 255 or 0, top row first.
  PageGlyphs__deps: ['malloc'],
  PageGlyphs: function (utf8, pixels) {
    const mask = lumivanePage.glyphs(UTF8ToString(utf8), pixels);
    const bytes = mask.width * mask.height;
    const out = _malloc(16 + bytes);
    HEAP32.set([mask.width, mask.height, mask.originX, mask.originY], out >> 2);
    HEAPU8.set(mask.coverage, out + 16);
    return out;
  },
});
