#pragma once

namespace vantrel::platform {

// Makes the standard output and error streams carry the program's bytes as
// they stand (UTF-8 messages, CR LF only where the program writes it, as in
// a CSV on standard output), and a console show them as UTF-8. Call once at
// start-up, before anything is written.
void PrepareStandardStreams();

// A write into a pipe whose reader has gone fails with the system's error
// code (EPIPE) instead of ending the process with a signal, so that the
// program can say so. PrepareStandardStreams does this too; opening an
// output file does it for any program that writes reports.
void IgnoreBrokenPipes();

// True when the error stream is a terminal that understands the progress
// bar's control sequences.
bool StandardErrorIsTerminal();

}  // namespace vantrel::platform
