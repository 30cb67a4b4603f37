// JavaScript the page's runtime must carry. SDL2 2.26's sound calls dynCall, which
// emscripten 3.1.6 leaves out unless something asks for it.
mergeInto(LibraryManager.library, {
  voralind_keep_dyncall__deps: ['$dynCall'],
  voralind_keep_dyncall: function() {},
});
