// SDL's browser audio calls emscripten's autoResumeAudioContext and dynCall from its inline
// JavaScript, which the linker does not see; SDL built from source does not pull them in by
// itself. The sound output calls this empty function once, which brings both along.
mergeInto(LibraryManager.library, {
  wl_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  wl_sdl_audio_deps: function() {},
});
