// Writing to the terminal until every byte is taken. The terminal's open file
// is shared with the shell that started the program and with any child it
// runs, and one of them may leave it non-blocking: a write that meets a full
// buffer then takes part of the text or none, and says so with EAGAIN. The
// rest waits until the terminal takes more, as a blocking write would, so a
// picture is never cut off in its middle. Only the program's end cuts a wait
// short, on a blocking terminal as on a non-blocking one: the restore must
// still go out, and nothing may hold the program on a terminal that reads no
// more.
#pragma once

#include <string_view>

namespace qx {

// True once all of bytes is written; false when the terminal refused them
// (it went away, or fd is no terminal or pipe at all), with some written
// perhaps.
bool writeAll(int fd, std::string_view bytes);

// The terminal's file status flags (O_NONBLOCK among them), to be put back as
// they were found; -1 where they cannot be read.
int fileFlags(int fd);
void restoreFileFlags(int fd, int flags);

}  // namespace qx
