// The canvas's pixels per CSS pixel, which SDL reads when it sizes the canvas: the page's
// choice (shell.html's Module.drawingRatio, capped below the screen's own on dense phones),
// else the screen's own.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module["drawingRatio"] === "function") return Module["drawingRatio"]();
    return (typeof devicePixelRatio === "number" && devicePixelRatio) || 1.0;
  },
});
