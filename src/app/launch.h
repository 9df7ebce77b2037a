#pragma once

#include <optional>

// The program from its command line to its end, once the application
// object is made; returns the exit status. --help, --version and wrong
// arguments are answered at once. A start while another copy holds the
// data folder's lock hands its command line over and prints the answer.
// Otherwise this start is the running copy: it stores a link given with
// --now and ends without showing a window, or starts Quillbox and then
// does what its command line asks.
int launch();

// --help and --version need no display: their answer's exit status, printed
// before the application object is made; nothing when neither is asked.
std::optional<int> answerWithoutDisplay(int argc, char *argv[]);
