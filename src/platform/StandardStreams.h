#pragma once

namespace vantrel::platform {

// Makes the standard output and error streams carry the program's bytes as
// they stand (UTF-8 messages, CR LF only where the program writes it, as in
// a CSV on standard output), and a console show them as UTF-8. Call once at
// start-up, before anything is written.
void PrepareStandardStreams();

// True when the error stream is a terminal that understands the progress
// bar's control sequences.
bool StandardErrorIsTerminal();

}  // namespace vantrel::platform
