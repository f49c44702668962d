// Runtime helpers that SDL's browser code calls (Emscripten's own SDL port would pull them in).
mergeInto(LibraryManager.library, {
  pemmo_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  pemmo_web_runtime: function () {},
});
