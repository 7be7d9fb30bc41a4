#pragma once

namespace zv::app {

// Writing to a pipe or socket whose reader has gone (a browser that closed
// its connection, a JACK server that died, a helper program that ended) then
// fails with an error the writer handles, instead of killing the program
// with SIGPIPE. Called once at start, before any thread is made.
void ignoreBrokenPipes();

} // namespace zv::app
