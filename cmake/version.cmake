# The game's version, one place for the native build and the web page's build.
set(PELKO_VERSION 1.0.0)
